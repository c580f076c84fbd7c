/*
 * Holds one list macro that produces no code by itself: whoever expands it passes seven macros,
 * one for each sort of entry, and gets one expansion per value. RemoteConfigData.h expands it into
 * members with initializers, and RemoteConfigData.cpp into the rows of the run-time table. An
 * entry's name therefore serves as the member's identifier, as the key looked up among fetched
 * values and as the member name in the JSON cache. Renaming an entry changes all three together,
 * and a value cached under the old name is then no longer found, so the default applies.
 */
#pragma once
// Every remote-configuration value with its built-in default, in the record's order. The record's
// fields, its defaults, its JSON cache and the reading of fetched values all come from this one list.
//
//   INT(name, default, minimum)         fetched whole number; a fetched value below the minimum is refused
//   INT_FIXED(name, default)            never fetched; keeps its default
//   FLOAT(name, default, minimum)       fetched number
//   FLOAT_FIXED(name, default)
//   TEXT(name, default)                 fetched text
//   INT_LIST(name, source, minItems)    parsed from the comma list in the text field `source`
//   FLOAT_LIST(name, source, minItems)
//
// Minimums guard the values that readers divide by or index with.

#include <climits>

// Marks an entry whose value has no lower limit. For whole numbers it works as an ordinary
// minimum, since no int is below INT_MIN; ReadNumber compares against it by name, because a float
// can be lower. The rows for fixed and text entries carry it too, as they have no minimum to
// state.
#define CORRIDORS_NO_MIN INT_MIN

#define CORRIDORS_REMOTE_CONFIG_FIELDS(INT, INT_FIXED, FLOAT, FLOAT_FIXED, TEXT, INT_LIST, FLOAT_LIST) \
    /* Lives */                                                                                        \
    INT(Energy_maxLivesCount, 5, 1)                                                                    \
    INT(Energy_refillDurationSeconds, 1800, 1)                                                         \
    INT(Energy_refill_Video_Value, 3, 0)                                                               \
    INT(energy_refill_coin, 200, 0)                                                                    \
    INT_FIXED(energy_refill_Value, 5)                                                                  \
    /* Coins, powers and rewards */                                                                    \
    INT(fb_login_reward, 100, 0)                                                                       \
    TEXT(dailychallenge_rewardcoin, "50,70")                                                           \
    INT(weekly_play_coin_value, 100, 0)                                                                \
    INT(gameplay_video_coin_value, 25, 0)                                                              \
    INT(rescue_time_coin, 100, 0)                                                                      \
    INT(rescue_second_time_coin, 100, 0)                                                               \
    INT(LevelComplete_Coins, 5, 0)                                                                     \
    INT(LevelFail_ExtraTime_WatchVideo_ExpertMode, 30, 0)                                              \
    INT(bonus_GamePlayTime, 30, 1)                                                                     \
    INT(bonus_Chest_Coin, 25, 0)                                                                       \
    TEXT(HintPower_Coin_ShopValue, "Video_3,250_3,750_10,1850_25")                                     \
    INT(hintPowerMinMove, 5, 0)                                                                        \
    INT(rewardvideo_power_counts, 3, 0)                                                                \
    INT(power_combo_cap_level, 9, 0)                                                                   \
    INT(power_combo_Hint_count, 3, 0)                                                                  \
    INT(power_combo_coin_value, 50, 0)                                                                 \
    INT(abtest_watchvideo_gameplay_reward, 1, CORRIDORS_NO_MIN)                                        \
    /* Gift bar and gifts */                                                                           \
    TEXT(GiftReward_Gift1, "Coin_100")                                                                 \
    TEXT(GiftReward_Gift2, "Coin_150,HintPower_1")                                                     \
    TEXT(GiftReward_Gift3, "Coin_200,HintPower_2")                                                     \
    TEXT(GiftReward_Gift1_AB, "Coin_100,HintPower_2")                                                  \
    INT(GiftbarAttempt_Value_AB, 10, 1)                                                                \
    INT(GamePlay_GiftBar_StartLevel, 0, CORRIDORS_NO_MIN)                                              \
    INT(giftTimerEasy, 60, 1)                                                                          \
    INT(giftTimerMedium, 120, 1)                                                                       \
    INT(giftTimerMediumPlus, 180, 1)                                                                   \
    INT(giftTimerHard, 180, 1)                                                                         \
    /* Screen variants and tooltips */                                                                 \
    INT(LevelComplete_ABValue, 1, CORRIDORS_NO_MIN)                                                    \
    INT(LevelFailed_ABValue, 1, CORRIDORS_NO_MIN)                                                      \
    INT(Rescue_ABValue, 3, CORRIDORS_NO_MIN)                                                           \
    INT(BoostScreen_ABValue, 1, CORRIDORS_NO_MIN)                                                      \
    INT(BoostScreen_CoinValue, 75, 0)                                                                  \
    INT(BoostScreen_ImageDisplayTime, 5, 0)                                                            \
    INT_FIXED(abtest_levelcomplete_ux_update, 1)                                                       \
    INT_FIXED(abtest_levelcomplete_3_gift_on, 0)                                                       \
    INT(abtest_ingame_theme_view, 3, CORRIDORS_NO_MIN)                                                 \
    TEXT(abtest_ingame_theme_display_levelno, "16")                                                    \
    INT_LIST(abtest_ingame_theme_display_levelno_list, abtest_ingame_theme_display_levelno, 0)         \
    INT(abtest_classic_square_levels_enable, 1, CORRIDORS_NO_MIN)                                      \
    INT(abtest_classic_square_levels_max, 30, 0)                                                       \
    INT(theme_tooltip_level, 15, CORRIDORS_NO_MIN)                                                     \
    INT(startEndTooltipMaxLevel, 3, CORRIDORS_NO_MIN)                                                  \
    /* Modes and joystick */                                                                           \
    INT(OtherModesUnlockLevel, 5, 0)                                                                   \
    INT(joystick_in_game, 1, CORRIDORS_NO_MIN)                                                         \
    INT(joystick_default, 0, CORRIDORS_NO_MIN)                                                         \
    INT_FIXED(joystick_default_level, 2)                                                               \
    /* Dynamic difficulty */                                                                           \
    INT(dynamic_difficulty_enable, 1, CORRIDORS_NO_MIN)                                                \
    INT(levelsWithoutRetryIncreaseDifficultyModes, 3, 1)                                               \
    INT(retryForReduceDifficultyModes, 2, 1)                                                           \
    INT(minLevelsForDifficultyClassic, 10, 0)                                                          \
    INT(minLevelsForDifficultyHard, 10, 0)                                                             \
    INT(minLevelsForDifficultyEnemy, 10, 0)                                                            \
    INT(minLevelsForDifficultySlippery, 10, 0)                                                         \
    INT(minLevelsForDifficultyTrap, 10, 0)                                                             \
    TEXT(wrongMovePercentage, "5,7,9")                                                                 \
    INT(secondWrongMovePercentage, 3, 0)                                                               \
    INT(levelCountForAverage, 2, 1)                                                                    \
    INT(accuracyRangeIntermediate, 70, 0)                                                              \
    INT(accuracyRangeExpert, 90, 0)                                                                    \
    /* Ads and house ads */                                                                            \
    INT(Interestitial_Time_Interval_Seconds, 180, 0)                                                   \
    INT(ads_frequency_attempt, 2, 1)                                                                   \
    INT(video_ads_expire_time, 60, 0)                                                                  \
    INT(video_ads_loading_time, 3, 0)                                                                  \
    INT(lv_to_stop_ads_before_review, 4, CORRIDORS_NO_MIN)                                             \
    TEXT(before_first_review_ads_lvls, "7,10")                                                         \
    INT_LIST(before_first_review_ads_lvls_list, before_first_review_ads_lvls, 0)                       \
    TEXT(spotad_swipeanimation_speed, "6")                                                             \
    INT(spotad_housead_type_gameplay, 1, CORRIDORS_NO_MIN)                                             \
    INT(spotad_housead_landscapebanner_change_speed, 10, 1)                                            \
    TEXT(spotad_housead_type_popup, "0")                                                               \
    INT(SpotAd_Download_Start_SessionCount, 3, 0)                                                      \
    /* Reviews, social login, updates and notifications */                                             \
    INT(nativereview_google_enabled, 1, CORRIDORS_NO_MIN)                                              \
    INT(first_review_lv_no, 14, CORRIDORS_NO_MIN)                                                      \
    INT(first_review_lv_no_enemy, 12, CORRIDORS_NO_MIN)                                                \
    INT(first_review_lv_no_slippery, 9, CORRIDORS_NO_MIN)                                              \
    INT(first_review_lv_no_trap, 14, CORRIDORS_NO_MIN)                                                 \
    INT(first_review_lv_no_hard, 9, CORRIDORS_NO_MIN)                                                  \
    INT(second_review_session_count, 35, CORRIDORS_NO_MIN)                                             \
    INT(second_review_lv_no, 300, CORRIDORS_NO_MIN)                                                    \
    TEXT(first_review_reward, "Coin_50,HintPower_1")                                                   \
    TEXT(second_review_reward, "Coin_100,HintPower_1")                                                 \
    TEXT(app_lauch_fb_freq, "5,11")                                                                    \
    INT(eap_inappudpate_sessioncount, 5, CORRIDORS_NO_MIN)                                             \
    INT(localnotification_interval, 10, 1)                                                             \
    /* Two-player mode and computer opponent */                                                        \
    INT(multiplayer_Unlocked, 0, CORRIDORS_NO_MIN)                                                     \
    INT(multiplayer_UnlockCoinValue, 250, 0)                                                           \
    INT_FIXED(multiplayer_UnlockAfterLevels, 10)                                                       \
    INT(multiplayer_GamePlayTime, 120, 1)                                                              \
    INT(multiplayer_RushTime, 3, 0)                                                                    \
    INT(multiplayer_NoOfRound, 1, 1)                                                                   \
    INT(multiplayer_GiftFill_Value, 7, 1)                                                              \
    TEXT(multiplayer_GiftReward, "Coin_200,Energy_5")                                                  \
    INT(multiplayer_LevelUP_CoinValue, 50, 0)                                                          \
    TEXT(multiplayer_Rank_Value_For_League, "0,2,5,10,17,26,37,50,64,80,100")                          \
    INT_LIST(multiplayer_Rank_Value_For_LeagueList, multiplayer_Rank_Value_For_League, 1)              \
    INT(multiplayer_winLostRatioAfterplayLevels, 10, 1)                                                \
    FLOAT(multiplayer_opponentWaitTime, 10.0f, 0)                                                      \
    FLOAT_FIXED(multiplayer_opponentWaitDefaltTime, 3.0f)                                              \
    FLOAT(multiplayer_opponentNotFoundTimeout, 30.0f, 0)                                               \
    FLOAT(multiplayerDoubleStartPointProbablity, 50.0f, 0)                                             \
    INT(multiplayer_GameWith_AI, 3, 0)                                                                 \
    TEXT(JoinAIPlayerRatio, "1,1,1,1,1,1,1,1,1,1")                                                     \
    INT_LIST(JoinAIPlayerRatioList, JoinAIPlayerRatio, 1)                                              \
    TEXT(multiplayer_ignoreAI, "50_0,70_1")                                                            \
    INT_FIXED(multiplayer_AI, 0)                                                                       \
    INT_FIXED(multiplayer_playdemogames, 0)                                                            \
    INT(multiplayer_EasyLevelLimit, 3, 0)                                                              \
    INT(multiplayer_HardLevelLimit, 0, 0)                                                              \
    INT(multiplayer_AILevelUP, 1, 0)                                                                   \
    INT(multiplayer_AILevelDown, 1, 0)                                                                 \
    INT(multiplayer_EasyAI_IQ, 70, 0)                                                                  \
    INT(multiplayer_MediumAI_IQ, 80, 0)                                                                \
    INT(multiplayer_HardAI_IQ, 90, 0)                                                                  \
    INT(multiplayer_EasyAI_MinTime, 5, 0)                                                              \
    INT(multiplayer_EasyAI_MaxTime, 9, 0)                                                              \
    INT(multiplayer_MediumAI_MinTime, 4, 0)                                                            \
    INT(multiplayer_MediumAI_MaxTime, 8, 0)                                                            \
    INT(multiplayer_HardAI_MinTime, 3, 0)                                                              \
    INT(multiplayer_HardAI_MaxTime, 7, 0)                                                              \
    TEXT(multiplayer_AI_Emoji_Display, "1,1,0,1,1,1,0,1,1,1")                                          \
    INT_LIST(multiplayer_AI_Emoji_Display_List, multiplayer_AI_Emoji_Display, 1)                       \
    TEXT(multiplayer_AI_RematchFrequency, "0,1,0,1,1,1,0,1,0,1")                                       \
    INT_LIST(multiplayer_AI_RematchFrequency_List, multiplayer_AI_RematchFrequency, 1)                 \
    TEXT(AIRematchCapRange, "2,4")                                                                     \
    INT_LIST(AIRematchCapRange_List, AIRematchCapRange, 2)                                             \
    TEXT(ask_AI_rematch_timeRang, "5,10")                                                              \
    FLOAT_LIST(ask_AI_rematch_timeRang_List, ask_AI_rematch_timeRang, 2)                               \
    FLOAT(RematchTimeIsUp_Time, 10.0f, 0)
