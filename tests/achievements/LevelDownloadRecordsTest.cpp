// The level download records: the list file starts from its packaged copy, gains one element per new
// level number, is written again on every insert, and keeps names as given.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/testing/AppFixture.h"
#include "profile/XMLParser.h"
#include "rewards/achievements/LevelDownloadRecords.h"

namespace game::testing {
namespace {

class LevelDownloadRecordsTest : public engine::testing::AppFixture {
protected:
    static std::filesystem::path StoredFile() {
        return engine::Paths::DataFolder() / LevelDownloadRecords::DownloadData_XML_Name;
    }
    // The stored list as a later launch reads it.
    static std::vector<engine::XmlNode> StoredLevels(std::optional<engine::XmlDocument>& holder) {
        // The parsed document goes into the caller's holder, so it outlives this call together
        // with the nodes taken from it; a second call replaces it. A file that cannot be read
        // gives an empty list.
        holder =
            XMLParser::ParseXML(LevelDownloadRecords::DownloadData_XML_Name,
                                XMLParser::FileLocation::PersistantResource, true, XMLParser::kNoDirectory);
        return holder ? holder->Root().Children("LevelData") : std::vector<engine::XmlNode>{};
    }
};

TEST_F(LevelDownloadRecordsTest, EachNewLevelIsAddedOnceAndEveryInsertSaves) {
    LevelDownloadRecords records;
    ASSERT_FALSE(std::filesystem::exists(StoredFile()));
    // Inserting nothing still creates the file.
    ASSERT_TRUE(records.InsertLevelDataIntoXml({}));
    std::optional<engine::XmlDocument> stored;
    EXPECT_TRUE(StoredLevels(stored).empty()) << "made from the packaged copy, which lists nothing";
    // An unreadable file would also have given an empty list; this tells the two apart.
    ASSERT_TRUE(stored);

    const struct {
        std::vector<DownloadData> levels;
        std::size_t listed;
    } inserts[] = {
        {{{5, "Level-5", 2, true}, {6, "Level-6", 2, false}}, 2},
        {{{5, "renamed", 9, false}}, 2},  // a listed number is left as it was
    };
    for (const auto& insert : inserts) {
        // With the old file gone, the one found afterwards must come from this insert. The second
        // round still lists two levels, so the records object keeps its list in memory rather than
        // reading the file each time.
        std::filesystem::remove(StoredFile());
        ASSERT_TRUE(records.InsertLevelDataIntoXml(insert.levels));
        EXPECT_TRUE(std::filesystem::exists(StoredFile())) << "written again";
        EXPECT_EQ(StoredLevels(stored).size(), insert.listed);
    }
    const std::vector<engine::XmlNode> levels = StoredLevels(stored);
    ASSERT_EQ(levels.size(), 2u);
    // Level 5 keeps the name, slot and availability of its first insert; nothing of the "renamed"
    // entry was taken over.
    EXPECT_EQ(levels[0].Attribute("LevelNo"), "5");
    EXPECT_EQ(levels[0].Attribute("LevelName"), "Level-5");
    EXPECT_EQ(levels[0].Attribute("SlotName"), "2");
    EXPECT_EQ(levels[0].Attribute("IsLevelAvailable"), "True");
    EXPECT_EQ(levels[1].Attribute("IsLevelAvailable"), "False");
    auto raw = engine::Files::ReadText(StoredFile());
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->find("LevelData"), std::string::npos) << "kept enciphered";
}

TEST_F(LevelDownloadRecordsTest, NamesWithMarkupCharactersComeBackAsGiven) {
    {
        // The scope ends this object, so the next one can know the name from the file alone.
        LevelDownloadRecords records;
        ASSERT_TRUE(records.InsertLevelDataIntoXml({{7, "a<b & \"c\"", 1, true}}));
    }
    LevelDownloadRecords later;
    // The empty insert reads the list and writes it again. The name thus passes through two
    // writes, and markup escaped twice would show in the comparison below.
    ASSERT_TRUE(later.InsertLevelDataIntoXml({}));
    std::optional<engine::XmlDocument> stored;
    const std::vector<engine::XmlNode> levels = StoredLevels(stored);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].Attribute("LevelName"), "a<b & \"c\"");
}

TEST_F(LevelDownloadRecordsTest, AStoredListThatDoesNotReadStartsOverFromThePackagedCopy) {
    ASSERT_TRUE(engine::Files::WriteAtomic(StoredFile(), std::string_view("not a record")));
    LevelDownloadRecords records;
    ASSERT_TRUE(records.InsertLevelDataIntoXml({{3, "Level-3", 1, true}}));
    std::optional<engine::XmlDocument> stored;
    // The packaged copy lists nothing, so the single element is the level just inserted.
    EXPECT_EQ(StoredLevels(stored).size(), 1u);
    // With no level listed for the category the answer is 0.
    EXPECT_EQ(records.GetCategoryLevelNo("animals"), 0);
}

}  // namespace
}  // namespace game::testing
