#pragma once
// What every packaged and downloaded level is made of: which folders exist, which files each holds, and
// for each file the board, features, timer and help it must fit. The builder makes levels from these
// recipes; the check reads the same recipe back from a file's folder and name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/BoardTypes.h"

namespace levelpack {

enum class Series {
    Classic,
    ClassicSquare,
    Enemy,
    Slippery,
    Trap,
    Hard,
    Multiplayer,
    Multiplayer2,
    MultiplayerAI,
    Default
};

// What the file name adds to its level number.
enum class Variant { Normal, HardKind, Bonus, SlotBeginner, SlotExpert, Joystick };

// The first-play help a level must suit.
enum class Tutorial { None, Swipe, Hexa };

struct LevelRecipe {
    Series series = Series::Classic;
    int number = 1;
    Variant variant = Variant::Normal;

    game::BoardDesign design = game::BoardDesign::Square;
    int columns = 4;
    int rows = 5;  // ignored on circle boards

    int teleporterPairs = 0;
    int maskedCells = 0;
    int iceCells = 0;
    int enemies = 0;
    int cannons = 0;
    int bonusCells = 0;
    bool twoStarts = false;

    int timerPerCell = 0;  // seconds per cell of the way; 0: no timer
    int timerMinimum = 0;
    game::MazeDifficulty difficulty = game::MazeDifficulty::Easy;
    Tutorial tutorial = Tutorial::None;
    // The cell the token must start on; none: any.
    std::optional<game::GridPos> start;

    float enemySpeed = 1.0f;
    float cannonSpeed = 1.5f;
    float cannonDelay = 2.0f;
};

LevelRecipe MakeRecipe(Series series, int number, Variant variant);

// One file of a folder: its name without ".xml" and its recipe.
struct LevelEntry {
    std::string name;
    LevelRecipe recipe;
};

struct FolderPlan {
    std::string folder;  // "Levels-Enemy", "" for the folder-less default level
    std::vector<LevelEntry> entries;
};

// Every folder the app carries, with every file, in a fixed order.
std::vector<FolderPlan> PackagedFolders();

// A download pack: archive "Levels/<word>/<number>.zip", its level files inside the folder "<number>/".
struct PackPlan {
    std::string word;         // "Classic", "Enemy", ...
    std::string levelFolder;  // the packaged folder whose rules its levels follow ("Levels", "Levels-Enemy")
    int number = 0;
    std::vector<LevelEntry> entries;

    std::string ArchiveKey() const { return "Levels/" + word + "/" + std::to_string(number) + ".zip"; }
};

std::vector<PackPlan> DownloadPacks(int packsPerMode);

// The two-player slot table the storage serves beside the packs ("MultiplayerZipSlotList.csv"): one row per
// slot of fifteen two-player levels, naming an easy, a medium and a hard one of them.
std::string MultiplayerSlotTable();

// The recipe a file of that folder and name was made to; none for a file no folder of ours holds.
std::optional<LevelRecipe> RecipeFor(std::string_view folder, std::string_view name);

// The rules above in words, for --help and the maintainers' notes.
const char* RulesText();

}  // namespace levelpack
