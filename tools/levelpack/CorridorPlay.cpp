/*
 * Simulates swipes on a board without changing it. PlaySwipe moves cell by cell and asks ExitsOf
 * after a step whether a single way leads on; PlayAlongWay chains such swipes from the first cell
 * of a given way until the end cell is reached. Both read the end from the board, so it must be
 * set before they are called. A failed run is reported through Move::loops or PlayResult::problem,
 * together with what was played so far.
 */
#include "tools/levelpack/CorridorPlay.h"

#include <algorithm>

#include "board/geometry/BoardQueries.h"
#include "board/level/LevelText.h"

namespace levelpack {

using game::Cell;
using game::Direction;
using game::MazeBoard;
using game::Side;

namespace {

struct Exit {
    Side side;
    Cell* cell;
    Direction direction;
};

// A side pocket of a triangle corridor: a cell the token would only have to come back out of.
bool HavePathAhead(const MazeBoard& board, const Cell& c) {
    if (game::PossibleWaysCount(c) > 1 || &c == board.EndCell() || board.IsTeleporterCell(c)) return true;
    return board.isBonusLevel &&
           std::find(board.BonusCells.begin(), board.BonusCells.end(), &c) != board.BonusCells.end();
}

// Leaves out the cell the token came from, so a plain corridor cell yields one exit and a junction
// two or more.
std::vector<Exit> ExitsOf(const MazeBoard& board, Cell& next, const Cell& cameFrom) {
    std::vector<Exit> exits;
    for (Side s : game::kAllSides) {
        if (!next.IsOpen(s)) continue;
        Cell* n = next.neighbour(s);
        Direction d = game::DirectionOfSide(s);
        // On a ring an outward side without an up-right neighbour leads left-up.
        if (n == nullptr && s == Side::UR && board.LevelBoardDesign == game::BoardDesign::Circle) {
            n = next.neighbour(Side::LU);
            d = Direction::LeftUp;
        }
        if (n == nullptr || n == &cameFrom) continue;
        exits.push_back({s, n, d});
    }
    return exits;
}

std::string At(const Cell& c) {
    return game::FormatLevelPoint(c.gridPos);
}

}  // namespace

Move PlaySwipe(const MazeBoard& board, Cell& from, Direction direction) {
    Move move;
    const Cell* end = board.EndCell();
    std::vector<bool> entered(board.CellCount(), false);
    Cell* cur = &from;
    Direction dir = direction;
    bool first = true;
    while (true) {
        Side side{};
        if (!game::SideOfDirection(dir, side) || !cur->IsOpen(side)) break;
        // The end stops the token even in mid corridor, once it has become `cur`; on a bonus level
        // the first step may still leave it.
        if (cur == end && !(first && board.isBonusLevel)) break;
        Cell* next = cur->neighbour(side);
        if (next == nullptr) break;
        // The starting cell is not marked beforehand, so a closed ring shows one step after the
        // start is passed again: A, B, C, A, and then B is the repeat.
        if (entered[static_cast<std::size_t>(next->index)]) {
            move.loops = true;
            break;
        }
        entered[static_cast<std::size_t>(next->index)] = true;
        move.cells.push_back(next);
        first = false;

        if (Cell* partner = board.TeleportMatch(*next)) {
            move.cells.push_back(partner);
            entered[static_cast<std::size_t>(partner->index)] = true;
            const Cell* beyond = board.TeleportMatch(*partner);
            std::vector<Cell*> ways;
            for (Cell* n : game::GetNeighbours(board, *partner, nullptr, nullptr, false)) {
                if (n != beyond && !game::IsBlockedCells(board, *partner, *n)) ways.push_back(n);
            }
            // With several ways or none beyond the partner, the token rests on the partner,
            // already pushed as the last cell.
            if (ways.size() != 1) break;
            dir = game::GetDirectionOfNextCell(*partner, *ways.front());
            cur = partner;
            continue;
        }

        std::vector<Exit> exits = ExitsOf(board, *next, *cur);
        bool straightOpen = next->IsOpen(side);
        // Pockets are dropped only where there is a choice; a lone exit into one is still
        // followed. A pocket straight ahead also stops ice from sliding into it.
        if (board.LevelBoardDesign == game::BoardDesign::Triangle && exits.size() > 1) {
            std::erase_if(exits, [&](const Exit& e) {
                const bool pocket = !HavePathAhead(board, *e.cell);
                if (pocket && e.side == side) straightOpen = false;
                return pocket;
            });
        }
        if (exits.size() == 1) {
            dir = exits.front().direction;
            cur = next;
            continue;
        }
        // Several exits are left here, or none: ice keeps the direction, any other cell ends the
        // swipe.
        if (next->isIce && straightOpen) {
            cur = next;
            continue;
        }
        break;
    }
    return move;
}

PlayResult PlayAlongWay(const MazeBoard& board, const std::vector<Cell*>& way) {
    PlayResult result;
    if (way.size() < 2) {
        result.problem = "the way is too short to play";
        return result;
    }
    const Cell* end = board.EndCell();
    std::size_t at = 0;
    Cell* pos = way.front();
    result.rests.push_back(pos);
    while (pos != end) {
        // `way` has to finish on the end cell: `pos` is way[at] and not the end, so way[at + 1]
        // exists.
        const Direction d = game::GetDirectionOfNextCell(*way[at], *way[at + 1]);
        const Move move = PlaySwipe(board, *pos, d);
        if (move.loops) {
            result.problem = "a swipe from " + At(*pos) + " runs round without end";
            return result;
        }
        if (move.cells.empty()) {
            result.problem = "the swipe from " + At(*pos) + " toward " + At(*way[at + 1]) + " goes nowhere";
            return result;
        }
        Cell* rest = move.cells.back();
        // Searching from at + 1 makes `at` grow with each swipe, so the loop must finish.
        const auto found = std::find(way.begin() + static_cast<std::ptrdiff_t>(at) + 1, way.end(), rest);
        if (found == way.end()) {
            result.problem = "the swipe from " + At(*pos) + " ends at " + At(*rest) + ", off the way";
            return result;
        }
        at = static_cast<std::size_t>(found - way.begin());
        pos = rest;
        result.rests.push_back(pos);
        result.swipes.push_back(d);
    }
    return result;
}

}  // namespace levelpack
