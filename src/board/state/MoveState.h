#pragma once
// The token's move under way and the trail behind it: whether the board takes a gesture now, the press
// it began from, the corridor it is walking and the cells it has filled. The board changes it as moves
// start and end; the HUD and the tools read it, and a countdown that held the board still opens it again
// through the calls.

#include <vector>

#include "board/model/Cell.h"
#include "engine/core/Math.h"

namespace game {

struct MoveState {
    bool canGamePlayInput = true;
    bool isTouchBoard = false;  // the token stands still and the board takes a gesture
    bool isDraggingAvailable = true;
    bool canDrag = true;
    bool stopIndicatorMovement = false;
    bool joystickUsedInLevel = false;
    int MovesCounter = 0;

    GridPos currentIndicatorPos{};
    engine::Vector2 initialPos{};  // where the current press began, in screen pixels
    float distance = 0;
    float resolutionDependentDistence = 0;

    Cell* LastFilledCell = nullptr;
    std::vector<Cell*> MovePath;
    std::vector<Cell*> CurruntTraversedPath;
    std::vector<Direction> wrongDirectionList;
    int inIceCounter = 0;
    std::vector<Cell*> inIceCounterLastCell;
    int inStuckCounter = 0;
    std::vector<Cell*> inStuckCounterLastCell;

    // A countdown or a popup holding the board still lets go of it again.
    void AllowInput() { canGamePlayInput = true; }
    void MarkJoystickUsed() { joystickUsedInLevel = true; }
};

}  // namespace game
