#include "menus/levels/LevelPack.h"

#include "engine/codec/Numbers.h"
#include "profile/ModeLevelFolders.h"

namespace game {

std::string LevelPack::ModeWord(GameModes mode) {
    switch (mode) {
        case GameModes::ClassicMode:
            return "Classic";
        case GameModes::EnemyMode:
            return "Enemy";
        case GameModes::SlipperyMode:
            return "Slippery";
        case GameModes::TrapMode:
            return "Trap";
        case GameModes::HardMode:
            return "Hard";
        default:
            return "";
    }
}

std::string LevelPack::LevelFolder(GameModes mode) {
    switch (mode) {
        case GameModes::EnemyMode:
        case GameModes::SlipperyMode:
        case GameModes::TrapMode:
        case GameModes::HardMode:
            return std::string(ModeLevelFolders::Of(mode));
        default:
            return "Levels";
    }
}

namespace {

std::string WithoutTrailingSlash(std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

std::filesystem::path LevelPack::InstalledFolder(const std::filesystem::path& dataFolder, GameModes mode) {
    return dataFolder / WithoutTrailingSlash(LevelFolder(mode));
}

std::filesystem::path LevelPack::TemporaryFolder(const std::filesystem::path& dataFolder, GameModes mode) {
    return dataFolder / WithoutTrailingSlash("ZipData" + LevelFolder(mode));
}

std::string LevelPack::StorageFolder(GameModes mode) {
    return "Levels/" + ModeWord(mode);
}

const std::string& LevelPack::BucketName(GameUserType userType) {
    return userType == GameUserType::Local ? LevelPackBuckets::test : LevelPackBuckets::live;
}

int LevelPack::PackNumberOfKeyPart(std::string_view part) {
    const auto number = engine::Numbers::ParseInt(part.substr(0, part.find('.')));
    return number ? *number : 0;
}

int LevelPack::HighestPackAbove(const std::vector<std::string>& keys, int lastPack) {
    int found = 0;
    for (const std::string& key : keys) {
        std::string_view rest = key;
        for (;;) {
            const auto slash = rest.find('/');
            const std::string_view part = rest.substr(0, slash);
            if (part.find(".zip") != std::string_view::npos) {
                const int number = PackNumberOfKeyPart(part);
                if (number > lastPack && number > found) found = number;
            }
            if (slash == std::string_view::npos) break;
            rest.remove_prefix(slash + 1);
        }
    }
    return found;
}

int LevelPack::ContiguousTotal(int total, int pack, const std::function<bool(int levelNo)>& installed) {
    const int packEnd = TotalWithPack(pack);
    int reached = total;
    while (reached < packEnd && installed(reached + 1)) ++reached;
    return reached;
}

bool LevelPack::IsLevelInstalled(const std::filesystem::path& folder, int levelNo) {
    const std::string base = "Level-" + std::to_string(levelNo);
    for (const char* suffix : {".xml", "-h.xml", "-m.xml"}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / (base + suffix), error)) return true;
    }
    return false;
}

}  // namespace game
