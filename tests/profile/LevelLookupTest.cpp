/*
 * Lays out small sets of preferences and stub level files, asks the profile which level file it
 * would load, and compares the answer and the preference keys left behind. The fixture makes a
 * profile and a remote config for each test; Prepare then empties the storage and fills it from a
 * row, so several rows can share one test. The table test drives the choice itself, the next one
 * asks about slot folders and level kinds, and the last one runs the choice against the real
 * assets. Prepare must run before a choice, because it also sets the mode, player and current
 * level.
 */
#include <gtest/gtest.h>

#include "base/AudioManager.h"

#include <map>

#include "engine/storage/Paths.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

using Source = LevelFileChoice::Source;

// One case: the state before the choice, then what the choice must return. Members are filled by
// position, so a row that changes only squareLevels must still spell out written, hard, bonus and
// matchMode in front of it.
struct Row {
    const char* what;
    GameModes mode;
    int level;
    PlayerType player = PlayerType::Beginner;
    LevelType currentType = LevelType::Easy;
    std::map<std::string, std::string> prefs;  // a value starting with '#' is stored as an integer
    std::vector<std::string> resources;        // packaged, path without extension
    std::vector<std::string> dataFiles;        // in the data folder
    Source source;
    std::string path;  // resource path, or file relative to the data folder
    // Compared with the complete set of lookup keys, not just the new ones. A key that the row
    // puts in prefs must be repeated here when it is meant to survive, as the counter "9" is, and
    // an empty map demands that no such key exists at all.
    std::map<std::string, std::string> written = {};
    bool hard = false;
    bool bonus = false;
    GameModes matchMode = GameModes::MultiplayerMode;
    bool squareLevels = true;
    // Goes into LoadPersistant. With it on, level 3 comes from Level-3.xml at the top of the data
    // folder, although a packaged Levels-Square/Level-3 exists as well.
    bool editorFiles = false;
};

// Gives each test its own profile and remote config, with Prepare to lay out the storage and
// LookupKeys to read back what a choice wrote.
class LevelLookupTest : public testing::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The assets folder lies inside the data folder, so the one sweep in Prepare also removes
        // the packaged stubs of the previous row.
        engine::Paths::SetAssetsFolder(dataDir() / "assets");
        profile_ = &MakeProfile();
        config_ = &Make("RemoteConfig").AddComponent<RemoteConfig>();
        Step();
    }

    // Clearing comes first, because the later steps write into the same folder and the same
    // preferences. The row's source, path, written, hard and bonus are not read here; they are
    // expectations for the caller to check.
    void Prepare(const Row& row) {
        for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
            std::filesystem::remove_all(entry.path());
        engine::Prefs::DeleteAll();
        for (const auto& [key, value] : row.prefs) {
            // The marker picks the stored type: "#4" becomes the integer 4 and "Level-5" stays a
            // string. A '#' with no digits after it makes std::stoi throw, so a mistyped row fails
            // instead of storing a zero.
            if (!value.empty() && value[0] == '#') {
                engine::Prefs::SetInt(key, std::stoi(value.substr(1)));
            } else {
                engine::Prefs::SetString(key, value);
            }
        }
        // The sound settings hold the switches in memory; read them again from the row's preferences.
        AudioManager::initAudioStatus();
        // Resources are listed without an extension and data files with one: "Levels/Level-25"
        // becomes assets/Levels/Level-25.xml, while "Levels-30/Level-5.xml" goes under the data
        // folder as it stands.
        for (const std::string& resource : row.resources) Touch(dataDir() / "assets" / (resource + ".xml"));
        for (const std::string& file : row.dataFiles) Touch(dataDir() / file);
        profile_->gameMode = row.mode;
        profile_->curruntMultiplayerMode = row.matchMode;
        profile_->LoadPersistant = row.editorFiles;
        profile_->Data()._PlayerType = static_cast<int>(row.player);
        config_->remoteConfigData.abtest_classic_square_levels_enable = row.squareLevels ? 1 : 0;
        UserProfile::SetCurrentLevel(row.level, row.currentType);
    }

    // Writes the smallest level text the tests need, so that a chosen file can also be read. The
    // assertion leaves only this helper when it fails; the caller carries on, and the missing file
    // then shows up as a wrong choice. Nested paths rely on WriteAtomic to make their folders,
    // since Prepare has just removed them.
    static void Touch(const std::filesystem::path& path) {
        ASSERT_TRUE(engine::Files::WriteAtomic(path, std::string("<Level><MazeType>0</MazeType></Level>")));
    }

    // The lookup's own keys, as they stand after the choice.
    static std::map<std::string, std::string> LookupKeys() {
        std::map<std::string, std::string> keys;
        for (const std::string& key : engine::Prefs::Keys()) {
            // The search is case-sensitive. "Levels-30/counter" and "Levels-30/-hcounter" both
            // match, but "RescueCounter" does not, which is why the rescue row expects an empty
            // map although it stores that key.
            const bool ours = key.find("difficultyslotlevel") != std::string::npos ||
                              key.find("counter") != std::string::npos || key == "JoystickAB";
            if (!ours) continue;
            // Strings and integers are brought to one form for comparison. A key whose string
            // reads as empty is taken for an integer, so a counter of 5 comes out as "5".
            keys[key] = engine::Prefs::HasKey(key) && !engine::Prefs::GetString(key).empty()
                            ? engine::Prefs::GetString(key)
                            : std::to_string(engine::Prefs::GetInt(key));
        }
        return keys;
    }

    UserProfile* profile_ = nullptr;
    RemoteConfig* config_ = nullptr;
};

// Take a beginner on level 23 with the Levels-30 counter at 4. The next number is 5; if
// Levels-30/Level-5 exists it is served, the counter becomes 5 and the slot key remembers
// "Level-5". If only Level-4 is there, nothing is written and Levels-Square/Level-23 is served. An
// expert follows the same steps with names ending in -h and a separate counter. Once a name is
// remembered the counter no longer matters: with 9 stored and "Level-5" remembered, Level-5 is
// served even though Level-10 exists.
TEST_F(LevelLookupTest, FileChoiceTable) {
    // The key joins the mode name, a fixed text and the level number, so each mode remembers its
    // own slot file per level. The value is a file name without extension. A "-m" ending is
    // dropped when the path is built, so "Level-3-m" reads Levels-20/Level-3, while "Level-3-h"
    // keeps its ending.
    const std::string slot23 = "ClassicModedifficultyslotlevel23";
    // clang-format off
    const Row rows[] = {
        {"square folder up to level 30", GameModes::ClassicMode, 25, PlayerType::Beginner, LevelType::Easy, {},
         {"Levels-Square/Level-25", "Levels/Level-25"}, {}, Source::Resource, "Levels-Square/Level-25"},
        {"classic folder above 30", GameModes::ClassicMode, 31, PlayerType::Beginner, LevelType::Easy, {},
         {"Levels-Square/Level-31", "Levels/Level-31"}, {}, Source::Resource, "Levels/Level-31"},
        {"square levels switched off", GameModes::ClassicMode, 25, PlayerType::Beginner, LevelType::Easy, {},
         {"Levels-Square/Level-25", "Levels/Level-25"}, {}, Source::Resource, "Levels/Level-25", {}, false, false,
         GameModes::MultiplayerMode, false},
        {"square falls back to classic", GameModes::ClassicMode, 25, PlayerType::Beginner, LevelType::Easy, {},
         {"Levels/Level-25"}, {}, Source::Resource, "Levels/Level-25"},
        {"beginner gets the next slot level", GameModes::ClassicMode, 23, PlayerType::Beginner, LevelType::Easy,
         {{"Levels-30/counter", "#4"}}, {"Levels-30/Level-5", "Levels-Square/Level-23"}, {}, Source::Resource,
         "Levels-30/Level-5", {{"Levels-30/counter", "5"}, {slot23, "Level-5"}}},
        {"an assigned slot level stays", GameModes::ClassicMode, 23, PlayerType::Beginner, LevelType::Easy,
         {{"Levels-30/counter", "#9"}, {slot23, "Level-5"}}, {"Levels-30/Level-5", "Levels-30/Level-10"}, {},
         Source::Resource, "Levels-30/Level-5", {{"Levels-30/counter", "9"}, {slot23, "Level-5"}}},
        {"expert gets the hard slot level", GameModes::ClassicMode, 23, PlayerType::Expert, LevelType::Easy,
         {{"Levels-30/-hcounter", "#4"}}, {"Levels-30/Level-5-h", "Levels-Square/Level-23"}, {}, Source::Resource,
         "Levels-30/Level-5-h", {{"Levels-30/-hcounter", "5"}, {slot23, "Level-5-h"}}},
        {"a downloaded slot level is read under its own name", GameModes::ClassicMode, 23, PlayerType::Beginner,
         LevelType::Easy, {{"Levels-30/counter", "#4"}}, {}, {"Levels-30/Level-5.xml", "Levels-Square/Level-23.xml"},
         Source::DataFile, "Levels-30/Level-5.xml", {{"Levels-30/counter", "5"}, {slot23, "Level-5"}}},
        {"a used-up slot serves the regular file", GameModes::ClassicMode, 23, PlayerType::Beginner, LevelType::Easy,
         {{"Levels-30/counter", "#4"}}, {"Levels-30/Level-4", "Levels-Square/Level-23"}, {}, Source::Resource,
         "Levels-Square/Level-23", {{"Levels-30/counter", "4"}}},
        {"intermediate never uses slots", GameModes::ClassicMode, 23, PlayerType::Intermediate, LevelType::Easy, {},
         {"Levels-30/Level-1", "Levels-Square/Level-23"}, {}, Source::Resource, "Levels-Square/Level-23"},
        {"level 26 never uses slots", GameModes::ClassicMode, 26, PlayerType::Beginner, LevelType::Easy, {},
         {"Levels-30/Level-1", "Levels-Square/Level-26"}, {}, Source::Resource, "Levels-Square/Level-26"},
        {"nor levels up to the minimum", GameModes::ClassicMode, 10, PlayerType::Expert, LevelType::Easy, {},
         {"Levels-10/Level-1-h", "Levels-Square/Level-10"}, {}, Source::Resource, "Levels-Square/Level-10"},
        {"a level with a hard file keeps it", GameModes::ClassicMode, 33, PlayerType::Beginner, LevelType::Easy, {},
         {"Levels-40/Level-1", "Levels/Level-33-h"}, {}, Source::Resource, "Levels/Level-33-h", {}, true},
        {"a tampered slot name is not used", GameModes::ClassicMode, 23, PlayerType::Intermediate, LevelType::Easy,
         {{slot23, "../../prefs"}}, {"Levels-Square/Level-23"}, {}, Source::Resource, "Levels-Square/Level-23",
         {{slot23, "../../prefs"}}},
        {"remembered hard slot name", GameModes::ClassicMode, 20, PlayerType::Expert, LevelType::Easy,
         {{"ClassicModedifficultyslotlevel20", "Level-3-h"}}, {"Levels-20/Level-3-h", "Levels-Square/Level-20"}, {},
         Source::Resource, "Levels-20/Level-3-h", {{"ClassicModedifficultyslotlevel20", "Level-3-h"}}},
        {"a medium name loses its marker", GameModes::ClassicMode, 20, PlayerType::Beginner, LevelType::Easy,
         {{"ClassicModedifficultyslotlevel20", "Level-3-m"}}, {"Levels-20/Level-3"}, {}, Source::Resource,
         "Levels-20/Level-3", {{"ClassicModedifficultyslotlevel20", "Level-3-m"}}},
        {"enemy level during a rescue run", GameModes::EnemyMode, 40, PlayerType::Beginner, LevelType::Easy,
         {{"RescueCounter", "#2"}}, {"Levels-Enemy-40/Level-1", "Levels-Enemy/Level-40"}, {}, Source::Resource,
         "Levels-Enemy/Level-40"},
        {"enemy slot level", GameModes::EnemyMode, 40, PlayerType::Beginner, LevelType::Easy, {},
         {"Levels-Enemy-40/Level-1", "Levels-Enemy/Level-40"}, {}, Source::Resource, "Levels-Enemy-40/Level-1",
         {{"Levels-Enemy-40/counter", "1"}, {"EnemyModedifficultyslotlevel40", "Level-1"}}},
        {"hard mode is its own folder", GameModes::HardMode, 50, PlayerType::Beginner, LevelType::Easy, {},
         {"Levels-Hard/Level-50-h", "Levels-Hard/Level-1"}, {}, Source::Resource, "Levels-Hard/Level-50-h", {}, true},
        {"medium file", GameModes::SlipperyMode, 5, PlayerType::Beginner, LevelType::Easy, {},
         {"Levels-Slippery/Level-5-m"}, {}, Source::Resource, "Levels-Slippery/Level-5-m"},
        {"downloaded regular level", GameModes::TrapMode, 140, PlayerType::Expert, LevelType::Easy, {}, {},
         {"Levels-Trap/Level-140.xml"}, Source::DataFile, "Levels-Trap/Level-140.xml"},
        {"bonus level", GameModes::ClassicMode, 8, PlayerType::Beginner, LevelType::Bonus, {}, {"Levels/Level-8-b"}, {},
         Source::Resource, "Levels/Level-8-b", {}, false, true},
        {"joystick variant of level 1", GameModes::ClassicMode, 1, PlayerType::Beginner, LevelType::Easy,
         {{"isJoyStickEnabled", "#1"}}, {"Levels/Level-1-Joystick", "Levels-Square/Level-1"}, {}, Source::Resource,
         "Levels/Level-1-Joystick", {{"JoystickAB", "1"}}},
        {"joystick variant of level 12 until a drag", GameModes::ClassicMode, 12, PlayerType::Beginner,
         LevelType::Easy, {{"JoystickAB", "#1"}}, {"Levels/Level-12-Joystick", "Levels-Square/Level-12"}, {},
         Source::Resource, "Levels/Level-12-Joystick", {{"JoystickAB", "1"}}},
        {"level 12 after a drag", GameModes::ClassicMode, 12, PlayerType::Beginner, LevelType::Easy,
         {{"JoystickAB", "#1"}, {"DragDoneInGameplay", "#1"}}, {"Levels/Level-12-Joystick", "Levels-Square/Level-12"},
         {}, Source::Resource, "Levels-Square/Level-12", {{"JoystickAB", "1"}}},
        {"two-player variant folder", GameModes::MultiplayerMode, 5, PlayerType::Beginner, LevelType::Easy, {},
         {"Levels-Multiplayer2/Level-5"}, {}, Source::Resource, "Levels-Multiplayer2/Level-5", {}, false, false,
         GameModes::MultiplayerMode2},
        {"nothing found", GameModes::ClassicMode, 77, PlayerType::Beginner, LevelType::Easy, {}, {}, {},
         Source::Default, "DefaultLevel"},
        {"a bonus level whose file is gone", GameModes::ClassicMode, 9, PlayerType::Beginner, LevelType::Bonus, {},
         {"Levels/Level-9"}, {}, Source::Default, "DefaultLevel", {}, false, true},
        {"editor files", GameModes::ClassicMode, 3, PlayerType::Beginner, LevelType::Easy, {},
         {"Levels-Square/Level-3"}, {"Level-3.xml"}, Source::DataFile, "Level-3.xml", {}, false, false,
         GameModes::MultiplayerMode, true, true},
    };
    // clang-format on
    for (const Row& row : rows) {
        // Puts the row's name into failures raised anywhere in this pass, including those inside
        // Touch, which would otherwise not tell which row they belong to.
        SCOPED_TRACE(row.what);
        Prepare(row);
        // Choosing can itself advance a counter and store a slot name, so the keys are read back
        // only after this call.
        const LevelFileChoice choice = profile_->ChooseLevelFile();
        EXPECT_EQ(choice.source, row.source);
        // A downloaded level is identified by a file path, which is made relative because the data
        // folder's place is not fixed. The other sources use resourcePath, and that includes the
        // fallback, which reports "DefaultLevel".
        if (choice.source == Source::DataFile) {
            EXPECT_EQ(std::filesystem::relative(choice.file, dataDir()).string(), row.path);
        } else {
            EXPECT_EQ(choice.resourcePath, row.path);
        }
        EXPECT_EQ(choice.isHardLevel, row.hard);
        EXPECT_EQ(choice.isBonusLevel, row.bonus);
        std::map<std::string, std::string> expected = row.written;
        EXPECT_EQ(LookupKeys(), expected);
        // The fallback is let off here because the stub assets folder holds no default level. Its
        // text is checked in the test that uses the real assets.
        EXPECT_TRUE(UserProfile::ReadLevelText(choice).ok() || choice.source == Source::Default);
    }
}

TEST_F(LevelLookupTest, SlotFoldersAndKinds) {
    // A level belongs to the band whose upper end is the next one at or above it: 10 is still in
    // Levels-10/ and 11 starts Levels-20/. The bands are not all ten wide, as 51 already goes to
    // Levels-65/. Past 110 there are no slots and the given folder comes back unchanged.
    const std::pair<int, const char*> bands[] = {{1, "Levels-10/"},  {10, "Levels-10/"}, {11, "Levels-20/"},
                                                 {51, "Levels-65/"}, {95, "Levels-95/"}, {110, "Levels-110/"},
                                                 {111, "Levels/"}};
    for (const auto& [level, slot] : bands)
        EXPECT_EQ(profile_->GetDifficultySlotName("Levels/", level), slot) << level;
    // The square folder shares the classic slots, so its name vanishes from the result. The trap
    // folder keeps its name in front of the band, and the hard folder has no slots.
    EXPECT_EQ(profile_->GetDifficultySlotName("Levels-Square/", 25), "Levels-30/");
    EXPECT_EQ(profile_->GetDifficultySlotName("Levels-Trap/", 100), "Levels-Trap-110/");
    EXPECT_EQ(profile_->GetDifficultySlotName("Levels-Hard/", 50), "Levels-Hard/");

    // Only the files, the mode and the current level matter for these questions; the source and
    // path at the end are fillers that Prepare does not read.
    Prepare({"kinds",
             GameModes::ClassicMode,
             40,
             PlayerType::Beginner,
             LevelType::Easy,
             {},
             {"Levels/Level-40-m", "Levels/Level-41-b", "Levels/Level-7-b", "Levels-Square/Level-3-b"},
             {"Levels/Level-42-h.xml"},
             Source::Default,
             ""});
    // The kind follows from the ending of the file that exists: -m, -b or -h. Level 42 exists only
    // as a downloaded file and still counts, and level 43 has no file of any kind.
    EXPECT_EQ(profile_->GetLevelType(40), LevelType::Medium);
    EXPECT_EQ(profile_->GetLevelType(41), LevelType::Bonus);
    EXPECT_EQ(profile_->GetLevelType(42), LevelType::Hard);
    EXPECT_EQ(profile_->GetLevelType(43), LevelType::NoLevel);
    // The bonus check reads the classic folder even where the square folder serves the level.
    EXPECT_TRUE(profile_->HaveBonusLevelBeforeThis(8));
    // Level 3 has its bonus file in the square folder only, so it is not seen.
    EXPECT_FALSE(profile_->HaveBonusLevelBeforeThis(4));
    EXPECT_TRUE(profile_->HaveBonusLevelBeforeThis(42));
    // Asking never writes.
    EXPECT_EQ(profile_->GetModeFolderName(23, false, false), "Levels-Square/");
    EXPECT_TRUE(LookupKeys().empty());
}

TEST_F(LevelLookupTest, ThePackagedLevelsAreFound) {
    // Replaces the stub folder from SetUp with the real assets. Prepare clears only the data
    // folder, so these folders are left alone.
    engine::Paths::SetAssetsFolder(CORRIDORS_ASSETS);
    engine::Paths::SetGeneratedAssetsFolder(CORRIDORS_GENERATED_ASSETS);
    // An intermediate player gets no slot levels, and no joystick preference is stored, so the
    // paths expected below follow from the level number alone.
    Prepare({"packaged",
             GameModes::ClassicMode,
             1,
             PlayerType::Intermediate,
             LevelType::Easy,
             {},
             {},
             {},
             Source::Default,
             ""});
    const LevelFileChoice first = profile_->ChooseLevelFile();
    EXPECT_EQ(first.source, Source::Resource);
    EXPECT_EQ(first.resourcePath, "Levels-Square/Level-1");
    EXPECT_TRUE(UserProfile::ReadLevelText(first).ok());

    // The last packaged classic level is a hard one, and a bonus level follows level 5.
    UserProfile::SetCurrentLevel(200, LevelType::Easy);
    const LevelFileChoice last = profile_->ChooseLevelFile();
    // Level 200 is above 30, so the classic folder serves it, and the -h ending is what sets the
    // hard flag.
    EXPECT_EQ(last.resourcePath, "Levels/Level-200-h");
    EXPECT_TRUE(last.isHardLevel);
    EXPECT_TRUE(profile_->HaveBonusLevelBeforeThis(6));
    // Only the level directly before counts: the bonus after level 5 is reported for 6 and no
    // longer for 7.
    EXPECT_FALSE(profile_->HaveBonusLevelBeforeThis(7));

    UserProfile::SetCurrentLevel(100000, LevelType::Easy);
    const LevelFileChoice missing = profile_->ChooseLevelFile();
    EXPECT_EQ(missing.source, Source::Default);
    // A level number with no file must still give a readable level, because the fallback comes
    // from the real assets here.
    EXPECT_TRUE(UserProfile::ReadLevelText(missing).ok());
}

}  // namespace
}  // namespace game
