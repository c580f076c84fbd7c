#pragma once
// The ad banner, as far as the board reaches it: whether it shows, and a fresh look at the top screen
// when a circle board needs the room the banner would take.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

class AdMobController_Banner final : public engine::Component {
public:
    // The banner controller of the scene; null when there is none.
    static AdMobController_Banner* Instance() { return instance_.get(); }

    // Raised with true when the banner shows and false when it hides.
    static inline engine::Event<bool> OnBannerShowingEvent;

    void Awake() override;
    void OnDestroy() override;

    // Decides anew whether the banner shows; nothing without a screen.
    void CheckForCircle();
    void ShowBanner(bool isShowing);

    bool isBannerShowing() const { return showing_; }

private:
    void UpdateAdsDisplayState();

    static inline engine::Handle<AdMobController_Banner> instance_;
    bool showing_ = false;
};

}  // namespace game
