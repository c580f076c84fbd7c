#pragma once
// Counts the chances to show an interstitial between two ads and lets every n-th one through. Static
// state only; the threshold is stored by the remote-configuration applier.

#include <functional>

namespace game {

class AdsAttemptCounter {
public:
    static inline bool _DoShowAd = false;
    static inline int _AttemptCount = 0;
    static inline int _AttemptCountToShowAd = 0;
    // The configured threshold, for a threshold not yet stored; the wiring supplies it.
    static inline std::function<int()> ConfiguredAttempt;

    static bool DoShowAd() { return _DoShowAd; }
    static int AttemptCount() { return _AttemptCount; }
    static int AttemptCountToShowAd();

    static void IncreaseAttemptCount() { ++_AttemptCount; }
    // The counter's decision: a chance passes once enough were counted, or when the session asked for
    // one at once; a pass starts the count again.
    static bool DoDisplayAd();
    // Whether the next counted chance would reach the threshold.
    static bool ReqeustDisplayAd() { return _AttemptCount + 1 >= _AttemptCountToShowAd; }
    // Every session after the very first one begins with an ad at the next chance.
    static void OnSessionUpdate(int currentSessionCount);
    static void SetDoShowAd(bool value) { _DoShowAd = value; }
    static void SetAttemptCountToShowAd(int value) { _AttemptCountToShowAd = value; }

    // Start values (tests).
    static void Reset();
};

}  // namespace game
