#pragma once
// A single rotating house banner: each time it is shown it takes the next of eight promoted apps, and
// a tap opens that app's store page straight away.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/objects/Component.h"

namespace engine {
class Sprite;
}

namespace game {

class HandleHouseAds final : public engine::Component {
public:
    static constexpr int kSlots = 8;
    // The apps of the slots 1..8 (package ids, a setting of the template).
    static const std::array<std::string, kSlots>& SlotPackages();
    // The campaign code for links sent from this app: a table by the running app's package id, else
    // the default code.
    static std::string CampaignCodeFor(std::string_view runningPackage);

    int selectedAd = 1;
    std::string url;
    std::array<std::shared_ptr<engine::Sprite>, kSlots> banners;

    void Awake() override;
    void OnEnable() override;

    void HouseAdClicked();
    void OpenClickedBannerURL(const std::string& currentSelected);

private:
    void OnHouseAdsClicked() { OpenClickedBannerURL(url); }
};

}  // namespace game
