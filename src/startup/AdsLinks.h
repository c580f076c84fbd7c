#pragma once
// Links the ad controllers to the analytics, the profile, the consent record, the configuration and
// the board they read.

namespace game {

class AdsLinks {
public:
    static void Wire();
};

}  // namespace game
