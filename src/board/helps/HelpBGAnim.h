#pragma once
// A dimming background that fades in when its object is enabled, stays three seconds and fades out,
// then hides its object. A template carries it; no code drives it.

#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace game {

class HelpBGAnim final : public engine::Component {
public:
    engine::Handle<engine::Image> bgImage;
    engine::Handle<engine::Canvas> bgCanvas;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FadeOut();
};

// The toast shown the first time a hint power is used; the end of its animation removes it.
class HintUsedToast final : public engine::Component {
public:
    void Awake() override;
    void OnComplete();

private:
    void DestroySelf();
};

}  // namespace game
