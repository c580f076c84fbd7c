#pragma once
// A roaming enemy as the level places it.

#include <cstdint>
#include <unordered_map>

#include "board/model/BoardTypes.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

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
    engine::Handle<engine::GameObject> enemyObj;  // its walking figure; none until it first walks
    std::unordered_map<GridPos, Cell*, GridPosHash> availableCell;
    // The area and its markers are made once a level: an enemy with no area keeps availableCell empty.
    bool areaReady = false;
};

}  // namespace game
