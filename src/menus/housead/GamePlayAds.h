#pragma once
// The level screen's house-ad strip ("HouseAds", 100 units high). It skips an app whose icon is
// already in the strip.

#include "menus/housead/HouseAdStrip.h"

namespace game {

class GamePlayAds final : public HouseAdStrip {
public:
    GamePlayAds() : HouseAdStrip(spot_ad::StripKind::Gameplay) {}
};

}  // namespace game
