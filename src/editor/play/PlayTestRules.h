#pragma once
// The editor's test run without a scene: a finished drag becomes one of sixteen sectors, the sector and
// the board design choose a move, and a move is followed through its corridor (by itself along a
// corridor, straight on over ice at a junction, across a teleporter) into a list of steps the editor
// then animates.

#include <vector>

#include "board/model/MazeBoard.h"

namespace game {

// The sixteen drag sectors of 22.5 degrees: the main direction first, the half it leans to second.
enum class SwipeDirection : int {
    Up_Left = 0,
    Up_Right = 1,
    Right_Up = 2,
    Right_Down = 3,
    Down_Left = 4,
    Down_Right = 5,
    Left_Up = 6,
    Left_Down = 7,
    UpRight_Up = 8,
    UpRight_Right = 9,
    RightDown_Right = 10,
    RightDown_Down = 11,
    DownLeft_Down = 12,
    DownLeft_Left = 13,
    LeftUp_Left = 14,
    LeftUp_Up = 15,
    NotDefined = 16,
};

const char* SwipeDirectionName(SwipeDirection s);

namespace editor {

// The drag's direction from its start to its end in degrees: 0 to the right, counter-clockwise, 0..360.
float DragAngle(float startX, float startY, float endX, float endY);
// On ring boards the angle is taken relative to the token's cell: its ring's cell angle and its place.
float RingDragAngle(float angle, float cellAngle, int row);
// The sector of an angle; a boundary belongs to the earlier row of the table (90 is Up_Right).
SwipeDirection SwipeSector(float angle);
// The move a sector starts on the design from the token's cell; NotDefined starts nothing.
Direction MoveOfSector(SwipeDirection sector, BoardDesign design, const Cell& token);

// One step of a move chain: a walk through an open side, or a teleporter's jump to its partner.
struct PlayStep {
    enum class Kind { Walk, Jump };
    Kind kind = Kind::Walk;
    Cell* from = nullptr;
    Cell* to = nullptr;
    Side leave = Side::L;  // walks: the side left through, and the side of `to` entered through
    Side enter = Side::R;
};

// Every step the move in `first` makes from `start`: nothing when that side is closed or the token is
// on the end cell; the chain goes on while the entered cell has exactly one other open side, slides on
// over an ice cell whose side ahead is open, and ends on the end cell, after a jump, at a position that
// holds no cell, or before it would enter a cell it has already entered.
std::vector<PlayStep> PlanMoveChain(const MazeBoard& board, Direction first, Cell& start);

}  // namespace editor
}  // namespace game
