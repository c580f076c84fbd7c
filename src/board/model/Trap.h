#pragma once
// A wall cannon.

#include "board/model/BoardTypes.h"

namespace game {

class Cell;

struct Trap {
    Cell* cell = nullptr;
    TrapDirection dir = TrapDirection::Up;
    float speed = 1.0f;
    float delay = 1.0f;  // seconds before each shot
};

}  // namespace game
