#pragma once
// The wall between two neighbouring cells. It points at the cells and their wall pieces; the board owns them.

#include "board/model/Cell.h"

namespace game {

struct Wall {
    Wall(Cell* firstCell, Cell* secondCell, WallObject* wallFirstCell, WallObject* wallSecondCell)
        : FirstCell(firstCell),
          SecondCell(secondCell),
          WallFirstCell(wallFirstCell),
          WallSecondCell(wallSecondCell) {}

    Cell* FirstCell;
    Cell* SecondCell;
    WallObject* WallFirstCell;
    WallObject* WallSecondCell;

    bool Joins(const Cell* a, const Cell* b) const {
        return (FirstCell == a && SecondCell == b) || (FirstCell == b && SecondCell == a);
    }
    // The passage is read from the first cell's piece alone.
    bool IsOpen() const { return WallFirstCell != nullptr && !WallFirstCell->active; }
};

}  // namespace game
