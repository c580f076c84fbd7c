#pragma once
// Beside a marker's button: a press that starts on a marker still starts the board's swipe, so a drag
// over a marker moves the token and only a tap without a drag counts as the marker's tap.

#include "board/scene/Gameplay.h"
#include "engine/core/objects/Component.h"
#include "engine/input/EventHandlers.h"

namespace game {

class PossibleMovePress final : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData& data) override {
        if (Gameplay* board = gameObject().GetComponentInParent<Gameplay>()) board->OnPointerDown(data);
    }
};

}  // namespace game
