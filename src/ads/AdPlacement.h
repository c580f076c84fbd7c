#pragma once
// Where a rewarded video was asked for; every listener of the video events acts only on its own.

namespace game {

enum class AdPlacement {
    NotDefine = 0,
    CustomiseShopPopup = 1,
    CongratulationsScreen = 3,
    DailyRewardsPopup = 4,
    EpisodeVideoReward = 5,
    FreeExtraTimeGamePlay = 6,
    LevelFailedPopup = 7,
    LevelFailedRescue = 8,
    BoostPopup = 9,
    RescueTimePopup = 11,
    RescueSkipLevel = 13,
    Achievement = 14,
    LevelCompletedPopup = 15,
    HintPower = 16,
    GiftBarRewardPopup = 17,
    GameplayFreeCoins = 18,
    GiftRescuePopUp = 19,
    WeeklyScreen = 20,
    WeeklyLevelCompleteReward = 21,
    GameplayFreePower = 22,
};

}  // namespace game
