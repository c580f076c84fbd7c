// The level-complete popup's decisions as tables: what it shows when it opens, which level comes next,
// when closing asks for an interstitial, and the small rules around them.

#include <gtest/gtest.h>

#include "hud/levelend/LevelCompleteRules.h"
#include "hud/levelend/LevelEndPrompts.h"

namespace game::testing {
namespace {

using Pair = LevelEndCommonPair;

// Feeds plain input records to the level-end decision functions and compares what they return,
// with no popup or board built. The tables start from a base record, Classic here or At further
// down, and change only the fields a case is about, so a row reads as a difference from the
// ordinary level. Each table loop names its row in the trace, which tells a failing case apart.
// The base here is level 7 of classic with its gift earned, worth 5 coins, so a change to it moves
// nearly the whole opening table.
LevelEndOpeningInputs Classic() {
    LevelEndOpeningInputs in;
    in.mode = GameModes::ClassicMode;
    in.giftAchieved = true;
    in.levelNo = 7;
    return in;
}

// The change is a plain function pointer, so the lambdas passed in cannot capture anything. Each
// call edits a fresh copy, and no row can affect another.
LevelEndOpeningInputs With(void (*change)(LevelEndOpeningInputs&)) {
    LevelEndOpeningInputs in = Classic();
    change(in);
    return in;
}

// The rows fill these fields by position, so a new field in the middle shifts every value after
// it.
struct OpeningCase {
    const char* name;
    LevelEndOpeningInputs in;
    int buttonSet;
    int coins;
    Pair pair;
    const char* dailyAfter;  // null: nothing stored
    bool bonusPanel;
    bool barLocked;
    bool offer;
};

TEST(LevelEndOpening, ChoosesButtonsCoinsPairOfferAndBarByModeAndLevel) {
    const OpeningCase cases[] = {
        {"gift earned", Classic(), 1, 5, Pair::NextLevel, nullptr, false, false, true},
        {"replayed: no gift", With([](LevelEndOpeningInputs& i) { i.giftAchieved = false; }), 1, 5,
         Pair::NextLevel, nullptr, false, false, false},
        {"bonus with coins, video ready", With([](LevelEndOpeningInputs& i) {
             // A bonus level pays the coins collected on it, 12 here, in place of the usual 5, and
             // the offer needs a loaded video.
             i.bonusLevel = true;
             i.bonusCoinsCollected = 12;
             i.videoReady = true;
         }),
         1, 12, Pair::NextLevel, nullptr, true, false, true},
        {"bonus with coins, no video", With([](LevelEndOpeningInputs& i) {
             i.bonusLevel = true;
             i.bonusCoinsCollected = 12;
         }),
         1, 12, Pair::NextLevel, nullptr, true, false, false},
        {"bonus without coins", With([](LevelEndOpeningInputs& i) {
             // With nothing collected the payout is 0, and even a ready video brings no offer.
             i.bonusLevel = true;
             i.videoReady = true;
         }),
         1, 0, Pair::NextLevel, nullptr, true, false, false},
        {"daily, first play", With([](LevelEndOpeningInputs& i) { i.mode = GameModes::DailyChallangeMode; }),
         1, 50, Pair::DailyContinue, "Classic", false, false, true},
        {"daily, second play", With([](LevelEndOpeningInputs& i) {
             // The stored word tells which play this is: "Classic" marks the second, which pays 70
             // and stores "Complete".
             i.mode = GameModes::DailyChallangeMode;
             i.dailyPlayedMode = "Classic";
         }),
         1, 70, Pair::DailyClassic, "Complete", false, false, true},
        {"daily, third play", With([](LevelEndOpeningInputs& i) {
             // Once "Complete" is stored a further play pays 10, stores nothing and shows the
             // ordinary next-level pair.
             i.mode = GameModes::DailyChallangeMode;
             i.dailyPlayedMode = "Complete";
         }),
         1, 10, Pair::NextLevel, nullptr, false, false, true},
        {"daily, malformed payouts keep their defaults", With([](LevelEndOpeningInputs& i) {
             // Text that is no number leaves the first payout at its default of 50.
             i.mode = GameModes::DailyChallangeMode;
             i.dailyRewardCoins = "lots";
         }),
         1, 50, Pair::DailyContinue, "Classic", false, false, true},
        {"below the bar's start level", With([](LevelEndOpeningInputs& i) { i.giftBarStartLevel = 8; }), 1, 5,
         Pair::NextLevel, nullptr, false, true, true},
        {"at the bar's start level", With([](LevelEndOpeningInputs& i) { i.giftBarStartLevel = 7; }), 1, 5,
         Pair::NextLevel, nullptr, false, false, true},
        {"AB value 0", With([](LevelEndOpeningInputs& i) { i.abValue = 0; }), 2, 5, Pair::NextLevel, nullptr,
         false, false, true},
        {"AB value negative", With([](LevelEndOpeningInputs& i) { i.abValue = -3; }), 1, 5, Pair::NextLevel,
         nullptr, false, false, true},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelEndOpening out = DecideLevelEndOpening(c.in);
        // Only the AB value 0 row gets set 2; -3 falls back to set 1.
        EXPECT_EQ(out.buttonSet, c.buttonSet);
        EXPECT_EQ(out.coins, c.coins);
        EXPECT_EQ(out.commonPair, c.pair);
        EXPECT_EQ(out.dailyPlayedModeAfter.has_value(), c.dailyAfter != nullptr);
        // The check above does not stop the test on failure, so this guard keeps an empty optional
        // or a null text from being read.
        if (c.dailyAfter && out.dailyPlayedModeAfter) {
            EXPECT_EQ(*out.dailyPlayedModeAfter, c.dailyAfter);
        }
        EXPECT_EQ(out.bonusPanel, c.bonusPanel);
        // The start level itself counts as open: level 7 is locked when the bar starts at 8 and
        // unlocked when it starts at 7.
        EXPECT_EQ(out.barLocked, c.barLocked);
        EXPECT_EQ(out.offer, c.offer);
        EXPECT_EQ(out.daily, c.in.mode == GameModes::DailyChallangeMode);
    }
}

// The two payouts are parsed separately, and a bad part takes its own default of 50 or 70 without
// spoiling the other: "x,90" gives 50 and 90, "30," gives 30 and 70. A space inside a number makes
// that part bad, so "3 0,9" gives 50 and 9, and a third part is ignored.
TEST(LevelEndOpening, DailyPayoutsFallBackPartByPart) {
    const struct {
        const char* text;
        int first;
        int second;
    } cases[] = {{"50,70", 50, 70}, {"30,90", 30, 90}, {"30", 30, 70},   {"x,90", 50, 90},
                 {"", 50, 70},      {"30,", 30, 70},   {"3 0,9", 50, 9}, {"30,90,5", 30, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DailyRewardCoins coins = ParseDailyRewardCoins(c.text);
        EXPECT_EQ(coins.first, c.first);
        EXPECT_EQ(coins.second, c.second);
    }
}

struct NextCase {
    const char* name;
    NextLevelInputs in;
    bool download;
    int level;
    LevelType type;
};

// Stands for a level just won for the first time: the unlock is already one past it, so level 7
// comes with 8 unlocked.
NextLevelInputs At(int current, bool nextExists) {
    NextLevelInputs in;
    in.current = current;
    in.lastUnlock = current + 1;
    in.nextExists = nextExists;
    return in;
}

TEST(LevelEndNextLevelChoice, PicksTheNextLevelABonusLevelOrThePackDownload) {
    // The records below are copied from one another, so a change to this one carries into those
    // made from it. Here level 8 is both current and last unlocked, and the bonus unlock is behind
    // at 7, so bonus level 8 comes before level 9.
    NextLevelInputs bonusDue = At(8, true);
    bonusDue.bonusBeforeNext = true;
    bonusDue.lastUnlock = 8;
    bonusDue.lastUnlockBonus = 7;
    NextLevelInputs bonusPlayed = bonusDue;
    bonusPlayed.boardIsBonus = true;
    NextLevelInputs bonusAlreadyUnlocked = bonusDue;
    // With the bonus unlock at 9, past the current level 8, the bonus is no longer due and the
    // choice is plain level 9.
    bonusAlreadyUnlocked.lastUnlockBonus = 9;
    NextLevelInputs bonusSkipped = bonusAlreadyUnlocked;
    // A skipped bonus level overrides that unlock: the choice goes back to bonus level 8.
    bonusSkipped.skippedBonusHoldsCurrent = true;
    NextLevelInputs replayEarlier = bonusDue;
    // Level 5 is behind the last unlocked 8, so a replay leads to plain level 6 although a bonus
    // is flagged.
    replayEarlier.current = 5;
    NextLevelInputs missingButBonus = bonusDue;
    // The bonus is decided before the missing level matters, so no download is asked for.
    missingButBonus.nextExists = false;
    NextLevelInputs creator = At(100, false);
    // A creator build goes on to level 101 without a download even though that level is not
    // installed.
    creator.creator = true;
    const NextCase cases[] = {
        {"installed next level", At(7, true), false, 8, LevelType::Easy},
        {"bonus level waits before the next", bonusDue, false, 8, LevelType::Bonus},
        {"the bonus level itself was played", bonusPlayed, false, 9, LevelType::Easy},
        {"bonus level already unlocked", bonusAlreadyUnlocked, false, 9, LevelType::Easy},
        {"bonus level skipped earlier", bonusSkipped, false, 8, LevelType::Bonus},
        {"an earlier level replayed", replayEarlier, false, 6, LevelType::Easy},
        {"next level missing", At(100, false), true, 101, LevelType::Easy},
        {"missing, but a bonus level waits", missingButBonus, false, 8, LevelType::Bonus},
        {"creator build", creator, false, 101, LevelType::Easy},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const NextLevelChoice choice = DecideNextLevel(c.in);
        EXPECT_EQ(choice.download, c.download);
        EXPECT_EQ(choice.level, c.level);
        // The type means nothing when a download is chosen, so it is left unchecked there.
        if (!c.download) {
            EXPECT_EQ(choice.type, c.type);
        }
    }
}

TEST(LevelEndInterstitial, IsSkippedAfterTheVideoOfflineAndOnBonusLevels) {
    const struct {
        const char* name;
        // By position: doubled reward watched, online, bonus level, last unlocked level, last
        // unlocked bonus level. The result is normally one below the last unlocked, 9 giving 8,
        // but when both unlocks are 9 it stays 9.
        InterstitialInputs in;
        std::optional<int> level;
    } cases[] = {
        {"plain level", {false, true, false, 9, 3}, 8},
        {"last unlocked equals the bonus one", {false, true, false, 9, 9}, 9},
        {"doubled reward watched", {true, true, false, 9, 3}, std::nullopt},
        {"offline", {false, false, false, 9, 3}, std::nullopt},
        {"bonus level", {false, true, true, 9, 3}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InterstitialLevelOnClose(c.in), c.level);
    }
}

TEST(LevelEndPromptsRules, TierRateCounterFeedbackAndAccuracyLine) {
    EXPECT_EQ(GiftClaimTier(0.2f, 0.34f, 0.67f, 1), "");
    // Reaching a mark exactly is enough for its tier: 0.34 is already green, and 0.7 is past 0.67
    // and so blue.
    EXPECT_EQ(GiftClaimTier(0.34f, 0.34f, 0.67f, 1), "green");
    EXPECT_EQ(GiftClaimTier(0.7f, 0.34f, 0.67f, 1), "blue");
    EXPECT_EQ(GiftClaimTier(1.0f, 0.34f, 0.67f, 1), "red");

    int count = 0;
    std::vector<int> seen;
    // Each result is fed back in as the next count; with a limit of 5 the fifth call wraps to 0
    // instead of returning 5.
    for (int i = 0; i < 5; ++i) seen.push_back(count = LevelEndPrompts::NextRateCount(count, 5));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0}));

    EXPECT_EQ(LevelEndPrompts::FeedbackDifficulty("Medium"), "medium");
    // The match is case-sensitive: only the capitalised word is recognised, and anything else
    // gives an empty text.
    EXPECT_EQ(LevelEndPrompts::FeedbackDifficulty("medium"), "");
    EXPECT_EQ(LevelEndPrompts::FeedbackDifficulty(""), "");
    EXPECT_EQ(LevelEndModeLabel(GameModes::SlipperyMode), "slippery");
    EXPECT_EQ(LevelEndModeLabel(GameModes::DailyChallangeMode), "");

    // The list runs from older to newer: the last entry is the current one, the one before it the
    // previous, and (80 + 60) / 2 = 70.
    EXPECT_EQ(LevelEndPrompts::AccuracyLine(PlayerType::Expert, {"80", "60"}),
              "Expert | cur : 60 | pre : 80 | avg : 70");
    // The -1 only marks a missing value and stays out of the average, which is 50 for a single
    // entry.
    EXPECT_EQ(LevelEndPrompts::AccuracyLine(PlayerType::Beginner, {"50"}),
              "Beginner | cur : 50 | pre : -1 | avg : 50");
    // With no entries the average is 0, so the empty list needs its own answer rather than a
    // division by its size.
    EXPECT_EQ(LevelEndPrompts::AccuracyLine(PlayerType::Intermediate, {}),
              "Intermediate | cur : -1 | pre : -1 | avg : 0");
}

}  // namespace
}  // namespace game::testing
