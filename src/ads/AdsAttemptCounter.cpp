#include "ads/AdsAttemptCounter.h"

namespace game {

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
