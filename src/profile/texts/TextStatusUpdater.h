#pragma once
// A text that always shows the player's coin balance or hint-power count, following the profile's
// data events while it is enabled.

#include "base/ProfileEnums.h"
#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace engine {
class Text;
}

namespace game {

class TextStatusUpdater : public engine::Component {
public:
    GameDataType curruntDataType = GameDataType::Coin;
    engine::Handle<engine::Text> curruntText;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateTextStatus(GameDataType dataType, int value);

private:
    engine::Subscription dataUpdated_;
};

}  // namespace game
