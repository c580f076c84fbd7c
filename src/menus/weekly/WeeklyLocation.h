#pragma once
// Where the current week's puzzle file and picture lie: packaged resources for the first two weeks,
// files of a week folder under the data folder's "WeeklyLevel/LevelData/" after that.

#include <filesystem>
#include <string>

namespace game::weekly_location {

struct Paths {
    std::string xmlPath;
    std::string imagePath;
};

constexpr int kPackagedWeeks = 2;

// "WeeklyLevel/" + week + "/" + week: the packaged text resource and picture of that week.
std::string ResourcePath(int week);

// The data folder's "WeeklyLevel/LevelData".
std::filesystem::path LevelDataFolder(const std::filesystem::path& dataFolder);

enum class Found { NoFolder, Complete, Incomplete };
// Looks for the week's folder under `levelData` (folders whose name is not a whole number are passed
// over) and sets the paths from the files in it: a name ending in ".xml" the puzzle, ".jpg" or ".png"
// the picture, the last in sorted order winning. Without the `levelData` folder the paths stay as they are.
Found FromDataFolder(const std::filesystem::path& levelData, int week, Paths& paths);

}  // namespace game::weekly_location
