/*
 * Works out what each level should contain from its series, number and variant alone, with no
 * random draw and no stored state. MakeRecipe holds the rules: it picks the board design, then the
 * size, then features, timer and difficulty. The listing functions walk number ranges through it
 * to plan packaged folders and download packs, while RecipeFor goes the other way, from a folder
 * and file name back to the same recipe. Both directions share the folder tables and the variant
 * rule, so a change to either moves the planned names and the accepted names together.
 */
#include "tools/levelpack/LevelRules.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace levelpack {

namespace {

using game::BoardDesign;
using game::MazeDifficulty;

// The difficulty-slot bands: the highest level number of each and how many files each slot holds.
struct Band {
    int upper;
    int size;
};
// Bands must stay in rising order without gaps, and size must equal upper minus the previous
// upper, because callers work out a band's first level as the previous upper plus 1. The band
// ending at 65 therefore starts at 51 and holds 15 levels.
constexpr std::array<Band, 9> kBands = {
    {{10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}, {65, 15}, {80, 15}, {95, 15}, {110, 15}}};

// The counts are also the last packaged level numbers. The first download pack of a mode starts
// right after them, so raising one means raising firstPack in DownloadPacks as well.
constexpr int kClassicCount = 200;
constexpr int kModeCount = 100;
constexpr int kSquareLimit = 30;  // the classic levels that have a square-board variant
// A multiple of the 15 levels in a row of MultiplayerSlotTable (13 x 15 = 195); a remainder would
// get no row there.
constexpr int kMultiplayerCount = 195;
constexpr int kMultiplayer2Count = 105;
constexpr int kMultiplayerAICount = 10;

// Levels past the packaged ones keep growing, up to this level's size.
constexpr int kLargestStep = 300;

bool IsHardNumber(int n) {
    return n % 10 == 0;
}

// True for 5, 25, 45 and so on. These numbers are never multiples of ten, so a bonus level never
// follows a hard-kind level outside the hard mode.
bool HasBonusAfter(int n) {
    return n % 20 == 5;
}

// Which designs a series meets from which level on; 0: never.
struct DesignUnlocks {
    int hexa;
    int triangle;
    int circle;
};

DesignUnlocks UnlocksFor(Series series) {
    switch (series) {
        case Series::Classic:
            return {26, 41, 61};
        case Series::Enemy:
        case Series::Slippery:
        case Series::Trap:
            // Enemy areas, ice slides and cannon lines are kept to the boards with straight rows.
            return {11, 21, 0};
        case Series::Hard:
        case Series::Multiplayer:
        case Series::Multiplayer2:
        case Series::MultiplayerAI:
            return {11, 21, 31};
        case Series::ClassicSquare:
        case Series::Default:
            break;
    }
    return {0, 0, 0};
}

// The remainder of n by 4 chooses the design, and a design not yet unlocked falls back to square.
// Remainder 0 is square in every series. Without the special case classic 26 (remainder 2) and 31
// (remainder 3) would be square, since triangles start at 41 and circles at 61.
BoardDesign DesignFor(Series series, int n) {
    // The first hexagon boards, for players coming from either classic folder, carry the hexagon help.
    if (series == Series::Classic && (n == 26 || n == 31)) return BoardDesign::Hexa;
    const DesignUnlocks unlocks = UnlocksFor(series);
    const auto unlocked = [n](int from) { return from > 0 && n >= from; };
    switch (n % 4) {
        case 1:
            if (unlocked(unlocks.hexa)) return BoardDesign::Hexa;
            break;
        case 2:
            if (unlocked(unlocks.triangle)) return BoardDesign::Triangle;
            break;
        case 3:
            if (unlocked(unlocks.circle)) return BoardDesign::Circle;
            break;
        default:
            break;
    }
    return BoardDesign::Square;
}

// Reads r.design, so the design must be set before the call. Columns and rows are both written
// afresh, so a later call replaces an earlier one. The divisions drop the remainder: a square
// board at step 104 gets 4 + 2 = 6 columns and 5 + 4 = 9 rows, and at the cap of 300 it reaches 12
// x 18.
void SizeFor(LevelRecipe& r, int step) {
    const int t = std::clamp(step, 1, kLargestStep);
    switch (r.design) {
        case BoardDesign::Square:
            r.columns = 4 + t / 35;
            r.rows = 5 + t / 22;
            break;
        case BoardDesign::Hexa:
            r.columns = 4 + t / 45;
            r.rows = 5 + t / 28;
            break;
        case BoardDesign::Triangle:
            r.columns = 6 + t / 25;
            r.rows = 4 + t / 40;
            break;
        case BoardDesign::Circle:
            r.columns = 3 + t / 75;
            // For a circle the columns value is the number of rings, from 3 up to 7 at step 300;
            // rows stays 0.
            r.rows = 0;
            break;
    }
}

bool IsHarder(const LevelRecipe& r) {
    return r.series == Series::Hard || r.variant == Variant::HardKind || r.variant == Variant::SlotExpert;
}

// Returns 0 for whatever is not a whole number of at least 1: empty text, trailing characters, a
// negative number or one too large for int. Zero can mean failure because level numbers start at
// 1. Leading zeros are accepted, so "05" reads as 5.
int ParseNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return 0;
    return value;
}

struct SeriesFolder {
    const char* folder;
    Series series;
    int count;
    bool hardKinds;
};

// The order matters: DownloadPacks picks rows by position, so a row moved or inserted here needs
// its folderIndex values changed too. hardKinds tells whether every tenth level of the folder is a
// hard one.
constexpr std::array<SeriesFolder, 9> kSeriesFolders = {{
    {"Levels", Series::Classic, kClassicCount, true},
    {"Levels-Square", Series::ClassicSquare, kSquareLimit, true},
    {"Levels-Enemy", Series::Enemy, kModeCount, true},
    {"Levels-Slippery", Series::Slippery, kModeCount, true},
    {"Levels-Trap", Series::Trap, kModeCount, true},
    {"Levels-Hard", Series::Hard, kModeCount, true},
    {"Levels-Multiplayer", Series::Multiplayer, kMultiplayerCount, false},
    {"Levels-Multiplayer2", Series::Multiplayer2, kMultiplayer2Count, false},
    {"Levels-MultiplayerAI", Series::MultiplayerAI, kMultiplayerAICount, false},
}};

struct SlotFamily {
    const char* prefix;  // slot folder = prefix + band upper
    Series series;
};
// The trailing dash keeps slot folders apart from series folders: "Levels-Enemy-" with band 20
// gives "Levels-Enemy-20", which equals no name in the table above.
constexpr std::array<SlotFamily, 4> kSlotFamilies = {{{"Levels-", Series::Classic},
                                                      {"Levels-Enemy-", Series::Enemy},
                                                      {"Levels-Slippery-", Series::Slippery},
                                                      {"Levels-Trap-", Series::Trap}}};

// The file name of level n of a series folder: hard levels carry "-h", the whole hard mode included.
std::string NameOf(int n, Variant v) {
    std::string name = "Level-" + std::to_string(n);
    switch (v) {
        case Variant::HardKind:
        case Variant::SlotExpert:
            return name + "-h";
        case Variant::Bonus:
            return name + "-b";
        case Variant::Joystick:
            return name + "-Joystick";
        default:
            return name;
    }
}

// The single rule for whether a numbered file is hard. AddSeriesLevels names files by it and
// RecipeFor checks suffixes against it, so level 40 of an enemy folder exists only as
// "Level-40-h".
Variant SeriesVariant(const SeriesFolder& f, int n) {
    if (f.series == Series::Hard) return Variant::HardKind;
    return f.hardKinds && IsHardNumber(n) ? Variant::HardKind : Variant::Normal;
}

// Covers first to last, both included. A bonus entry is added straight after the level with the
// same number, so classic 25 yields "Level-25" and then "Level-25-b".
void AddSeriesLevels(std::vector<LevelEntry>& entries, const SeriesFolder& f, int first, int last) {
    for (int n = first; n <= last; ++n) {
        const Variant v = SeriesVariant(f, n);
        entries.push_back({NameOf(n, v), MakeRecipe(f.series, n, v)});
        if (f.series == Series::Classic && HasBonusAfter(n))
            entries.push_back({NameOf(n, Variant::Bonus), MakeRecipe(f.series, n, Variant::Bonus)});
    }
}

// The recipe of the d-th file of a slot: its level number runs through the band.
LevelRecipe SlotRecipe(Series family, const Band& band, int lower, int d, bool expert) {
    // The file is named after d but built from n: d = 3 in the band 11-20 gives level number 13.
    // Tenth levels are not hard by themselves here; only the expert flag decides the variant.
    const int n = lower + d - 1;
    const Series series =
        family == Series::Classic && band.upper <= kSquareLimit ? Series::ClassicSquare : family;
    return MakeRecipe(series, n, expert ? Variant::SlotExpert : Variant::SlotBeginner);
}

}  // namespace

// The steps build on one another: size and masked cells depend on the design, teleporters and
// masked cells on the tutorial, and the joystick size must come after the general one to survive.
// Fields that no rule touches keep the defaults of LevelRecipe. The number is not checked here, so
// callers pass 1 or more.
LevelRecipe MakeRecipe(Series series, int number, Variant variant) {
    LevelRecipe r;
    r.series = series;
    r.number = number;
    r.variant = variant;
    const int n = number;
    r.design = (variant == Variant::Joystick || series == Series::ClassicSquare ||
                series == Series::Default || (series == Series::Classic && n <= 25))
                   ? BoardDesign::Square
                   : DesignFor(series, n);
    // The default level leaves before any feature rule applies: a plain square board of 4 x 5.
    if (series == Series::Default) {
        SizeFor(r, 1);
        return r;
    }

    const bool classic = series == Series::Classic || series == Series::ClassicSquare;
    // Classic level 1, its joystick variant and level 12 teach swiping; the first hexagon boards teach it
    // there.
    if (classic && (n == 1 || n == 12) && (variant == Variant::Normal || variant == Variant::Joystick))
        r.tutorial = Tutorial::Swipe;
    // Asking for the Normal variant keeps the help out of slot files, which also reach classic
    // number 31 as a hexagon board.
    if (series == Series::Classic && r.design == BoardDesign::Hexa && (n == 26 || n == 31) &&
        variant == Variant::Normal)
        r.tutorial = Tutorial::Hexa;

    // Only the size runs ahead for harder levels; the feature counts below still use the real n. A
    // classic level 40 of the hard kind is sized as step 120, yet its other rules see 40.
    SizeFor(r, IsHarder(r) ? n + 80 : n);
    // Replaces the size just set, so the hard mode is 100 steps ahead in total, not 180.
    if (series == Series::Hard) SizeFor(r, n + 100);
    // The arrow pad's first hand points sooner when the token waits on (3,8), so that level starts there.
    if (variant == Variant::Joystick && n == 1) {
        r.columns = 5;
        r.rows = 8;
        r.start = game::Pos(3, 8);
    }

    const bool helps = r.tutorial != Tutorial::None;
    const int teleportFrom = classic ? 15 : 20;
    // Classic series get pairs on 15, 18, 21 and so on, the others on 20, 24, 28. Outside classic
    // these are the numbers with remainder 0, which DesignFor makes square.
    if (!helps && n >= teleportFrom && n % (classic ? 3 : 4) == 0) r.teleporterPairs = 1 + (n >= 150 ? 1 : 0);
    // One masked cell at level 37, two from level 101. A classic number can satisfy this and the
    // teleporter rule at once, as 45 does.
    if (!helps && r.design != BoardDesign::Circle && n >= 35 && n % 4 == 1) r.maskedCells = 1 + n / 100;

    switch (series) {
        case Series::Slippery:
            r.iceCells = 2 + n / 12;
            break;
        case Series::Enemy:
            // One enemy up to level 39, two from 40, three from 80 and four from 120 on.
            r.enemies = std::min(4, 1 + n / 40);
            // The division is done in whole numbers, so speed rises in steps: level 50 gives 50 /
            // 20 = 2 and a speed of 1.2. From level 200 on it stays at 2.0.
            r.enemySpeed = 1.0f + 0.1f * static_cast<float>(std::min(n, 200) / 20);
            break;
        case Series::Trap:
            r.cannons = std::min(4, 1 + n / 40);
            r.cannonSpeed = 1.5f + 0.1f * static_cast<float>(std::min(n, 200) / 25);
            // The delay shrinks by 0.1 every 20 levels, from 2.0 down to 1.0 at level 200, and
            // then holds.
            r.cannonDelay = std::max(0.8f, 2.0f - 0.1f * static_cast<float>(std::min(n, 200) / 20));
            break;
        case Series::Multiplayer2:
            r.twoStarts = true;
            break;
        default:
            break;
    }
    if (variant == Variant::Bonus) r.bonusCells = 3 + n / 50;

    // The hard mode must be tested first, because IsHarder is true for it too and would give it
    // the looser timer.
    if (series == Series::Hard) {
        r.timerPerCell = 2;
        r.timerMinimum = 20;
    } else if (IsHarder(r)) {
        r.timerPerCell = 3;
        r.timerMinimum = 30;
    }
    // Hard wins over the number, so classic 110 is Hard while 111 is Medium. Bonus levels past 100
    // keep the default difficulty.
    if (IsHarder(r))
        r.difficulty = MazeDifficulty::Hard;
    else if (n > 100 && variant != Variant::Bonus)
        r.difficulty = MazeDifficulty::Medium;
    return r;
}

// Entries are listed in a fixed order: the series folders, then the slot folders with beginners
// before experts, and last the default level, whose empty folder name is the one RecipeFor accepts
// for it.
std::vector<FolderPlan> PackagedFolders() {
    std::vector<FolderPlan> folders;
    for (const SeriesFolder& f : kSeriesFolders) {
        FolderPlan plan{f.folder, {}};
        AddSeriesLevels(plan.entries, f, 1, f.count);
        if (f.series == Series::Classic) {
            plan.entries.push_back({"Level-1-Joystick", MakeRecipe(Series::Classic, 1, Variant::Joystick)});
            plan.entries.push_back({"Level-12-Joystick", MakeRecipe(Series::Classic, 12, Variant::Joystick)});
        }
        folders.push_back(std::move(plan));
    }
    for (const SlotFamily& family : kSlotFamilies) {
        int lower = 1;
        for (const Band& band : kBands) {
            FolderPlan plan{family.prefix + std::to_string(band.upper), {}};
            for (int d = 1; d <= band.size; ++d)
                plan.entries.push_back(
                    {NameOf(d, Variant::SlotBeginner), SlotRecipe(family.series, band, lower, d, false)});
            for (int d = 1; d <= band.size; ++d)
                plan.entries.push_back(
                    {NameOf(d, Variant::SlotExpert), SlotRecipe(family.series, band, lower, d, true)});
            folders.push_back(std::move(plan));
            // Moves on to the next band's first level; RecipeFor repeats this walk and must stay
            // in step with it.
            lower = band.upper + 1;
        }
    }
    folders.push_back({"", {{"DefaultLevel", MakeRecipe(Series::Default, 1, Variant::Normal)}}});
    return folders;
}

// Pack v of a mode holds levels 100v + 1 to 100v + 100, so classic pack 2 runs from 201 to 300.
// Classic starts at 2 since its packaged folder already reaches 200. A packsPerMode of zero or
// less gives an empty list.
std::vector<PackPlan> DownloadPacks(int packsPerMode) {
    struct Mode {
        const char* word;
        int folderIndex;  // into kSeriesFolders
        int firstPack;    // the packs the app already carries come before
    };
    constexpr std::array<Mode, 5> modes = {
        {{"Classic", 0, 2}, {"Enemy", 2, 1}, {"Slippery", 3, 1}, {"Trap", 4, 1}, {"Hard", 5, 1}}};
    std::vector<PackPlan> packs;
    for (const Mode& m : modes) {
        const SeriesFolder& f = kSeriesFolders[static_cast<std::size_t>(m.folderIndex)];
        for (int v = m.firstPack; v < m.firstPack + packsPerMode; ++v) {
            PackPlan pack{m.word, f.folder, v, {}};
            AddSeriesLevels(pack.entries, f, 100 * v + 1, 100 * v + 100);
            packs.push_back(std::move(pack));
        }
    }
    return packs;
}

// Accepts just the names the planning functions can produce, apart from leading zeros in the
// number, and returns nullopt for the rest. A hard level asked for without "-h", or a normal one
// with it, is refused.
std::optional<LevelRecipe> RecipeFor(std::string_view folder, std::string_view name) {
    if (folder.empty() || folder == ".") {
        if (name == "DefaultLevel") return MakeRecipe(Series::Default, 1, Variant::Normal);
        return std::nullopt;
    }
    if (name.rfind("Level-", 0) != 0) return std::nullopt;
    std::string_view rest = name.substr(6);
    std::string_view suffix;
    // The suffix keeps its dash: "Level-40-h" splits into "40" and "-h". The cut is at the first
    // dash, so "Level-5-b-h" leaves "-b-h", which matches no variant.
    if (const auto dash = rest.find('-'); dash != std::string_view::npos) {
        suffix = rest.substr(dash);
        rest = rest.substr(0, dash);
    }
    const int n = ParseNumber(rest);
    if (n == 0) return std::nullopt;

    for (const SeriesFolder& f : kSeriesFolders) {
        if (folder != f.folder) continue;
        // Past the packaged count only the download packs' folders go on.
        const bool packed = f.series == Series::Classic || f.series == Series::Enemy ||
                            f.series == Series::Slippery || f.series == Series::Trap ||
                            f.series == Series::Hard;
        // The five modes with download packs have no upper limit here, so "Level-950" is found in
        // "Levels-Enemy" whether or not a pack that far was planned.
        if (n > f.count && !packed) return std::nullopt;
        const Variant v = SeriesVariant(f, n);
        if (suffix.empty() && v == Variant::Normal) return MakeRecipe(f.series, n, v);
        if (suffix == "-h" && v == Variant::HardKind) return MakeRecipe(f.series, n, v);
        if (suffix == "-b" && f.series == Series::Classic && HasBonusAfter(n))
            return MakeRecipe(f.series, n, Variant::Bonus);
        if (suffix == "-Joystick" && f.series == Series::Classic && (n == 1 || n == 12))
            return MakeRecipe(f.series, n, Variant::Joystick);
        return std::nullopt;
    }
    for (const SlotFamily& family : kSlotFamilies) {
        int lower = 1;
        for (const Band& band : kBands) {
            if (folder == family.prefix + std::to_string(band.upper)) {
                // In a slot folder the number is the place within the band, so it is checked
                // against the band's size: "Levels-65" takes "Level-15" but not "Level-16".
                if (n > band.size || (!suffix.empty() && suffix != "-h")) return std::nullopt;
                return SlotRecipe(family.series, band, lower, n, suffix == "-h");
            }
            lower = band.upper + 1;
        }
    }
    return std::nullopt;
}

// Each row covers 15 levels in a row, five for each difficulty, and names the first of each five:
// slot 2 gives "2;16;21;26". The last row, slot 13, starts at 181.
std::string MultiplayerSlotTable() {
    std::string table = "SlotNo;EasyLevelNo;MediumLevelNo;HardLevelNo\n";
    constexpr int kSlotLevels = 15;
    for (int slot = 1; slot * kSlotLevels <= kMultiplayerCount; ++slot) {
        const int first = (slot - 1) * kSlotLevels + 1;
        table += std::to_string(slot) + ";" + std::to_string(first) + ";" + std::to_string(first + 5) + ";" +
                 std::to_string(first + 10) + "\n";
    }
    return table;
}

// The numbers in this text are typed by hand and not taken from the constants, so a change to the
// rules above has to be repeated here.
const char* RulesText() {
    return R"(How the levels grow (level number n):
  - Boards grow with n: square from 4 x 5, hexagon from 4 x 5, triangle from 6 x 4, circle from 3
    rings; hard levels are made as if 80 levels further on, the hard mode as if 100 further.
  - Classic levels 1-25 and the whole square folder (1-30) are square; the first hexagon boards are
    classic 26 and 31; after that the design turns with n (hexagon from 26, triangle from 41, circle
    from 61 in classic; hexagon from 11 and triangle from 21 in the other modes, circle from 31 in
    the hard and two-player modes, never with enemies, ice or cannons).
  - Every tenth level is a hard level ("-h", Difficulty Hard, a timer of 3 s a way cell, at least
    30 s); hard-mode levels are all "-h" with 2 s a cell, at least 20 s. Classic has a bonus level
    ("-b", with 3 + n/50 bonus coins) after levels 5, 25, 45, ...
  - Teleporter pairs from classic level 15 (every third level) and level 20 elsewhere (every
    fourth), two of them from level 150; masked cells from level 35 (every fourth, not on circles).
  - Slippery levels carry 2 + n/12 ice cells (at most a quarter of the free ones), enemy levels
    1 + n/40 enemies (at most 4) each with its own area, trap levels 1 + n/40 cannons (at most 4)
    whose shot crosses at least two cells the player passes (a shot across one cell, such as a cannon
    firing from the way into a side pocket, almost never meets the token).
  - Classic level 1, level 12 and their joystick variants begin with the swipes right, down, left;
    the joystick variant of level 1 is 5 x 8 and starts on (3,8), where its first hint comes soonest;
    classic 26 and 31 need at least three swipes.
  - Slot folders hold one file per level of their band (beginner "Level-d", expert "Level-d-h"),
    made to the band's level numbers; the classic slots up to 30 are square.
  - Two-player races on their second folder start both players the same number of steps from the end.
A level is kept only when the game's reader loads it, the solver reaches the end from every start
(the opponent's too on two-player levels) and that way can be played swipe by swipe, start and end
differ, its features are present, it stores its way, and no enemy area or cannon line covers the
start, the end or a cell where the token comes to rest on the way. A try that breaks a rule is
dropped and the level drawn again from the next seed of its own.
)";
}

}  // namespace levelpack
