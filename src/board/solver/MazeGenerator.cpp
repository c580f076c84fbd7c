/*
 * Turns regions of cells into mazes by switching off wall pieces, then links the regions.
 * CarveAndJoin picks the algorithm, has each region carved on its own and hands the lists to
 * JoinRegions, which asks GetCommonWalls for the borders. The carvers track progress in local sets
 * and work lists; the board holds the result, and openings go through CompareWalls, which clears
 * the piece on both sides. Walls travel as indices into AllWalls, so that vector must not be
 * reordered or resized during a run. Adding, dropping or moving a random draw changes the maze a
 * seed gives.
 */
#include "board/solver/MazeGenerator.h"

#include <algorithm>

#include "board/geometry/BoardQueries.h"

namespace game {

namespace {

// The region's cells, each position once, in first-seen order; masked cells stay out.
CellList DistinctCells(const MazeBoard& board, const CellList& region, CellSet& members) {
    members.Reset(board.CellCount());
    CellList cells;
    cells.reserve(region.size());
    for (Cell* c : region) {
        if (c == nullptr || c->IsMasked() || members.Contains(c)) continue;
        members.Insert(c);
        cells.push_back(c);
    }
    return cells;
}

// Depth-first walk: source stays fixed as the region, unvisited loses each cell as it is entered,
// and stack holds the way back. With A-B-C in a row and D beside B, the walk A, B, C finds C a
// dead end, pops B and goes on to D.
void CarveByBacktracking(MazeBoard& board, const CellList& region, const MazePolicy& policy,
                         engine::RandomSource& random) {
    CellSet source;
    const CellList cells = DistinctCells(board, region, source);
    if (cells.empty()) return;
    CellSet unvisited = source;
    Cell* current = cells[static_cast<std::size_t>(random.Range(0, static_cast<int>(cells.size())))];
    unvisited.Erase(current);
    CellList stack;
    CellList candidates;
    // Every step either carves an unvisited cell or backs out of one, so the loop ends: the teleport
    // partner, which the query offers unfiltered, is taken only while it is in the region and unvisited.
    while (!unvisited.empty()) {
        // The flag is inverted because the query asks for maze-creation mode: slideWhileCarving
        // true passes false, so ice slides are followed.
        GetNeighboursInto(board, *current, &source, &unvisited, !policy.slideWhileCarving, candidates);
        std::erase_if(candidates,
                      [&](const Cell* c) { return !source.Contains(c) || !unvisited.Contains(c); });
        Cell* next = nullptr;
        if (candidates.empty()) {
            // Back at the first cell with nothing left to enter: whatever is still unvisited
            // cannot be reached from here, as when a region lies in separate parts, and it stays
            // uncarved.
            if (stack.empty()) break;
            next = stack.back();
            stack.pop_back();
        } else {
            next = candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
            stack.push_back(current);
            // A candidate that is no direct neighbour, such as a teleport partner, opens nothing
            // here but still counts as visited.
            CompareWalls(board, *current, *next);
            unvisited.Erase(next);
        }
        current = next;
    }
}

void WallsOfCell(const MazeBoard& board, const Cell& passed, std::vector<std::size_t>& out) {
    out.clear();
    for (Side s : kAllSides) {
        const Cell* n = passed.neighbour(s);
        if (n == nullptr) continue;
        const auto index = static_cast<std::size_t>(passed.wallIndex(s));
        // A negative wall index turns into a huge unsigned value and fails the bounds test; Joins
        // then confirms that the record really belongs to this pair.
        if (index < board.AllWalls.size() && board.AllWalls[index].Joins(&passed, n)) out.push_back(index);
    }
    // Sorting makes the frontier's order, and so the wall a given draw picks, depend on wall
    // indices rather than on the order of sides.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Prim's step: the cell joins the maze part and its walls towards the region join the frontier.
void temp(const MazeBoard& board, Cell& Passed, const CellSet& CellDictionary, CellSet& partOfMaze,
          std::vector<std::size_t>& wallList, std::vector<std::size_t>& scratch) {
    partOfMaze.Insert(&Passed);
    WallsOfCell(board, Passed, scratch);
    for (std::size_t index : scratch) {
        const Wall& w = board.AllWalls[index];
        const Cell* other = w.FirstCell == &Passed ? w.SecondCell : w.FirstCell;
        // Only region membership is tested, so a wall can enter the frontier twice. Wall 7 between
        // A and B is pushed when A joins; drawing it brings in B, which pushes 7 again, and that
        // copy is dropped later because both ends are in.
        if (CellDictionary.Contains(other)) wallList.push_back(index);
    }
}

void CarveByPrim(MazeBoard& board, const CellList& region, engine::RandomSource& random) {
    CellSet dict;
    const CellList cells = DistinctCells(board, region, dict);
    if (cells.empty()) return;
    CellSet partOfMaze(board.CellCount());
    std::vector<std::size_t> wallList;
    std::vector<std::size_t> scratch;
    Cell* start = cells[static_cast<std::size_t>(random.Range(0, static_cast<int>(cells.size())))];
    temp(board, *start, dict, partOfMaze, wallList, scratch);
    while (!wallList.empty()) {
        const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(wallList.size())));
        // The reference points into AllWalls, not into wallList, so it stays valid while the
        // frontier shrinks and grows below.
        const Wall& w = board.AllWalls[wallList[k]];
        // Taking out the drawn copy rather than the first leaves the same walls in the frontier.
        wallList[k] = wallList.back();
        wallList.pop_back();
        const bool firstIn = partOfMaze.Contains(w.FirstCell);
        const bool secondIn = partOfMaze.Contains(w.SecondCell);
        // Opening a wall between two cells already in the maze would close a loop.
        if (firstIn && secondIn) continue;
        // Frontier walls are pushed from a cell that has just joined, so at least one end is in;
        // after the test above exactly one is, and the other end joins now.
        temp(board, firstIn ? *w.SecondCell : *w.FirstCell, dict, partOfMaze, wallList, scratch);
        CompareWalls(board, *w.FirstCell, *w.SecondCell);
    }
}

}  // namespace

void RunAlgorithm(MazeBoard& board, const std::vector<CellList>& Dongeons, const MazePolicy& policy,
                  engine::RandomSource& random) {
    for (const CellList& region : Dongeons) CarveByBacktracking(board, region, policy, random);
}

void RunAlgorithm(MazeBoard& board, const std::vector<CellList>& Dongeons, engine::RandomSource& random) {
    RunAlgorithm(board, Dongeons, kGamePolicy, random);
}

void randomPrims(MazeBoard& board, const std::vector<CellList>& Dongeons, engine::RandomSource& random) {
    for (const CellList& region : Dongeons) CarveByPrim(board, region, random);
}

std::vector<std::size_t> GetCommonWalls(const MazeBoard& board, const CellList& firstDngn,
                                        const CellList& secondDngn,
                                        const std::vector<bool>& doneWallsForDongeons) {
    return GetCommonWalls(board, firstDngn, secondDngn, doneWallsForDongeons, false);
}

// Needs doneWallsForDongeons to be as long as AllWalls, since it is indexed unchecked.
std::vector<std::size_t> GetCommonWalls(const MazeBoard& board, const CellList& firstDngn,
                                        const CellList& secondDngn,
                                        const std::vector<bool>& doneWallsForDongeons, bool forMazeCreation) {
    std::vector<int> placeInSecond(board.CellCount(), -1);
    for (std::size_t i = 0; i < secondDngn.size(); ++i) {
        if (secondDngn[i] != nullptr && !secondDngn[i]->IsMasked() && placeInSecond[secondDngn[i]->index] < 0)
            placeInSecond[secondDngn[i]->index] = static_cast<int>(i);
    }
    std::vector<std::size_t> result;
    std::vector<Cell*> neighbours;
    std::vector<std::pair<int, std::size_t>> found;
    for (const Cell* a : firstDngn) {
        if (a == nullptr || a->IsMasked()) continue;
        GetNeighboursInto(board, *a, nullptr, nullptr, forMazeCreation, neighbours);
        found.clear();
        for (const Cell* b : neighbours) {
            const int place = placeInSecond[b->index];
            if (place < 0) continue;
            const Wall* w = board.WallBetween(*a, *b);
            if (w == nullptr) continue;
            // The subtraction gives an index only because WallBetween's record is an element of
            // AllWalls itself.
            const auto index = static_cast<std::size_t>(w - board.AllWalls.data());
            if (!doneWallsForDongeons[index]) found.emplace_back(place, index);
        }
        // The second list's order decides which wall comes first, as a scan of that list would.
        std::sort(found.begin(), found.end());
        // Pairs (5, 12) and (2, 30) come out as walls 30, then 12: place counts first, wall index
        // only breaks ties.
        for (const auto& [place, index] : found) result.push_back(index);
    }
    return result;
}

void JoinRegions(MazeBoard& board, const std::vector<CellList>& Dongeons, const MazePolicy& policy,
                 engine::RandomSource& random) {
    if (Dongeons.size() < 2) return;
    std::vector<bool> done(board.AllWalls.size(), false);
    for (std::size_t ia = 0; ia < Dongeons.size(); ++ia) {
        for (std::size_t ib = 0; ib < Dongeons.size(); ++ib) {
            if (ia == ib) continue;
            const std::vector<std::size_t> common =
                GetCommonWalls(board, Dongeons[ia], Dongeons[ib], done, !policy.slideWhileCarving);
            if (common.empty()) continue;
            // All the common walls are marked, not just the one opened. If regions 0 and 1 share
            // walls 3, 8 and 11, one opens now and the later pair (1, 0) finds all three left out,
            // so it cannot open a second.
            for (std::size_t index : common) done[index] = true;
            const Wall& w = board.AllWalls[common[static_cast<std::size_t>(
                random.Range(0, static_cast<int>(common.size())))]];
            CompareWalls(board, *w.FirstCell, *w.SecondCell);
        }
    }
}

int CarveAndJoin(MazeBoard& board, std::vector<CellList> Dongeons, const CellList* listForGate,
                 int nextAlgorithm, const MazePolicy& policy, engine::RandomSource& random) {
    // With drawAlgorithm set, nextAlgorithm is ignored and one number is consumed before any
    // carving; otherwise the source is untouched here.
    const int a = policy.drawAlgorithm ? random.Range(0, 2) : nextAlgorithm;
    board.LevelAlgoType = a;
    if (a == 1) {
        randomPrims(board, Dongeons, random);
    } else {
        RunAlgorithm(board, Dongeons, policy, random);
    }
    // Added after carving, so the gate cells get openings to the regions but no passages among
    // themselves. The list is taken by value, which keeps the caller's copy unchanged.
    if (listForGate != nullptr) Dongeons.push_back(*listForGate);
    JoinRegions(board, Dongeons, policy, random);
    return a;
}

void MazeGenerateAlgo(MazeBoard& board, std::vector<CellList> Dongeons, const CellList& listForGate,
                      engine::RandomSource& random) {
    // The 0 has no effect, because kGamePolicy draws the algorithm.
    CarveAndJoin(board, std::move(Dongeons), &listForGate, 0, kGamePolicy, random);
}

// Clears one cell's piece only; the neighbour's facing piece needs its own call, as CompareWalls
// makes. A direction that maps to no side is ignored.
void RemoveWall(Cell& c, Direction wallID) {
    Side s{};
    if (!SideOfDirection(wallID, s)) return;
    if (WallObject* w = c.wall(s)) w->SetActive(false);
}

void CompareWalls(const MazeBoard& board, Cell& cCell, Cell& nCell) {
    // Only neighbours share a wall. A teleport partner further along a row would otherwise open a side of
    // each end towards cells whose facing sides stay closed.
    const auto& links = cCell.neighbours;
    if (std::find(links.begin(), links.end(), &nCell) == links.end()) return;
    const Direction d = GetDirectionOfNextCell(cCell, nCell);
    Direction facing = Direction::NotDefined;
    if (board.LevelBoardDesign != BoardDesign::Circle) {
        switch (d) {
            case Direction::Up:
                facing = Direction::Down;
                break;
            case Direction::Right:
                facing = Direction::Left;
                break;
            case Direction::Down:
                facing = Direction::Up;
                break;
            case Direction::Left:
                facing = Direction::Right;
                break;
            case Direction::UpRight:
                facing = Direction::DownLeft;
                break;
            case Direction::RightDown:
                facing = Direction::LeftUp;
                break;
            case Direction::DownLeft:
                facing = Direction::UpRight;
                break;
            case Direction::LeftUp:
                facing = Direction::RightDown;
                break;
            // Returning before either RemoveWall keeps the two sides in step: both pieces go or
            // neither does.
            case Direction::NotDefined:
                return;
        }
    } else {
        switch (d) {
            case Direction::Right:
                facing = Direction::Left;
                break;
            case Direction::Left:
                facing = Direction::Right;
                break;
            case Direction::Down:
                // On a circle board a cell has two upper sides, LeftUp and UpRight, and one Down.
                // Going down, the facing side therefore depends on which upper link of nCell leads
                // back to cCell; going up by either side, it is Down.
                facing = nCell.CellLU() == &cCell ? Direction::LeftUp : Direction::UpRight;
                break;
            case Direction::UpRight:
            case Direction::LeftUp:
                facing = Direction::Down;
                break;
            default:
                return;
        }
    }
    RemoveWall(nCell, facing);
    RemoveWall(cCell, d);
}

}  // namespace game
