// The order in which the apply step reads the fetched keys; the side effects follow the same order.

#include "profile/RemoteConfigData.h"

namespace game {

// Returns one shared, read-only table of key names, built on the first call and handed back by
// reference on each later one. Callers walk it from front to back, so a key's position is its
// turn: "fb_login_reward" comes first and "startEndTooltipMaxLevel" last. Moving an entry changes
// what has already been applied when the keys after it are read.
const std::vector<std::string_view>& RemoteConfigTable::FetchOrder() {
    // The views hold no text of their own; they point at string literals, which live as long as
    // the program. An entry made from a temporary std::string would dangle. Spelling and case are
    // part of each key, so "GiftReward_Gift1_AB" and "GiftReward_Gift1" are two entries, and a
    // respelled name is a different key. Mind the commas when editing: C++ joins neighbouring
    // literals, so a missing comma turns two keys into one long key, with no compile error and one
    // entry fewer.
    static const std::vector<std::string_view> order = {
        "fb_login_reward",
        "multiplayer_EasyAI_IQ", "multiplayer_MediumAI_IQ", "multiplayer_HardAI_IQ",
        "multiplayer_EasyAI_MinTime", "multiplayer_EasyAI_MaxTime", "multiplayer_MediumAI_MinTime",
        "multiplayer_MediumAI_MaxTime", "multiplayer_HardAI_MinTime", "multiplayer_HardAI_MaxTime",
        "multiplayer_opponentWaitTime", "multiplayerDoubleStartPointProbablity", "multiplayer_opponentNotFoundTimeout",
        "multiplayer_Rank_Value_For_League", "multiplayer_AI_Emoji_Display", "JoinAIPlayerRatio",
        "gameplay_video_coin_value", "ads_frequency_attempt",
        "multiplayer_AI_RematchFrequency", "AIRematchCapRange", "multiplayer_NoOfRound", "ask_AI_rematch_timeRang",
        "dailychallenge_rewardcoin", "RematchTimeIsUp_Time", "Interestitial_Time_Interval_Seconds",
        "multiplayer_UnlockCoinValue", "multiplayer_Unlocked", "rescue_time_coin", "rescue_second_time_coin",
        "LevelFail_ExtraTime_WatchVideo_ExpertMode", "GiftbarAttempt_Value_AB", "theme_tooltip_level",
        "GiftReward_Gift1_AB", "multiplayer_GiftReward", "GiftReward_Gift1", "GiftReward_Gift2", "GiftReward_Gift3",
        "BoostScreen_ABValue", "BoostScreen_CoinValue", "BoostScreen_ImageDisplayTime", "LevelComplete_ABValue",
        "LevelFailed_ABValue", "Rescue_ABValue", "LevelComplete_Coins", "GamePlay_GiftBar_StartLevel",
        "OtherModesUnlockLevel", "Energy_refill_Video_Value", "Energy_maxLivesCount", "Energy_refillDurationSeconds",
        "multiplayer_winLostRatioAfterplayLevels", "multiplayer_EasyLevelLimit", "multiplayer_ignoreAI",
        "multiplayer_AILevelUP", "multiplayer_HardLevelLimit", "multiplayer_AILevelDown", "multiplayer_GiftFill_Value",
        "multiplayer_RushTime", "multiplayer_GamePlayTime", "joystick_in_game", "joystick_default",
        "bonus_GamePlayTime", "bonus_Chest_Coin", "multiplayer_LevelUP_CoinValue", "energy_refill_coin",
        "hintPowerMinMove", "HintPower_Coin_ShopValue", "nativereview_google_enabled",
        "first_review_lv_no", "first_review_lv_no_enemy", "first_review_lv_no_slippery", "first_review_lv_no_trap",
        "first_review_lv_no_hard", "before_first_review_ads_lvls", "second_review_session_count",
        "second_review_lv_no", "lv_to_stop_ads_before_review", "first_review_reward", "second_review_reward",
        "app_lauch_fb_freq", "abtest_watchvideo_gameplay_reward", "rewardvideo_power_counts",
        "power_combo_cap_level", "power_combo_Hint_count", "power_combo_coin_value", "spotad_swipeanimation_speed",
        "spotad_housead_type_gameplay", "spotad_housead_landscapebanner_change_speed", "spotad_housead_type_popup",
        "SpotAd_Download_Start_SessionCount", "eap_inappudpate_sessioncount", "multiplayer_GameWith_AI",
        "localnotification_interval", "giftTimerEasy", "giftTimerMedium", "giftTimerMediumPlus", "giftTimerHard",
        "abtest_ingame_theme_view", "abtest_ingame_theme_display_levelno",
        "levelsWithoutRetryIncreaseDifficultyModes", "retryForReduceDifficultyModes",
        "minLevelsForDifficultyClassic", "minLevelsForDifficultyHard", "minLevelsForDifficultyEnemy",
        "minLevelsForDifficultySlippery", "minLevelsForDifficultyTrap", "video_ads_expire_time",
        "video_ads_loading_time", "wrongMovePercentage", "secondWrongMovePercentage", "levelCountForAverage",
        "accuracyRangeIntermediate", "accuracyRangeExpert", "dynamic_difficulty_enable",
        "abtest_classic_square_levels_enable", "abtest_classic_square_levels_max", "startEndTooltipMaxLevel",
    };
    // The function-local static outlives the call, so a caller may keep this reference and loop
    // over it without copying. C++ also guarantees that the table is built once, even when the
    // first calls come from several threads.
    return order;
}

}  // namespace game
