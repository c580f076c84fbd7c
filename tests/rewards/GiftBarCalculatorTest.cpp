// The gift bar's arithmetic: the first gift after four earned levels, every later one after ten, a full
// bar holding its gift until it is paid, and the levels that leave the bar alone.

#include <gtest/gtest.h>

#include "rewards/GiftBarCalculator.h"

namespace game::testing {
namespace {

using G = GiftBarCalculator;

// Plays `levels` earned levels from `bar`; the bar after each.
std::vector<float> Earn(float bar, int levels, bool firstGiftDone, int perGift = 10) {
    std::vector<float> bars;
    for (int i = 0; i < levels; ++i) {
        bar = G::AfterWonLevel(bar, false, true, firstGiftDone, perGift).after;
        bars.push_back(bar);
    }
    return bars;
}

TEST(GiftBarCalculator, FirstGiftAfterFourLevelsThenEveryTen) {
    const std::vector<float> first = Earn(0, 4, false);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_FLOAT_EQ(first[0], 0.25f);
    EXPECT_FLOAT_EQ(first[1], 0.5f);
    EXPECT_FLOAT_EQ(first[2], 0.75f);
    EXPECT_FLOAT_EQ(first[3], 1.0f);
    EXPECT_FALSE(G::OpensGiftItself(first[2], false));
    EXPECT_TRUE(G::OpensGiftItself(first[3], false));

    // A full bar holds its gift: an earned level adds nothing until it is paid.
    EXPECT_FLOAT_EQ(Earn(first[3], 1, true)[0], 1.0f);
    // Once paid the bar starts from 0 and fills in tenths.
    const std::vector<float> later = Earn(0, 10, true);
    EXPECT_NEAR(later[0], 0.1f, 1e-6);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(G::OpensGiftItself(later[i], false)) << "level " << i + 1;
    EXPECT_TRUE(G::OpensGiftItself(later[9], false)) << "the tenth sum of 0.1 passes 0.99";
    EXPECT_FALSE(G::OpensGiftItself(later[9], true)) << "the three-gift variant waits for a claim";
}

TEST(GiftBarCalculator, ShareIsNothingOnAFullBarAndNeverDividesByNothing) {
    EXPECT_FLOAT_EQ(G::GetCurrentGiftIncreaseValue(0.5f, false, 10), 0.25f);
    EXPECT_FLOAT_EQ(G::GetCurrentGiftIncreaseValue(0.5f, true, 5), 0.2f);
    EXPECT_FLOAT_EQ(G::GetCurrentGiftIncreaseValue(1.0f, true, 10), 0);
    EXPECT_FLOAT_EQ(G::GetCurrentGiftIncreaseValue(1.3f, true, 10), 0);
    // A remote count of 0 or less falls back to the built-in ten levels a gift.
    EXPECT_FLOAT_EQ(G::GetCurrentGiftIncreaseValue(0, true, 0), 0.1f);
    EXPECT_FLOAT_EQ(G::GetCurrentGiftIncreaseValue(0, true, -4), 0.1f);
    EXPECT_FLOAT_EQ(G::GetCurrentGiftIncreaseValue(0, true, 1), 1.0f);
}

TEST(GiftBarCalculator, LockedAndUnearnedLevelsLeaveTheBar) {
    const struct {
        const char* name;
        float stored;
        bool locked;
        bool earned;
        float before;
        float after;
        bool write;
    } cases[] = {
        {"earned", 0.5f, false, true, 0.5f, 0.6f, true},
        {"not earned: written unchanged", 0.5f, false, false, 0.5f, 0.5f, true},
        {"locked: nothing written", 0.5f, true, true, 0, 0, false},
        {"left full: the gift is still owed", 0.995f, false, true, 0.995f, 0.995f, true},
        {"left full, not earned: stays full", 0.995f, false, false, 0.995f, 0.995f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GiftBarStep step = G::AfterWonLevel(c.stored, c.locked, c.earned, true, 10);
        EXPECT_NEAR(step.before, c.before, 1e-6);
        EXPECT_NEAR(step.after, c.after, 1e-6);
        EXPECT_EQ(step.write, c.write);
    }
}

TEST(GiftBarCalculator, BoxLookFollowsTheTierBeingFilled) {
    const std::pair<float, int> cases[] = {{0, 0},     {0.33f, 0}, {0.34f, 1}, {0.66f, 1},
                                           {0.67f, 2}, {0.99f, 2}, {1, 0}};
    for (const auto& [bar, look] : cases) EXPECT_EQ(G::BoxLookForBar(bar, 0.34f, 0.67f, 1), look) << bar;
}

}  // namespace
}  // namespace game::testing
