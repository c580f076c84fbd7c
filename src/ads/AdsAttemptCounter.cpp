/*
 * Decides from static fields whether a counted chance becomes an ad: the count reaching the
 * threshold or a raised flag lets it pass, and passing clears both.
 */
#include "ads/AdsAttemptCounter.h"

namespace game {

namespace {
constexpr int kDefaultAttempt = 2;
}  // namespace

int AdsAttemptCounter::AttemptCountToShowAd() {
    if (_AttemptCountToShowAd != 0) return _AttemptCountToShowAd;
    return ConfiguredAttempt ? ConfiguredAttempt() : kDefaultAttempt;
}

// With a threshold of 3 and no flag, counts 0 to 2 are refused and stay as they are.
bool AdsAttemptCounter::DoDisplayAd() {
    if (_AttemptCount >= _AttemptCountToShowAd) _DoShowAd = true;
    if (!_DoShowAd) return false;
    _AttemptCount = 0;
    _DoShowAd = false;
    return true;
}

void AdsAttemptCounter::OnSessionUpdate(int currentSessionCount) {
    if (currentSessionCount <= 1) return;
    _DoShowAd = true;
    _AttemptCount = 0;
}

void AdsAttemptCounter::Reset() {
    _DoShowAd = false;
    _AttemptCount = 0;
    _AttemptCountToShowAd = 0;
}

}  // namespace game
