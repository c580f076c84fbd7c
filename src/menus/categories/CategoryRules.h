#pragma once
// The naming rules of downloaded content: which category ids may name a folder, which asset paths may
// name a file in the data folder, and which asset pack holds a category.

#include <optional>
#include <string>
#include <string_view>

namespace game::category_rules {

// Three letters followed by the category number ("cat12"). Only such an id becomes part of a path under
// "LevelData/", so no id from a file can reach another folder.
bool IsValidCategoryId(std::string_view id);
// The number after the first three characters, 0 when that is not a whole number.
int CategoryNumber(std::string_view id);
// A name that may be one folder or file name in the data folder: not empty, not "." or "..", no
// separator, no drive letter, no control character.
bool IsPlainAssetName(std::string_view name);

// Where one asset of a pack goes: the third part of its "/"-separated path is the target folder, the
// fourth the file name. None when the path has fewer parts or either part is not a plain name.
struct AssetTarget {
    std::string folder;
    std::string file;
};
std::optional<AssetTarget> AssetTargetOf(std::string_view assetPath);

// "assetbundle" + n, n the ceiling of (category number - built-in categories) / 3: categories 3 to 5 lie
// in "assetbundle1", 6 to 8 in "assetbundle2". None for a built-in category.
std::optional<std::string> AssetPackName(int categoryNumber, int inGameCategories);

// A downloaded folder's name up to its first "_", the whole name when it has none.
std::string NameBeforeUnderscore(std::string_view folderName);

// A whole number of 0 or more written with digits only ("3", "12"); none for "3abc", "-1", "".
std::optional<int> WholeNumber(std::string_view text);

}  // namespace game::category_rules
