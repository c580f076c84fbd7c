/*
 * Builds random levels until one passes CheckLevel. MakeLevel gives each try its own seed;
 * TryLevel makes one board from it and writes it out, and the text, not the board, is what gets
 * checked. The steps of a try depend on their order: masks come before the maze, teleporters
 * before the starts, ice before the final way, and enemies and cannons after the ways and stops of
 * both players are known. A step that finds no room ends the try with a reason, and MakeLevel
 * reports the last one when the tries run out.
 */
#include "tools/levelpack/LevelMaker.h"

#include <algorithm>
#include <array>
#include <optional>

#include "board/geometry/BoardBuilder.h"
#include "board/geometry/BoardPlacement.h"
#include "board/geometry/BoardQueries.h"
#include "board/level/LevelText.h"
#include "board/level/LevelWriter.h"
#include "board/solver/EditorMaze.h"
#include "board/solver/LevelGeneration.h"
#include "board/solver/MazeGenerator.h"
#include "board/solver/MazeSolver.h"
#include "engine/core/Random.h"
#include "tools/levelpack/CorridorPlay.h"
#include "tools/levelpack/LevelCheck.h"
#include "tools/levelpack/LevelRegions.h"

namespace levelpack {

using game::Cell;
using game::Direction;
using game::MazeBoard;
using game::Side;
using game::TrapDirection;

namespace {

constexpr int kAttempts = 80;

bool Holds(const std::vector<Cell*>& cells, const Cell* c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

std::vector<Cell*> OpenCells(const MazeBoard& board) {
    std::vector<Cell*> open;
    for (Cell* c : board.allCells()) {
        if (!c->IsMasked()) open.push_back(c);
    }
    return open;
}

// Null for an empty list. Range's upper bound is taken as exclusive; an inclusive one would index
// past the end here.
Cell* Pick(const std::vector<Cell*>& cells, engine::RandomSource& random) {
    if (cells.empty()) return nullptr;
    return cells[static_cast<std::size_t>(random.Range(0, static_cast<int>(cells.size())))];
}

// Steps from `from` to every cell a token can reach, -1 where it cannot.
std::vector<int> Distances(const MazeBoard& board, const Cell& from) {
    std::vector<int> distance(board.CellCount(), -1);
    std::vector<Cell*> queue{board.CellAt(static_cast<std::size_t>(from.index))};
    distance[static_cast<std::size_t>(from.index)] = 0;
    std::vector<Cell*> neighbours;
    // The vector serves as the queue, with `head` moving on while cells are appended. Every step
    // costs one, so the first distance written to a cell is its shortest and later visits skip it.
    // `c` refers to the board's cell, not to a queue slot, so it survives the vector's growth.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const Cell& c = *queue[head];
        game::GetNeighboursInto(board, c, nullptr, nullptr, true, neighbours);
        for (Cell* n : neighbours) {
            auto& d = distance[static_cast<std::size_t>(n->index)];
            if (d >= 0 || game::IsBlockedCells(board, c, *n)) continue;
            d = distance[static_cast<std::size_t>(c.index)] + 1;
            queue.push_back(n);
        }
    }
    return distance;
}

// The cells from `from` to `to` along the steps of Distances taken backwards.
std::vector<Cell*> TreeWay(const MazeBoard& board, const std::vector<int>& distance, Cell* to) {
    std::vector<Cell*> way{to};
    std::vector<Cell*> neighbours;
    Cell* cur = to;
    // From a cell at distance 3 this steps to neighbours at 2, 1 and 0, giving four cells that are
    // then turned round. A cell marked -1 would come back as a way of one cell, so callers must
    // leave out unreachable targets.
    while (distance[static_cast<std::size_t>(cur->index)] > 0) {
        game::GetNeighboursInto(board, *cur, nullptr, nullptr, true, neighbours);
        Cell* back = nullptr;
        for (Cell* n : neighbours) {
            if (distance[static_cast<std::size_t>(n->index)] ==
                    distance[static_cast<std::size_t>(cur->index)] - 1 &&
                !game::IsBlockedCells(board, *cur, *n)) {
                back = n;
                break;
            }
        }
        if (back == nullptr) return {};
        way.push_back(back);
        cur = back;
    }
    std::reverse(way.begin(), way.end());
    return way;
}

bool MaskCells(MazeBoard& board, int count, engine::RandomSource& random) {
    std::vector<Cell*> cells = OpenCells(board);
    random.Shuffle(cells);
    // At most an eighth of the open cells is masked: with 40 of them and ten asked for, five.
    // Below eight open cells nothing is masked here.
    for (int i = 0; i < count && i < static_cast<int>(cells.size()) / 8; ++i) {
        Cell* c = cells[static_cast<std::size_t>(i)];
        c->cellType = 1;
        for (Side s : game::kAllSides) {
            if (game::WallObject* w = c->wall(s)) w->SetActive(false);
        }
        board.MaskedCellsss.push_back(c);
    }
    return !board.MaskedCellsss.empty();
}

bool PlaceTeleporters(MazeBoard& board, int pairs, engine::RandomSource& random) {
    std::vector<Cell*> deadEnds;
    bool junction = false;
    for (Cell* c : OpenCells(board)) {
        const int ways = game::PossibleWaysCount(*c);
        if (ways == 1) deadEnds.push_back(c);
        junction = junction || ways > 2;
    }
    // Two ends of one bare corridor would send the token round for ever.
    if (!junction) return false;
    random.Shuffle(deadEnds);
    // Pair p uses dead ends 2p and 2p + 1. Five dead ends and three wanted pairs give two pairs,
    // since p = 2 would need six; the fifth stays unused.
    for (int p = 0; p < pairs && deadEnds.size() >= 2 * static_cast<std::size_t>(p) + 2; ++p) {
        game::PlaceTeleportOnThisCell(board, *deadEnds[2 * static_cast<std::size_t>(p)]);
        game::PlaceTeleportOnThisCell(board, *deadEnds[2 * static_cast<std::size_t>(p) + 1]);
    }
    game::PairTeleporters(board);
    return !board.teleporterList.empty();
}

// The start and end whose way begins with right, down, left; three swipes exactly where the board has such.
bool PlaceSwipeTutorial(MazeBoard& board, const std::optional<game::GridPos>& fixedStart,
                        engine::RandomSource& random) {
    std::vector<Cell*> starts = OpenCells(board);
    random.Shuffle(starts);
    if (fixedStart) starts = {board.Find(*fixedStart)};
    if (starts.front() == nullptr) return false;
    Cell* bestStart = nullptr;
    Cell* bestEnd = nullptr;
    std::size_t bestScore = 0;
    for (Cell* s : starts) {
        const std::vector<int> distance = Distances(board, *s);
        for (Cell* e : board.allCells()) {
            if (e == s || distance[static_cast<std::size_t>(e->index)] <= 0) continue;
            const std::vector<Cell*> way = TreeWay(board, distance, e);
            // Playing a way stops at the board's end cell, so each candidate has to be the end
            // while it is tried. The reset after the loops removes the last candidate again.
            board.lastEndPoint = e->gridPos;
            const std::vector<Direction> swipes = SwipesAlong(board, way);
            if (swipes.size() < 3 || swipes[0] != Direction::Right || swipes[1] != Direction::Down ||
                swipes[2] != Direction::Left)
                continue;
            // Exactly the three taught swipes first, then the longer way.
            const std::size_t score = (swipes.size() == 3 ? 1000 : 0) + way.size();
            // Three swipes over 9 cells score 1009 and beat five swipes over 40 cells, which score
            // 40. On a tie the earlier find stays, and without a fixed start the shuffle decides
            // which that is.
            if (score > bestScore) {
                bestScore = score;
                bestStart = s;
                bestEnd = e;
            }
        }
    }
    board.lastEndPoint = game::kNoPos;
    if (bestStart == nullptr) return false;
    game::PlaceStartPoint(board, bestStart->gridPos, false);
    game::PlaceEndPoint(board, bestEnd->gridPos);
    return true;
}

bool PlaceStartAndEnd(MazeBoard& board, const std::optional<game::GridPos>& fixedStart,
                      engine::RandomSource& random) {
    std::vector<Cell*> candidates;
    for (Cell* c : OpenCells(board)) {
        if (!board.IsTeleporterCell(*c)) candidates.push_back(c);
    }
    Cell* start = fixedStart ? board.Find(*fixedStart) : Pick(candidates, random);
    if (start == nullptr) return false;
    std::vector<Cell*> reach = game::CellsByDistance(board, *start);
    std::erase_if(reach, [&board](Cell* c) { return board.IsTeleporterCell(*c); });
    if (reach.size() < 2) return false;
    // One of the farthest cells, so the way crosses most of the board.
    const int spread = std::max(1, static_cast<int>(reach.size()) / 8);
    Cell* end = reach[reach.size() - 1 - static_cast<std::size_t>(random.Range(0, spread))];
    if (end == start) return false;
    game::PlaceStartPoint(board, start->gridPos, false);
    game::PlaceEndPoint(board, end->gridPos);
    return true;
}

// Two starts the same number of steps from the end, so neither player begins ahead.
bool PlaceTwoStarts(MazeBoard& board, engine::RandomSource& random) {
    std::vector<Cell*> candidates;
    for (Cell* c : OpenCells(board)) {
        if (!board.IsTeleporterCell(*c)) candidates.push_back(c);
    }
    Cell* end = Pick(candidates, random);
    if (end == nullptr) return false;
    const std::vector<int> distance = Distances(board, *end);
    const int farthest = *std::max_element(distance.begin(), distance.end());
    // Starts with the farthest ring and moves inward until one holds two usable cells: a lone cell
    // at 12 leads on to 11. Rings nearer than 3 are not tried, so neither player starts right
    // beside the end.
    for (int d = farthest; d >= 3; --d) {
        std::vector<Cell*> ring;
        for (Cell* c : candidates) {
            if (distance[static_cast<std::size_t>(c->index)] == d) ring.push_back(c);
        }
        if (ring.size() < 2) continue;
        random.Shuffle(ring);
        game::PlaceEndPoint(board, end->gridPos);
        game::PlaceStartPoint(board, ring[0]->gridPos, false);
        game::PlaceOpponentStartPoint(board, ring[1]->gridPos, false);
        return true;
    }
    return false;
}

// Starts, end and teleporters must be placed before this is called, or their cells would be handed
// out. Ice is not looked at, so PlaceIce skips iced cells itself.
std::vector<Cell*> FreeCells(const MazeBoard& board, const std::vector<Cell*>& avoid) {
    std::vector<Cell*> free;
    for (Cell* c : OpenCells(board)) {
        if (c->gridPos == board.lastStartPoint || c->gridPos == board.lastEndPoint ||
            c->gridPos == board.lastStartPoint2 || board.IsTeleporterCell(*c) || Holds(avoid, c))
            continue;
        free.push_back(c);
    }
    return free;
}

void PlaceIce(MazeBoard& board, int count, const std::vector<Cell*>& way, engine::RandomSource& random) {
    std::vector<Cell*> free = FreeCells(board, {});
    // Ice takes at most a quarter of the free cells, though the limit does not fall below one.
    // With 30 free cells and 10 wanted, count becomes 7: up to 4 go on the way, and the rest fall
    // on any free cell, on the way or off it.
    count = std::min(count, std::max(1, static_cast<int>(free.size()) / 4));
    // Half the ice lies on the way, so the slides matter.
    std::vector<Cell*> onWay;
    for (Cell* c : free) {
        if (Holds(way, c)) onWay.push_back(c);
    }
    random.Shuffle(onWay);
    random.Shuffle(free);
    int placed = 0;
    for (std::size_t i = 0; i < onWay.size() && placed < (count + 1) / 2; ++i, ++placed)
        onWay[i]->isIce = true;
    for (std::size_t i = 0; i < free.size() && placed < count; ++i) {
        if (free[i]->isIce) continue;
        free[i]->isIce = true;
        ++placed;
    }
    // StopCells reads this flag, so it has to be set before the stops are worked out.
    board.isIceUsedInLevel = placed > 0;
}

// The cells of the rectangle an enemy at c can walk to.
std::size_t ReachableInside(const MazeBoard& board, Cell* c, const std::vector<Cell*>& area) {
    std::vector<Cell*> seen{c};
    for (std::size_t head = 0; head < seen.size(); ++head) {
        for (Cell* n : seen[head]->AdjecentCells) {
            if (!Holds(area, n) || Holds(seen, n) || game::IsBlockedCells(board, *seen[head], *n)) continue;
            seen.push_back(n);
        }
    }
    return seen.size();
}

// Enemies stand off both ways; their rectangle may cover cells the token passes but no stop, as
// CheckHazards demands later. A cell gets three draws of limits from 0 to 2, none of them
// negative, so each side is bounded. When no draw fits, the next cell is tried. The count can fall
// short of the recipe, and the caller refuses only 0.
int PlaceEnemies(MazeBoard& board, const LevelRecipe& r, const std::vector<Cell*>& ways,
                 const std::vector<Cell*>& stops, engine::RandomSource& random) {
    std::vector<Cell*> free = FreeCells(board, ways);
    random.Shuffle(free);
    int placed = 0;
    for (Cell* c : free) {
        if (placed >= r.enemies) break;
        if (std::any_of(board.EnemyCell.begin(), board.EnemyCell.end(),
                        [c](const game::Enemy& e) { return e.cCell == c; }))
            continue;
        for (int tries = 0; tries < 3; ++tries) {
            const int left = random.Range(0, 3), right = random.Range(0, 3);
            const int up = random.Range(0, 3), down = random.Range(0, 3);
            const std::vector<Cell*> area = EnemyRectangle(board, *c, left, right, up, down);
            if (std::any_of(area.begin(), area.end(), [&stops](Cell* a) { return Holds(stops, a); }))
                continue;
            if (ReachableInside(board, c, area) < 2) continue;
            game::PlaceEnemyOnThisCell(board, *c, r.enemySpeed, left, right, up, down);
            ++placed;
            break;
        }
    }
    return placed;
}

// Gathers all fitting mounts before drawing any, so a single suitable wall on the board is not
// missed by chance. A mount needs a standing wall to sit on and a line that keeps the limits of
// CheckHazards: enough way cells and no stop.
int PlaceCannons(MazeBoard& board, const LevelRecipe& r, const std::vector<Cell*>& ways,
                 const std::vector<Cell*>& stops, engine::RandomSource& random) {
    struct Mount {
        Cell* cell;
        TrapDirection dir;
    };
    std::vector<Mount> mounts;
    for (Cell* c : OpenCells(board)) {
        for (int d = 0; d < 8; ++d) {
            const auto dir = static_cast<TrapDirection>(d);
            Side wall{};
            if (!game::TrapWallSide(dir, wall) || c->wall(wall) == nullptr || !c->wall(wall)->active)
                continue;
            const std::vector<Cell*> line = CannonLine(board, *c, dir);
            if (line.empty() || WayCellsUnderFire(line, ways) < kCannonWayCells) continue;
            if (std::any_of(line.begin(), line.end(), [&stops](Cell* l) { return Holds(stops, l); }))
                continue;
            mounts.push_back({c, dir});
        }
    }
    random.Shuffle(mounts);
    int placed = 0;
    std::vector<Cell*> used;
    for (const Mount& m : mounts) {
        if (placed >= r.cannons) break;
        // One cell can offer mounts on several of its walls but gets one cannon at most.
        if (Holds(used, m.cell)) continue;
        if (!game::PlaceTrapOnThisCell(board, *m.cell, m.dir, r.cannonSpeed, r.cannonDelay)) continue;
        used.push_back(m.cell);
        ++placed;
    }
    return placed;
}

void PlaceBonus(MazeBoard& board, int count, engine::RandomSource& random) {
    std::vector<Cell*> free = FreeCells(board, {});
    random.Shuffle(free);
    for (int i = 0; i < count && i < static_cast<int>(free.size()); ++i)
        board.BonusCells.push_back(free[static_cast<std::size_t>(i)]);
}

// The stored way, which the editor's writer leaves out.
std::string WithWay(std::string text, const std::vector<Cell*>& way) {
    std::string points;
    for (const Cell* c : way) {
        if (!points.empty()) points += ';';
        points += game::FormatLevelPoint(c->gridPos);
    }
    const std::string element = "  <MazeSolution>" + points + "</MazeSolution>\n";
    // Searching from the back puts the element just before the last closing tag. Without such a
    // tag the text is returned unchanged.
    const auto close = text.rfind("</Level>");
    if (close != std::string::npos) text.insert(close, element);
    return text;
}

// A failed try leaves `text` empty and gives its reason in `problem`; MakeLevel tells the cases
// apart by the empty text.
struct Attempt {
    std::string text;
    std::string problem;
};

Attempt TryLevel(const LevelRecipe& r, int attempt, engine::RandomSource& random) {
    MazeBoard board;
    if (auto built = game::BuildBoardCells(board, r.design, r.columns, r.rows, random); !built)
        return {{}, built.error()};
    if (r.maskedCells > 0 && !MaskCells(board, r.maskedCells, random))
        return {{}, "no room for masked cells"};
    const std::vector<Cell*> open = OpenCells(board);
    game::editor::EditorMaze maze;
    maze.algoType = AlgorithmFor(attempt);
    PaintRegions(board, maze, random);
    game::editor::CreateMaze(board, maze, random);
    // If the first open cell reaches 30 of 35 open cells, the board is in pieces and the try ends.
    // Tested before teleporters go in, so the maze has to hang together without them.
    if (game::CellsByDistance(board, *open.front()).size() != open.size())
        return {{}, "the masked cells cut the board apart"};
    if (r.teleporterPairs > 0 && !PlaceTeleporters(board, r.teleporterPairs, random))
        return {{}, "no dead ends for teleporters"};

    bool placed = false;
    if (r.tutorial == Tutorial::Swipe)
        placed = PlaceSwipeTutorial(board, r.start, random);
    else if (r.twoStarts)
        placed = PlaceTwoStarts(board, random);
    else
        placed = PlaceStartAndEnd(board, r.start, random);
    if (!placed) return {{}, "no start and end fit"};
    Cell* start = board.Find(board.lastStartPoint);
    Cell* end = board.EndCell();

    std::vector<Cell*> way = game::MazeSolveAlgo(board, start, end, game::SolveOptions{}, random);
    // The first way is needed to lay ice on it, but ice changes how the token moves, so the level
    // is solved again afterwards.
    if (r.iceCells > 0) {
        PlaceIce(board, r.iceCells, way, random);
        way = game::MazeSolveAlgo(board, start, end, game::SolveOptions{}, random);
    }
    if (way.empty()) return {{}, "the solver finds no way"};
    std::vector<Cell*> ways = way;
    std::vector<Cell*> stops = StopCells(board, way);
    // Played now because the rests belong to the stops that enemies and cannons must keep clear
    // of; an unplayable way ends the try early.
    const PlayResult play = PlayAlongWay(board, way);
    if (!play.problem.empty()) return {{}, play.problem};
    stops.insert(stops.end(), play.rests.begin(), play.rests.end());
    if (Cell* opponent = board.Find(board.lastStartPoint2)) {
        game::SolveOptions options;
        options.ssss = game::StartPoint::Opponent;
        options.multiplayer = true;
        const std::vector<Cell*> other = game::MazeSolveAlgo(board, opponent, end, options, random);
        if (other.empty()) return {{}, "the solver finds no way from the second start"};
        ways.insert(ways.end(), other.begin(), other.end());
        const std::vector<Cell*> more = StopCells(board, other);
        stops.insert(stops.end(), more.begin(), more.end());
        const PlayResult otherPlay = PlayAlongWay(board, other);
        if (!otherPlay.problem.empty()) return {{}, otherPlay.problem};
        stops.insert(stops.end(), otherPlay.rests.begin(), otherPlay.rests.end());
    }
    if (r.enemies > 0 && PlaceEnemies(board, r, ways, stops, random) == 0)
        return {{}, "no room for an enemy"};
    if (r.cannons > 0 && PlaceCannons(board, r, ways, stops, random) == 0)
        return {{}, "no wall for a cannon"};
    if (r.bonusCells > 0) PlaceBonus(board, r.bonusCells, random);

    // A way of 25 cells at 2 per cell gives 50, which a minimum of 60 lifts to 60. Only the
    // player's way counts, not the opponent's.
    if (r.timerPerCell > 0)
        board.CurruntMazeTimer = std::max(r.timerMinimum, static_cast<int>(way.size()) * r.timerPerCell);
    board.CurruntMazeDifficulty = r.difficulty;
    board.MazeSolution = way;
    return {WithWay(game::WriteLevelFile(board), way), {}};
}

}  // namespace

std::uint32_t LevelSeed(std::uint32_t seed, std::string_view key, int attempt) {
    // FNV-1a over the key, then the seed and attempt mixed in and the bits spread.
    std::uint32_t h = 2166136261u;
    for (const char ch : key) {
        // The cast keeps bytes above 127 from being sign-extended, so the hash is the same whether
        // char is signed or not.
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619u;
    }
    h ^= seed * 0x9E3779B1u;
    // From here on the xor, shift and odd-factor steps can all be undone modulo 2^32, so two
    // attempts with the same seed and key cannot end in the same value. Attempt 0 changes nothing
    // in this line.
    h ^= static_cast<std::uint32_t>(attempt) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

engine::Result<std::string> MakeLevel(const LevelRecipe& recipe, std::uint32_t seed, std::string_view key) {
    std::string last;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // A fresh source for each try: its draws do not depend on how many numbers earlier tries
        // used.
        engine::RandomSource random(LevelSeed(seed, key, attempt));
        Attempt tried = TryLevel(recipe, attempt, random);
        if (tried.text.empty()) {
            last = tried.problem;
            continue;
        }
        // Reads the written text back, so a fault that shows only after loading is caught too. It
        // also solves with further seeds, which TryLevel does not do.
        const std::vector<std::string> problems = CheckLevel(tried.text, recipe);
        // A member is not moved implicitly on return; std::move avoids copying the whole text.
        if (problems.empty()) return std::move(tried.text);
        last = problems.front();
    }
    return engine::Fail(std::string(key) + ": no try in " + std::to_string(kAttempts) +
                        " kept the rules; the last: " + last);
}

}  // namespace levelpack
