/*
 * Shows one house banner each time the component is enabled and opens its store page after a tap.
 * OnEnable takes the package and picture of the current slot and then moves selectedAd on, so url,
 * not selectedAd, tells which app is on screen. A tap enters at HouseAdClicked, waits in Invoke
 * for the handler that Awake registered by name, and ends in OpenClickedBannerURL, which builds
 * the link and opens it.
 */
#include "ads/house/HandleHouseAds.h"

#include <utility>

#include "ads/house/SpotAdCatalogue.h"
#include "base/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/ui/widgets/Image.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"

namespace game {

const std::array<std::string, HandleHouseAds::kSlots>& HandleHouseAds::SlotPackages() {
    static const std::array<std::string, kSlots> packages{
        "com.corridors.mazebox", "com.corridors.tiles",   "com.corridors.kids",    "com.corridors.lantern",
        "com.corridors.hexes",   "com.corridors.bridges", "com.corridors.mirrors", "com.corridors.gardens"};
    return packages;
}

std::string HandleHouseAds::CampaignCodeFor(std::string_view runningPackage) {
    static const std::pair<const char*, const char*> kCodes[] = {
        {"com.corridors.mazebox", "MAZEBOXAPP"}, {"com.corridors.tiles", "TILESAPP"},
        {"com.corridors.kids", "KIDSAPP"},       {"com.corridors.lantern", "LANTERNAPP"},
        {"com.corridors.hexes", "HEXESAPP"},     {"com.corridors.bridges", "BRIDGESAPP"},
        {"com.corridors.mirrors", "MIRRORSAPP"}, {"com.corridors.gardens", "GARDENSAPP"},
        {"com.corridors.towers", "TOWERSAPP"}};
    for (const auto& [package, code] : kCodes)
        if (runningPackage == package) return code;
    return "CORRIDORSHOUSE";
}

void HandleHouseAds::Awake() {
    RegisterMethod("OnHouseAdsClicked", &HandleHouseAds::OnHouseAdsClicked);
}

void HandleHouseAds::OnEnable() {
    // Slots count from 1 and the arrays from 0. An index outside 1..8 leaves url and the sprite as
    // they were.
    if (selectedAd >= 1 && selectedAd <= kSlots) {
        url = SlotPackages()[selectedAd - 1];
        if (auto* image = GetComponent<engine::Image>()) image->sprite = banners[selectedAd - 1];
    }
    // Slot 8 would give 9, so it wraps to 1.
    selectedAd = selectedAd + 1 > kSlots ? 1 : selectedAd + 1;
}

void HandleHouseAds::HouseAdClicked() {
    if (!InputController::canInput()) return;
    // The lock outlasts the default 0.2 delay of the Invoke below, so a second tap does not queue
    // a second opening.
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().OnButtonTap();
    Invoke("OnHouseAdsClicked", Constants::MethodInvokeDelay);
}

void HandleHouseAds::OpenClickedBannerURL(const std::string& currentSelected) {
    // url stays empty until OnEnable has run with a valid slot.
    if (currentSelected.empty()) return;
    const auto link = spot_ad::StoreLink(currentSelected, CampaignCodeFor(engine::Device::PackageId()));
    if (!link) {
        engine::Log::Warning("house ads: no store link for an odd package id");
        return;
    }
    engine::AppStoreStandIn::OpenStoreLink(*link);
}

}  // namespace game
