// The thanks popup's count-up: at most 25 steps, each a whole share of the coins, ending on the total.

#include <gtest/gtest.h>

#include "menus/notices/ThanksForWatchingPopup.h"

namespace game::testing {
namespace {

TEST(ThanksCountUp, StepsEndExactlyOnTheTotal) {
    const struct {
        int start;
        int coins;
        std::size_t steps;
        int step;
        float interval;
    } cases[] = {
        {100, 30, 30, 1, 0.02f}, {40, 300, 25, 12, 0.02f}, {0, 10, 10, 1, 0.05f},
        {7, 310, 26, 12, 0.02f}, {0, 1, 1, 1, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        const std::vector<int> values = ThanksForWatchingPopup::CountUpValues(c.start, c.coins);
        ASSERT_EQ(values.size(), c.steps);
        EXPECT_EQ(values.front(), c.start + c.step);
        EXPECT_EQ(values.back(), c.start + c.coins);
        for (std::size_t i = 1; i + 1 < values.size(); ++i) EXPECT_EQ(values[i] - values[i - 1], c.step);
        EXPECT_FLOAT_EQ(ThanksForWatchingPopup::CountUpInterval(c.coins), c.interval);
    }
    EXPECT_TRUE(ThanksForWatchingPopup::CountUpValues(50, 0).empty());
}

}  // namespace
}  // namespace game::testing
