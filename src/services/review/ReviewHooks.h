#pragma once
// What the review plan and the rate-us prompts ask of the layers above them: the remote values, the
// game mode and its last unlocked level, the network, the player's coins and hint powers and the
// store's rating page. The start-up wiring fills these in; an empty hook leaves the defaults.

#include <functional>
#include <string>

#include "base/ProfileEnums.h"

namespace game {

// The review plan's remote values, with their defaults.
struct ReviewPlanValues {
    int nativereview_google_enabled = 1;
    int first_review_lv_no = 14;
    int first_review_lv_no_enemy = 12;
    int first_review_lv_no_slippery = 9;
    int first_review_lv_no_trap = 14;
    int first_review_lv_no_hard = 9;
    int second_review_session_count = 35;
    int second_review_lv_no = 300;
    std::string first_review_reward = "Coin_50,HintPower_1";
    std::string second_review_reward = "Coin_100,HintPower_1";
};

struct ReviewHooks {
    static inline std::function<ReviewPlanValues()> Values;
    static inline std::function<GameModes()> CurrentMode;
    static inline std::function<int()> LastUnlockLevel;
    static inline std::function<bool()> IsOnline;
    // The reward popup's payment, as free coins (not from the admin) and hint powers.
    static inline std::function<void(int coins)> AddFreeCoins;
    static inline std::function<void(int hints)> AddHintPowers;
    // The check before a level waits for this once the reward popup has gone.
    static inline std::function<void()> ReviewRewardClosed;
    // The store's rating page (which also marks "RateUsDone"), and the level-end rate counter back to 0.
    static inline std::function<void()> OpenRatingPage;
    static inline std::function<void()> ResetRateCount;

    static void Call(const std::function<void()>& hook) {
        if (hook) hook();
    }
    static ReviewPlanValues Plan() { return Values ? Values() : ReviewPlanValues{}; }
    static GameModes Mode() { return CurrentMode ? CurrentMode() : GameModes::ClassicMode; }
    static bool Online() { return IsOnline ? IsOnline() : true; }
};

}  // namespace game
