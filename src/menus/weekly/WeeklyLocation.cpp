#include "menus/weekly/WeeklyLocation.h"

#include "engine/storage/Files.h"
#include "menus/categories/CategoryRules.h"

namespace game::weekly_location {

namespace fs = std::filesystem;

std::string ResourcePath(int week) {
    return "WeeklyLevel/" + std::to_string(week) + "/" + std::to_string(week);
}

fs::path LevelDataFolder(const fs::path& dataFolder) {
    return dataFolder / "WeeklyLevel" / "LevelData";
}

Found FromDataFolder(const fs::path& levelData, int week, Paths& paths) {
    if (!engine::Files::IsFolder(levelData)) return Found::NoFolder;
    auto weeks = engine::Files::List(levelData, engine::Files::Kind::Folders);
    if (weeks) {
        for (const std::string& name : *weeks) {
            if (category_rules::WholeNumber(name) != week) continue;
            auto files = engine::Files::List(levelData / name, engine::Files::Kind::Files);
            if (!files) break;
            for (const std::string& file : *files) {
                const std::string full = (levelData / name / file).string();
                if (file.find(".xml") != std::string::npos) paths.xmlPath = full;
                if (file.find(".jpg") != std::string::npos || file.find(".png") != std::string::npos)
                    paths.imagePath = full;
            }
            break;
        }
    }
    return paths.xmlPath.empty() || paths.imagePath.empty() ? Found::Incomplete : Found::Complete;
}

}  // namespace game::weekly_location
