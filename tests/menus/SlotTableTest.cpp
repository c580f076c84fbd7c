/*
 * Checks the multiplayer slot table from its text form to the installed levels. CsvDataReader
 * turns the text into rows and keeps the stored file enciphered; CategoryManager accepts new
 * tables, works out the current slot from the days elapsed and installs that slot's archive. The
 * first two tests call the pure functions with tables of cases. The rest work on files in the data
 * folder and on preferences, which carry the slot state between calls, so each test writes its own
 * before it runs a check.
 */
#include <gtest/gtest.h>

#include "cloud/IpAddressManager.h"
#include "engine/core/Background.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "menus/content/CategoryManager.h"
#include "menus/content/CsvDataReader.h"
#include "profile/DataEncryptor.h"
#include "tests/menus/PackFixture.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The first line is dropped as the header even when it looks like data, so the third case keeps
// two rows out of three. A field that isn't a number reads as 0, extra fields are ignored and
// blank lines skipped. A line with too few fields ends the reading: in the fourth case the valid
// 5;6;7;8 after "1;2" is lost.
TEST(SlotTable, RowsOfTheTableText) {
    using Rows = std::vector<CsvFileParameter>;
    struct Row {
        const char* text;
        Rows rows;
    } rows[] = {
        {"SlotNo;EasyLevelNo;MediumLevelNo;HardLevelNo\n1;5;12;30\n", {{1, 5, 12, 30}}},
        {"header\n2;x;7;9", {{2, 0, 7, 9}}},
        {"1;2;3;4\r\n1;2;3;4\r\n\r\n5;6;7;8;extra\r\n", {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        {"h\n1;2;3;4\n1;2\n5;6;7;8", {{1, 2, 3, 4}}},
        {"h\n1;2;3\n4;5;6;7", {}},
        {"only a header", {}},
        {"", {}},
    };
    for (const Row& row : rows) EXPECT_EQ(CsvDataReader::ParseTable(row.text), row.rows) << row.text;
}

// Days are divided by the period and rounded up, then counted through the rows. 36 days at 7 per
// slot is the 6th period; with 4 rows that is slot 2 after 1 full pass. Exact multiples stay in
// the earlier period, so 28 days is still slot 4 with no pass completed. Day 0 counts as the first
// slot, and with no rows the period number itself, 5 for 30 days, is returned.
TEST(SlotTable, RotationThroughTheSlots) {
    struct Row {
        int days, slotDays, tableRows, slot, passes;
    } rows[] = {
        {23, 7, 4, 4, 0},
        {36, 7, 4, 2, 1},
        {0, 7, 4, 1, 0},
        {7, 7, 4, 1, 0},
        {8, 7, 4, 2, 0},
        {28, 7, 4, 4, 0},
        {56, 7, 4, 4, 1},
        {30, 7, 0, 5, 0},
        {9, 0, 4, 2, 0},
        // A date and a period from a store gone wild round up without wrapping.
        {2147483647, 7, 4, 3, 76695844},
        {2147483647, 2147483647, 4, 1, 0},
    };
    // For the largest int, rounding up by first adding 6 to the days would overflow. The right
    // result is period 306783379: the 306783378 before it make 76695844 passes of 4 with 2 left
    // over, hence slot 3.
    for (const Row& row : rows) {
        const auto rotation = CategoryManager::RotateSlot(row.days, row.slotDays, row.tableRows);
        EXPECT_EQ(rotation.slot, row.slot) << row.days << " days";
        EXPECT_EQ(rotation.totalPasses, row.passes) << row.days << " days";
    }
}

class SlotTableFileTest : public testing::ProfileFixture {
protected:
    void TearDown() override {
        // The server time is static and outlives the fixture, so it is put back or the next test
        // would start with this one's date.
        IpAddressManager::newServerTime = engine::DateTime::MinValue();
        ProfileFixture::TearDown();
    }
    // The tests run a frame after creating the reader before they look at its rows.
    CsvDataReader& Reader() { return Make("CsvDataReader").AddComponent<CsvDataReader>(); }
    // Returns the stored text as it is, still enciphered, or an empty string when there is no
    // file.
    std::string OnDisk() { return engine::Files::ReadText(CsvDataReader::TablePath()).value_or(""); }
    // Four slots, matching the four rows used in the rotation cases. The word "SlotNo" in the
    // header serves as the marker by which tests recognise plain text on disk.
    static constexpr const char* kTable =
        "SlotNo;Easy;Medium;Hard\n1;5;12;30\n2;6;13;31\n3;7;14;32\n4;8;15;33\n";
};

// Reading has a side effect: a plain file is replaced by its enciphered form, while the reader
// keeps the plain text in memory.
TEST_F(SlotTableFileTest, APlainTableIsReadAndLeftEnciphered) {
    ASSERT_TRUE(engine::Files::WriteAtomic(CsvDataReader::TablePath(), kTable).ok());
    CsvDataReader& reader = Reader();
    Step();
    EXPECT_EQ(reader.MultiplayerLevelDataList.size(), 4u);
    EXPECT_EQ(reader.CsvDataInputString, kTable);
    const std::string stored = OnDisk();
    EXPECT_EQ(stored.find("SlotNo"), std::string::npos);
    EXPECT_EQ(DataEncryptor::Decrypt(stored).value_or(""), kTable);

    // Read again, the enciphered table gives the same rows and stays as it is.
    reader.CsvReadData();
    EXPECT_EQ(reader.MultiplayerLevelDataList.size(), 4u);
    // The bytes are compared, not just the content, so enciphering an already enciphered table a
    // second time would show here.
    EXPECT_EQ(OnDisk(), stored);
}

// A missing table is a normal state: it gives no rows, and no file is created in its place.
TEST_F(SlotTableFileTest, NoTableNoRows) {
    CsvDataReader& reader = Reader();
    Step();
    EXPECT_TRUE(reader.MultiplayerLevelDataList.empty());
    EXPECT_FALSE(fs::exists(CsvDataReader::TablePath()));
}

TEST_F(SlotTableFileTest, AStoredTableNeverRestsInPlainText) {
    bool sawPlain = false;
    // The hook runs inside each write. At the rename step the new content is already on disk under
    // a temporary name, so this is the moment when plain text would be visible even if the final
    // file is enciphered.
    engine::Files::SetCrashHook([&](engine::WriteStep step) {
        if (step == engine::WriteStep::Rename) {
            // Walks the whole data folder because the temporary file's name isn't known here.
            for (const auto& entry : fs::recursive_directory_iterator(dataDir())) {
                if (!entry.is_regular_file()) continue;
                const std::string text = engine::Files::ReadText(entry.path()).value_or("");
                sawPlain = sawPlain || text.find("SlotNo") != std::string::npos;
            }
        }
        // False lets the write continue, so the table is still stored.
        return false;
    });
    CategoryManager& manager = Make("CategoryManager").AddComponent<CategoryManager>();
    ASSERT_TRUE(manager
                    .DownloadResponseForMultiplayer(engine::AsBytes(std::string_view(kTable)),
                                                    CsvDataReader::kFileName)
                    .ok());
    EXPECT_FALSE(sawPlain);
    EXPECT_TRUE(manager.IsCSVDataFileDownloaded);
    // No reader is created in this test, yet the rows are ready right after the download.
    EXPECT_EQ(CsvDataReader::Instance().MultiplayerLevelDataList.size(), 4u);
    EXPECT_EQ(DataEncryptor::Decrypt(OnDisk()).value_or(""), kTable);
    // An empty table under a name that leads out of the folder is refused.
    EXPECT_FALSE(manager.DownloadResponseForMultiplayer(engine::Bytes{}, "../escape.csv").ok());
}

// A table that fits the bound in plain text but not enciphered would be stored and then refused at
// every start; it is refused when it arrives instead, and the stored one stays.
TEST_F(SlotTableFileTest, ATableTooLargeToReadBackEncipheredIsNotStored) {
    CategoryManager& manager = Make("CategoryManager").AddComponent<CategoryManager>();
    ASSERT_TRUE(manager
                    .DownloadResponseForMultiplayer(engine::AsBytes(std::string_view(kTable)),
                                                    CsvDataReader::kFileName)
                    .ok());
    const std::string stored = OnDisk();
    // Filled with valid rows to about nine tenths of the limit, so neither its format nor its
    // plain size is a reason to refuse it. Enciphering has to add only a little over a ninth to
    // pass the limit: 900 of 1000 becomes too much at 1001.
    std::string large = kTable;
    while (large.size() < CsvDataReader::kMaxTableBytes * 9 / 10) large += "5;6;7;8\n";
    EXPECT_FALSE(manager
                     .DownloadResponseForMultiplayer(engine::AsBytes(std::string_view(large)),
                                                     CsvDataReader::kFileName)
                     .ok());
    EXPECT_EQ(OnDisk(), stored);
    // Reading again from disk proves that the earlier table is still usable, not just unchanged.
    CsvDataReader::Instance().CsvReadData();
    EXPECT_EQ(CsvDataReader::Instance().MultiplayerLevelDataList.size(), 4u);
}

// Uses the 36-day case from the rotation table: slot 2 after one pass. The player has slot 3
// installed, so its levels are out of date and must go.
TEST_F(SlotTableFileTest, TheRotationMovesTheSlotAndDropsTheOldSlotLevels) {
    ASSERT_TRUE(engine::Files::WriteAtomic(CsvDataReader::TablePath(), kTable).ok());
    Reader();
    CategoryManager& manager = Make("CategoryManager").AddComponent<CategoryManager>();
    Step();
    const engine::DateTime start = *engine::DateTime::FromParts(2026, 3, 1);
    engine::Prefs::SetString("MultiplayerSlotNoDate", start.ToGeneralString());
    engine::Prefs::SetInt("MultiplayerDownloadSlotNo", 3);
    ASSERT_TRUE(engine::Files::WriteAtomic(dataDir() / "Multiplayer/LevelData/3/Easy/Level-1.xml", "x").ok());

    // The server's time decides the slot, not the device clock, so the test can choose the day.
    IpAddressManager::newServerTime = start.AddDays(36);
    manager.CheckMultiplayerSlotNo();
    EXPECT_EQ(engine::Prefs::GetInt("SetMultiplayerSlotNo"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("TotalNoOfMultiplayerSlotNo"), 1);
    // Zero records that no slot is installed, which has to agree with the removed folder below.
    EXPECT_EQ(engine::Prefs::GetInt("MultiplayerDownloadSlotNo"), 0);
    EXPECT_FALSE(fs::exists(dataDir() / "Multiplayer"));
    EXPECT_TRUE(manager.isCheckMultiplayerSlotNoDone);

    // The same slot again leaves its installed levels alone.
    ASSERT_TRUE(engine::Files::WriteAtomic(dataDir() / "Multiplayer/LevelData/2/Easy/Level-1.xml", "x").ok());
    // Now the recorded slot equals the computed one. Both calls must leave the files alone, or the
    // player would download the same slot again at each check.
    engine::Prefs::SetInt("MultiplayerDownloadSlotNo", 2);
    manager.CheckMultiplayerSlotNo();
    manager.MultiplayerFillDownloadList();
    EXPECT_EQ(engine::Prefs::GetInt("MultiplayerDownloadSlotNo"), 2);
    EXPECT_TRUE(fs::exists(dataDir() / "Multiplayer/LevelData/2/Easy/Level-1.xml"));
}

// Entries are filtered by the current slot: with slot 2 set, "1/Easy/Level-1.xml" is passed over
// and the installed copy keeps its text. Level files are stored as they come, while a picture's
// bytes are stored reversed, so "abc" is found on disk as "cba".
TEST_F(SlotTableFileTest, ASlotArchiveIsInstalledWithItsPicturesInStoredOrder) {
    CategoryManager& manager = Make("CategoryManager").AddComponent<CategoryManager>();
    manager.MultiplayerSlotNo = 2;
    const fs::path scratch = dataDir().string() + "-scratch";
    fs::create_directories(scratch);
    ASSERT_TRUE(
        engine::Files::WriteAtomic(dataDir() / "Multiplayer/LevelData/1/Easy/Level-1.xml", "kept").ok());
    manager.MultiplayerDownloadResponse(testing::MakeArchive({{"1/Easy/Level-1.xml", "new"},
                                                              {"2/Easy/Level-7.xml", "<Level/>"},
                                                              {"2/Easy/Level-7.jpg", "abc"},
                                                              {"../2/escape.jpg", "x"}},
                                                             scratch),
                                        "slot.zip");
    // Unpacking runs on a worker, and the frame after it delivers the outcome, so both are needed
    // before checking.
    ASSERT_TRUE(engine::Background::WaitForWorkers(std::chrono::seconds(10)));
    Step();
    const fs::path levels = dataDir() / "Multiplayer/LevelData";
    EXPECT_EQ(engine::Files::ReadText(levels / "1/Easy/Level-1.xml").value_or(""), "kept");
    EXPECT_EQ(engine::Files::ReadText(levels / "2/Easy/Level-7.xml").value_or(""), "<Level/>");
    EXPECT_EQ(engine::Files::ReadText(levels / "2/Easy/Level-7.jpg").value_or(""), "cba");
    // Counted from LevelData, "../2" would land here, so the folder's absence shows the climbing
    // entry was dropped. The next line checks that the unpacking folder is cleared away.
    EXPECT_FALSE(fs::exists(dataDir() / "Multiplayer/2"));
    EXPECT_FALSE(fs::exists(dataDir() / "Multiplayer/ZipData"));
    EXPECT_EQ(engine::Prefs::GetInt("MultiplayerDownloadSlotNo"), 2);
}

}  // namespace
}  // namespace game
