/*
 * Records a level's items in the MazeBoard's own fields and lists. Starts and the end are
 * overwritten, while teleporter cells, enemies and traps are looked up first and removed if found.
 * Enemies and traps keep the address of their cell, so the board's cells must stay in place while
 * those entries exist; teleporters keep grid positions instead. PairTeleporters has to run after
 * the teleporter cells change, because placing one does not touch the pairs.
 */
#include "board/geometry/BoardPlacement.h"

#include <algorithm>
#include <cmath>

namespace game {

void PlaceStartPoint(MazeBoard& board, GridPos pos, bool reset) {
    // A reset ignores the given pos and returns to the remembered start; otherwise pos becomes the
    // start that later resets return to.
    if (reset) {
        pos = board.lastStartPoint;
    } else {
        board.lastStartPoint = pos;
    }
    board.currentSelectedPos = pos;
}

void PlaceOpponentStartPoint(MazeBoard& board, GridPos pos, bool reset) {
    if (reset) {
        pos = board.lastStartPoint2;
    } else {
        board.lastStartPoint2 = pos;
    }
    board.currentSelectedOpponentPos = pos;
}

void PlaceEndPoint(MazeBoard& board, GridPos pos) {
    board.lastEndPoint = pos;
}

void PlaceTeleportOnThisCell(MazeBoard& board, const Cell& c) {
    auto& cells = board.teleportCells;
    const auto it = std::find(cells.begin(), cells.end(), c.gridPos);
    if (it != cells.end()) {
        // Erasing closes the gap, which changes later pairings: from A, B, C, D, removing B makes
        // the next PairTeleporters join A with C and leave D alone.
        cells.erase(it);
        return;
    }
    cells.push_back(c.gridPos);
}

void PairTeleporters(MazeBoard& board) {
    // Pairs are rebuilt from scratch, so repeated calls do not pile up duplicates.
    board.teleporterList.clear();
    // Testing i + 1 rather than size() - 1 avoids unsigned wrap-around on an empty list. Five
    // cells give two pairs.
    for (std::size_t i = 0; i + 1 < board.teleportCells.size(); i += 2) {
        board.teleporterList.emplace_back(board.teleportCells[i], board.teleportCells[i + 1]);
    }
}

void PlaceEnemyOnThisCell(MazeBoard& board, Cell& c, float speed, int limitLeft, int limitRight, int limitUp,
                          int limitDown) {
    auto& enemies = board.EnemyCell;
    const auto it =
        std::find_if(enemies.begin(), enemies.end(), [&](const Enemy& e) { return e.cCell == &c; });
    if (it != enemies.end()) {
        enemies.erase(it);
        return;
    }
    Enemy enemy;
    enemy.cCell = &c;
    enemy.limitLeft = limitLeft;
    enemy.limitRight = limitRight;
    enemy.limitUp = limitUp;
    enemy.limitDown = limitDown;
    enemy.speed = speed;
    // Taken before the push, so the first enemy in an empty list gets 0.
    enemy.id = static_cast<std::int32_t>(enemies.size());
    enemies.push_back(std::move(enemy));
}

bool TrapWallSide(TrapDirection dir, Side& side) {
    switch (dir) {
        case TrapDirection::Up:
            side = Side::U;
            return true;
        case TrapDirection::Right:
            side = Side::R;
            return true;
        case TrapDirection::Down:
            side = Side::D;
            return true;
        case TrapDirection::Left:
            side = Side::L;
            return true;
        case TrapDirection::UpRight:
            side = Side::UR;
            return true;
        case TrapDirection::RightDown:
            side = Side::RD;
            return true;
        case TrapDirection::DownLeft:
            side = Side::DL;
            return true;
        case TrapDirection::LeftUp:
            side = Side::LU;
            return true;
        // The T_ directions name two sides, and the first one picks the wall: T_Up_Left and
        // T_Up_Right both sit on U. When the function returns false, side is left untouched.
        case TrapDirection::T_Left_Right:
            side = Side::L;
            return true;
        case TrapDirection::T_Right_Left:
            side = Side::R;
            return true;
        case TrapDirection::T_Up_Left:
        case TrapDirection::T_Up_Right:
            side = Side::U;
            return true;
        case TrapDirection::T_Down_Left:
        case TrapDirection::T_Down_Right:
            side = Side::D;
            return true;
        default:
            return false;
    }
}

bool PlaceTrapOnThisCell(MazeBoard& board, Cell& c, TrapDirection dir, float speed, float delay) {
    auto& traps = board.trapList;
    // The match needs both cell and direction, so one cell can hold several traps facing different
    // ways. Removal comes before the wall test, so a trap can still be taken away after its wall
    // has opened.
    const auto it =
        std::find_if(traps.begin(), traps.end(), [&](const Trap& t) { return t.cell == &c && t.dir == dir; });
    if (it != traps.end()) {
        traps.erase(it);
        return false;
    }
    Side side{};
    if (!TrapWallSide(dir, side)) return false;
    const WallObject* wall = c.wall(side);
    if (wall == nullptr || !wall->active) return false;
    Trap trap;
    trap.cell = &c;
    trap.dir = dir;
    trap.speed = speed;
    trap.delay = delay;
    traps.push_back(trap);
    return true;
}

bool IsReverseTriangle(const MazeBoard& board, const Cell& c) {
    if (board.LevelBoardDesign != BoardDesign::Triangle) return false;
    // Coordinates are floats, hence fmod; comparing with zero also works for negative odd values,
    // which leave -1. Triangles flip where column and row parity differ: (2, 1) is reversed, (1,
    // 1) and (2, 2) are not.
    const bool columnOdd = std::fmod(c.gridPos.x, 2.0f) != 0.0f;
    const bool rowOdd = std::fmod(c.gridPos.y, 2.0f) != 0.0f;
    return columnOdd != rowOdd;
}

}  // namespace game
