#pragma once
// Two linked cells: whatever enters one end leaves from the other.

#include "board/model/BoardTypes.h"

namespace game {

struct Teleporter {
    Teleporter(GridPos cell1, GridPos cell2) : Cell1(cell1), Cell2(cell2) {}

    GridPos Cell1;
    GridPos Cell2;
};

}  // namespace game
