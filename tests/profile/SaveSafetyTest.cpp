// The player's save against what the outside world does to it: editors, wrong keys, cut files, pipes.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>

#include "engine/codec/Xml.h"
#include "profile/DataEncryptor.h"
#include "profile/DataKeyCheck.h"
#include "profile/XmlToClass.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "profile/remoteconfig/RemoteConfigCache.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

// Well-formed as a key but not the one the saves are written with, so tests using it get past the
// format check and reach the wrong-key path.
constexpr const char* kOtherKey = "11111111111111111111111111111111";

class SaveSafetyTest : public testing::ProfileFixture {
protected:
    // A record with a value of its own in every kind of field.
    static UserProfileData Played() {
        // Numbers, lists, text, a flag, a negative value and a non-ASCII name are all set, so a
        // field lost on the way to disk and back shows up as a difference in XmlOf.
        UserProfileData record;
        record._TotalCoins = 4321;
        record._HintPowerCount = 7;
        record._LastUnlockLevel = 88;
        record._LastUnlockLevelTrap = 12;
        record._SkipedLevelsClassic = {3, 17};
        record._EnableTheme = {"10", "12"};
        record._UserName = "Zoë";
        record._UserRank = 9;
        record._WinStrike = -2;
        record.ConsentReceived = true;
        return record;
    }
    // Serialises in memory, with no cipher or file involved, so comparing two results compares
    // every field the record writes, and a mismatch prints as readable text.
    static std::string XmlOf(const UserProfileData& record) {
        engine::XmlDocument document;
        record.WriteXml(document);
        return document.ToString();
    }
    // Every file in the data folder with its bytes.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
            // A file that can't be read still gets an entry, with "?" as its content. Comparing
            // two snapshots therefore reveals added, removed and renamed files as well as changed
            // bytes.
            files[entry.path().filename().string()] = engine::Files::ReadText(entry.path()).value_or("?");
        }
        return files;
    }
    // Passing position 0 to rfind makes it a starts-with test, so a set-aside file is counted
    // whatever follows the prefix in its name.
    int FilesNamed(std::string_view prefix) const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
            count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
    // A new run of the game on the same folder.
    UserProfile& Relaunch() {
        // These statics outlive a profile within one test process, while a real restart would
        // begin without them. They have to be cleared before MakeProfile; a write block left by a
        // wrong-key run, for example, would otherwise carry over.
        UserProfile::ResetStatics();
        UserProfileData::writesBlocked = false;
        DataKeyCheck::Forget();
        return MakeProfile();
    }
};

TEST_F(SaveSafetyTest, ASaveWithSpaceOrLineBreaksAroundItReadsWithEveryField) {
    UserProfileData played = Played();
    ASSERT_TRUE(played.UserProfileDataClassToXml(false));
    const std::string cipher = *engine::Files::ReadText(SavePath());
    for (const std::string& stored :
         {cipher + "\n", cipher + "\r\n", cipher + "  \n\n", "\n " + cipher + "\t\n"}) {
        SCOPED_TRACE(stored.size());
        ASSERT_TRUE(engine::Files::WriteAtomic(SavePath(), stored));
        UserProfile& profile = Relaunch();
        EXPECT_EQ(XmlOf(profile.Data()), XmlOf(played));
        // The backup could supply the same record, so equal XML alone doesn't prove that the
        // padded file was read. Having nothing set aside does.
        EXPECT_EQ(FilesNamed("UserData.xml.unreadable"), 0);
        engine::Destroy(profile.gameObject());
        Step();
    }
}

TEST_F(SaveSafetyTest, AWrongKeyMovesNothingAndWritesNothing) {
    // One record throughout: its times are stamped when it is made, to the second.
    UserProfileData played = Played();
    ASSERT_TRUE(played.UserProfileDataClassToXml(false));
    ASSERT_TRUE(RemoteConfigCache::Write(RemoteConfigData().ToJson()));
    ASSERT_TRUE(engine::Prefs::Save());
    // Taken once the save, the cached config and the prefs are all on disk, so a rewrite of any of
    // them breaks the comparison below.
    const auto before = Snapshot();

    // The last argument replaces a value already in the environment. The key has to change before
    // Relaunch, which makes the profile under it.
    setenv("CORRIDORS_DATA_KEY", kOtherKey, 1);
    UserProfile& profile = Relaunch();
    EXPECT_TRUE(Logged("wrong key"));
    RemoteConfig& config = Make("RemoteConfig").AddComponent<RemoteConfig>();
    Step();
    EXPECT_EQ(config.remoteConfigData.Energy_maxLivesCount, 5);
    profile.UpdateTotalCoin(10, CoinType::freeCoins, false);  // played on, in memory only
    engine::Prefs::SetInt("SomethingNew", 1);
    // Save reports success even under the wrong key; the snapshot below shows that no file changed
    // for it.
    EXPECT_TRUE(engine::Prefs::Save());
    Step(3);
    EXPECT_EQ(Snapshot(), before);
    engine::Destroy(config.gameObject());
    engine::Destroy(profile.gameObject());
    Step();

    // The right key again: the progress is all there.
    unsetenv("CORRIDORS_DATA_KEY");
    // Prefs still hold what was set during the wrong-key run, so they are reloaded under the right
    // key before the profile is made.
    engine::Prefs::Reload();
    EXPECT_EQ(XmlOf(Relaunch().Data()), XmlOf(played));
}

// Enciphering grows a text by a third: a plain save a little over 3 MB would be stored past what the
// reader takes, and the next start would play a fresh profile.
TEST_F(SaveSafetyTest, ASaveTooLargeToReadBackIsRefusedAndTheLastGoodOneStays) {
    UserProfileData played = Played();
    ASSERT_TRUE(played.UserProfileDataClassToXml(false));
    const auto before = Snapshot();
    UserProfileData bloated = Played();
    // With a limit of M bytes the name alone is 3M/4 + 1000, which grows by a third to about M +
    // 1333 once enciphered. The plain text is still below M, so checking only its size would let
    // this save through.
    bloated._UserName = std::string(XmlToClass::kMaxFileBytes * 3 / 4 + 1000, 'a');
    const engine::Status written = bloated.UserProfileDataClassToXml(false);
    EXPECT_FALSE(written);
    // The message is checked too, so that a write failing for some other reason doesn't pass as
    // this refusal.
    EXPECT_NE(written.error().find("read back"), std::string::npos) << written.error();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(XmlOf(Relaunch().Data()), XmlOf(played));
}

TEST_F(SaveSafetyTest, TheBackupCopyRestoresASaveCutByOneByte) {
    UserProfile& first = MakeProfile();
    ASSERT_TRUE(first.UpdateTotalCoin(250, CoinType::freeCoins, false));
    first.SetLastUnlockLevel(41, GameModes::ClassicMode);
    first.Data().UpdateLastUnlockedLevel();
    const std::string saved = XmlOf(first.Data());
    engine::Destroy(first.gameObject());
    Step();

    std::string stored = *engine::Files::ReadText(SavePath());
    stored.pop_back();
    // A plain stream bypasses the game's own way of saving, so the backup copy still holds the
    // last good record.
    std::ofstream(SavePath(), std::ios::binary | std::ios::trunc)
        << stored;  // in place, as a disk fault would

    // Emptied so that the backup message found below can only come from this relaunch.
    ClearLog();
    UserProfile& after = Relaunch();
    EXPECT_EQ(XmlOf(after.Data()), saved);
    // The starting 50 coins plus the 250 granted above.
    EXPECT_EQ(after.GetTotalCoin(), 300);
    EXPECT_TRUE(Logged("the backup copy is used"));
    EXPECT_EQ(FilesNamed("UserData.xml.unreadable"), 1);
    // The main file is whole again.
    auto reread = XmlToClass::ReadFile<UserProfileData>(SavePath());
    // The outer layer reports a failed read and the inner one whether there is a record, hence the
    // two checks here and the double dereference below.
    ASSERT_TRUE(reread && reread->has_value());
    EXPECT_EQ(XmlOf(**reread), saved);
}

TEST_F(SaveSafetyTest, APipeInPlaceOfTheSaveOrTheCacheIsSetAsideWithoutWaiting) {
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so a loader that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(SavePath().c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(RemoteConfigCache::Path().c_str(), 0644), 0);
    UserProfile& profile = MakeProfile();
    RemoteConfig& config = Make("RemoteConfig").AddComponent<RemoteConfig>();
    Step();
    EXPECT_EQ(profile.GetTotalCoin(), 50);
    EXPECT_EQ(config.remoteConfigData.Energy_maxLivesCount, 5);
    EXPECT_EQ(FilesNamed("UserData.xml.unreadable"), 1);
    EXPECT_EQ(FilesNamed("RemoteConfigData.json.unreadable"), 1);
    // Moving the pipes away isn't enough: regular files must stand at both paths again.
    EXPECT_TRUE(engine::Files::IsFile(SavePath()));
    EXPECT_TRUE(engine::Files::IsFile(RemoteConfigCache::Path()));
}

// The game binary itself, on a folder of its own.
class GameStartTest : public testing::ProfileFixture {
protected:
    // Runs the game headless for a few frames with the given key; gives its exit code and output.
    int RunGame(const char* key, std::string& output) {
        // The key is quoted so that an empty one still reaches the game as a set but empty
        // variable. Error output is merged into standard output because the tests search for
        // messages in both.
        const std::string command = std::string("CORRIDORS_DATA_KEY='") + key + "' " + CORRIDORS_BINARY_DIR +
                                    "/apps/game/corridors --headless --frames 20 --data-dir '" +
                                    dataDir().string() + "' 2>&1";
        output.clear();
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        std::array<char, 4096> buffer;
        // The pipe is drained until end of file before pclose; otherwise a game with much to print
        // could block on a full pipe.
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
        const int status = pclose(pipe);
        // pclose gives a wait status, not an exit code. A game killed by a signal yields -1, which
        // matches neither the 0 nor the 2 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Descends into subfolders, unlike the snapshot in SaveSafetyTest, and uses full paths as keys
    // so that files of the same name stay apart.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir()))
            files[entry.path().string()] = engine::Files::ReadText(entry.path()).value_or("?");
        return files;
    }
};

TEST_F(GameStartTest, AMalformedKeyStopsTheGameBeforeItTouchesAFile) {
    UserProfileData record;
    record._TotalCoins = 999;
    ASSERT_TRUE(record.UserProfileDataClassToXml(false));
    ASSERT_TRUE(engine::Prefs::Save());
    const auto before = Snapshot();
    // The keys are empty, too short, of the right length but ending in a letter, and one digit too
    // long.
    for (const char* key :
         {"", "1234", "7391406285173049625830174692581x", "739140628517304962583017469258130"}) {
        SCOPED_TRACE(key);
        std::string output;
        EXPECT_EQ(RunGame(key, output), 2);
        EXPECT_NE(output.find("must be exactly 32 decimal digits"), std::string::npos) << output;
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(GameStartTest, AWellFormedWrongKeyPlaysWithoutTouchingAFile) {
    UserProfileData record;
    record._TotalCoins = 999;
    ASSERT_TRUE(record.UserProfileDataClassToXml(false));
    ASSERT_TRUE(RemoteConfigCache::Write(RemoteConfigData().ToJson()));
    ASSERT_TRUE(engine::Prefs::Save());
    // A leftover with this name is removed by a start under the right key, so its survival shows
    // that the wrong key holds back the cleanup as well.
    ASSERT_TRUE(engine::Files::WriteAtomic(dataDir() / ".UserData.xml.tmp-999999999-1-abc", "even this"));
    const auto before = Snapshot();
    std::string output;
    EXPECT_EQ(RunGame(kOtherKey, output), 0) << output;
    EXPECT_NE(output.find("wrong key"), std::string::npos) << output;
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(GameStartTest, AStartClearsTheTemporariesOfWritesThatDied) {
    const auto stale = dataDir() / ".UserData.xml.tmp-999999999-1-abc";
    ASSERT_TRUE(engine::Files::WriteAtomic(stale, "half a save"));
    // Contains ".tmp-" but isn't named like a temporary of the game, so a cleanup that matched too
    // loosely would delete it.
    ASSERT_TRUE(engine::Files::WriteAtomic(dataDir() / "notes.tmp-1", "not ours"));
    std::string output;
    // The child needs the key in use here, since under a wrong one it would leave the stale file
    // alone. The temporary holding the text lives until the call returns, which keeps c_str()
    // valid.
    EXPECT_EQ(RunGame(DataEncryptor::KeyText()->c_str(), output), 0) << output;
    EXPECT_FALSE(engine::Files::Exists(stale));
    EXPECT_TRUE(engine::Files::Exists(dataDir() / "notes.tmp-1"));
}

}  // namespace
}  // namespace game
