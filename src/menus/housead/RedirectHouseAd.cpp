/*
 * Confirms a visit to the store for the app picked in the settings row. It keeps no record of its
 * own: on opening and again on yes it reads the row's current selection. Both buttons block input,
 * play the tap sound and start their real work 0.3 s later by method name.
 */
#include "menus/housead/RedirectHouseAd.h"

#include <cstdlib>

#include "ads/house/SpotAdCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/housead/MoreGamesSettings.h"

namespace game {

namespace {

// The pointer leads into the row's own record, so it holds only while the row lives and the
// selection is unchanged. It is fetched anew for each use and is null without a row or a
// selection.
const MoreAppsDetails* SelectedApp() {
    const MoreGamesSettings* row = MoreGamesSettings::Instance();
    if (!row || !row->currentSelectedData) return nullptr;
    return &*row->currentSelectedData;
}

}  // namespace

void RedirectHouseAd::Awake() {
    // These names must match the strings given to Invoke below.
    RegisterMethod("OpenClickedBannerURL", &RedirectHouseAd::OpenClickedBannerURL);
    RegisterMethod("OnLaterButton", &RedirectHouseAd::OnLaterButton);
}

void RedirectHouseAd::Opened() {
    engine::GameObject* banner = bannerImage.get();
    const MoreAppsDetails* app = SelectedApp();
    // With no selection, banner and title keep what they had.
    if (!banner || !app) return;
    if (auto* image = banner->GetComponent<engine::Image>()) image->sprite = app->Banner;
    if (engine::Text* title = gameName.get()) title->text = app->appName;
}

void RedirectHouseAd::OnYesButtonClick() {
    // The 0.7 s block outlasts the 0.3 s wait, so input is still off when the delayed call runs.
    InputController::Instance().DisableInputForDelay(0.7f);
    UIAudioController::Instance().OnButtonTap();
    Invoke("OpenClickedBannerURL", 0.3f);
}

void RedirectHouseAd::OnLaterButtonClick() {
    InputController::Instance().DisableInputForDelay(0.7f);
    UIAudioController::Instance().OnButtonTap();
    Invoke("OnLaterButton", 0.3f);
}

std::string RedirectHouseAd::CampaignCode() {
    const char* value = std::getenv("CORRIDORS_HOUSEAD_SETTINGS_CAMPAIGN");
    // An environment variable set to an empty text counts as unset.
    return value && *value ? value : kCampaignCode;
}

void RedirectHouseAd::OpenClickedBannerURL() {
    const MoreAppsDetails* app = SelectedApp();
    // The row may have gone during the wait; then nothing opens and the popup stays.
    if (!app) return;
    // Read before the popup closes: closing may take the row's records with it.
    const auto link = spot_ad::StoreLink(app->googleUrl, CampaignCode());
    // The popup closes even when no link could be made. From here on app must not be used; link is
    // a separate value.
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
    if (!link) {
        engine::Log::Warning("house ads: no store link for an odd package id");
        return;
    }
    engine::AppStoreStandIn::OpenStoreLink(*link);
}

void RedirectHouseAd::OnLaterButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
