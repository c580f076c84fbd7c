#pragma once
// Turning a drag on the board into a direction: the drag's angle relative to the board, the frame of a
// ring cell on circle boards, the sixteen 22.5-degree sectors and, per board design, which sides a sector
// may mean and in which order they are tried against the token's open walls. Ring cells instead offer the
// sides whose neighbour lies within 45 degrees of the drag, nearest first.

#include <vector>

#include "board/model/MazeBoard.h"
#include "engine/core/Math.h"

namespace game {

// Degrees of one cell of a circle board's ring (ring 1 to 12); 0 for any other ring.
float GetCircleElementRotation(int circleNO);

// Counter-clockwise from screen right (right 0, up 90, left 180, down 270), less the board's own turn.
float DragAngle(engine::Vector2 initialPos, engine::Vector2 position, float boardRotationZ);

// The angle in the frame of the token's cell, brought once into 0..360 from each side. On circle boards
// the frame is the ring cell's: 90 points outward through the cell's middle (RingCellAngle), 0 along the
// ring clockwise.
float AngleForCell(BoardDesign design, GridPos cellPos, float angle);

// The sector 0..15 an angle falls in, or -1 outside 0..360. Lower bounds belong to their sector, except
// that 90 closes the sector below it and 360 closes the last one.
int DragSector(float angle);

// The sides a drag at that angle may mean on that cell, in the order they are tried.
std::vector<Direction> DragCandidates(BoardDesign design, const Cell& cell, float angle);

// The first candidate whose wall piece exists and is open; NotDefined when none is.
Direction DirectionForDrag(BoardDesign design, const Cell& cell, float angle);

// The square-maze tutorial takes one given direction per step: Right, then Down, then Left.
bool TutorialAllowsDirection(int helpNumber, int squareMazeHelpDone, Direction d);

}  // namespace game
