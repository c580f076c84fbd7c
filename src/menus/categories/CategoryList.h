#pragma once
// The category list as the start-up rebuild makes it: the built-in categories, then those of the
// downloaded "Category.xml" in document order. The file rests enciphered in the data folder; it is
// deciphered in memory only, and a plain file found there is enciphered once it has been read.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "menus/categories/CategoryRecord.h"

namespace game::category_list {

using List = std::vector<MainCategoryDownloadedDataList>;

struct Rebuilt {
    List list;
    // Why the file's entries stopped early (a missing attribute, a number that does not parse, a
    // refused id); empty when the whole file was read.
    std::string stoppedAt;
};

// The two categories built into the game, open from the start.
List InGameCategories();

// The built-in categories followed by the file's; an id already in the list keeps its earlier entry.
// `xmlText` empty means no file.
Rebuilt Rebuild(const List& builtIns, std::string_view xmlText);

// "ZipDataCsv/Category.xml" under the data folder.
std::filesystem::path FilePath(const std::filesystem::path& dataFolder);

// The file's plain text, none when there is no file. A file still in plain text is enciphered on disk
// before this answers; a file that does not decipher is an error.
engine::Result<std::optional<std::string>> ReadFile(const std::filesystem::path& path);
// Stores a downloaded list enciphered at `path`; plain text never reaches the disk.
[[nodiscard]] engine::Status WriteFile(const std::filesystem::path& path, std::string_view plainText);

}  // namespace game::category_list
