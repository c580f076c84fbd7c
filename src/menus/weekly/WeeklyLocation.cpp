#include "menus/weekly/WeeklyLocation.h"

#include <string_view>

#include "engine/storage/Files.h"
#include "menus/categories/CategoryRules.h"

namespace game::weekly_location {

namespace fs = std::filesystem;

namespace {

bool EndsWith(std::string_view name, std::string_view ending) {
    return name.size() > ending.size() && name.substr(name.size() - ending.size()) == ending;
}

}  // namespace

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
            // By ending, so a "3.xml.bak" left beside the puzzle is never taken for it; the listing is
            // sorted, so the choice among several never depends on the file system.
            for (const std::string& file : *files) {
                const std::string full = (levelData / name / file).string();
                if (EndsWith(file, ".xml")) paths.xmlPath = full;
                if (EndsWith(file, ".jpg") || EndsWith(file, ".png")) paths.imagePath = full;
            }
            break;
        }
    }
    return paths.xmlPath.empty() || paths.imagePath.empty() ? Found::Incomplete : Found::Complete;
}

}  // namespace game::weekly_location
