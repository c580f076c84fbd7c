// The daily puzzle's rules as tables: rewards, the price on the coin button, the countdown and the
// popup's buttons per stage.

#include <gtest/gtest.h>

#include <string>

#include "menus/daily/DailyChallengeRules.h"

namespace game {
namespace {

using namespace daily_rules;

TEST(DailyChallengeRules, RewardsAndPrice) {
    // The two halves are judged separately, with 50 and 70 as fallbacks: in x,90 the first becomes
    // 50 while 90 is kept. Negative numbers fall back too, and spaces are accepted.
    const struct {
        const char* text;
        int first, second;
    } rewards[] = {{"50,70", 50, 70}, {"20, 90", 20, 90}, {"x,90", 50, 90}, {"40", 40, 70}, {"", 50, 70},
                   {"-5,-1", 50, 70}};
    for (const auto& c : rewards) {
        const DailyRewards parsed = ParseRewards(c.text);
        EXPECT_EQ(parsed.first, c.first) << c.text;
        EXPECT_EQ(parsed.second, c.second) << c.text;
    }
    // The last known price stands in when the label is not wholly a number or is negative, so
    // 12abc gives 10 and not 12. Zero is a valid price.
    const struct {
        const char* label;
        int last, price;
    } prices[] = {{"25", 10, 25}, {" 40 ", 10, 40}, {"", 10, 10}, {"free", 30, 30}, {"12abc", 10, 10},
                  {"-3", 10, 10}, {"0", 10, 0}};
    for (const auto& c : prices) EXPECT_EQ(PriceFromLabel(c.label, c.last), c.price) << c.label;
}

TEST(DailyChallengeRules, CountdownNeverNegative) {
    // The text counts down from 86400 seconds: after 3661 there are 82739 left, which is 22:58:59.
    // Part seconds round down, and both ends are clamped, so a clock set back by two hours still
    // shows 24:00:00.
    const struct {
        double elapsed;
        const char* text;
    } cases[] = {{0, "24:00:00"},     {0.5, "23:59:59"},    {3661, "22:58:59"}, {86399, "00:00:01"},
                 {86400, "00:00:00"}, {90000, "00:00:00"}, {-7200, "24:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(CountdownText(c.elapsed), c.text) << c.elapsed;
}

TEST(DailyChallengeRules, ButtonsPerStage) {
    // Continue and Complete share one layout. In Classic the second play needs a video when online
    // or coins when offline; once paid, the play button and the tick replace both.
    const struct {
        const char* stage;
        bool coinUsed, online;
        bool firstReward, play, tick, play2, video, coin;
    } cases[] = {
        {"Continue", false, true, true, true, false, false, false, false},
        {"Complete", true, true, true, true, false, false, false, false},
        {"Classic", false, true, false, false, true, false, true, false},
        {"Classic", false, false, false, false, true, false, false, true},
        {"Classic", true, false, false, false, true, true, false, false},
    };
    for (const auto& c : cases) {
        // Three rows share the stage Classic, so the trace adds the paid and online flags to tell
        // them apart.
        SCOPED_TRACE(std::string(c.stage) + (c.coinUsed ? " paid" : "") + (c.online ? " online" : ""));
        const PopupLayout layout = LayoutFor(c.stage, c.coinUsed, c.online);
        EXPECT_EQ(layout.firstReward, c.firstReward);
        EXPECT_EQ(layout.play, c.play);
        EXPECT_EQ(layout.tick, c.tick);
        EXPECT_EQ(layout.play2, c.play2);
        EXPECT_EQ(layout.video, c.video);
        EXPECT_EQ(layout.coin, c.coin);
    }
}

}  // namespace
}  // namespace game
