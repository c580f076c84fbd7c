/*
 * Works out how much of the gift bar one earned level fills and what the bar holds afterwards. The
 * one-argument overload gathers the first-gift flag and the remote level count, then hands them to
 * the overload that does the sum, which AfterWonLevel uses too. Nothing here stores the bar: the
 * step's write flag tells the caller whether to.
 */
#include "rewards/GiftBarCalculator.h"

#include "engine/storage/Prefs.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "rewards/gift/GiftTierLook.h"

namespace game {

float GiftBarCalculator::GetCurrentGiftIncreaseValue(float currentGiftbar) {
    const RemoteConfig* config = RemoteConfig::instance();
    const int levelsPerGift = config ? config->remoteConfigData.GiftbarAttempt_Value_AB
                                     : RemoteConfigData{}.GiftbarAttempt_Value_AB;
    UserProfile* profile = UserProfile::Instance();
    const bool firstGiftDone =
        profile ? profile->IsFirstGiftDone() : engine::Prefs::GetInt("FirstGiftRewardValueDone", 0) != 0;
    return GetCurrentGiftIncreaseValue(currentGiftbar, firstGiftDone, levelsPerGift);
}

float GiftBarCalculator::GetCurrentGiftIncreaseValue(float currentGiftbar, bool firstGiftDone,
                                                     int levelsPerGift) {
    // A remote count below one would divide by nothing or fill backwards: the built-in count stands in.
    const int levels = !firstGiftDone      ? kFirstGiftLevels
                       : levelsPerGift > 0 ? levelsPerGift
                                           : kDefaultLevelsPerGift;
    // Negated so that a NaN bar gets no share either.
    if (!(kFullBar > currentGiftbar)) return 0;
    // Four levels give 0.25 each, ten give 0.1.
    return kFullBar / static_cast<float>(levels);
}

GiftBarStep GiftBarCalculator::AfterWonLevel(float stored, bool locked, bool earned, bool firstGiftDone,
                                             int levelsPerGift) {
    GiftBarStep step;
    step.before = locked ? 0 : stored;
    if (!locked && earned) {
        // A full bar left unclaimed still holds its gift: it takes no share until the gift is paid.
        if (step.before < kFullThreshold)
            step.share = GetCurrentGiftIncreaseValue(step.before, firstGiftDone, levelsPerGift);
    }
    // The sum is not clamped: 0.95 plus a share of 0.1 leaves 1.05.
    step.after = step.before + step.share;
    step.write = !locked;
    return step;
}

int GiftBarCalculator::BoxLookForBar(float bar, float tier1, float tier2, float tier3) {
    return GiftTierLook(bar, tier1, tier2, tier3);
}

}  // namespace game
