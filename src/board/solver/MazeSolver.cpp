#include "board/solver/MazeSolver.h"

#include <algorithm>
#include <array>

#include "board/solver/MazeGenerator.h"
#include "engine/core/Log.h"

namespace game {

namespace {

constexpr int kStartVisits = 10;

// The side of `to` that faces `from`, for neighbours reached through `side` of `from`; the same answer the
// direction query gives, without scanning the links.
Side FacingSide(BoardDesign design, const Cell& from, const Cell& to, Side side) {
    switch (side) {
        case Side::L:
            return Side::R;
        case Side::R:
            return Side::L;
        case Side::U:
            return Side::D;
        case Side::UR:
            return design == BoardDesign::Circle ? Side::D : Side::DL;
        case Side::RD:
            return Side::LU;
        case Side::DL:
            return Side::UR;
        case Side::LU:
            return design == BoardDesign::Circle ? Side::D : Side::RD;
        case Side::D:
            if (design != BoardDesign::Circle) return Side::U;
            return to.CellLU() == &from ? Side::LU : Side::UR;
    }
    return Side::L;
}

}  // namespace

std::vector<Cell*> FollowWall(const MazeBoard& board, Cell* start, Cell* end, const CellSet* restriction,
                              const std::array<Side, kSideCount>& order, Side firstBack,
                              const MazePolicy& policy) {
    if (start == nullptr) return {};
    if (start == end) return {end};
    std::array<std::size_t, kSideCount> placeInOrder{};
    for (std::size_t i = 0; i < kSideCount; ++i) placeInOrder[SlotIndex(order[i])] = i;
    const BoardDesign design = board.LevelBoardDesign;
    std::vector<Cell*> path;
    std::vector<int> place(board.CellCount(), -1);
    const Cell* previous = nullptr;
    Cell* current = start;
    Side back = firstBack;
    bool haveBack = true;
    int startVisitsLeft = kStartVisits;
    bool reported = false;
    // A follower is a fixed function of (cell, back side); between two passes of its start no such state
    // can repeat unless it circles for ever, so this many steps are always enough.
    const std::size_t stepLimit = (board.CellCount() + 1) * (kSideCount + 1) * (kStartVisits + 1);
    for (std::size_t step = 0; current != end; ++step) {
        if (step > stepLimit) return path;
        if (current == start) {
            if (startVisitsLeft == 0) return path;
            --startVisitsLeft;
        }
        Cell* next = nullptr;
        Side taken = back;
        if (haveBack) {
            const std::size_t first = placeInOrder[SlotIndex(back)];
            for (std::size_t k = 1; k <= kSideCount; ++k) {
                const Side side = order[(first + k) % kSideCount];
                if (!current->IsOpen(side)) continue;
                if (policy.editorGrade) {
                    // The editor takes the first open side and goes where its wall record leads; a side
                    // without a record of its own leads nowhere and the follower is stuck.
                    const Wall* record = editor::WallRecordOfSide(board, *current, side);
                    Cell* other = record == nullptr              ? nullptr
                                  : record->FirstCell == current ? record->SecondCell
                                                                 : record->FirstCell;
                    if (other != nullptr && restriction != nullptr && !restriction->Contains(other))
                        other = nullptr;
                    next = other;
                    taken = side;
                    break;
                }
                // An open side without a neighbour (an outer wall written open, a masked cell's edge) leads
                // nowhere: it is passed over like a closed one rather than ending the walk. On a built board
                // every link has its wall record joining exactly these two cells, so the link is the
                // record's other cell.
                Cell* linked = current->neighbour(side);
                if (linked == nullptr) continue;
                if (restriction != nullptr && !restriction->Contains(linked)) continue;
                next = linked;
                taken = side;
                break;
            }
        }
        if (next == nullptr) {
            // Once per walk: a start walled in would otherwise print the same line for every retry.
            if (!reported && !policy.editorGrade)
                engine::Log::Error("ISSUE IN MAZE... no way on from " +
                                   std::to_string(current->gridPos.column()) + "," +
                                   std::to_string(current->gridPos.row()));
            reported = true;
            // Retrying from the same cell only helps at the start, whose visits bound it; anywhere else
            // the retry has no back side and would fail the same way for ever.
            const bool ringRetry = policy.rayFallback && design == BoardDesign::Circle && previous != current;
            if (current != start && !ringRetry) return path;
            previous = current;
            // The direction from a cell to itself: by rays, Left round a ring; by the slots alone, none.
            haveBack =
                policy.rayFallback && SideOfDirection(GetDirectionOfNextCell(*current, *current), back);
            continue;
        }
        if (place[current->index] >= 0) {
            const auto keep = static_cast<std::size_t>(place[current->index]) + 1;
            for (std::size_t i = keep; i < path.size(); ++i) place[path[i]->index] = -1;
            path.resize(keep);
        } else {
            place[current->index] = static_cast<int>(path.size());
            path.push_back(current);
        }
        back = FacingSide(design, *current, *next, taken);
        haveBack = true;
        previous = current;
        current = next;
    }
    path.push_back(end);
    return path;
}

namespace {

bool HoldsIce(const std::vector<Cell*>& path) {
    return std::any_of(path.begin(), path.end(), [](const Cell* c) { return c->isIce; });
}

bool Holds(const std::vector<Cell*>& path, const Cell* c) {
    return std::find(path.begin(), path.end(), c) != path.end();
}

bool SameCells(const std::vector<Cell*>& cw, const std::vector<Cell*>& acw, std::size_t cellCount) {
    if (cw.size() != acw.size()) return false;
    std::vector<unsigned char> inAcw(cellCount, 0);
    for (const Cell* c : acw) inAcw[c->index] = 1;
    return std::all_of(cw.begin(), cw.end(), [&](const Cell* c) { return inAcw[c->index] != 0; });
}

void EraseOne(std::vector<Cell*>& list, const Cell* c) {
    if (!list.empty() && list.back() == c) {
        list.pop_back();
        return;
    }
    const auto it = std::find(list.begin(), list.end(), c);
    if (it != list.end()) list.erase(it);
}

}  // namespace

std::vector<Cell*> RandomisedSearch(const MazeBoard& board, Cell* start, Cell* end,
                                    const CellSet* restriction, engine::RandomSource& random) {
    CellSet unvisited;
    if (restriction != nullptr) {
        unvisited = *restriction;
    } else {
        unvisited.Reset(board.CellCount());
        for (const auto& c : board.allCells()) {
            if (c->cellType == 0) unvisited.Insert(c);
        }
    }
    unvisited.Erase(start);
    const std::size_t limit = unvisited.size();
    std::size_t best = limit;
    std::size_t stall = 0;
    Cell* current = start;
    std::vector<Cell*> path;
    CellSet inPath(board.CellCount());
    std::vector<Cell*> stack;
    std::vector<int> onStack(board.CellCount(), 0);
    std::vector<Cell*> candidates;
    bool found = false;
    while (true) {
        const std::size_t n = unvisited.size();
        if (n == 0) break;
        if (n < best) {
            best = n;
            stall = 0;
        } else if (++stall > limit) {
            break;
        }
        GetNeighboursInto(board, *current, nullptr, &unvisited, false, candidates);
        const Cell* lastOnStack = stack.empty() ? nullptr : stack.back();
        std::erase_if(candidates, [&](const Cell* cand) {
            // The teleport partner is offered even when already seen; hopping back to it would bounce
            // between the pair instead of backing out of a dead end.
            if (cand == lastOnStack || !unvisited.Contains(cand)) return true;
            const bool adjacent = std::find(cand->AdjecentCells.begin(), cand->AdjecentCells.end(),
                                            current) != cand->AdjecentCells.end();
            return adjacent && IsBlockedCells(board, *cand, *current);
        });
        ShuffleGenericList(candidates, random);
        if (!inPath.Contains(current)) {
            inPath.Insert(current);
            path.push_back(current);
        }
        if (current == end) {
            found = true;
            break;
        }
        if (!candidates.empty()) {
            Cell* next = candidates.front();
            stack.push_back(current);
            ++onStack[current->index];
            unvisited.Erase(next);
            current = next;
        } else if (!stack.empty()) {
            inPath.Erase(current);
            EraseOne(path, current);
            Cell* back = stack.back();
            if (onStack[back->index] == 1) {
                stack.pop_back();
            } else {
                stack.erase(std::find(stack.begin(), stack.end(), back));
            }
            --onStack[back->index];
            current = back;
        }
    }
    if (!found && current != end) return {};
    if (!inPath.Contains(end)) path.push_back(end);
    return path;
}

std::vector<Cell*> ClockWisePath(const MazeBoard& board, Cell* DefinedStartCell, Cell* DefinedEndCell,
                                 const CellSet* TotalMazeCells, StartPoint ssss) {
    Cell* start = DefinedStartCell != nullptr ? DefinedStartCell : board.Find(GetStartPoint(board, ssss));
    return FollowWall(board, start, DefinedEndCell, TotalMazeCells, kClockwiseSides, Side::L, kGamePolicy);
}

std::vector<Cell*> AntiClockWisePath(const MazeBoard& board, Cell* DefinedStartCell, Cell* DefinedEndCell,
                                     const CellSet* TotalMazeCells, StartPoint ssss) {
    Cell* start = DefinedStartCell != nullptr ? DefinedStartCell : board.Find(GetStartPoint(board, ssss));
    return FollowWall(board, start, DefinedEndCell, TotalMazeCells, kAnticlockwiseSides, Side::R,
                      kGamePolicy);
}

void RemoveLoops(std::vector<Cell*>& path, std::size_t cellCount) {
    std::vector<int> place(cellCount, -1);
    std::vector<Cell*> out;
    out.reserve(path.size());
    for (Cell* c : path) {
        if (place[c->index] >= 0) {
            const auto keep = static_cast<std::size_t>(place[c->index]);
            for (std::size_t i = keep; i < out.size(); ++i) place[out[i]->index] = -1;
            out.resize(keep);
        }
        place[c->index] = static_cast<int>(out.size());
        out.push_back(c);
    }
    path = std::move(out);
}

std::vector<Cell*> MazeSolveAlgo(MazeBoard& board, Cell* StartCell, Cell* EndCell,
                                 const SolveOptions& options, engine::RandomSource& random) {
    Cell* start = StartCell != nullptr ? StartCell : board.Find(GetStartPoint(board, options.ssss));
    if (start == nullptr || EndCell == nullptr) return {};
    const CellSet* restriction = options.TotalMazeCells;
    std::vector<Cell*> cw = ClockWisePath(board, start, EndCell, restriction, options.ssss);
    std::vector<Cell*> acw = AntiClockWisePath(board, start, EndCell, restriction, options.ssss);
    bool droppedForIce = false;
    if (restriction == nullptr) {
        if (HoldsIce(cw)) {
            cw.clear();
            droppedForIce = true;
        }
        if (HoldsIce(acw)) {
            acw.clear();
            droppedForIce = true;
        }
    }
    if (!Holds(cw, EndCell)) cw.clear();
    if (!Holds(acw, EndCell)) acw.clear();
    std::vector<Cell*> result;
    bool searched = false;
    if (!cw.empty() && !acw.empty()) {
        board.SingleSolution = SameCells(cw, acw, board.CellCount());
        result = acw.size() < cw.size() ? std::move(acw) : std::move(cw);
    } else {
        result = RandomisedSearch(board, start, EndCell, restriction, random);
        searched = true;
        board.SingleSolution = true;
    }
    if (!result.empty()) {
        if (!Holds(result, EndCell)) result.push_back(EndCell);
        RemoveLoops(result, board.CellCount());
    }
    if (droppedForIce && searched && result.empty() && !options.multiplayer && options.onIceStuck) {
        options.onIceStuck();
    }
    return result;
}

std::vector<Cell*> GetAIRemainingPath(MazeBoard& board, engine::RandomSource& random) {
    SolveOptions options;
    options.ssss = StartPoint::Opponent;
    return MazeSolveAlgo(board, board.Find(board.currentSelectedOpponentPos), board.EndCell(), options,
                         random);
}

std::vector<Cell*> GetPlayerRemainingPath(MazeBoard& board, engine::RandomSource& random) {
    return MazeSolveAlgo(board, board.Find(board.currentSelectedPos), board.EndCell(), SolveOptions{},
                         random);
}

}  // namespace game
