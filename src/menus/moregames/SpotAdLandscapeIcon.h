#pragma once
// The landscape house banner: shows the landscape banner of one app of the general list at a time,
// going on to the next every few seconds (and on from where the last run stopped); a tap asks whether
// to open that app's store page.

#include "engine/core/objects/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class SpotAdLandscapeIcon final : public engine::Component {
public:
    static constexpr const char* kPositionKey = "LandscapeHouseAdsDispalyNo";

    engine::Handle<engine::GameObject> TextureObj;

    void Awake() override;
    void Start() override;

    void ChangeBanner();
    void OnGameIconClick(engine::GameObject& Obj);

    // Seconds between banners for the remote value; anything below one second is taken as one.
    static float IntervalFor(int seconds);
};

}  // namespace game
