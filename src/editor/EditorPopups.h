#pragma once
// The editor scene's two small choosers: the board design of a fresh board, and the wall sheet the game
// draws with when the editor hands over to it.

#include "engine/core/objects/Component.h"

namespace game {

class GridSelectionPopup final : public engine::Component {
public:
    // 1 square, 2 hexagon, 3 triangle, 4 circle; any other number keeps the design. Builds afresh.
    void SetGrid(int gridId);
};

class WallSizePopup final : public engine::Component {
public:
    void SetSize(int size);
};

}  // namespace game
