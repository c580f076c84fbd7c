#pragma once
// The level-complete popup's decisions as plain functions: what the popup shows when it opens, which
// level the next-level button loads, whether closing asks for an interstitial, and the small tables
// around them. The popup gathers the inputs from the board, the profile and the remote values.

#include <optional>
#include <string>
#include <string_view>

#include "base/ProfileEnums.h"

namespace game {

// The pair of buttons that leads on when no offer shows.
enum class LevelEndCommonPair { NextLevel, DailyContinue, DailyClassic };

struct LevelEndOpeningInputs {
    GameModes mode = GameModes::ClassicMode;
    bool bonusLevel = false;
    bool giftAchieved = false;
    bool videoReady = false;
    int levelNo = 1;
    int bonusCoinsCollected = 0;
    int abValue = 1;             // LevelComplete_ABValue
    int levelCompleteCoins = 5;  // LevelComplete_Coins
    std::string dailyRewardCoins = "50,70";
    std::string dailyPlayedMode = "Continue";  // "DailyPuzzleLastPlayedMode"
    int giftBarStartLevel = 0;
};

struct LevelEndOpening {
    int buttonSet = 1;  // 1 or 2
    int coins = 10;     // levelCompleteCoins after the mode set-up
    LevelEndCommonPair commonPair = LevelEndCommonPair::NextLevel;
    std::optional<std::string> dailyPlayedModeAfter;  // written back when set
    bool daily = false;                               // no gift bar at all
    bool bonusPanel = false;                          // the bonus reward panel instead of the normal one
    bool barLocked = false;
    bool offer = false;  // the doubled-reward offer with its no-thanks buttons
};

// The coins the popup counts with before the mode set-up changes them.
inline constexpr int kLevelCompleteCoinsAtStart = 10;

LevelEndOpening DecideLevelEndOpening(const LevelEndOpeningInputs& in);

// The first and second daily-puzzle payouts of "a,b"; a part that is missing or not a number keeps
// its default (50, 70).
struct DailyRewardCoins {
    int first = 50;
    int second = 70;
};
DailyRewardCoins ParseDailyRewardCoins(std::string_view text);

struct NextLevelInputs {
    int current = 1;  // CurrentLevel
    bool boardIsBonus = false;
    bool bonusBeforeNext = false;  // HaveBonusLevelBeforeThis(current + 1)
    int lastUnlock = 1;
    int lastUnlockBonus = 0;
    bool skippedBonusHoldsCurrent = false;
    bool nextExists = false;  // GetLevelType(current + 1) is not NoLevel
    bool creator = false;
};

struct NextLevelChoice {
    bool download = false;  // the mode ends here: fetch the pack of `level`, show the coming-soon notice
    int level = 1;
    LevelType type = LevelType::Easy;
};

bool BonusLevelWaits(const NextLevelInputs& in);
NextLevelChoice DecideNextLevel(const NextLevelInputs& in);

struct InterstitialInputs {
    bool doubledRewardWatched = false;
    bool internet = true;
    bool bonusLevel = false;
    int lastUnlock = 1;
    int lastUnlockBonus = 0;
};

// The level handed to the ad pacing, or nothing when closing must not ask for an ad.
std::optional<int> InterstitialLevelOnClose(const InterstitialInputs& in);

// The analytics colour of a claimed gift by the bar it was claimed at; empty below the first tier.
std::string_view GiftClaimTier(float bar, float tier1, float tier2, float tier3);

// The analytics label of a single-player mode; empty for every other mode.
std::string_view LevelEndModeLabel(GameModes mode);

}  // namespace game
