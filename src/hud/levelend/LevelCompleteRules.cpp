/*
 * Holds the level-end decisions as functions of their arguments, with no shared state. The caller
 * gathers the inputs, calls a function and acts on the returned value. The next-level choice
 * builds on the bonus test, and the opening builds on the parsed daily payouts.
 */
#include "hud/levelend/LevelCompleteRules.h"

#include <charconv>

namespace game {

namespace {

// The whole text must be a number that fits an int: "50" passes, while "", " 50", "5x" and an
// overflowing value give nothing.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// Each part falls back on its own: ",80" gives 50 and 80, and "60" gives 60 and 70. Anything after
// a second comma is ignored.
DailyRewardCoins ParseDailyRewardCoins(std::string_view text) {
    DailyRewardCoins coins;
    const std::size_t comma = text.find(',');
    if (const auto first = ParseInt(text.substr(0, comma))) coins.first = *first;
    if (comma != std::string_view::npos) {
        std::string_view rest = text.substr(comma + 1);
        rest = rest.substr(0, rest.find(','));
        if (const auto second = ParseInt(rest)) coins.second = *second;
    }
    return coins;
}

LevelEndOpening DecideLevelEndOpening(const LevelEndOpeningInputs& in) {
    LevelEndOpening out;
    out.buttonSet = in.abValue != 0 ? 1 : 2;
    out.coins = kLevelCompleteCoinsAtStart;
    if (in.mode == GameModes::DailyChallangeMode) {
        out.daily = true;
        const DailyRewardCoins daily = ParseDailyRewardCoins(in.dailyRewardCoins);
        // A played mode other than these two keeps the starting 10 coins and the NextLevel pair,
        // and writes nothing back.
        if (in.dailyPlayedMode == "Continue") {
            out.coins = daily.first;
            out.commonPair = LevelEndCommonPair::DailyContinue;
            out.dailyPlayedModeAfter = "Classic";
        } else if (in.dailyPlayedMode == "Classic") {
            out.coins = daily.second;
            out.commonPair = LevelEndCommonPair::DailyClassic;
            out.dailyPlayedModeAfter = "Complete";
        }
    } else {
        out.coins = in.levelCompleteCoins;
        if (in.bonusLevel) {
            out.bonusPanel = true;
            out.coins = in.bonusCoinsCollected;
        }
        out.barLocked = in.levelNo < in.giftBarStartLevel;
    }
    // A bonus level offers doubling only with a video ready and coins to double; other levels go
    // by the gift alone.
    out.offer = in.bonusLevel ? in.videoReady && out.coins > 0 : in.giftAchieved;
    return out;
}

bool BonusLevelWaits(const NextLevelInputs& in) {
    if (!in.bonusBeforeNext) return false;
    return (in.current >= in.lastUnlock && in.current >= in.lastUnlockBonus) || in.skippedBonusHoldsCurrent;
}

NextLevelChoice DecideNextLevel(const NextLevelInputs& in) {
    NextLevelChoice choice;
    const bool bonusWaits = BonusLevelWaits(in);
    // A waiting bonus level or creator mode prevents the download, even when the next level does
    // not exist.
    if (!in.nextExists && !bonusWaits && !in.creator) {
        choice.download = true;
        choice.level = in.current + 1;
        return choice;
    }
    // With a bonus waiting at level 10, a normal board leads to bonus 10, and the bonus board then
    // leads to normal level 11.
    if (in.boardIsBonus || !bonusWaits) {
        choice.level = in.current + 1;
        choice.type = LevelType::Easy;
    } else {
        choice.level = in.current;
        choice.type = LevelType::Bonus;
    }
    return choice;
}

std::optional<int> InterstitialLevelOnClose(const InterstitialInputs& in) {
    if (in.doubledRewardWatched || !in.internet || in.bonusLevel) return std::nullopt;
    // Equal unlocks of 12 and 12 give 12, while 12 and 10 give 11.
    return in.lastUnlock == in.lastUnlockBonus ? in.lastUnlock : in.lastUnlock - 1;
}

std::string_view GiftClaimTier(float bar, float tier1, float tier2, float tier3) {
    // Tested from the highest tier down, so the tiers must rise from tier1 to tier3. A bar exactly
    // on a tier counts as reaching it.
    if (bar >= tier3) return "red";
    if (bar >= tier2) return "blue";
    if (bar >= tier1) return "green";
    return {};
}

std::string_view LevelEndModeLabel(GameModes mode) {
    switch (mode) {
        case GameModes::EnemyMode:
            return "enemy";
        case GameModes::ClassicMode:
            return "classic";
        case GameModes::TrapMode:
            return "trap";
        case GameModes::SlipperyMode:
            return "slippery";
        case GameModes::HardMode:
            return "hard";
        default:
            return {};
    }
}

}  // namespace game
