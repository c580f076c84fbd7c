#pragma once
// The store confirmation for an app of the settings popup's our-games row: the app's banner from the
// row's own records; yes closes the popup and opens the app's store page with this game's campaign
// code, later closes the popup.

#include <string>

#include "engine/core/objects/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class RedirectHouseAd final : public engine::Component {
public:
    // The campaign code of links sent from the settings row: the setting
    // CORRIDORS_HOUSEAD_SETTINGS_CAMPAIGN, else this one.
    static constexpr char kCampaignCode[] = "CORRIDORSSETTINGS";
    static std::string CampaignCode();

    engine::Handle<engine::GameObject> bannerImage;
    // The app's title, written over the right of the banner.
    engine::Handle<engine::Text> gameName;

    void Awake() override;
    // Called by the popup when it opens for the row's selected app.
    void Opened();

    void OnYesButtonClick();
    void OnLaterButtonClick();

private:
    void OpenClickedBannerURL();
    void OnLaterButton();
};

}  // namespace game
