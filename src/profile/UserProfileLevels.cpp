// Which level file answers a request: mode folders, the dynamic-difficulty slot folders that serve
// beginners and experts different files for the same level number, the kind of a level found by
// probing for its files, and the order of tries that ends in the packaged "DefaultLevel".

#include <algorithm>
#include <regex>

#include "base/AudioManager.h"
#include "base/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "profile/ModeLevelFolders.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

namespace {

// Asks for a packaged text resource by folder and name, with no file extension; the data folder's
// copy of the same level carries ".xml", which HasLevel adds.
bool HasResource(std::string_view folder, std::string_view name) {
    return engine::Resources::Exists(std::string(folder) + std::string(name), engine::Resources::Kind::Text);
}

engine::Result<std::filesystem::path> DataFile(std::string_view relative) {
    return engine::Paths::Inside(engine::Paths::DataFolder(), relative);
}

// A name that DataFile refuses counts as absent, so after a true answer DataFile on the same text
// can be dereferenced at once. The callers below rely on that.
bool HasDataFile(std::string_view relative) {
    auto path = DataFile(relative);
    return path && engine::Files::IsFile(*path);
}

// A level counts as present when either store has it, so a downloaded file can fill a gap in the
// packaged set. Which of the two is played is settled later, in LocateLevelFile.
bool HasLevel(std::string_view folder, std::string_view name) {
    return HasResource(folder, name) || HasDataFile(std::string(folder) + std::string(name) + ".xml");
}

std::string LevelName(int levelNo) {
    return "Level-" + std::to_string(levelNo);
}

// The modes that may swap a level for a slot file. A mode added here also needs its case in
// MinLevelsForDifficulty and a prefix in GetDifficultySlotName, or it keeps using its plain
// folder.
bool UsesSlots(GameModes mode) {
    return mode == GameModes::ClassicMode || mode == GameModes::EnemyMode ||
           mode == GameModes::SlipperyMode || mode == GameModes::TrapMode || mode == GameModes::HardMode;
}

int MinLevelsForDifficulty(const RemoteConfigData& values, GameModes mode) {
    switch (mode) {
        case GameModes::ClassicMode:
            return values.minLevelsForDifficultyClassic;
        case GameModes::HardMode:
            return values.minLevelsForDifficultyHard;
        case GameModes::EnemyMode:
            return values.minLevelsForDifficultyEnemy;
        case GameModes::SlipperyMode:
            return values.minLevelsForDifficultySlippery;
        case GameModes::TrapMode:
            return values.minLevelsForDifficultyTrap;
        default:
            return 0;
    }
}

// The mode is part of the key, so level 30 of two modes can hold two different slot levels.
// Changing this text would orphan the assignments players already have in the preferences.
std::string RememberedKey(GameModes mode, int levelNo) {
    return std::string(GameModesName(mode)) + "difficultyslotlevel" + std::to_string(levelNo);
}

// One counter for each slot folder and postfix: "Levels-20/counter" counts the plain files handed
// out, "Levels-20/-hcounter" the hard ones.
std::string CounterKey(std::string_view slot, std::string_view postfix) {
    return std::string(slot) + std::string(postfix) + "counter";
}

// Works on a copy and replaces only the source and the resource path, so the kind and the bonus or
// hard markers set earlier stay in the answer.
LevelFileChoice DefaultLevelChoice(LevelFileChoice choice) {
    choice.source = LevelFileChoice::Source::Default;
    choice.resourcePath = LevelFileChoice::kDefaultLevel;
    return choice;
}

// The mark the level's kind adds to its file name, with the board's bonus or hard marker set to match.
template <class SlotNameRemembered>
std::string KindSuffix(LevelFileChoice& choice, SlotNameRemembered slotNameRemembered) {
    if (choice.kind == LevelType::Bonus) {
        choice.isBonusLevel = true;
        return "-b";
    }
    // A remembered slot name already carries its "-h".
    if (choice.kind == LevelType::Hard && !slotNameRemembered()) {
        choice.isHardLevel = true;
        return "-h";
    }
    // Easy, Medium and a hard level with a remembered slot name all end here. The empty suffix is
    // also what later lets LocateLevelFile try the "-m" files.
    return "";
}

// In the creator build the levels are the editor's files at the data folder's top level.
LevelFileChoice ChooseEditorFile(LevelFileChoice choice, const std::string& name) {
    if (!HasDataFile(name + ".xml")) return DefaultLevelChoice(choice);
    choice.source = LevelFileChoice::Source::DataFile;
    choice.name = name;
    choice.file = *DataFile(name + ".xml");
    return choice;
}

// Classic levels 1 and 12 have a variant for players of the joystick; true when it is chosen.
bool SwapInJoystickLevel(int levelNo, std::string& folder, std::string& name, LevelFileChoice& choice) {
    // Level 1 sets "JoystickAB" once the joystick is on, and from then on both tests are met by
    // the stored value, even with the joystick off again. Level 12 never sets it and also needs
    // "DragDoneInGameplay" to be 0. Folder and name are overwritten only when a variant is chosen.
    bool swapped = false;
    const bool joystickOn = AudioManager::isJoyStickEnabled();
    if (levelNo == 1 && (joystickOn || engine::Prefs::GetInt("JoystickAB") == 1)) {
        engine::Prefs::SetInt("JoystickAB", 1);
        choice.isHardLevel = false;
        folder = "Levels/";
        name = "Level-1-Joystick";
        swapped = true;
    }
    if (engine::Prefs::GetInt("DragDoneInGameplay") == 0 && levelNo == 12 &&
        engine::Prefs::GetInt("JoystickAB") == 1) {
        choice.isHardLevel = false;
        folder = "Levels/";
        name = "Level-12-Joystick";
        swapped = true;
    }
    return swapped;
}

// The chosen name in the chosen folder, packaged or else downloaded (at `downloaded`); a level of no
// marked kind may also be served by its medium file.
bool LocateLevelFile(LevelFileChoice& choice, int levelNo, const std::string& downloaded, bool tryMedium) {
    const std::string& folder = choice.folder;
    const std::string& name = choice.name;
    // The packaged file wins over a downloaded one of the same level. A resource path has no
    // extension, while the data file's path includes ".xml".
    if (HasResource(folder, name)) {
        choice.source = LevelFileChoice::Source::Resource;
        choice.resourcePath = folder + name;
        return true;
    }
    if (HasDataFile(downloaded)) {
        choice.source = LevelFileChoice::Source::DataFile;
        choice.file = *DataFile(downloaded);
        return true;
    }
    // A caller that already added "-b" or "-h" stops here: a bonus or hard level is not replaced
    // by a medium one.
    if (!tryMedium) return false;
    if (HasResource(folder, name + "-m")) {
        choice.source = LevelFileChoice::Source::Resource;
        choice.resourcePath = folder + name + "-m";
        return true;
    }
    // The downloaded medium file is looked up by the level number, not by the chosen name as the
    // packaged one above is; the two differ for a slot or joystick level.
    const std::string medium = folder + LevelName(levelNo) + "-m.xml";
    if (HasDataFile(medium)) {
        choice.source = LevelFileChoice::Source::DataFile;
        choice.file = *DataFile(medium);
        return true;
    }
    return false;
}

}  // namespace

const RemoteConfigData& UserProfile::RemoteValues() {
    return RemoteConfigValues();
}

PlayerType UserProfile::GetPlayerType() {
    return static_cast<PlayerType>(Data()._PlayerType);
}

// Compares the whole text, so a folder has to be spelled exactly as in the list, closing slash
// included.
bool UserProfile::IsSlotFolder(std::string_view folder) const {
    return std::find(DynamicSlotNameList.begin(), DynamicSlotNameList.end(), folder) !=
           DynamicSlotNameList.end();
}

// The slot level remembered for a level of the current mode, or empty. The text comes from the
// preferences store and ends up in a file path, so only the level-name form is taken.
std::string UserProfile::RememberedSlotLevel(int levelNo) const {
    std::string stored = engine::Prefs::GetString(RememberedKey(gameMode, levelNo));
    // A stored "Level-5-m" is read as "Level-5": the last two characters are cut before the form
    // is checked, as the pattern below accepts no "-m".
    if (stored.find("-m") != std::string::npos && stored.size() >= 2) stored.resize(stored.size() - 2);
    if (stored.empty()) return stored;
    static const std::regex levelName(R"(Level-[0-9]{1,6}(-h)?)");
    // The whole text has to match, so "Level-12-h" passes while anything with a slash or dots is
    // dropped. The caller then sees an empty string, the same as for a level that was never
    // assigned.
    if (!std::regex_match(stored, levelName)) {
        engine::Log::Warning("Ignoring the remembered slot level \"" + stored + "\" of " +
                             RememberedKey(gameMode, levelNo));
        return {};
    }
    return stored;
}

// The folder before any slot is considered. The two build switches come first and override the
// mode; the empty folder under LoadPersistant means the top level of the data folder.
std::string UserProfile::ModeFolder(int levelNo) const {
    if (LoadPersistant) return "";
    if (Constants::isCreator) return "Levels/";
    const RemoteConfigData& values = RemoteValues();
    switch (gameMode) {
        case GameModes::ClassicMode:
            // The limit is inclusive: with a maximum of 50, level 50 comes from "Levels-Square/"
            // and level 51 from "Levels/".
            return values.abtest_classic_square_levels_enable == 1 &&
                           levelNo <= values.abtest_classic_square_levels_max
                       ? "Levels-Square/"
                       : "Levels/";
        case GameModes::EnemyMode:
        case GameModes::SlipperyMode:
        case GameModes::TrapMode:
        case GameModes::HardMode:
            return std::string(ModeLevelFolders::Of(gameMode));
        case GameModes::MultiplayerMode:
            return std::string(ModeLevelFolders::Of(curruntMultiplayerMode));
        default:
            return std::string(ModeLevelFolders::Classic);
    }
}

// Picks the first band whose upper end is not below the level: 10 gives "Levels-10/", 11 gives
// "Levels-20/" and 55 gives "Levels-65/". The square and the plain classic folder share one
// prefix, and so share slots and their counters. Beyond 110, or for a folder without a prefix, the
// mode folder itself comes back.
std::string UserProfile::GetDifficultySlotName(std::string_view modeFolderName, int levelNo) const {
    std::string prefix;
    if (modeFolderName == "Levels/" || modeFolderName == "Levels-Square/") prefix = "Levels-";
    if (modeFolderName == "Levels-Enemy/") prefix = "Levels-Enemy-";
    if (modeFolderName == "Levels-Slippery/") prefix = "Levels-Slippery-";
    if (modeFolderName == "Levels-Trap/") prefix = "Levels-Trap-";
    if (prefix.empty() || levelNo > 110) return std::string(modeFolderName);
    for (int band : {10, 20, 30, 40, 50, 65, 80, 95, 110}) {
        if (levelNo <= band) return prefix + std::to_string(band) + "/";
    }
    return std::string(modeFolderName);
}

bool UserProfile::IsThisLevelHard(std::string_view levelname, std::string_view modeFolderName) const {
    return HasLevel(modeFolderName, std::string(levelname) + "-h");
}

bool UserProfile::HaveThisLevelInSLot(std::string_view levelname, std::string_view postfix,
                                      std::string_view modeFolderName) const {
    return HasLevel(modeFolderName, std::string(levelname) + std::string(postfix));
}

// The order decides when several files exist for one number: the unmarked file beats "-h", then
// "-m", then "-b". A name that already carries its mark is reported as Easy when found, so
// ChooseLevelFile, which passes such names, tests only for NoLevel.
LevelType UserProfile::CheckLevelTypeInRegularFlow(std::string_view modeFolderName,
                                                   std::string_view levelfullname) const {
    const std::string name(levelfullname);
    if (HasLevel(modeFolderName, name)) return LevelType::Easy;
    if (HasLevel(modeFolderName, name + "-h")) return LevelType::Hard;
    if (HasLevel(modeFolderName, name + "-m")) return LevelType::Medium;
    if (HasLevel(modeFolderName, name + "-b")) return LevelType::Bonus;
    return LevelType::NoLevel;
}

// Returns either the plain mode folder or a slot folder. With setpreference false it only looks
// ahead and writes nothing, so it can be asked repeatedly; with true it may use up the slot's next
// file and remember it for this level.
std::string UserProfile::GetModeFolderName(int levelNo, bool ignoreDifficultySlot, bool setpreference) {
    const std::string p = ModeFolder(levelNo);
    const RemoteConfigData& values = RemoteValues();
    bool ignore = ignoreDifficultySlot || !UsesSlots(gameMode) || _CurrentLevelType == LevelType::Bonus;
    // The minimum itself is still excluded: with a value of 20, levels 1 to 20 use the mode folder
    // and 21 is the first that may get a slot.
    if (UsesSlots(gameMode) && MinLevelsForDifficulty(values, gameMode) >= levelNo) ignore = true;
    if (levelNo == 1 || levelNo == 7 || levelNo == 11 || levelNo == 16 || levelNo == 26) return p;
    if (ignore || values.dynamic_difficulty_enable == 0 || Constants::isCreator) return p;

    const std::string stored = RememberedSlotLevel(levelNo);
    const std::string slot = GetDifficultySlotName(p, levelNo);
    // This return has to stay ahead of the rescue, player type and counter tests. Otherwise a
    // player whose type changed would find another file under a level already assigned.
    if (!stored.empty()) return slot;  // a level once assigned keeps its slot
    const bool rescueMode = gameMode == GameModes::EnemyMode || gameMode == GameModes::SlipperyMode ||
                            gameMode == GameModes::TrapMode;
    if (rescueMode && engine::Prefs::GetInt("RescueCounter") != 0) return p;
    const PlayerType player = GetPlayerType();
    // A level that has its own "-h" file in the mode folder is not swapped, and an Intermediate
    // player gets the regular files.
    if (slot.empty() || IsThisLevelHard(LevelName(levelNo), p) || player == PlayerType::Intermediate)
        return p;

    const std::string postfix = player == PlayerType::Expert ? "-h" : "";
    // The counter holds the last number handed out. With 3 stored, an Expert is offered
    // "Level-4-h" and another player "Level-4"; if that file exists and setpreference is true, 4
    // becomes the new count.
    const int d = engine::Mathf::SaturatingAdd(engine::Prefs::GetInt(CounterKey(slot, postfix)), 1);
    if (!HaveThisLevelInSLot(LevelName(d), postfix, slot)) return p;  // the slot is used up
    if (!setpreference) return slot;
    engine::Prefs::SetInt(CounterKey(slot, postfix), d);
    // Written together with the counter: the counter keeps the file from being handed to another
    // level, and this name lets RememberedSlotLevel find it again for this one.
    engine::Prefs::SetString(RememberedKey(gameMode, levelNo), LevelName(d) + postfix);
    return slot;
}

// Looks ahead without assigning anything. Under LoadPersistant only data files are probed, in the
// same order as CheckLevelTypeInRegularFlow.
LevelType UserProfile::GetLevelType(int levelNo) {
    if (LoadPersistant) {
        const std::string folder = GetModeFolderName(levelNo, true, false);
        const std::string base = folder + LevelName(levelNo);
        if (HasDataFile(base + ".xml")) return LevelType::Easy;
        if (HasDataFile(base + "-h.xml")) return LevelType::Hard;
        if (HasDataFile(base + "-m.xml")) return LevelType::Medium;
        if (HasDataFile(base + "-b.xml")) return LevelType::Bonus;
        return LevelType::NoLevel;
    }
    const std::string folder = GetModeFolderName(levelNo, false, false);
    if (IsSlotFolder(folder)) {
        // In a slot folder the kind comes from the remembered name, not from files. Before the
        // level is assigned that name is empty and the answer is Easy.
        return RememberedSlotLevel(levelNo).find("-h") != std::string::npos ? LevelType::Hard
                                                                            : LevelType::Easy;
    }
    const LevelType type = CheckLevelTypeInRegularFlow(folder, LevelName(levelNo));
    if (type != LevelType::NoLevel) return type;
    // The square set may lack a level; the classic folder then decides the kind, matching the
    // folder change in ChooseLevelFile.
    if (folder == "Levels-Square/") return CheckLevelTypeInRegularFlow("Levels/", LevelName(levelNo));
    return LevelType::NoLevel;
}

// For level 12 this looks for "Level-11-b". Slots are ignored and the square folder is replaced by
// "Levels/", so bonus files are expected only in the regular folders.
bool UserProfile::HaveBonusLevelBeforeThis(int levelno) {
    const int n = levelno - 1;
    std::string folder = GetModeFolderName(n, true, false);
    if (folder == "Levels-Square/") folder = "Levels/";
    const std::string name = LevelName(n) + "-b";
    return (!LoadPersistant && HasResource(folder, name)) || HasDataFile(folder + name + ".xml");
}

// Settles the kind first, then the suffix, folder, name and file, each step depending on the one
// before. Any failure to find a file ends in the default level, so the caller gets a usable choice
// in each case.
LevelFileChoice UserProfile::ChooseLevelFile() {
    const int N = _CurrentLevel;
    LevelFileChoice choice;
    // A bonus round is taken at its word; other kinds are found by probing for files.
    choice.kind = _CurrentLevelType == LevelType::Bonus ? LevelType::Bonus : GetLevelType(N);
    if (choice.kind == LevelType::NoLevel) return DefaultLevelChoice(choice);

    const std::string suffix = KindSuffix(choice, [&] {
        return IsSlotFolder(GetModeFolderName(N, false, false)) && !RememberedSlotLevel(N).empty();
    });
    if (LoadPersistant) return ChooseEditorFile(choice, LevelName(N) + suffix);

    std::string folder = GetModeFolderName(N, false, true);  // a slot level is assigned here on first play
    const bool fromSlot = IsSlotFolder(folder);
    // A slot level has its own number: level 25 may be served by "Level-4-h" from "Levels-30/".
    // Should no name read back, the level number's own name is tried in the slot folder.
    std::string name = fromSlot ? RememberedSlotLevel(N) : LevelName(N) + suffix;
    if (fromSlot && name.empty()) name = LevelName(N) + suffix;
    if (fromSlot && Constants::difficultyGUI) choice.slotMessage = "SLOT : (" + name + ")";

    const bool joystickVariant =
        gameMode == GameModes::ClassicMode && SwapInJoystickLevel(N, folder, name, choice);
    // Done after the joystick swap, which may already have moved the folder to "Levels/", and
    // before folder and name are copied into the choice that LocateLevelFile reads.
    if (CheckLevelTypeInRegularFlow(folder, name) == LevelType::NoLevel && folder == "Levels-Square/")
        folder = "Levels/";
    choice.folder = folder;
    choice.name = name;

    // A downloaded slot file is found under its own name, not under the level number's.
    const bool slotFile = IsSlotFolder(folder) && !joystickVariant;
    const std::string downloaded = folder + (slotFile ? name : LevelName(N) + suffix) + ".xml";
    if (LocateLevelFile(choice, N, downloaded, suffix.empty())) return choice;
    return DefaultLevelChoice(choice);
}

engine::Result<std::string> UserProfile::ReadLevelText(const LevelFileChoice& choice) {
    // Resource and Default choices both carry a resourcePath, so only DataFile needs a branch of
    // its own.
    if (choice.source == LevelFileChoice::Source::DataFile) return engine::Files::ReadText(choice.file);
    return engine::Resources::LoadText(choice.resourcePath);
}

}  // namespace game
