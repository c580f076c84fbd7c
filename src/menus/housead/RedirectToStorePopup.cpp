/*
 * Confirms a visit to the store for a catalogue app named by GameId. Opening clears the title,
 * sets the question and puts off the banner by 0.02 s, because the opener sets GameId only after
 * the screen is spawned. Yes and later each wait 0.3 s after the tap; yes leaves the store visit
 * to SpotAdController.
 */
#include "menus/housead/RedirectToStorePopup.h"

#include "ads/house/SpotAdCatalogue.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/housead/SpotAdController.h"

namespace game {

void RedirectToStorePopup::Awake() {
    // Invoke finds the methods by these names, so each string must match its call.
    RegisterMethod("SetBanner", &RedirectToStorePopup::SetBanner);
    RegisterMethod("OpenClickedBannerURL", &RedirectToStorePopup::OpenClickedBannerURL);
    RegisterMethod("OnLaterButton", &RedirectToStorePopup::OnLaterButton);
}

void RedirectToStorePopup::Opened() {
    // Empties the title so that no earlier app's name shows until SetBanner has run.
    if (engine::Text* title = gameName.get()) title->text = "";
    if (engine::Text* text = txtredirect.get())
        LocalizationExtention::setTextWithID(*text, "txtVisitStoreDesc");
    // By then the opener has named the app.
    Invoke("SetBanner", 0.02f);
}

// Finds the app in the controller's list and shows its title and banner. Both ids are compared in
// upper case, so "abc" finds "ABC", and the first match wins.
void RedirectToStorePopup::SetBanner() {
    const SpotAdController* ads = SpotAdController::instance();
    int index = -1;
    if (ads) {
        const std::string wanted = spot_ad::Upper(GameId);
        for (std::size_t i = 0; i < ads->ParentGameList.size(); ++i)
            if (spot_ad::Upper(ads->ParentGameList[i].GameId) == wanted) {
                index = static_cast<int>(i);
                break;
            }
    }
    engine::Log::Error("Index===" + std::to_string(index) + "===" + GameId);
    // Without a controller or a match the index is still -1: the title stays empty and the banner
    // unchanged. Past this line ads cannot be null.
    if (index < 0) return;
    const SpotAdDetails& app = ads->ParentGameList[static_cast<std::size_t>(index)];
    if (engine::Text* title = gameName.get()) title->text = app.GameName;
    engine::GameObject* banner = bannerImage.get();
    if (auto* image = banner ? banner->GetComponent<engine::Image>() : nullptr)
        image->sprite = ads->LoadSpotAdBanner(app.BannerName);
}

void RedirectToStorePopup::OnYesButtonClick() {
    InputController::Instance().DisableInputForDelay(0.7f);
    UIAudioController::Instance().OnButtonTap();
    Invoke("OpenClickedBannerURL", 0.3f);
}

void RedirectToStorePopup::OnLaterButtonClick() {
    // Input stays blocked for longer than the 0.3 s wait, so it is still off when the popup
    // closes.
    InputController::Instance().DisableInputForDelay(0.7f);
    UIAudioController::Instance().OnButtonTap();
    Invoke("OnLaterButton", 0.3f);
}

void RedirectToStorePopup::OpenClickedBannerURL() {
    // GameId is read now, not at the tap, so it must keep its value during the wait.
    if (const SpotAdController* ads = SpotAdController::instance()) ads->RedirectToStore(GameId);
}

void RedirectToStorePopup::OnLaterButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
