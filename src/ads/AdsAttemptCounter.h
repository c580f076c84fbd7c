#pragma once
// Counts the chances to show an interstitial between two ads. Static state only; the ads subsystem
// adds the decision itself.

namespace game {

class AdsAttemptCounter {
public:
    static inline bool _DoShowAd = false;
    static inline int _AttemptCount = 0;
    static inline int _AttemptCountToShowAd = 0;

    static bool DoShowAd() { return _DoShowAd; }
    static int AttemptCount() { return _AttemptCount; }

    static void IncreaseAttemptCount() { ++_AttemptCount; }
    // Every session after the very first one begins with an ad at the next chance.
    static void OnSessionUpdate(int currentSessionCount);
    static void SetDoShowAd(bool value) { _DoShowAd = value; }
    static void SetAttemptCountToShowAd(int value) { _AttemptCountToShowAd = value; }

    // Start values (tests).
    static void Reset();
};

}  // namespace game
