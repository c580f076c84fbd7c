/*
 * Checks how the category list is built from the built-in entries and an XML file, and how
 * CategoryManager keeps that file on disk. The first tests call Rebuild directly with text made by
 * Entry and Document. The manager tests then work on real files in the fixture's data folder: a
 * plain list is read after start-up and left enciphered, a downloaded one is stored and merged at
 * once, and a category's level folder is deleted only for an acceptable id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "menus/categories/CategoryList.h"
#include "menus/content/CategoryManager.h"
#include "profile/DataEncryptor.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Only the id, keyValue and Order vary between tests; the name and the photo id are derived from
// the id, so a field that lands in the wrong place shows up.
std::string Entry(const std::string& id, const std::string& key = "1", const std::string& order = "3") {
    return "<Category CategoryId=\"" + id + "\" CategoryName=\"Name " + id +
           "\" CategoryType=\"1\" Order=\"" + order + "\" PhotoId=\"icon_" + id +
           "\" LevelCount=\"20\" CoinValue=\"50\" keyValue=\"" + key + "\" isVIP=\"0\" />";
}

std::string Document(const std::vector<std::string>& entries) {
    std::string text = "<Categories><Group>";
    for (const auto& entry : entries) text += entry;
    return text + "</Group></Categories>";
}

category_list::List BuiltIns() {
    return {{"cat1", "Forest", CategoryType::Easy, 1, "forest", 30, 0, 0, 0, Category::Unlock},
            {"cat2", "Desert", CategoryType::Medium, 2, "desert", 30, 0, 0, 0, Category::Unlock}};
}

std::vector<std::string> Ids(const category_list::List& list) {
    std::vector<std::string> ids;
    for (const auto& category : list) ids.push_back(category.CategoryId);
    return ids;
}

// A duplicate id is skipped and reading goes on, while a bad entry ends it: cat3 before the bad
// entry is kept, cat6 after it is not taken. Empty text counts as no file and is no error, but
// broken XML sets stoppedAt and leaves the built-ins.
TEST(CategoryList, RebuildKeepsBuiltInsAndStopsAtABadEntry) {
    using Ids_ = std::vector<std::string>;
    // CategoryType is the attribute left out here.
    const std::string noType =
        "<Category CategoryId=\"cat5\" CategoryName=\"x\" Order=\"1\" PhotoId=\"p\" LevelCount=\"1\" "
        "CoinValue=\"1\" keyValue=\"1\" isVIP=\"0\" />";
    struct Row {
        const char* name;
        std::string text;
        Ids_ ids;
        bool stopped;
    } rows[] = {
        {"no file", "", {"cat1", "cat2"}, false},
        {"two new", Document({Entry("cat3"), Entry("cat4")}), {"cat1", "cat2", "cat3", "cat4"}, false},
        {"a built-in id", Document({Entry("cat2"), Entry("cat3")}), {"cat1", "cat2", "cat3"}, false},
        {"twice in the file", Document({Entry("cat3"), Entry("cat3", "0")}), {"cat1", "cat2", "cat3"}, false},
        {"missing attribute",
         Document({Entry("cat3"), noType, Entry("cat6")}),
         {"cat1", "cat2", "cat3"},
         true},
        {"not an integer",
         Document({Entry("cat3"), Entry("cat4", "1", "2x"), Entry("cat6")}),
         {"cat1", "cat2", "cat3"},
         true},
        {"refused id",
         Document({Entry("cat3"), Entry("../.."), Entry("cat6")}),
         {"cat1", "cat2", "cat3"},
         true},
        {"not XML", "<Categories><Category", {"cat1", "cat2"}, true},
    };
    for (const Row& row : rows) {
        const auto rebuilt = category_list::Rebuild(BuiltIns(), row.text);
        EXPECT_EQ(Ids(rebuilt.list), row.ids) << row.name;
        EXPECT_EQ(!rebuilt.stoppedAt.empty(), row.stopped) << row.name << ": " << rebuilt.stoppedAt;
    }
    // The built-in entry that shares an id is the one kept.
    EXPECT_EQ(category_list::Rebuild(BuiltIns(), Document({Entry("cat2")})).list[1].CategoryName, "Desert");
}

// A keyValue of 0 gives current level 1, and a keyValue of 1 gives 0. The type number 1 in the
// file reads as Medium.
TEST(CategoryList, FieldsAndCurrentLevelFromKeyValue) {
    const auto list = category_list::Rebuild({}, Document({Entry("cat3", "0"), Entry("cat4", "1")})).list;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].CurrentLevel, 1);
    EXPECT_EQ(list[1].CurrentLevel, 0);
    EXPECT_EQ(list[0].CategoryName, "Name cat3");
    EXPECT_EQ(list[0].categoryType, CategoryType::Medium);
    EXPECT_EQ(list[0].Order, 3);
    EXPECT_EQ(list[0].PhotoId, "icon_cat3");
    EXPECT_EQ(list[0].LevelCount, 20);
    EXPECT_EQ(list[0].CoinValue, 50);
}

class CategoryManagerTest : public testing::ProfileFixture {
protected:
    // The object is switched off while the component is added, so the built-in list is already
    // filled when the component is switched on.
    CategoryManager& Manager() {
        engine::GameObject& object = Make("CategoryManager");
        object.SetActive(false);
        CategoryManager& manager = object.AddComponent<CategoryManager>();
        manager.inGameCategoryDataList = BuiltIns();
        object.SetActive(true);
        return manager;
    }
    fs::path ListPath() const { return category_list::FilePath(dataDir()); }
};

TEST_F(CategoryManagerTest, StartUpReadsAPlainListAndLeavesItEnciphered) {
    // The file repeats the built-in cat2, so the merged list grows by cat3 alone.
    const std::string plain = Document({Entry("cat3"), Entry("cat2")});
    ASSERT_TRUE(engine::Files::WriteAtomic(ListPath(), plain).ok());
    CategoryManager& manager = Manager();
    Step();
    // After a single step the file has not been merged yet; the list holds just the built-ins
    // until the wait below has passed.
    EXPECT_EQ(manager.inGameCatedoryCount, 0);
    EXPECT_EQ(Ids(manager.MainCategoryDownloadedDataList), (std::vector<std::string>{"cat1", "cat2"}));
    Advance(1.1);
    EXPECT_EQ(Ids(manager.MainCategoryDownloadedDataList),
              (std::vector<std::string>{"cat1", "cat2", "cat3"}));
    const std::string stored = engine::Files::ReadText(ListPath()).value_or("");
    // The plain text is replaced on disk by its enciphered form, which must decrypt to exactly the
    // text that was written.
    EXPECT_EQ(stored.find("Category"), std::string::npos);
    EXPECT_EQ(DataEncryptor::Decrypt(stored).value_or(""), plain);

    // Read again, the enciphered file gives the same list and stays as it is.
    manager.StoreLevelXMLDataIntoList();
    // Reading has to accept both forms of the file. The unchanged bytes show that an enciphered
    // list is not enciphered a second time.
    EXPECT_EQ(manager.MainCategoryDownloadedDataList.size(), 3u);
    EXPECT_EQ(engine::Files::ReadText(ListPath()).value_or(""), stored);
}

TEST_F(CategoryManagerTest, NoListLeavesTheBuiltInsAndADownloadedListNeverRestsInPlainText) {
    CategoryManager& manager = Manager();
    Advance(1.1);
    EXPECT_EQ(Ids(manager.MainCategoryDownloadedDataList), (std::vector<std::string>{"cat1", "cat2"}));
    // Finding no list must not create an empty one.
    EXPECT_FALSE(fs::exists(ListPath()));

    const std::string plain = Document({Entry("cat4")});
    ASSERT_TRUE(manager.DownloadResponseForZipDataCsv(engine::AsBytes(plain), "Category.xml").ok());
    // Two built-ins and cat4 make three, with no further wait after the download.
    EXPECT_EQ(manager.MainCategoryDownloadedDataList.size(), 3u);
    EXPECT_EQ(engine::Files::ReadText(ListPath()).value_or("").find("cat4"), std::string::npos);
    EXPECT_FALSE(manager.DownloadResponseForZipDataCsv(engine::AsBytes(plain), "../Category.xml").ok());
}

TEST_F(CategoryManagerTest, ARefusedIdDeletesNothing) {
    CategoryManager& manager = Manager();
    const fs::path levelData = dataDir() / "LevelData";
    for (const char* folder : {"cat3", "keep"})
        ASSERT_TRUE(engine::Files::WriteAtomic(levelData / folder / "Level-1.xml", "<Level/>").ok());
    ASSERT_TRUE(engine::Files::WriteAtomic(dataDir() / "other" / "x.txt", "x").ok());
    // Taken as paths below LevelData, the empty id and "cat3/.." would mean the whole folder, and
    // "../other" the folder next to it. "keep" does exist there, but it does not have the form of
    // a category id.
    for (const char* id : {"../..", "..", "cat/../x", "", "/abs", "keep", "../other", "cat3/.."})
        manager.categoryDelete(id);
    EXPECT_TRUE(fs::exists(levelData / "cat3"));
    EXPECT_TRUE(fs::exists(levelData / "keep"));
    EXPECT_TRUE(fs::exists(dataDir() / "other" / "x.txt"));
    EXPECT_TRUE(Logged("refused; nothing deleted"));

    EXPECT_TRUE(manager.isCategoryDownloaded("cat3"));
    // cat2 has no folder in LevelData and counts as downloaded because it is built in; cat3 counts
    // through its folder, and so stops counting once that is deleted.
    EXPECT_TRUE(manager.isCategoryDownloaded("cat2"));
    EXPECT_FALSE(manager.isCategoryDownloaded("cat4"));
    manager.categoryDelete("cat3");
    EXPECT_FALSE(fs::exists(levelData / "cat3"));
    EXPECT_FALSE(manager.isCategoryDownloaded("cat3"));
}

}  // namespace
}  // namespace game
