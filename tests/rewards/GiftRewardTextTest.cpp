// Remote reward texts are read with bounds: the first three items only, each a kind, "_" and a whole
// amount from 1 to the cap; anything else is skipped with a log line instead of being paid as written.
// Kinds are kept as written: the gift popup pays an unknown one as coins.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "rewards/gift/RewardString.h"

namespace game::testing {
namespace {

std::string Items(const std::vector<GiftRewardItem>& items) {
    std::string text;
    for (const GiftRewardItem& item : items)
        text += (text.empty() ? "" : ",") + item.kind + "_" + std::to_string(item.amount);
    return text;
}

TEST(GiftRewardText, OnlyItemsWithSaneAmountsFromTheFirstThreeItemsArePaid) {
    int warnings = 0;
    engine::Subscription sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view) {
        warnings += level == engine::LogLevel::Warning ? 1 : 0;
    });
    const struct {
        const char* text;
        const char* paid;
        int refused;  // log lines
    } cases[] = {
        {"Coin_100,HintPower_2", "Coin_100,HintPower_2", 0},
        {"Coin_200,Energy_5", "Coin_200,Energy_5", 0},
        {"Coin_-1000", "", 1},
        {"Coin_0", "", 1},
        {"Gem_50", "Gem_50", 0},
        {"Coin_100", "Coin_100", 0},
        {"Coin", "", 1},
        {"Coin_x", "", 1},
        {"Coin_-5", "", 1},
        {"Gem_5", "Gem_5", 0},
        {"Coin_10,HintPower_1,Energy_2,Coin_20", "Coin_10,HintPower_1,Energy_2", 1},
        {"Coin_5,Coin,HintPower_2", "Coin_5,HintPower_2", 1},
        {"SwapPower_3", "SwapPower_3", 0},
        {"Coin_1.5", "", 1},
        {"Coin_ 5", "", 1},
        {"HintPower_2147483647", "", 1},
        {"HintPower_99999999999", "", 1},
        {"Coin_10000,Coin_10001", "Coin_10000", 1},
        {"Coin_,Coin,_5,Coin_5x", "", 4},  // three refused, and one line for the fourth left unread
        {"Coin_1,HintPower_1,Energy_1,Coin_99", "Coin_1,HintPower_1,Energy_1", 1},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        warnings = 0;
        EXPECT_EQ(Items(RewardString::Parse(c.text)), c.paid);
        EXPECT_EQ(warnings, c.refused);
    }
}

TEST(GiftRewardText, AHugeTextIsReadOnlyAsFarAsItsThirdItem) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += (i ? "," : "") + std::string("Coin_1");
    EXPECT_EQ(Items(RewardString::Parse(text)), "Coin_1,Coin_1,Coin_1");
}

TEST(GiftRewardText, SplittingKeepsEveryPartAsWritten) {
    EXPECT_EQ(RewardString::Split("Coin_100,HintPower_2"),
              (std::vector<std::string>{"Coin_100", "HintPower_2"}));
    EXPECT_EQ(RewardString::Split("Coin_1,,x"), (std::vector<std::string>{"Coin_1", "", "x"}));
    EXPECT_TRUE(RewardString::Split("").empty());
}

}  // namespace
}  // namespace game::testing
