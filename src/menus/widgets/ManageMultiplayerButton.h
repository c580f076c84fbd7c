#pragma once
// A multiplayer button outside the menu's own pair: shown only while the online mode is switched on.

#include "engine/core/objects/Component.h"

namespace game {

class ManageMultiplayerButton final : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace game
