#pragma once
// The pacing of interstitial ads, as far as the remote configuration sets it.

namespace game {

class AdsAttemptCounter {
public:
    // Level attempts between two interstitial ads (remote value ads_frequency_attempt).
    static inline int _AttemptCountToShowAd = 2;
};

}  // namespace game
