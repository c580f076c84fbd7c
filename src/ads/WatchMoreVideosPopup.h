#pragma once
// "WatchMoreVideosPopup": opened when a rewarded video is asked for and none is loaded. It keeps the
// placement of the offer that asked and decides at once, or after a short wait behind its loading
// state while the network may still bring one: with a video ready it closes itself and plays it for
// that placement, so the offer that asked is the one paid; otherwise it says no video is ready, and
// its OK and close buttons close it.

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

    engine::Handle<engine::GameObject> loadingObj;
    engine::Handle<engine::GameObject> messageObj;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void setPlacement(AdPlacement placement);
    AdPlacement placement() const { return placement_; }

    void OnOkButtonPressed();
    void OnCloseButtonPressed();

private:
    engine::Routine Decide();
    // True when a video was ready and is now playing for the placement.
    bool PlayIfReady();
    void ShowMessage();
    void OnCloseButton();

    AdPlacement placement_ = AdPlacement::NotDefine;
    bool started_ = false;
    static inline engine::Handle<WatchMoreVideosPopup> instance_;
};

}  // namespace game
