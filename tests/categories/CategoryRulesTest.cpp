/*
 * Tables for the naming rules of downloaded content: which ids name a category, which asset paths
 * give a folder and file, which pack holds a category, and how numbers and folder names are read.
 * The functions are called directly, with no fixture or files.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "menus/categories/CategoryRules.h"

namespace game {
namespace {

using namespace category_rules;

// The number is read from the fourth character on without checking the first three: "ca12" gives 2
// and "c4t12" gives 12, though neither id is valid. A number too large for an int gives 0.
TEST(CategoryRules, OnlyThreeLettersAndANumberNameACategory) {
    struct Row {
        const char* id;
        bool valid;
        int number;
    } rows[] = {
        {"cat12", true, 12},  {"cat3", true, 3},
        {"CAT7", true, 7},    {"cat", false, 0},
        {"../..", false, 0},  {"cat/../x", false, 0},
        {"", false, 0},       {"/abs", false, 0},
        {"ca12", false, 2},   {"cat12x", false, 0},
        {"cat-1", false, 0},  {"c4t12", false, 12},
        {"cat1\\", false, 0}, {"cat99999999999", false, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IsValidCategoryId(row.id), row.valid) << row.id;
        EXPECT_EQ(CategoryNumber(row.id), row.number) << row.id;
    }
}

// A path needs exactly four parts, of which the third is the folder and the fourth the file.
TEST(CategoryRules, AssetPathsNameOnePlainFolderAndFile) {
    struct Row {
        const char* path;
        std::optional<AssetTarget> target;
    } rows[] = {
        {"Assets/Packs/cat3/Level-1.xml", AssetTarget{"cat3", "Level-1.xml"}},
        {"a/b/5/5.png", AssetTarget{"5", "5.png"}},
        {"a/b/../x.png", std::nullopt},
        {"a/b/cat3/..", std::nullopt},
        {"a/b//x.png", std::nullopt},
        {"a/b/cat3/", std::nullopt},
        {"a/b/C:/x.png", std::nullopt},
        {"a/b/cat3/x\\..\\y", std::nullopt},
        {"a/b/cat3/sub/x.png", std::nullopt},
        {"a/b/cat3", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) {
        const auto target = AssetTargetOf(row.path);
        ASSERT_EQ(target.has_value(), row.target.has_value()) << row.path;
        if (!target) continue;
        EXPECT_EQ(target->folder, row.target->folder) << row.path;
        EXPECT_EQ(target->file, row.target->file) << row.path;
    }
    for (const char* name : {"..", ".", "", "a/b", "/abs", "C:", "a\\b"})
        EXPECT_FALSE(IsPlainAssetName(name)) << name;
}

// With two built-in categories the packs start at 3, so 3 to 5 share the first pack and 6 opens
// the second.
TEST(CategoryRules, PackNamesGatherThreeCategories) {
    struct Row {
        int number;
        std::optional<std::string> name;
    } rows[] = {
        {1, std::nullopt},   {2, std::nullopt},   {3, "assetbundle1"},
        {4, "assetbundle1"}, {5, "assetbundle1"}, {6, "assetbundle2"},
        {7, "assetbundle2"}, {8, "assetbundle2"}, {9, "assetbundle3"},
    };
    for (const Row& row : rows) EXPECT_EQ(AssetPackName(row.number, 2), row.name) << row.number;
}

TEST(CategoryRules, WholeNumbersAndFolderNames) {
    EXPECT_EQ(WholeNumber("3"), 3);
    EXPECT_EQ(WholeNumber("012"), 12);
    // Ten digits are refused even where the value would fit an int.
    for (const char* text : {"3abc", "-1", "", " 3", "+3", "1234567890"})
        EXPECT_FALSE(WholeNumber(text)) << text;
    EXPECT_EQ(NameBeforeUnderscore("cat3_v2_x"), "cat3");
    EXPECT_EQ(NameBeforeUnderscore("cat3"), "cat3");
}

}  // namespace
}  // namespace game
