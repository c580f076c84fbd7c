#pragma once
// The badge on the hint-power button: the count while the player holds hint powers, a "+" when none
// is left (a tap then opens the shop).

#include "base/ProfileEnums.h"
#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"

namespace game {

class PowerUIHandler final : public engine::Component {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    static PowerUIHandler* Instance() { return instance_.get(); }

    GameDataType thisPowerDataType = GameDataType::HintPower;
    ObjectRef PowerCounter;  // with a "Text" child
    ObjectRef PowerPlusPurchase;
    ObjectRef PowerCoinPurchase;    // never shown on this button
    ObjectRef PowerFreeWatchVideo;  // never shown on this button

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void PowerCounterDisplayUpdate(GameDataType dataType);

private:
    static inline engine::Handle<PowerUIHandler> instance_;
    engine::Subscription counter_, videoFailed_;
};

}  // namespace game
