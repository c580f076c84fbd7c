/*
 * Checks the level packs from plain number arithmetic up to complete download runs. The name tests
 * hand fixed levels and keys to LevelPack; the unpack tests build zip archives and pass them to
 * the installer, then compare its report with what is on disk. The check tests put keys and
 * archives into the storage object, set the player's level and total, start the handler and call
 * Settle before they read what was listed, fetched and counted. Throughout, pack p covers levels
 * 100p + 1 to 100p + 100, so pack 2 is 201 to 300.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/Constants.h"
#include "engine/storage/Files.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/levels/LevelDownloadingPopup.h"
#include "menus/levels/LevelPack.h"
#include "menus/levels/LevelPackInstaller.h"
#include "menus/modes/ModePopupTemplates.h"
#include "tests/menus/PackFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::MakeArchive;
using testing::MakePack;
using testing::ValidLevel;
using testing::ZipItem;

// A check is due once 25 levels or fewer remain: 200 - 174 = 26 is too many, 200 - 175 = 25 is
// enough. A total of 200 means pack 1 is the last one installed, level 201 is the first of pack 2,
// and having pack 2 makes the total 300.
TEST(LevelPackNames, ArithmeticFoldersAndKeys) {
    EXPECT_FALSE(LevelPack::NeedsCheck(174, 200));
    EXPECT_TRUE(LevelPack::NeedsCheck(175, 200));
    EXPECT_EQ(LevelPack::LastInstalledPack(200), 1);
    EXPECT_EQ(LevelPack::PackOfLevel(200), 1);
    EXPECT_EQ(LevelPack::PackOfLevel(201), 2);
    EXPECT_EQ(LevelPack::TotalWithPack(2), 300);
    EXPECT_EQ(LevelPack::ObjectKey(GameModes::EnemyMode, 3), "Levels/Enemy/3.zip");
    EXPECT_EQ(LevelPack::ListingPrefix(GameModes::ClassicMode), "Levels/Classic/");
    // Classic uses the bare folder name while enemy adds its own suffix, so unpacking for one does
    // not mix with files of the other.
    EXPECT_EQ(LevelPack::TemporaryFolder("/d", GameModes::ClassicMode), fs::path("/d/ZipDataLevels"));
    EXPECT_EQ(LevelPack::TemporaryFolder("/d", GameModes::EnemyMode), fs::path("/d/ZipDataLevels-Enemy"));
    EXPECT_EQ(LevelPack::InstalledFolder("/d", GameModes::HardMode), fs::path("/d/Levels-Hard"));
    EXPECT_FALSE(LevelPack::HasPacks(GameModes::DailyChallangeMode));
    // An undefined user type gets the live bucket, the same as a live one; of the three types here
    // just Local leads to the test bucket.
    EXPECT_EQ(LevelPack::BucketName(GameUserType::Local), LevelPackBuckets::test);
    EXPECT_EQ(LevelPack::BucketName(GameUserType::NotDefined), LevelPackBuckets::live);
    EXPECT_EQ(LevelPack::BucketName(GameUserType::Live), LevelPackBuckets::live);
}

// The pack number comes from the last part of a key, so a folder in between does not matter, and
// neither does text after the first dot: 7.zip.bak still reads as 7. A name that is no number is
// passed over.
TEST(LevelPackNames, KeysAreReadPartByPart) {
    struct Row {
        std::vector<std::string> keys;
        int last;
        // The highest pack number strictly above last, whatever the order of the keys: 2, 5, 3
        // above 1 gives 5. It is 0 when there is none, as for 2 and 5 with last at 5.
        int found;
    } rows[] = {
        {{"Levels/Classic/old/7.zip"}, 1, 7},
        {{"Levels/Classic/7.zip.bak"}, 1, 7},
        {{"Levels/Classic/new.zip"}, 1, 0},
        {{"Levels/Classic/2.zip", "Levels/Classic/5.zip", "Levels/Classic/3.zip"}, 1, 5},
        {{"Levels/Classic/2.zip", "Levels/Classic/5.zip"}, 5, 0},
        {{"Levels/Classic/", "Levels/Classic/readme.txt"}, 1, 0},
    };
    // The failure message reads the first key, so a row needs at least one.
    for (const Row& row : rows) {
        EXPECT_EQ(LevelPack::HighestPackAbove(row.keys, row.last), row.found) << row.keys.front();
    }
}

class LevelPackUnpackTest : public testing::PackFixture {};

// Bad entries are refused one at a time and do not fail the archive. The path a/../b would end up
// inside the target folder and is refused all the same: a parent step is enough, wherever the path
// leads. Backslashes, a drive prefix, absolute paths and links are refused as well.
TEST_F(LevelPackUnpackTest, HostileEntriesAreRefusedAndTheRestUnpacks) {
    const fs::path zip = Scratch() / "hostile.zip";
    const engine::Bytes bytes = MakeArchive({{"../x", "out"},
                                             {"/abs", "out"},
                                             {"a/../../x", "out"},
                                             {"a/../b", "out"},
                                             {"a\\b", "out"},
                                             {"C:/x", "out"},
                                             {"link", "/etc/passwd", ZipItem::Kind::Link},
                                             {"dir/", "", ZipItem::Kind::Folder},
                                             {"ok/Level-1.xml", ValidLevel()}},
                                            Scratch());
    ASSERT_TRUE(engine::Files::WriteAtomic(zip, bytes).ok());
    const fs::path into = dataDir() / "unpacked";

    auto report = LevelDownloadHandler::ZipFileExtractFunction(zip.string(), into.string());
    ASSERT_TRUE(report.ok()) << report.error();
    // The entry dir/ appears in neither list: a folder entry is not written, but it is no reason
    // for a refusal either.
    EXPECT_EQ(report->written, std::vector<std::string>{"ok/Level-1.xml"});
    EXPECT_EQ(report->refused,
              (std::vector<std::string>{"../x", "/abs", "a/../../x", "a/../b", "a\\b", "C:/x", "link"}));
    EXPECT_TRUE(engine::Files::IsFile(into / "ok/Level-1.xml"));
    // Both ../x and a/../../x, followed from the unpacked folder, would land exactly here, one
    // level up.
    EXPECT_FALSE(fs::exists(dataDir() / "x"));
    EXPECT_FALSE(fs::exists(into / "link"));
    EXPECT_FALSE(fs::exists(into / "dir"));  // a folder entry alone makes nothing
    // An empty archive path counts as nothing to do and answers ok, not an error.
    EXPECT_TRUE(LevelDownloadHandler::ZipFileExtractFunction("", into.string()).ok());
}

// The entry name has nothing wrong in itself. What leads out is a link already lying in the target
// folder, so the refusal has to come from looking at the disk and not just at the name.
TEST_F(LevelPackUnpackTest, WritingThroughALinkInTheFolderIsRefused) {
    const fs::path into = dataDir() / "unpacked";
    fs::create_directories(into);
    // The target folder is made first so that the link can be placed in it before anything is
    // unpacked.
    fs::create_directory_symlink(Scratch(), into / "out");
    const fs::path zip = Scratch() / "through-link.zip";
    ASSERT_TRUE(engine::Files::WriteAtomic(zip, MakeArchive({{"out/planted.xml", "x"}}, Scratch())).ok());

    auto report = LevelPackInstaller::Unpack(zip, into);
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(report->refused, std::vector<std::string>{"out/planted.xml"});
    EXPECT_FALSE(fs::exists(Scratch() / "planted.xml"));
}

TEST_F(LevelPackUnpackTest, OversizedArchivesAreRefusedWhole) {
    std::vector<ZipItem> many;
    // The loop runs up to and including maxEntries, which gives one entry more than the limit.
    for (std::size_t i = 0; i <= LevelPackInstaller::kLimits.maxEntries; ++i)
        many.push_back({"2/f" + std::to_string(i), "x"});
    const fs::path zip = Scratch() / "many.zip";
    ASSERT_TRUE(engine::Files::WriteAtomic(zip, MakeArchive(many, Scratch())).ok());
    EXPECT_FALSE(LevelPackInstaller::Unpack(zip, dataDir() / "many").ok());
    // The refusal comes before any writing: not even the target folder has been made.
    EXPECT_FALSE(fs::exists(dataDir() / "many"));

    // One byte over the size limit.
    const engine::Bytes huge(LevelPackInstaller::kMaxArchiveBytes + 1, 0);
    EXPECT_FALSE(LevelPackInstaller::Install(huge, "2.zip", GameModes::ClassicMode, dataDir()).ok());
}

// Of six entries one is installed. Level-201 is already there and stays as it was, reported under
// kept; 203 is cut off in the middle of its XML; the notes are no level; 204 lies a folder too
// deep and 205 outside the folder 2 that the archive's name calls for.
TEST_F(LevelPackUnpackTest, OnlyLevelsInThePackFolderAreInstalledAndNoneIsReplaced) {
    ASSERT_TRUE(engine::Files::WriteAtomic(Installed("Levels", "Level-201.xml"), "mine").ok());
    const engine::Bytes pack = MakeArchive({{"2/Level-201.xml", ValidLevel()},
                                            {"2/Level-202.xml", ValidLevel()},
                                            {"2/Level-203.xml", "<Level><Maze>broken"},
                                            {"2/notes.txt", "hello"},
                                            {"2/deeper/Level-204.xml", ValidLevel()},
                                            {"Level-205.xml", ValidLevel()}},
                                           Scratch());

    auto report = LevelPackInstaller::Install(pack, "2.zip", GameModes::ClassicMode, dataDir());
    ASSERT_TRUE(report.ok()) << report.error();
    EXPECT_EQ(report->installed, std::vector<std::string>{"Level-202.xml"});
    EXPECT_EQ(report->kept, std::vector<std::string>{"Level-201.xml"});
    // The text has to be the player's old file, since a report that says kept would not show an
    // overwrite.
    EXPECT_EQ(engine::Files::ReadText(Installed("Levels", "Level-201.xml")).value_or(""), "mine");
    EXPECT_TRUE(engine::Files::IsFile(Installed("Levels", "Level-202.xml")));
    for (const char* absent : {"Level-203.xml", "notes.txt", "Level-204.xml", "Level-205.xml"})
        EXPECT_FALSE(fs::exists(Installed("Levels", absent))) << absent;
    // The temporary folder is cleared away after a successful install.
    EXPECT_FALSE(fs::exists(dataDir() / "ZipDataLevels"));
}

// A pack could otherwise plant levels of later packs, which those packs would never replace, or levels
// the board loads only to fall back to the default level.
TEST_F(LevelPackUnpackTest, APackInstallsOnlyItsOwnPlayableLevels) {
    // Three of these ten belong: 201, 250-b and 300-h. Levels 200, 301, 999 and 1 lie outside 201
    // to 300, 0202 has a leading zero, and x is not an accepted suffix. Level-204 has a good name
    // and number, so it is its content, built with another argument, that gets it refused.
    const engine::Bytes pack = MakeArchive({{"2/Level-201.xml", ValidLevel()},
                                            {"2/Level-300-h.xml", ValidLevel()},
                                            {"2/Level-250-b.xml", ValidLevel()},
                                            {"2/Level-301.xml", ValidLevel()},
                                            {"2/Level-999.xml", ValidLevel()},
                                            {"2/Level-200.xml", ValidLevel()},
                                            {"2/Level-0202.xml", ValidLevel()},
                                            {"2/Level-203-x.xml", ValidLevel()},
                                            {"2/Level-1-Joystick.xml", ValidLevel()},
                                            {"2/Level-204.xml", ValidLevel(4)}},
                                           Scratch());
    auto report = LevelPackInstaller::Install(pack, "2.zip", GameModes::ClassicMode, dataDir());
    ASSERT_TRUE(report.ok()) << report.error();
    EXPECT_EQ(report->installed,
              (std::vector<std::string>{"Level-201.xml", "Level-250-b.xml", "Level-300-h.xml"}));
    // The ten entries less the three installed; each file left out is reported.
    EXPECT_EQ(report->refused.size(), 7u);
    for (const char* absent : {"Level-301.xml", "Level-999.xml", "Level-200.xml", "Level-0202.xml",
                               "Level-203-x.xml", "Level-1-Joystick.xml", "Level-204.xml"})
        EXPECT_FALSE(fs::exists(Installed("Levels", absent))) << absent;
    // The same archive went in as 2.zip. A pack number with a leading zero is turned down, just as
    // it is in a level's name.
    EXPECT_FALSE(LevelPackInstaller::Install(pack, "02.zip", GameModes::ClassicMode, dataDir()).ok());
}

// An archive that yields no level at all is a failure and not an empty success, which lets the
// caller leave the total alone. The three ways shown are levels outside the pack folder, a file
// that is no level, and bytes that are no archive.
TEST_F(LevelPackUnpackTest, AnArchiveWithoutItsPackFolderInstallsNothing) {
    const engine::Bytes atRoot = MakeArchive({{"Level-201.xml", ValidLevel()}}, Scratch());
    EXPECT_FALSE(LevelPackInstaller::Install(atRoot, "2.zip", GameModes::ClassicMode, dataDir()).ok());
    const engine::Bytes brokenOnly = MakeArchive({{"2/Level-201.xml", "not a level"}}, Scratch());
    EXPECT_FALSE(LevelPackInstaller::Install(brokenOnly, "2.zip", GameModes::ClassicMode, dataDir()).ok());
    EXPECT_FALSE(
        LevelPackInstaller::Install(engine::Bytes{1, 2, 3}, "2.zip", GameModes::ClassicMode, dataDir()).ok());
    EXPECT_FALSE(fs::exists(Installed("Levels", "Level-201.xml")));
    // The temporary folder must be gone after a failed install too.
    EXPECT_FALSE(fs::exists(dataDir() / "ZipDataLevels"));
}

// Runs the handler as the game does: set the player, start a check, Settle, then read the
// storage's records and the profile's total.
class LevelPackCheckTest : public testing::PackFixture {
protected:
    // What the listing names and what can be fetched are given apart, so a test can list a pack
    // that is not stored. Pack 2 is filled with levels 201 to 300.
    void OfferPacks(const std::vector<int>& listed, const std::vector<int>& stored) {
        for (int pack : listed) storage_->keys.push_back("Levels/Classic/" + std::to_string(pack) + ".zip");
        for (int pack : stored) {
            storage_->objects["Levels/Classic/" + std::to_string(pack) + ".zip"] =
                MakePack(pack, testing::LevelRange(100 * pack + 1, 100 * pack + 100), Scratch());
        }
    }
};

// At level 174 there are 26 levels left and the storage is not even asked for a listing. At 175
// pack 2 is fetched and the total becomes 300; then 125 levels remain, so the chain ends with
// packs 3 to 5 untouched.
TEST_F(LevelPackCheckTest, ThePlayerNearTheEndGetsTheNextPackOnly) {
    OfferPacks({2, 3, 4, 5}, {2, 3, 4, 5});
    SetPlayer(GameModes::ClassicMode, 174, 200);
    handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
    Settle();
    EXPECT_TRUE(storage_->listed.empty());

    SetPlayer(GameModes::ClassicMode, 175, 200);
    handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
    Settle();
    EXPECT_EQ(storage_->listed, std::vector<std::string>{LevelPackBuckets::live + ":Levels/Classic/"});
    EXPECT_EQ(storage_->fetched, std::vector<std::string>{LevelPackBuckets::live + ":Levels/Classic/2.zip"});
    EXPECT_EQ(profile_->GetTotalLevelsInMode(GameModes::ClassicMode), 300);
    EXPECT_TRUE(engine::Files::IsFile(Installed("Levels", "Level-201.xml")));
}

// The player's level is past the total at first, which counts as near the end. Pack 2 brings the
// total to 300 with 10 levels left, so pack 3 follows; at 400 there are 110 left and pack 4 is not
// asked for.
TEST_F(LevelPackCheckTest, TheChainGoesOnUntilThePlayerIsFarFromTheEnd) {
    OfferPacks({2, 3, 4}, {2, 3, 4});
    IpAddressManager::gameUserType = GameUserType::Local;
    SetPlayer(GameModes::ClassicMode, 290, 200);
    handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
    Settle();
    EXPECT_EQ(storage_->fetched,
              (std::vector<std::string>{LevelPackBuckets::test + ":Levels/Classic/2.zip",
                                        LevelPackBuckets::test + ":Levels/Classic/3.zip"}));
    EXPECT_EQ(profile_->GetTotalLevelsInMode(GameModes::ClassicMode), 400);
}

// The listing's highest number, 4, shows that something newer exists, but the pack asked for is
// the next one, 3. It is not stored, so the run ends there. Going on to 4 would leave levels 301
// to 400 missing in the middle.
TEST_F(LevelPackCheckTest, AGapInTheListingStopsTheChain) {
    OfferPacks({2, 4}, {4});
    SetPlayer(GameModes::ClassicMode, 290, 300);
    handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
    Settle();
    EXPECT_EQ(storage_->fetched, std::vector<std::string>{LevelPackBuckets::live + ":Levels/Classic/3.zip"});
    EXPECT_EQ(storage_->Fetches("Levels/Classic/4.zip"), 0);
    EXPECT_EQ(profile_->GetTotalLevelsInMode(GameModes::ClassicMode), 300);
}

// The archive arrives but its level is not in folder 2, so the install fails. The total stays at
// 200, and though the player is still near the end the pack is fetched just once.
TEST_F(LevelPackCheckTest, APackWithoutItsFolderIsNotCounted) {
    storage_->keys = {"Levels/Classic/2.zip"};
    storage_->objects["Levels/Classic/2.zip"] = MakeArchive({{"Level-201.xml", ValidLevel()}}, Scratch());
    SetPlayer(GameModes::ClassicMode, 180, 200);
    handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
    Settle();
    EXPECT_EQ(storage_->Fetches("Levels/Classic/2.zip"), 1);
    EXPECT_EQ(profile_->GetTotalLevelsInMode(GameModes::ClassicMode), 200);
    EXPECT_FALSE(fs::exists(Installed("Levels", "Level-201.xml")));
}

// A pack that lacks some of its levels raises the total only to the last level with every level
// before it installed, and the chain does not ask for the same pack again and again.
TEST_F(LevelPackCheckTest, APackWithAHoleRaisesTheTotalOnlyToTheHole) {
    const struct {
        const char* what;
        std::vector<int> levels;
        int total;
    } cases[] = {
        {"level 251 missing",
         [] {
             // Levels 201 to 250 and 252 to 300: the unbroken row ends at 250, and the 49 levels
             // after the hole do not count.
             std::vector<int> levels;
             for (int n = 201; n <= 300; ++n)
                 if (n != 251) levels.push_back(n);
             return levels;
         }(),
         250},
        {"only a bonus round at 201", {}, 200},
        {"the first level missing", {202, 203, 204}, 200},
    };
    for (const auto& c : cases) {
        // Levels already installed count toward the row and are never replaced, so files left by
        // the case before would fill this case's holes.
        SCOPED_TRACE(c.what);
        (void)engine::Files::DeleteFolder(dataDir() / "Levels");
        storage_->keys = {"Levels/Classic/2.zip", "Levels/Classic/3.zip"};
        storage_->fetched.clear();
        std::vector<ZipItem> items;
        for (int n : c.levels) items.push_back({"2/Level-" + std::to_string(n) + ".xml", ValidLevel()});
        // An empty list means the bonus case. The file with suffix b does install, but it does not
        // stand in for level 201, so the total stays at 200.
        if (c.levels.empty()) items.push_back({"2/Level-201-b.xml", ValidLevel()});
        storage_->objects["Levels/Classic/2.zip"] = MakeArchive(items, Scratch());
        SetPlayer(GameModes::ClassicMode, 180, 200);
        handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
        Settle();
        EXPECT_EQ(profile_->GetTotalLevelsInMode(GameModes::ClassicMode), c.total);
        // In the last two cases the total stays at 200 with the player at 180, still near the end.
        // One fetch shows that a pack which did not fill its range is not asked for again in the
        // same run, and that the chain does not skip ahead to pack 3.
        EXPECT_EQ(storage_->Fetches("Levels/Classic/2.zip"), 1);
        EXPECT_EQ(storage_->Fetches("Levels/Classic/3.zip"), 0);
    }
}

// The count starts at the old total and goes up while the next level is installed: from 200 it
// passes 201, 202 and 203 and stops because 204 is missing, so 205 is not reached. With each level
// present it stops at 300, the end of pack 2.
TEST(LevelPackNames, TheTotalFollowsTheInstalledLevelsInOrder) {
    const std::set<int> installed = {201, 202, 203, 205, 301};
    const auto has = [&installed](int n) { return installed.count(n) > 0; };
    EXPECT_EQ(LevelPack::ContiguousTotal(200, 2, has), 203);
    EXPECT_EQ(LevelPack::ContiguousTotal(300, 3, has), 301);
    EXPECT_EQ(LevelPack::ContiguousTotal(200, 3, has), 203);  // never past the pack fetched
    EXPECT_EQ(LevelPack::ContiguousTotal(400, 1, has), 400);  // an earlier pack never lowers it
    const auto all = [](int) { return true; };
    EXPECT_EQ(LevelPack::ContiguousTotal(200, 2, all), 300);
}

// Both calls come before Settle, so the second finds the first still running. Were they to run
// side by side, both would start from 200 and fetch pack 2 twice.
TEST_F(LevelPackCheckTest, TwoChecksOfOneModeRunOneAfterTheOther) {
    OfferPacks({2, 3}, {2, 3});
    SetPlayer(GameModes::ClassicMode, 180, 200);
    handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
    handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
    EXPECT_EQ(storage_->listed.size(), 1u);  // the second waits
    Settle();
    // The second started from the total the first left, 300, and found nothing to do.
    EXPECT_EQ(storage_->Fetches("Levels/Classic/2.zip"), 1);
    EXPECT_EQ(storage_->listed.size(), 1u);
    EXPECT_EQ(profile_->GetTotalLevelsInMode(GameModes::ClassicMode), 300);
}

// Level 150 belongs to pack 1, which ends at 200, well below the total of 400 that the player
// already has.
TEST_F(LevelPackCheckTest, AnEarlierPackNeverLowersTheTotal) {
    storage_->objects["Levels/Enemy/1.zip"] = MakePack(1, {150, 151}, Scratch());
    SetPlayer(GameModes::EnemyMode, 350, 400);
    handler_->DownloadBunchOfThisLevel(150, GameModes::EnemyMode, false);
    Settle();
    EXPECT_TRUE(engine::Files::IsFile(Installed("Levels-Enemy", "Level-150.xml")));
    EXPECT_EQ(profile_->GetTotalLevelsInMode(GameModes::EnemyMode), 400);
    EXPECT_EQ(storage_->fetched.size(), 1u);  // 350 < 375: the chained check stops
}

// With 10 levels left a check would be due, so it is the mode, and then the creator flag, that
// holds it back. The flag stops the automatic check but not a request for a given level.
TEST_F(LevelPackCheckTest, NothingIsFetchedWhereNoPackBelongs) {
    OfferPacks({2}, {2});
    SetPlayer(GameModes::ClassicMode, 190, 200);
    handler_->CheckForRuntimeLevels(GameModes::DailyChallangeMode);
    handler_->CheckForRuntimeLevels(GameModes::MultiplayerMode);
    Constants::isCreator = true;
    handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
    Settle();
    EXPECT_TRUE(storage_->listed.empty());
    EXPECT_TRUE(storage_->fetched.empty());

    // A level asked for by number is still fetched in the creator build.
    handler_->DownloadBunchOfThisLevel(201, GameModes::ClassicMode, false);
    Settle();
    EXPECT_EQ(storage_->Fetches("Levels/Classic/2.zip"), 1);
    EXPECT_EQ(profile_->GetTotalLevelsInMode(GameModes::ClassicMode), 300);
}

// A failed listing leaves nothing behind that would block a later check. Offline the run ends
// before the storage is asked, so the number of listings stays at one, and the mode is free again
// without a Settle.
TEST_F(LevelPackCheckTest, FailedAndOfflineAnswersEndTheRunQuietly) {
    OfferPacks({2}, {2});
    SetPlayer(GameModes::ClassicMode, 180, 200);
    storage_->listStatus = StorageStatus::Failure;
    handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
    Settle();
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
    EXPECT_FALSE(handler_->IsBusy(GameModes::ClassicMode));  // offline answers at once
    EXPECT_EQ(storage_->listed.size(), 1u);
    EXPECT_TRUE(storage_->fetched.empty());

    // The next trigger tries again.
    engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    storage_->listStatus = StorageStatus::Success;
    handler_->CheckForRuntimeLevels(GameModes::ClassicMode);
    Settle();
    EXPECT_EQ(profile_->GetTotalLevelsInMode(GameModes::ClassicMode), 300);
}

// The last argument, true, asks for the waiting popup, which is on the stack as soon as the call
// returns. It blocks input while it is up, so closing it must also open the gate again.
TEST_F(LevelPackCheckTest, TheWaitingPopupClosesOnceThePackIsIn) {
    // The gate is shared by the whole process: it is reset here and again at the end, so that a
    // block left by one test does not reach the next.
    InputController::ResetGate();
    LevelDownloadingPopup::RegisterTemplate();
    engine::GameObject& canvas = Make("Canvas");
    auto& stack = Make("StackManager").AddComponent<StackManager>();
    // The stack and its canvas have to be ready before the download starts, because the popup is
    // spawned within that call.
    stack.UICanvas = &canvas;
    storage_->objects["Levels/Enemy/1.zip"] = MakePack(1, {150}, Scratch());
    SetPlayer(GameModes::EnemyMode, 120, 200);

    handler_->DownloadBunchOfThisLevel(150, GameModes::EnemyMode, true);
    EXPECT_EQ(stack.PeekScreenName(), LevelDownloadHandler::kDownloadingPopup);
    EXPECT_FALSE(InputController::canInput());
    Settle();
    EXPECT_TRUE(engine::Files::IsFile(Installed("Levels-Enemy", "Level-150.xml")));
    EXPECT_EQ(stack.PeekScreenName(), "");
    EXPECT_TRUE(InputController::canInput());
    InputController::ResetGate();
}

// Here the download is started without a popup and the notice is put up by someone else. The
// handler still has to find it on the stack and close it when the pack is in.
TEST_F(LevelPackCheckTest, TheComingSoonNoticeClosesOnceThePackIsIn) {
    InputController::ResetGate();
    ModePopupTemplates::Register();
    engine::GameObject& canvas = Make("Canvas");
    auto& stack = Make("StackManager").AddComponent<StackManager>();
    stack.UICanvas = &canvas;
    storage_->objects["Levels/Classic/2.zip"] = MakePack(2, {201}, Scratch());
    SetPlayer(GameModes::ClassicMode, 200, 200);

    // As the level-complete popup does when the next level is not there yet.
    handler_->DownloadBunchOfThisLevel(201, GameModes::ClassicMode, false);
    stack.SpawnUIScreen(LevelDownloadHandler::kComingSoonNotice, false, true);
    EXPECT_EQ(stack.PeekScreenName(), LevelDownloadHandler::kComingSoonNotice);
    Settle();
    EXPECT_TRUE(engine::Files::IsFile(Installed("Levels", "Level-201.xml")));
    EXPECT_NE(stack.PeekScreenName(), LevelDownloadHandler::kComingSoonNotice);
    InputController::ResetGate();
}

}  // namespace
}  // namespace game
