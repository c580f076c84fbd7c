#pragma once
// The house-ad templates: the two icon strips ("HouseAds", "HouseAds_Levelcomplete"), the landscape
// house banner ("HouseAdsLandscape") and the store confirmation ("RedirectHouseAdPopup").

namespace game {

struct HouseAdTemplates {
    static void Register();
};

}  // namespace game
