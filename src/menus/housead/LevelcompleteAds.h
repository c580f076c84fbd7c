#pragma once
// The level-complete screen's house-ad strip ("HouseAds_Levelcomplete", 120 units high).

#include "menus/housead/HouseAdStrip.h"

namespace game {

class LevelcompleteAds final : public HouseAdStrip {
public:
    LevelcompleteAds() : HouseAdStrip(spot_ad::StripKind::LevelComplete) {}
};

}  // namespace game
