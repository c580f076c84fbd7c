/*
 * Exercises the rules that space interstitials out, without a scene or network. The gate takes a
 * level, a mode and a pacing state, and for some of these defers to a static attempt counter,
 * which drops to zero when it lets an ad through. Callers must count an attempt before asking, or
 * the threshold is reached one screen late. The last tests cover the parser that turns a frequency
 * plan into running positions and ad types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsAttemptCounter.h"
#include "ads/AdsFrequenciesManager.h"
#include "ads/InterstitialAdsManager.h"

namespace game {
namespace {

class InterstitialPacingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The threshold is set after the reset, and tests that reset again midway also set it
        // again. The value 2 makes every second counted attempt pass.
        AdsAttemptCounter::Reset();
        AdsAttemptCounter::_AttemptCountToShowAd = 2;
    }
    void TearDown() override { AdsAttemptCounter::Reset(); }

    // One level-end screen: it counts its chance, then asks the gate.
    static bool LevelEnd(int level, GameModes mode, const InterstitialPacingState& state) {
        AdsAttemptCounter::IncreaseAttemptCount();
        return InterstitialAdsManager::DoShowAd(level, mode, state);
    }
};

TEST_F(InterstitialPacingTest, BeforeTheFirstReviewOnlyTheListedLevelsShowAndTheCounterIsLeftAlone) {
    // A default state means neither rated nor reviewed, which is what puts the listed-levels rule
    // in force below level 14.
    const InterstitialPacingState state;
    for (int level = 1; level < 14; ++level) {
        // Refilled on each pass to a value above the threshold, so any use of the counter would
        // show up as a drop from 5 to 0.
        AdsAttemptCounter::_AttemptCount = 5;
        const bool listed = level == 7 || level == 10;
        EXPECT_EQ(InterstitialAdsManager::DoShowAd(level, GameModes::ClassicMode, state), listed) << level;
        EXPECT_EQ(AdsAttemptCounter::AttemptCount(), 5) << "level " << level << " touched the counter";
    }
    AdsAttemptCounter::_AttemptCount = 5;
    EXPECT_FALSE(InterstitialAdsManager::DoShowAd(14, GameModes::ClassicMode, state))
        << "the review level never";
    EXPECT_FALSE(InterstitialAdsManager::DoShowAd(-1, GameModes::ClassicMode, state));
    EXPECT_EQ(AdsAttemptCounter::AttemptCount(), 5);
}

TEST_F(InterstitialPacingTest, OnceRatedOrReviewedEarlyLevelsAndLaterLevelsFollowTheCounter) {
    struct Case {
        const char* what;
        int rateUsDone, firstReviewFlag, level;
    };
    // Each row leaves the listed-levels rule by a different route: a rating, a review flag, or a
    // level beyond 14. Levels 3 and 8 are unlisted, so an ad there must come from the counter.
    for (const Case c :
         {Case{"rated", 1, 0, 3}, Case{"reviewed", 0, 1, 8}, Case{"past the review", 0, 0, 15}}) {
        AdsAttemptCounter::Reset();
        AdsAttemptCounter::_AttemptCountToShowAd = 2;
        InterstitialPacingState state;
        state.rateUsDone = c.rateUsDone;
        state.firstReviewFlag = c.firstReviewFlag;
        std::vector<bool> shown;
        // The count goes 1 (no), 2 (yes, back to 0), 1 (no), 2 (yes), which gives the alternating
        // result.
        for (int i = 0; i < 6; ++i) shown.push_back(LevelEnd(c.level, GameModes::ClassicMode, state));
        EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, true})) << c.what;
    }
}

TEST_F(InterstitialPacingTest, EachModeHasItsOwnFirstReviewLevel) {
    struct Case {
        GameModes mode;
        int reviewLevel;
    };
    const InterstitialPacingState state;
    for (const Case c : {Case{GameModes::ClassicMode, 14}, Case{GameModes::EnemyMode, 12},
                         Case{GameModes::SlipperyMode, 9}, Case{GameModes::HardMode, 9},
                         Case{GameModes::TrapMode, 14}, Case{GameModes::DailyChallangeMode, 14}}) {
        EXPECT_EQ(InterstitialAdsManager::FirstReviewLevel(c.mode, state), c.reviewLevel);
        // Nine is over the threshold, so the refusal at the review level is the level's own rule
        // and the pass one level later is the counter's. The refusal must not use the count up, or
        // the second call would fail.
        AdsAttemptCounter::_AttemptCount = 9;
        EXPECT_FALSE(InterstitialAdsManager::DoShowAd(c.reviewLevel, c.mode, state));
        EXPECT_TRUE(InterstitialAdsManager::DoShowAd(c.reviewLevel + 1, c.mode, state))
            << "the counter is full";
    }
}

TEST_F(InterstitialPacingTest, AdsPauseJustBeforeTheSecondReviewOnceEnoughSessionsPassed) {
    struct Case {
        int session, lastUnlock;
        bool shows;
    };
    // The native flow ran in session 10, so session 44 is 34 sessions later and session 45 is 35.
    // At 34 ads go on at level 297. From 35 they pause with the last unlocked level at 296 and
    // 299, but not at 295 or 300.
    for (const Case c : {Case{44, 297, true}, Case{45, 295, true}, Case{45, 296, false}, Case{60, 299, false},
                         Case{45, 300, true}}) {
        InterstitialPacingState state;
        state.nativeFlowLaunchedSession = 10;
        state.currentSessionCount = c.session;
        state.lastUnlockLevel = c.lastUnlock;
        AdsAttemptCounter::_AttemptCount = 3;
        EXPECT_EQ(InterstitialAdsManager::DoShowAd(20, GameModes::ClassicMode, state), c.shows)
            << "session " << c.session << ", last unlocked " << c.lastUnlock;
    }
    // Forty sessions have passed and level 298 lies inside the pause range, so the disabled flag
    // is the one thing that lets this ad through.
    InterstitialPacingState off;
    off.nativereview_google_enabled = 0;
    off.nativeFlowLaunchedSession = 10;
    off.currentSessionCount = 50;
    off.lastUnlockLevel = 298;
    AdsAttemptCounter::_AttemptCount = 3;
    EXPECT_TRUE(InterstitialAdsManager::DoShowAd(20, GameModes::ClassicMode, off))
        << "no native review, no pause";
}

TEST_F(InterstitialPacingTest, ThresholdsAndSessionsDecideTheCounter) {
    AdsAttemptCounter::_AttemptCountToShowAd = 0;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(AdsAttemptCounter::DoDisplayAd()) << "a threshold of 0 always passes";

    AdsAttemptCounter::Reset();
    AdsAttemptCounter::_AttemptCountToShowAd = 2;
    // In session 1 a single attempt is below the threshold of 2. After the session 2 decision
    // passes, the count starts over, so one more attempt again leaves it short.
    AdsAttemptCounter::OnSessionUpdate(1);
    AdsAttemptCounter::IncreaseAttemptCount();
    EXPECT_FALSE(AdsAttemptCounter::DoDisplayAd()) << "the device's first session waits for the count";
    AdsAttemptCounter::OnSessionUpdate(2);
    AdsAttemptCounter::IncreaseAttemptCount();
    EXPECT_TRUE(AdsAttemptCounter::DoDisplayAd()) << "a later session's first decision passes";
    AdsAttemptCounter::IncreaseAttemptCount();
    EXPECT_FALSE(AdsAttemptCounter::DoDisplayAd());
}

TEST(AdsFrequenciesTest, PlansParseIntoCumulativePositionsAndTypes) {
    struct Case {
        std::string frequency, type;
        std::vector<std::string> locations;
        std::vector<std::vector<int>> positions;
        std::vector<ADType> types;
    };
    // Gaps are added up, so "2,2,2" becomes 2, 4, 6. Zero and non-numeric gaps are dropped without
    // ending the list: "1,0,a,3" gives 1 and then 4. A location with no usable gap, or with no
    // gaps at all, yields no entry, and an empty plan yields an empty list.
    const std::vector<Case> cases{
        {"ClassicLevelComplete@2,2,2_MultiplayerLevelComplete@2,2,2_LevelFail@2,2,2",
         "2,2,2,2",
         {"ClassicLevelComplete", "MultiplayerLevelComplete", "LevelFail"},
         {{2, 4, 6}, {2, 4, 6}, {2, 4, 6}},
         {ADType::alternate, ADType::alternate, ADType::alternate}},
        {"X@1,0,a,3", "1", {"X"}, {{1, 4}}, {ADType::interstitial_video}},
        {"NoPositions@0,b_Bare_Y@5", "3,1", {"Y"}, {{5}}, {ADType::interstitial}},
        {"", "1", {}, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<AdsFrequenciesManager> list;
        ParseAdsFrequencies(list, c.frequency, c.type);
        ASSERT_EQ(list.size(), c.locations.size()) << c.frequency;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].location, c.locations[i]);
            EXPECT_EQ(list[i].freq, c.positions[i]) << c.frequency;
            EXPECT_EQ(list[i].adType, c.types[i]) << c.frequency;
        }
    }
}

TEST(AdsFrequenciesTest, ParsingAgainResetsTheCountersAndAppends) {
    std::vector<AdsFrequenciesManager> list;
    ParseAdsFrequencies(list, "A@1", "0");
    // Nonzero values make the reset visible. The second call zeroes the counters of entries
    // already in the list and adds its own after them, so a caller wanting a fresh plan has to
    // clear the list first.
    list[0].interstitial_count = 4;
    list[0].CurruntOccurenceCount = 2;
    ParseAdsFrequencies(list, "B@2", "");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].interstitial_count, 0);
    EXPECT_EQ(list[0].CurruntOccurenceCount, 0);
    EXPECT_EQ(list[1].location, "B");
}

}  // namespace
}  // namespace game
