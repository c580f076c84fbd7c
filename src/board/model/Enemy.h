#pragma once
// A roaming enemy as the level places it.

#include <cstdint>
#include <unordered_map>

#include "board/model/BoardTypes.h"

namespace game {

class Cell;

struct Enemy {
    std::int32_t id = 0;
    Cell* cCell = nullptr;
    float speed = 1.0f;
    std::int32_t limitLeft = -1;  // cells it may walk from its start to that side; -1 unbounded
    std::int32_t limitRight = -1;
    std::int32_t limitUp = -1;
    std::int32_t limitDown = -1;
    Direction dir = Direction::NotDefined;
    std::unordered_map<GridPos, Cell*, GridPosHash> availableCell;
};

}  // namespace game
