// Which gift opens: the weekly and two-player gifts by their mode, a single-player gift by the two
// remote switches and the bar; and how the rows are laid out for one, two or three items.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/remoteconfig/RemoteConfigData.h"
#include "rewards/gift/GiftChoice.h"
#include "rewards/gift/GiftTierLook.h"

namespace game::testing {
namespace {

TEST(GiftChoice, ModeSwitchesAndBarGiveTheLookAndTheList) {
    RemoteConfigData config;  // the built-in strings
    struct Switches {
        const char* name;
        int uxUpdate, threeGifts;
    };
    const Switches defaults{"default", 1, 0}, uxOff{"ux update off", 0, 0}, threeGifts{"three gifts", 1, 1},
        both{"ux off and three gifts", 0, 1};
    struct Case {
        GameModes mode;
        Switches switches;
        float bar;
        int look;
        std::string rewards;
    };
    const std::string gift1 = "Coin_100", gift2 = "Coin_150,HintPower_1", gift3 = "Coin_200,HintPower_2";
    const std::string single = "Coin_100,HintPower_2", weekly = "Coin_250,HintPower_2",
                      duel = "Coin_200,Energy_5";
    std::vector<Case> cases = {
        // Single player: the default pays its one gift whatever the bar; the tier rule by the bar.
        {GameModes::ClassicMode, defaults, 0.2f, 0, single},
        {GameModes::ClassicMode, defaults, 0.5f, 0, single},
        {GameModes::ClassicMode, defaults, 0.7f, 0, single},
        {GameModes::ClassicMode, defaults, 1.0f, 0, single},
        {GameModes::ClassicMode, uxOff, 0.2f, 0, gift1},
        {GameModes::ClassicMode, uxOff, 0.5f, 0, gift1},
        {GameModes::ClassicMode, uxOff, 0.7f, 1, gift2},
        {GameModes::ClassicMode, uxOff, 1.0f, 2, gift3},
        {GameModes::ClassicMode, threeGifts, 0.2f, 0, gift1},
        {GameModes::ClassicMode, threeGifts, 0.5f, 0, gift1},
        {GameModes::ClassicMode, threeGifts, 0.7f, 1, gift2},
        {GameModes::ClassicMode, threeGifts, 1.0f, 2, gift3},
        {GameModes::ClassicMode, both, 0.2f, 0, gift1},
        {GameModes::ClassicMode, both, 0.5f, 0, gift1},
        {GameModes::ClassicMode, both, 0.7f, 1, gift2},
        {GameModes::ClassicMode, both, 1.0f, 2, gift3},
        // The edges of the tiers, and other single-player modes.
        {GameModes::TrapMode, uxOff, 0.669f, 0, gift1},
        {GameModes::HardMode, threeGifts, 0.67f, 1, gift2},
        {GameModes::EnemyMode, uxOff, 0.989f, 1, gift2},
        {GameModes::SlipperyMode, both, 0.99f, 2, gift3},
    };
    // The weekly and two-player gifts are their mode's, whatever the switches and the bar.
    for (const Switches s : {defaults, uxOff, threeGifts, both}) {
        for (const float bar : {0.2f, 0.5f, 0.7f, 1.0f}) {
            cases.push_back({GameModes::WeeklyChallengeMode, s, bar, 3, weekly});
            cases.push_back({GameModes::MultiplayerMode, s, bar, 2, duel});
        }
    }
    for (const Case& c : cases) {
        config.abtest_levelcomplete_ux_update = c.switches.uxUpdate;
        config.abtest_levelcomplete_3_gift_on = c.switches.threeGifts;
        SCOPED_TRACE(std::string(c.switches.name) + ", mode " + std::to_string(static_cast<int>(c.mode)) +
                     ", bar " + std::to_string(c.bar));
        const GiftChoice choice = GiftChoosing::ChooseGift(c.mode, c.bar, config);
        EXPECT_EQ(choice.look, c.look);
        EXPECT_EQ(choice.rewards, c.rewards);
        EXPECT_EQ(choice.isMultiplayer, c.mode == GameModes::MultiplayerMode);
    }
}

TEST(GiftChoice, OneItemTakesTheThirdRowAndThreeSwapTheSecondAndThird) {
    EXPECT_EQ(GiftChoosing::RowsForItems(1), (std::vector<int>{2}));
    EXPECT_EQ(GiftChoosing::RowsForItems(2), (std::vector<int>{0, 1}));
    EXPECT_EQ(GiftChoosing::RowsForItems(3), (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(GiftChoosing::RowsForItems(0).empty());
}

TEST(GiftTierLook, TheTierBeingFilledPicksTheBox) {
    const std::pair<float, int> cases[] = {{0, 0},     {0.1f, 0}, {0.339f, 0}, {0.34f, 1}, {0.5f, 1},
                                           {0.67f, 2}, {0.8f, 2}, {0.999f, 2}, {1, 0},     {1.2f, 0}};
    for (const auto& [bar, look] : cases) EXPECT_EQ(GiftTierLook(bar), look) << bar;
}

}  // namespace
}  // namespace game::testing
