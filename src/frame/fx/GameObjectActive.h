#pragma once
// Shows its object only while the named screen is the top of the stack (checked on each activation).

#include "engine/core/objects/Component.h"

namespace game {

class GameObjectActive final : public engine::Component {
public:
    engine::Handle<engine::GameObject> screen;
    void OnEnable() override;
};

}  // namespace game
