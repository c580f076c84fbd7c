#pragma once
// Base of the small components that hold a portrait and a landscape value for some layout property:
// while enabled they follow the orientation-changed event, and when enabled they apply the orientation
// the detector last announced. Other screens change their values and re-enable them to apply.

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"
#include "frame/orientation/DeviceRotation.h"

namespace engine {
class RectTransform;
}

namespace game {

class OrientationLayout : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnOrientationChanged(ScreenOrientation orientation) = 0;
    // What enabling applies: the orientation the detector announced last.
    virtual void ApplyWhenEnabled() { OnOrientationChanged(CurrentOrientation()); }
    // What the orientation detector announced last.
    static ScreenOrientation CurrentOrientation();
    // For the components that act only on exactly portrait or exactly landscape left: true for
    // landscape, false for portrait, nothing for any other value.
    static std::optional<bool> ExactlyLandscape(ScreenOrientation orientation);
    engine::RectTransform* FindRect() const;

private:
    engine::Subscription changed_;
};

}  // namespace game
