#pragma once
// A row of the general list's icons; a tap warns that the store is about to open for that app.

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"
#include "frame/orientation/DeviceRotation.h"

namespace engine {
class GameObject;
}

namespace game {

class SpotAdsSetting final : public engine::Component {
public:
    engine::Handle<engine::GameObject> Content;
    engine::Handle<engine::GameObject> DummyContent;
    engine::Handle<engine::GameObject> ScrollRect;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnGameIconClick(engine::GameObject& Obj);
    // Reads the scroll view's room; the row keeps its own size.
    void SetScrollWidth();

private:
    void OnOrientationChanged(ScreenOrientation orientation);

    engine::Subscription orientationChanged_;
};

}  // namespace game
