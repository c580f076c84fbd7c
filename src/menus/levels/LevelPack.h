#pragma once
// The arithmetic and the names of the downloadable level packs: pack v of a mode holds levels
// 100·v + 1 to 100·v + 100 and lies in the cloud storage as "Levels/<word>/<v>.zip", with its level
// files inside one folder named v. Installed files go to the mode's level folder in the data folder,
// where the level lookup finds them; a pack is unpacked in a temporary folder of its own per mode.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ProfileEnums.h"
#include "cloud/IpAddressManager.h"

namespace game {

// Names of the two buckets that hold the packs (settings).
struct LevelPackBuckets {
    static inline std::string live = "corridors-levels";
    static inline std::string test = "corridors-levels-test";
};

class LevelPack {
public:
    static constexpr int kLevelsPerPack = 100;
    // The next pack is looked for once the player is this close to the last installed level.
    static constexpr int kCheckMargin = 25;

    static int PackOfLevel(int levelNo) { return (levelNo - 1) / kLevelsPerPack; }
    static int LastInstalledPack(int totalLevels) { return totalLevels / kLevelsPerPack - 1; }
    static int TotalWithPack(int pack) { return kLevelsPerPack * pack + kLevelsPerPack; }
    // The total after pack `pack` was installed on top of `total`: it rises level by level only while
    // the next level is installed, so a pack with a hole (or one fetched out of turn) never makes
    // missing levels look playable. It never falls.
    static int ContiguousTotal(int total, int pack, const std::function<bool(int levelNo)>& installed);
    static bool NeedsCheck(int lastUnlocked, int totalLevels) {
        return lastUnlocked >= totalLevels - kCheckMargin;
    }

    // "Classic", "Enemy", "Slippery", "Trap", "Hard"; empty for the modes without packs.
    static std::string ModeWord(GameModes mode);
    static bool HasPacks(GameModes mode) { return !ModeWord(mode).empty(); }
    // "Levels", "Levels-Enemy/", ...: the folder the level lookup reads the mode's files from.
    static std::string LevelFolder(GameModes mode);
    static std::filesystem::path InstalledFolder(const std::filesystem::path& dataFolder, GameModes mode);
    // A playable file of the level lies in `folder` (its plain, "-h" or "-m" form; a bonus round alone
    // is not a level).
    static bool IsLevelInstalled(const std::filesystem::path& folder, int levelNo);
    // "ZipData" + the level folder, directly in the data folder ("ZipDataLevels-Enemy").
    static std::filesystem::path TemporaryFolder(const std::filesystem::path& dataFolder, GameModes mode);

    // "Levels/Classic": the storage folder of the mode's packs; the listing prefix adds "/".
    static std::string StorageFolder(GameModes mode);
    static std::string ListingPrefix(GameModes mode) { return StorageFolder(mode) + "/"; }
    static std::string ArchiveName(int pack) { return std::to_string(pack) + ".zip"; }
    static std::string ObjectKey(GameModes mode, int pack) {
        return StorageFolder(mode) + "/" + ArchiveName(pack);
    }
    // The test bucket for the team's own devices, the live one otherwise (an unsettled type included).
    static const std::string& BucketName(GameUserType userType);

    // The pack number a key part names: the whole number before its first ".", 0 when there is none.
    static int PackNumberOfKeyPart(std::string_view part);
    // The highest pack above `lastPack` that any key names, read part by part ("old/7.zip" and
    // "7.zip.bak" both name 7); 0 when there is none.
    static int HighestPackAbove(const std::vector<std::string>& keys, int lastPack);
};

}  // namespace game
