#pragma once
// A plain "PowerShopPopup" for a player out of hint powers, until the power shop is built: a message
// and a close button. It carries the power type the shop was opened for.

#include "base/ProfileEnums.h"
#include "base/Screen.h"

namespace engine {
class GameObject;
}

namespace game {

class HintShopStandIn final : public Screen {
public:
    static void Build(engine::GameObject& root);

    GameDataType thisPowerDataType = GameDataType::HintPower;
};

}  // namespace game
