// The rules behind the winner screen: leagues and their ring, the two-player gift bar, the computer's
// rematch draws and the reading of a received emoji.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "menus/online/LeagueScreens.h"
#include "menus/online/WinnerScreen.h"
#include "online/GameplayChat.h"
#include "online/league/setPlayerLeague.h"
#include "profile/UserProfile.h"

namespace game {
namespace {

// The first ranks are written out here a second time, so a change to the default table is noticed
// instead of being followed.
TEST(StandingRulesTest, RanksFallIntoTheTenDefaultLeagues) {
    const std::vector<int>& table = UserProfile::DefaultLeagueThresholds();
    const int firstRankOf[] = {0, 2, 5, 10, 17, 26, 37, 50, 64, 80};
    for (int rank = 0; rank <= 100; ++rank) {
        int expected = 1;
        // Searching from the top down, the first league whose lowest rank is reached is the right
        // one: rank 49 misses 50, reaches 37 and so belongs to league 7.
        for (int league = 10; league >= 1; --league)
            if (rank >= firstRankOf[league - 1]) {
                expected = league;
                break;
            }
        EXPECT_EQ(UserProfile::ClampLeague(UserProfile::LeagueOfRank(rank, table)), expected) << rank;
    }
    EXPECT_EQ(UserProfile::ClampLeague(UserProfile::LeagueOfRank(-3, table)), 1);
    EXPECT_EQ(UserProfile::ClampLeague(UserProfile::LeagueOfRank(5000, table)), 10);
}

TEST(StandingRulesTest, ARemoteTableCountsOnlyWhenItRisesStrictlyWithElevenEntries) {
    const std::vector<int>& defaults = UserProfile::DefaultLeagueThresholds();
    // Ten leagues need eleven entries: ten lowest ranks, and the end of the last league, from
    // which its width is taken.
    const std::vector<int> good = {0, 1, 3, 6, 10, 15, 21, 28, 36, 45, 55};
    EXPECT_EQ(UserProfile::UsableLeagueThresholds(good), good);
    // Too short and falling, empty, one entry too many, and the right length with 2 in it twice.
    // Equal neighbours would make a league without any ranks. Whatever is wrong, the whole default
    // table is used, never a mixture.
    for (const std::vector<int>& bad : {std::vector<int>{0, 5, 2}, std::vector<int>{},
                                        std::vector<int>{0, 2, 5, 10, 17, 26, 37, 50, 64, 80, 100, 120},
                                        std::vector<int>{0, 2, 2, 10, 17, 26, 37, 50, 64, 80, 100}})
        EXPECT_EQ(UserProfile::UsableLeagueThresholds(bad), defaults) << bad.size();
}

TEST(StandingRulesTest, TheRingShowsTheWayThroughTheLeagueAndNeverDividesByZero) {
    const std::vector<int>& table = UserProfile::DefaultLeagueThresholds();
    // The fill is the part of the league already covered: league 3 runs from 5 to 10, so rank 7
    // gives (7 - 5) / (10 - 5) = 0.4.
    EXPECT_FLOAT_EQ(setPlayerLeague::getBlueRingFillValue(7, 3, table), 0.4f);
    // The lowest rank of a league gives an empty ring and its end a full one; beyond the end, as
    // with 250, it stays full.
    EXPECT_FLOAT_EQ(setPlayerLeague::getBlueRingFillValue(80, 10, table), 0.0f);
    EXPECT_FLOAT_EQ(setPlayerLeague::getBlueRingFillValue(100, 10, table), 1.0f);
    EXPECT_FLOAT_EQ(setPlayerLeague::getBlueRingFillValue(250, 10, table), 1.0f);
    EXPECT_NEAR(setPlayerLeague::getBlueRingFillValue(4, 2, table), 2.0f / 3.0f, 1e-5);
    EXPECT_FLOAT_EQ(setPlayerLeague::getBlueRingFillValue(0, 1, table), 0.0f);
    // Degenerate tables and leagues outside them still give a number in 0..1.
    const std::vector<int> flat = {0, 0, 0};
    // The league has a width of 0 here, so there is nothing to divide by and the ring counts as
    // full.
    EXPECT_FLOAT_EQ(setPlayerLeague::getBlueRingFillValue(3, 1, flat), 1.0f);
    EXPECT_FLOAT_EQ(setPlayerLeague::getBlueRingFillValue(3, 1, {}), 1.0f);
    // For a league outside the table the exact value is left open; it just has to be one a ring
    // can show.
    const float outside = setPlayerLeague::getBlueRingFillValue(7, 40, table);
    EXPECT_GE(outside, 0.0f);
    EXPECT_LE(outside, 1.0f);
}

TEST(StandingRulesTest, LeagueNamesAndTheNearestLeagueOutsideTheTen) {
    // The names are C strings, so their text is compared and not their addresses. League 0 takes
    // the name of league 1, and 11 that of league 10.
    EXPECT_STREQ(levelUpScreen::LeagueNameID(1), "txt_beginner");
    EXPECT_STREQ(levelUpScreen::LeagueNameID(10), "txt_champions");
    EXPECT_STREQ(levelUpScreen::LeagueNameID(0), "txt_beginner");
    EXPECT_STREQ(levelUpScreen::LeagueNameID(11), "txt_champions");
}

TEST(StandingRulesTest, TheGiftBarFillsOnTheLastWinOfItsCount) {
    // The number of wins need not equal the count: a count of 12 is already full on the eleventh
    // win. A count of 0 is treated like 1 and fills at once.
    const struct {
        int winsToFill;
        int winsUntilFull;
    } rows[] = {{7, 7}, {12, 11}, {1, 1}, {0, 1}};
    for (const auto& row : rows) {
        float fill = 0;
        int wins = 0;
        // Each result is fed into the next call, as over a run of real wins. The limit of 100
        // turns a bar that never fills into a failed test instead of an endless loop.
        while (fill < 1.0f && wins < 100) {
            fill = WinnerScreen::NextGiftFill(fill, row.winsToFill);
            ++wins;
        }
        EXPECT_EQ(wins, row.winsUntilFull) << row.winsToFill;
        EXPECT_FLOAT_EQ(fill, 1.0f);
    }
}

TEST(StandingRulesTest, AReceivedEmojiTextIsReadSafely) {
    // There are two kinds of refusal: text that is no number gives 1, while a number that is not
    // accepted, such as 6, 99999 or -1, gives 0.
    EXPECT_EQ(GameplayChat::ReceivedEmojiId("7"), 7);
    EXPECT_EQ(GameplayChat::ReceivedEmojiId("15"), 15);
    EXPECT_EQ(GameplayChat::ReceivedEmojiId("abc"), 1);
    EXPECT_EQ(GameplayChat::ReceivedEmojiId(""), 1);
    EXPECT_EQ(GameplayChat::ReceivedEmojiId("6"), 0);
    EXPECT_EQ(GameplayChat::ReceivedEmojiId("99999"), 0);
    EXPECT_EQ(GameplayChat::ReceivedEmojiId("-1"), 0);
}

// The rematch count is kept in Prefs between calls, so these tests run on the application fixture
// and not as plain ones.
class ComputerRematchTest : public engine::testing::AppFixture {};

TEST_F(ComputerRematchTest, TheComputerAcceptsTwoOrThreeInARowThenRefuses) {
    const std::vector<int> always = {1};
    const std::vector<int> range = {2, 4};
    for (const int cap : {2, 3}) {
        engine::Prefs::SetInt(WinnerScreen::kRematchCapKey, 0);
        // Replaces the random draw. A range starting at 0 picks an entry of the frequency list,
        // here the single 1, which means yes. Any other range picks the cap, and since its upper
        // end is exclusive, {2, 4} can give 2 or 3.
        auto draw = [cap](int lo, int hi) { return lo == 0 ? 0 : std::min(cap, hi - 1); };
        int accepted = 0;
        while (WinnerScreen::DecideAIRematch(always, range, true, draw)) ++accepted;
        EXPECT_EQ(accepted, cap);
        // The -1 is returned when the key is absent, so a 0 here was really stored.
        EXPECT_EQ(engine::Prefs::GetInt(WinnerScreen::kRematchCapKey, -1), 0) << "the refusal starts the count again";
    }
    // A zero drawn from the frequency list, or a locked mode, refuses without counting.
    engine::Prefs::SetInt(WinnerScreen::kRematchCapKey, 0);
    // The draw picks entry 0 of the list, whose value 0 means no, so the cap is never reached.
    EXPECT_FALSE(WinnerScreen::DecideAIRematch({0}, range, true, [](int lo, int) { return lo; }));
    EXPECT_EQ(engine::Prefs::GetInt(WinnerScreen::kRematchCapKey, -1), 0);
    EXPECT_FALSE(WinnerScreen::DecideAIRematch(always, range, false, [](int lo, int) { return lo; }));
}

}  // namespace
}  // namespace game
