#pragma once
// The store confirmation for an app of the house-ad catalogue: its cached banner and a question; yes
// opens the app's store page (the popup stays behind the store), later closes the popup. Whoever opens
// "RedirectHouseAdPopup" for a catalogue app sets GameId right after opening it.

#include <string>

#include "engine/core/objects/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class RedirectToStorePopup final : public engine::Component {
public:
    static constexpr char kScreenName[] = "RedirectHouseAdPopup";

    engine::Handle<engine::GameObject> bannerImage;
    engine::Handle<engine::Text> txtredirect;
    // The app's title, written over the right of the banner.
    engine::Handle<engine::Text> gameName;
    std::string GameId;

    void Awake() override;
    // Called by the popup when it opens for a catalogue app.
    void Opened();

    void OnYesButtonClick();
    void OnLaterButtonClick();
    void SetBanner();

private:
    void OpenClickedBannerURL();
    void OnLaterButton();
};

}  // namespace game
