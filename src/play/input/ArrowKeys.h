#pragma once
// The keyboard as a second arrow pad. Every key stands for a direction on the screen (the arrows and the
// numeric pad's 8, 6, 2 and 4 for up, right, down and left; Q, E, A and D and the pad's 7, 9, 1 and 3 for
// the four slants) and moves the token through the open side whose neighbour lies nearest that way on
// the screen, whatever the board's design and however it is turned. The board then takes or refuses the
// move like any other.

#include <span>

#include "board/model/MazeBoard.h"
#include "engine/core/objects/Component.h"
#include "engine/input/KeyCode.h"

namespace game {

struct KeyOnScreen {
    engine::KeyCode key;
    float screenAngle;  // counter-clockwise from the screen's right
};
std::span<const KeyOnScreen> BoardKeys();

// The open side of `cell` whose neighbour lies nearest `screenAngle`, on a board turned by `boardTurn`
// degrees; NotDefined when none lies within 60 degrees, or when two lie equally near.
Direction DirectionForScreenAngle(BoardDesign design, const Cell& cell, float screenAngle, float boardTurn,
                                  int boardThemeIndex = 0);

class ArrowKeys final : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
