#pragma once
// The stuck detectors after a move: a token that keeps coming back to the same few cells.

#include <vector>

#include "board/model/Cell.h"

namespace game {

// Counts a move that ended on `t`: one more when t is among the last cells, else none; a new cell joins
// the list, which starts over once it holds three.
inline void CountVisit(int& counter, std::vector<Cell*>& lastCells, Cell* t) {
    bool known = false;
    for (const Cell* c : lastCells) known = known || c == t;
    if (known) {
        ++counter;
        return;
    }
    counter = 0;
    if (lastCells.size() >= 3) {
        lastCells.clear();
    } else {
        lastCells.push_back(t);
    }
}

}  // namespace game
