/*
 * Runs a screen with two tabs of apps, keeping the current tab and app in step with saved
 * preferences. Enabling it restores the last tab; tapping an icon looks the app up by the icon's
 * object name and passes it to the tab's layout component. Taps are ignored while input is locked,
 * and each accepted tap locks it again. Tab changes, store links and closing then run 0.3 seconds
 * later through Invoke, inside that lock.
 */
#include "menus/moregames/NewMoreGamesScreen.h"

#include <utility>

#include "ads/house/SpotAdCatalogue.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Button.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/moregames/NewMoreGames_Layout.h"

namespace game {

namespace {

// Gives null both for an empty handle and for an object without the component, so callers need one
// test.
NewMoreGames_Layout* LayoutOf(const engine::Handle<engine::GameObject>& layout) {
    return layout ? layout->GetComponent<NewMoreGames_Layout>() : nullptr;
}

}  // namespace

std::string NewMoreGamesScreen::CampaignCodeFor(std::string_view packageId) {
    // Our sibling apps each send their own code; any other app sends the shared one.
    static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
        {"com.corridors.mazebox", "MZBX_MOREGAMES"}, {"com.corridors.tiles", "TILE_MOREGAMES"},
        {"com.corridors.lantern", "LNTN_MOREGAMES"}, {"com.corridors.kids", "KIDS_MOREGAMES"},
        {"com.corridors.orbit", "ORBT_MOREGAMES"},   {"com.corridors.pipes", "PIPE_MOREGAMES"},
        {"com.corridors.crayon", "CRYN_MOREGAMES"},  {"com.corridors.hexes", "HEXS_MOREGAMES"},
        {"com.corridors.weekly", "WKLY_MOREGAMES"},  {"com.corridors.duel", "DUEL_MOREGAMES"},
    };
    for (const auto& [package, code] : kCodes)
        if (package == packageId) return std::string(code);
    return "CORRIDORS_MOREGAMES";
}

// Despite its name, googleUrl is used as the package id. The "=" and "&" inside the referrer are
// written as %3D and %26, so the store reads the whole campaign text as one parameter.
std::string NewMoreGamesScreen::StoreLinkFor(std::string_view googleUrl) {
    return "market://details?id=" + std::string(googleUrl) + "&referrer=utm_source%3DSA%26utm_campaign%3D" +
           CampaignCodeFor(engine::Device::PackageId());
}

void NewMoreGamesScreen::Awake() {
    // Invoke finds methods by these strings, so they must match the names used in the calls below.
    RegisterMethod("ActiveSelectedLayout", &NewMoreGamesScreen::ActiveSelectedLayout);
    RegisterMethod("OpenClickedBannerURL", &NewMoreGamesScreen::OpenClickedBannerURL);
    RegisterMethod("OnCloseClicked", &NewMoreGamesScreen::OnCloseClicked);
}

void NewMoreGamesScreen::OnEnable() {
    // With nothing saved, the games tab is chosen. A saved name that matches neither tab leaves
    // selectedLayout as it was.
    const std::string last = engine::Prefs::GetString(kLastLayoutKey, kGamesName);
    if (last == kKidsName) selectedLayout = KidsLayout;
    if (last == kGamesName) selectedLayout = GamesLayout;
    ActiveSelectedLayout();
}

bool NewMoreGamesScreen::KidsShown() const {
    return selectedLayout && selectedLayout.get() == KidsLayout.get();
}

void NewMoreGamesScreen::ActiveSelectedLayout() {
    if (!selectedLayout) return;
    engine::GameObject* other = KidsShown() ? GamesLayout.get() : KidsLayout.get();
    if (other) other->SetActive(false);
    // The object's own name is saved, so the tab objects must be named exactly kKidsName and
    // kGamesName for OnEnable to find them again.
    engine::Prefs::SetString(kLastLayoutKey, selectedLayout->name());
    selectedLayout->SetActive(true);
}

const MoreAppsDetails* NewMoreGamesScreen::AppNamed(std::string_view name) const {
    for (const MoreAppsDetails& app : lst_MoreappsData)
        if (app.appName == name) return &app;
    return nullptr;
}

void NewMoreGamesScreen::MarkAsSelected(const std::string& AppName) {
    const MoreAppsDetails* app = AppNamed(AppName);
    if (!app) return;
    Show(*app);
}

void NewMoreGamesScreen::Show(const MoreAppsDetails& app) {
    // Copied first, so the choice stays intact if the data behind the reference changes during the
    // update.
    const MoreAppsDetails chosen = app;
    engine::Prefs::SetString(KidsShown() ? kKidsAppKey : kParentAppKey, chosen.appName);
    if (NewMoreGames_Layout* layout = LayoutOf(selectedLayout)) {
        // The layout receives the previous choice along with the new one, so it can move the marks
        // between them.
        layout->UpdateSelectedLayout(currentSelectedData, chosen);
    } else {
        currentSelectedData = chosen;
    }
}

void NewMoreGamesScreen::OnGameIconClick(engine::GameObject& child) {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.7f);
    if (child.GetComponent<engine::Button>()) UIAudioController::Instance().OnButtonTap();
    if (const MoreAppsDetails* app = AppNamed(child.name())) Show(*app);
}

void NewMoreGamesScreen::OnLayoutChangePressed(const std::string& layoutName) {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.7f);
    UIAudioController::Instance().OnButtonTap();
    // Tapping the current tab still plays the sound and locks input, but changes nothing else.
    if (selectedLayout && selectedLayout->name() == layoutName) return;
    if (currentSelectedData && AppNamed(currentSelectedData->appName))
        if (NewMoreGames_Layout* layout = LayoutOf(selectedLayout))
            layout->DeSelectLayout(currentSelectedData);
    // Any name other than the kids one selects the games tab. The selection changes now and the
    // visible swap follows in 0.3 seconds, while the 0.7 second lock holds off further taps.
    selectedLayout = layoutName == kKidsName ? KidsLayout : GamesLayout;
    Invoke("ActiveSelectedLayout", 0.3f);
}

void NewMoreGamesScreen::OnGameBannerClick() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.7f);
    UIAudioController::Instance().OnButtonTap();
    Invoke("OpenClickedBannerURL", 0.3f);
}

void NewMoreGamesScreen::OpenClickedBannerURL() {
    // Nothing opens without a chosen app or when its id isn't a valid store package id.
    if (!currentSelectedData || !spot_ad::IsStorePackageId(currentSelectedData->googleUrl)) return;
    engine::AppStoreStandIn::OpenStoreLink(StoreLinkFor(currentSelectedData->googleUrl));
}

void NewMoreGamesScreen::OnCloseButtonPressed() {
    if (!InputController::canInput()) return;
    // Locks input for longer than the other buttons do, well past the delayed close.
    InputController::Instance().DisableInputForDelay(2.5f);
    UIAudioController::Instance().PlayButtonCloseSound();
    Invoke("OnCloseClicked", 0.3f);
}

void NewMoreGamesScreen::OnCloseClicked() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
