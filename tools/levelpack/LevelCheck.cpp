/*
 * Loads a level's text and tests the resulting board against its recipe. CheckLevel gives up at
 * once where nothing can be tested, as with unreadable text or a missing start or end; after that
 * it collects problems in one list. It solves and plays the way for the player and, where there is
 * one, the opponent, and gathers the cells where the tokens rest. Those stops and the joined ways
 * must be complete before CheckHazards runs, because it judges enemies and cannons by them.
 * StopCells, EnemyRectangle and CannonLine also serve the level maker, so placing and checking
 * follow the same geometry.
 */
#include "tools/levelpack/LevelCheck.h"

#include <algorithm>

#include "board/geometry/BoardPlacement.h"
#include "board/geometry/BoardQueries.h"
#include "board/geometry/HazardRules.h"
#include "board/level/LevelLoader.h"
#include "board/level/LevelParser.h"
#include "board/level/LevelText.h"
#include "board/solver/MazeSolver.h"
#include "engine/core/Random.h"
#include "tools/levelpack/CorridorPlay.h"

namespace levelpack {

using game::Cell;
using game::Direction;
using game::MazeBoard;
using game::Side;
using game::TrapDirection;

namespace {

std::string At(const Cell& c) {
    return game::FormatLevelPoint(c.gridPos);
}

bool Holds(const std::vector<Cell*>& cells, const Cell* c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

// The solver's way from a start, played swipe by swipe; gives the cells the token rests on.
std::vector<Cell*> CheckWay(const MazeBoard& board, const std::vector<Cell*>& way, const Cell* from,
                            const char* who, std::vector<std::string>& problems) {
    if (way.empty()) {
        problems.push_back(std::string("the solver finds no way from the ") + who + " at " + At(*from));
        return {};
    }
    // PlayAlongWay relies on a way that finishes on the end cell, so any other way is turned down
    // before it is played.
    if (way.front() != from || way.back() != board.EndCell()) {
        problems.push_back(std::string("the solver's way from the ") + who +
                           " does not run from it to the end");
        return {};
    }
    PlayResult play = PlayAlongWay(board, way);
    if (!play.problem.empty())
        problems.push_back(std::string("playing the way from the ") + who + ": " + play.problem);
    // After a failed run these are the rests reached before the swipe that went wrong.
    return play.rests;
}

bool IsClassic(const LevelRecipe& r) {
    return r.series == Series::Classic || r.series == Series::ClassicSquare;
}

// The editor's grade from each start: some way must lead on, and a classic tree without ice or
// teleporters must have exactly one.
// The game seats the opponent on the player's start when the file names none; only a start of the
// file's own is graded.
game::editor::StartGrades GradeStarts(const MazeBoard& board, const game::LevelFile& level) {
    // The fixed seed lets repeated checks of one level draw the same numbers.
    engine::RandomSource random(1);
    game::editor::StartGrades grades = game::editor::GradeEveryStart(board, random);
    if (!level.StartPointOpponent) grades.opponent = game::editor::kNotGraded;
    return grades;
}

void CheckGrades(const MazeBoard& board, const game::LevelFile& level, const LevelRecipe& r,
                 std::vector<std::string>& problems) {
    const game::editor::StartGrades grades = GradeStarts(board, level);
    const bool oneWayWanted = IsClassic(r) && r.iceCells == 0 && r.teleporterPairs == 0;
    const auto check = [&](int grade, const char* who) {
        if (grade == game::editor::kNotGraded) return;
        if (grade == game::editor::kNoWay)
            problems.push_back(std::string("the editor's grade from the ") + who + " is 0: no way");
        else if (oneWayWanted && grade != game::editor::kOneWay)
            problems.push_back(std::string("the editor's grade from the ") + who + " is " +
                               std::to_string(grade) +
                               ", a classic level without ice or teleporters needs 1");
    };
    check(grades.player, "start");
    check(grades.opponent, "opponent's start");
}

// Looks at the player's way only. SwipesAlong gives an empty list when the way cannot be played,
// so such a way is reported here as well as by CheckWay; a missing way is left to CheckWay alone.
void CheckTutorial(const MazeBoard& board, const std::vector<Cell*>& way, Tutorial tutorial,
                   std::vector<std::string>& problems) {
    if (tutorial == Tutorial::None || way.empty()) return;
    const std::vector<Direction> swipes = SwipesAlong(board, way);
    if (tutorial == Tutorial::Swipe) {
        // The size test guards the three indexes. Further swipes do not matter: right, down, left,
        // up passes too.
        const bool fits = swipes.size() >= 3 && swipes[0] == Direction::Right &&
                          swipes[1] == Direction::Down && swipes[2] == Direction::Left;
        if (!fits) problems.push_back("the way does not begin with the swipes right, down, left");
    } else if (swipes.size() < 3) {
        problems.push_back("the way takes fewer than three swipes, too few for the hexagon help");
    }
}

void CheckFeatures(const MazeBoard& board, const LevelRecipe& r, std::vector<std::string>& problems) {
    if (board.LevelBoardDesign != r.design)
        problems.push_back(std::string("the board is ") + game::BoardDesignName(board.LevelBoardDesign) +
                           ", the rules give " + game::BoardDesignName(r.design));
    const bool rowsMatter = r.design != game::BoardDesign::Circle;
    if (board.mazeColumns != r.columns || (rowsMatter && board.mazeRows != r.rows))
        problems.push_back("the board is " + std::to_string(board.mazeColumns) + " x " +
                           std::to_string(board.mazeRows) + ", the rules give " + std::to_string(r.columns) +
                           " x " + std::to_string(r.rows));
    // Asks for presence, not number: a recipe with three enemies accepts a board with one, just as
    // the maker goes on when it finds room for fewer than asked. A feature the recipe does not
    // want is not reported here.
    const auto need = [&problems](bool wanted, bool present, const char* what) {
        if (wanted && !present) problems.push_back(std::string("the level has no ") + what);
    };
    const bool ice =
        std::any_of(board.allCells().begin(), board.allCells().end(), [](const Cell* c) { return c->isIce; });
    need(r.iceCells > 0, ice, "ice");
    need(r.enemies > 0, !board.EnemyCell.empty(), "enemy");
    need(r.cannons > 0, !board.trapList.empty(), "cannon");
    need(r.teleporterPairs > 0, !board.teleporterList.empty(), "teleporter pair");
    need(r.maskedCells > 0, !board.MaskedCellsss.empty(), "masked cell");
    need(r.bonusCells > 0, board.isBonusLevel, "bonus coins");
    need(r.timerPerCell > 0, board.CurruntMazeTimer > 0, "timer");
    if (board.CurruntMazeDifficulty != r.difficulty) problems.push_back("the difficulty is not the rules'");
    for (const auto& e : board.EnemyCell) {
        // EnemyRectangle reads a negative limit as no bound on that side, so one negative value is
        // enough to fail. Zero is a valid limit.
        if (e.limitLeft < 0 || e.limitRight < 0 || e.limitUp < 0 || e.limitDown < 0)
            problems.push_back("the enemy at " + At(*e.cCell) + " has no area of its own");
    }
}

// `stops` holds the rests of both tokens and `way` both ways joined. An enemy's area or a shot may
// cross the way between stops, where the token merely passes, but must not touch a cell where it
// waits.
void CheckHazards(const MazeBoard& board, const std::vector<Cell*>& stops, const std::vector<Cell*>& way,
                  const LevelRecipe& r, std::vector<std::string>& problems) {
    for (const auto& e : board.EnemyCell) {
        for (Cell* c : EnemyRectangle(board, *e.cCell, e.limitLeft, e.limitRight, e.limitUp, e.limitDown)) {
            if (!Holds(stops, c)) continue;
            problems.push_back("the area of the enemy at " + At(*e.cCell) + " covers " + At(*c) +
                               ", where the way stops");
            break;
        }
    }
    for (const auto& t : board.trapList) {
        const std::vector<Cell*> line = CannonLine(board, *t.cell, t.dir);
        const std::string name = "the cannon at " + At(*t.cell) + " (" + game::TrapDirectionName(t.dir) + ")";
        if (line.empty()) {
            problems.push_back(name + " has no wall to fire at");
            continue;
        }
        for (Cell* c : line) {
            if (!Holds(stops, c)) continue;
            problems.push_back(name + " fires across " + At(*c) + ", where the way stops");
            break;
        }
        // Applies only when the recipe asks for cannons. With the minimum at 2, a line of five
        // cells that shares one with the way is reported, and one that shares two is not.
        if (r.cannons > 0 && WayCellsUnderFire(line, way) < kCannonWayCells)
            problems.push_back(name + " fires across fewer than " + std::to_string(kCannonWayCells) +
                               " cells of the way");
    }
}

}  // namespace

std::vector<Cell*> StopCells(const MazeBoard& board, const std::vector<Cell*>& way) {
    std::vector<Cell*> stops;
    for (std::size_t i = 0; i < way.size(); ++i) {
        Cell* c = way[i];
        const bool ends = i == 0 || i + 1 == way.size();
        // More than two ways make a junction. A plain corridor cell has two and a dead end one, so
        // neither is added unless another condition holds.
        if (ends || game::PossibleWaysCount(*c) > 2 || board.IsTeleporterCell(*c) || c->isIce)
            stops.push_back(c);
    }
    // On ice the way jumps from where a slide starts to where it ends: the token rests at both.
    if (board.isIceUsedInLevel) return way;
    return stops;
}

std::vector<Direction> SwipesAlong(const MazeBoard& board, const std::vector<Cell*>& way) {
    PlayResult play = PlayAlongWay(board, way);
    // Swipes played before the problem are thrown away, so a caller gets the full list or none.
    if (!play.problem.empty()) return {};
    return play.swipes;
}

// Filters by position and ignores walls, so the list can hold cells the enemy cannot walk to.
// Bounds are inclusive, and up means a higher row: an enemy at column 5, row 3 with left 1, right
// 2, up 0 and down 1 gets columns 4 to 7 and rows 2 to 3.
std::vector<Cell*> EnemyRectangle(const MazeBoard& board, const Cell& at, int left, int right, int up,
                                  int down) {
    const int x = at.gridPos.column();
    const int y = at.gridPos.row();
    const int minX = left < 0 ? 0 : x - left;
    const int maxX = right < 0 ? board.mazeColumns : x + right;
    const int minY = down < 0 ? 0 : y - down;
    const int maxY = up < 0 ? std::max(board.mazeRows, 1 << 10) : y + up;
    std::vector<Cell*> cells;
    for (Cell* c : board.allCells()) {
        const int cx = c->gridPos.column();
        const int cy = c->gridPos.row();
        if (cx >= minX && cx <= maxX && cy >= minY && cy <= maxY) cells.push_back(c);
    }
    return cells;
}

// Counts along the line, so a cell that both players' ways pass adds one, not two.
int WayCellsUnderFire(const std::vector<Cell*>& line, const std::vector<Cell*>& way) {
    return static_cast<int>(
        std::count_if(line.begin(), line.end(), [&way](Cell* c) { return Holds(way, c); }));
}

std::vector<Cell*> CannonLine(const MazeBoard& board, const Cell& at, TrapDirection dir) {
    Side travel{};
    if (!game::CannonTravelSide(dir, travel)) return {};
    std::vector<Cell*> line;
    Cell* cur = board.Find(at.gridPos);
    // The size limit ends the walk on a ring where no wall stops the shot; without it the loop
    // would run for ever.
    while (cur != nullptr && line.size() <= board.CellCount()) {
        line.push_back(cur);
        Cell* next = cur->neighbour(travel);
        if (!cur->IsOpen(travel) || next == nullptr) break;
        cur = next;
    }
    // The shot bursts on the first standing wall; a cell without a wall on that side gives it none.
    if (line.empty() || line.back()->wall(travel) == nullptr || !line.back()->wall(travel)->active) return {};
    return line;
}

// Uses the same seed and load options as CheckLevel. The reason for a refusal is dropped here;
// CheckLevel reports it.
std::optional<game::editor::StartGrades> GradeLevel(std::string_view text) {
    auto level = game::ParseLevelFile(text);
    if (!level) return std::nullopt;
    engine::RandomSource random(1);
    auto loaded = game::LoadLevelBoard(*level, game::LevelLoadOptions{}, random);
    if (!loaded) return std::nullopt;
    return GradeStarts(*loaded, *level);
}

std::string GradesText(const game::editor::StartGrades& grades) {
    const auto one = [](int g) {
        return g == game::editor::kNotGraded ? std::string("-") : std::to_string(g);
    };
    return "player " + one(grades.player) + ", opponent " + one(grades.opponent);
}

std::vector<std::string> CheckLevel(std::string_view text, const LevelRecipe& recipe) {
    std::vector<std::string> problems;
    auto level = game::ParseLevelFile(text);
    if (!level) return {"the game's reader refuses it: " + level.error()};
    engine::RandomSource random(1);
    auto loaded = game::LoadLevelBoard(*level, game::LevelLoadOptions{}, random);
    if (!loaded) return {"the game's reader cannot load it: " + loaded.error()};
    MazeBoard& board = *loaded;

    Cell* start = board.Find(board.lastStartPoint);
    Cell* end = board.EndCell();
    if (start == nullptr || end == nullptr) return {"the level has no start or no end"};
    if (start == end) return {"start and end are the same cell"};
    if (recipe.start && board.lastStartPoint != *recipe.start)
        problems.push_back("the level starts on " + At(*start) + ", the rules give " +
                           game::FormatLevelPoint(*recipe.start));

    // Loading can succeed although an entry was not seated, so the file's count is compared with
    // the board's, here and for the cannons below.
    if (level->Enemies.size() != board.EnemyCell.size())
        problems.push_back("an enemy of the file was not placed");
    if (level->Traps.size() != board.trapList.size())
        problems.push_back("a cannon of the file has no wall to sit on");

    const std::vector<Cell*> way = board.MazeSolutionForThisLevelFix;
    const std::vector<Cell*> rests = CheckWay(board, way, start, "start", problems);
    // The game seeds its solver from the clock: on ice, where the random search decides, try a few seeds.
    // The game seeds its solver from the clock; where the random search decides (ice, teleporters) the way
    // may come out otherwise, and each must still be there and be playable. Where the tokens rest on any
    // of them counts for the enemies and cannons.
    std::vector<Cell*> reseededRests;
    // Loading used seed 1, so the new seeds begin at 2. The loop runs only while nothing is wrong:
    // the level has already failed otherwise, and the first seed that brings a problem ends the
    // search.
    for (std::uint32_t seed = 2; seed <= 4 && problems.empty(); ++seed) {
        engine::RandomSource other(seed);
        const std::vector<Cell*> again = game::MazeSolveAlgo(board, start, end, game::SolveOptions{}, other);
        // The same way has been checked already and its rests are counted.
        if (again == way) continue;
        const std::string with = " (solver seed " + std::to_string(seed) + ")";
        const std::size_t before = problems.size();
        const std::vector<Cell*> more = CheckWay(board, again, start, "start", problems);
        // `before` marks where this seed's problems begin, so earlier ones keep their text.
        for (std::size_t i = before; i < problems.size(); ++i) problems[i] += with;
        reseededRests.insert(reseededRests.end(), more.begin(), more.end());
    }
    // StopCells judges the shape of the way, while the rests come from playing it. The lists are
    // simply joined, as CheckHazards asks only whether a cell is among them and duplicates do no
    // harm.
    std::vector<Cell*> stops = StopCells(board, way);
    stops.insert(stops.end(), rests.begin(), rests.end());
    stops.insert(stops.end(), reseededRests.begin(), reseededRests.end());
    std::vector<Cell*> ways = way;

    Cell* opponent = board.Find(board.lastStartPoint2);
    // An opponent on the player's own start does not count as a second start, so no second way is
    // solved for it.
    const bool twoStarts = opponent != nullptr && opponent != start;
    if (recipe.twoStarts && !twoStarts) problems.push_back("the level has no second start");
    if (twoStarts) {
        if (opponent == end) problems.push_back("the opponent starts on the end");
        game::SolveOptions options;
        options.ssss = game::StartPoint::Opponent;
        options.multiplayer = true;
        const std::vector<Cell*> other = game::MazeSolveAlgo(board, opponent, end, options, random);
        const std::vector<Cell*> otherRests = CheckWay(board, other, opponent, "opponent's start", problems);
        const std::vector<Cell*> more = StopCells(board, other);
        stops.insert(stops.end(), more.begin(), more.end());
        stops.insert(stops.end(), otherRests.begin(), otherRests.end());
        ways.insert(ways.end(), other.begin(), other.end());
    }

    // Compares just the two ends of the stored way. The cells between are not matched with the
    // solver's way, which can differ from seed to seed.
    if (level->MazeSolution.empty())
        problems.push_back("the file stores no way");
    else if (level->MazeSolution.front() != board.lastStartPoint ||
             level->MazeSolution.back() != board.lastEndPoint)
        problems.push_back("the stored way does not run from the start to the end");

    CheckFeatures(board, recipe, problems);
    CheckGrades(board, *level, recipe, problems);
    CheckHazards(board, stops, ways, recipe, problems);
    CheckTutorial(board, way, recipe.tutorial, problems);
    return problems;
}

}  // namespace levelpack
