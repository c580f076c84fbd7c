#pragma once
// What the ad network puts on the window, drawn above every screen: a full-screen cover while a video
// or an interstitial plays (with a bar that fills as it runs, and taps held off it), and the banner at
// the bottom edge on its strip, portrait or landscape, while the banner controller shows one.

#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class AdScreenOverlay final : public engine::Component {
public:
    // The banner's strip height in canvas units, portrait and landscape; the screens that make room
    // for the banner keep this much free at the bottom.
    static constexpr float kPortraitStripHeight = 100.0f;
    static constexpr float kLandscapeStripHeight = 80.0f;

    engine::Handle<engine::GameObject> BannerBGPotrait;
    engine::Handle<engine::GameObject> BannerBGLandscape;
    engine::Handle<engine::GameObject> FullScreenCover;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BuildParts();

    engine::Handle<engine::GameObject> canvas_;
    engine::Handle<engine::RectTransform> progress_;
};

}  // namespace game
