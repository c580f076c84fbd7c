#pragma once
// Putting a level's items on a built board: starts, end, teleporter cells, enemies and cannons. Teleporters,
// enemies and cannons toggle: placing one again on the same cell takes it away, as the editor relies on.

#include "board/model/MazeBoard.h"

namespace game {

void PlaceStartPoint(MazeBoard& board, GridPos pos, bool reset);
void PlaceOpponentStartPoint(MazeBoard& board, GridPos pos, bool reset);
void PlaceEndPoint(MazeBoard& board, GridPos pos);
void PlaceTeleportOnThisCell(MazeBoard& board, const Cell& c);
// Pairs teleportCells two by two; an odd last cell forms no teleporter.
void PairTeleporters(MazeBoard& board);
// speed is already scaled to the board.
void PlaceEnemyOnThisCell(MazeBoard& board, Cell& c, float speed, int limitLeft, int limitRight, int limitUp,
                          int limitDown);
// A cannon needs a standing wall on its side; one with no such wall or a direction without a side is dropped.
// Returns whether a cannon now stands there.
bool PlaceTrapOnThisCell(MazeBoard& board, Cell& c, TrapDirection dir, float speed, float delay);
// The wall side a cannon of that direction sits on; false for the directions that place none.
bool TrapWallSide(TrapDirection dir, Side& side);

bool IsReverseTriangle(const MazeBoard& board, const Cell& c);

}  // namespace game
