#pragma once
// A teleporter's touch: the board decides whether its tutorial shows.

#include "engine/core/objects/Component.h"

namespace game {

class TeleporterScript final : public engine::Component {
public:
    void TeleporterTouched();
};

}  // namespace game
