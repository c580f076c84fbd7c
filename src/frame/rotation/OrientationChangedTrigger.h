#pragma once
// Sits on a canvas with a scaler and re-scales it whenever the screen turns.

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"
#include "frame/orientation/DeviceRotation.h"

namespace game {

class OrientationChangedTrigger final : public engine::Component {
public:
    // The first trigger that woke.
    static OrientationChangedTrigger* instance() { return instance_.get(); }

    float screenAspectRatio = 1;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void OnOrientationChanged(ScreenOrientation orientation);

private:
    void SetMatch(float match);

    static inline engine::Handle<OrientationChangedTrigger> instance_;
    engine::Subscription changed_;
};

}  // namespace game
