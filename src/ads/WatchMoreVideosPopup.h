#pragma once
// "WatchMoreVideosPopup": opened when a rewarded video is asked for and none is loaded. It keeps the
// placement of the offer that asked and decides at once when no video is on its way, or after the
// configured wait behind its loading state while a request is in flight: with a video ready it closes
// itself and plays it for that placement, so the offer that asked is the one paid; otherwise it says no
// video is ready, and its OK and close buttons close it.

#include <functional>
#include <optional>

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class WatchMoreVideosPopup final : public Screen {
public:
    static void RegisterTemplate();
    // Opens the popup for the offer of `placement`; null when the stack is missing.
    static WatchMoreVideosPopup* Open(AdPlacement placement);
    // The one open; null when none is.
    static WatchMoreVideosPopup* Instance() { return instance_.get(); }
    // The configured wait for a video, read on each wait. The remote configuration sits above the ads,
    // so the start-up wiring supplies it; without it, or before the configuration is up, the wait is
    // the configuration's own default.
    static inline std::function<std::optional<float>()> ConfiguredLoadingTime;

    engine::Handle<engine::GameObject> LoadingScreen;
    engine::Handle<engine::GameObject> MainContent;
    AdPlacement LastPlacement = AdPlacement::NotDefine;

    void Awake() override;
    void Start() override;

    void setPlacement(AdPlacement placement);
    AdPlacement placement() const { return LastPlacement; }

    void OnOkButtonPressed();
    void OnCloseButtonPressed();

private:
    // Plays a ready video for the placement (closing the popup), or says none is ready.
    void EnableMainMenu();
    void OnCloseButton();

    bool placementSet_ = false;
    static inline engine::Handle<WatchMoreVideosPopup> instance_;
};

}  // namespace game
