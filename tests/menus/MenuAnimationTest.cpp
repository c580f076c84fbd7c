// The highlights that take turns on the menu and on the mode selection screen.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "MenuFixture.h"
#include "engine/core/objects/GameObject.h"
#include "engine/fx/Animator.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "menus/modes/GameModeSelection.h"

namespace game::testing {
namespace {

// The tests read the buttons' Animator components directly and move time on one Step at a time,
// counting 60 steps to the second.
class MenuAnimationTest : public MenuFixture {};

TEST_F(MenuAnimationTest, FeaturedButtonsPlayOneAtATimeEachOncePerRound) {
    MainMenu& menu = *MainMenu::Instance();
    ASSERT_EQ(menu.ButtonanimatorList.size(), 3u);
    std::vector<int> order;
    int playing = -1;
    // Two whole rounds: 3 x 0.5 s pauses, 2.6 s twice and 4.6 s once per round.
    for (int frame = 0; frame < 60 * 24; ++frame) {
        int now = -1;
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            if (menu.ButtonanimatorList[i]->GetComponent<engine::Animator>()->enabled()) {
                now = i;
                ++count;
            }
        }
        ASSERT_LE(count, 1) << "never two at once";
        // Records a button only on the frame its turn starts. The pause between turns sets playing
        // back to -1, so a button that ends one round and opens the next is still counted twice.
        if (now != -1 && now != playing) order.push_back(now);
        playing = now;
        Step();
    }
    // One round is 3 x 0.5 + 2 x 2.6 + 4.6 = 11.3 s, so two rounds take 22.6 s and fit in the 24 s
    // watched.
    ASSERT_GE(order.size(), 6u);
    // Three entries make a set of three only if none repeats; the order within a round is left
    // free.
    EXPECT_EQ(std::set<int>(order.begin(), order.begin() + 3).size(), 3u);
    EXPECT_EQ(std::set<int>(order.begin() + 3, order.begin() + 6).size(), 3u);
}

TEST_F(MenuAnimationTest, FeaturedButtonsRestWhileAWindowCoversTheMenuAndBeatAgainAfter) {
    MainMenu& menu = *MainMenu::Instance();
    ASSERT_EQ(menu.ButtonanimatorList.size(), 3u);
    const auto beating = [&] {
        for (const auto& button : menu.ButtonanimatorList) {
            if (button->GetComponent<engine::Animator>()->enabled()) return true;
        }
        return false;
    };
    ASSERT_NE(StackManager::Instance()->SpawnUIScreen("SettingsPopup", false, true), nullptr);
    // A beat already under way may finish; none starts while the window is up.
    for (int frame = 0; frame < 60 * 6; ++frame) Step();
    // The six seconds before this outlast the longest beat of 4.6 s. Eight quiet seconds are far
    // longer than the 0.5 s pause, so a turn that was merely waiting would show up here.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        ASSERT_FALSE(beating()) << "frame " << frame;
        Step();
    }
    StackManager::Instance()->OnBackButtonPressed(true);
    bool beatAgain = false;
    for (int frame = 0; frame < 60 * 4 && !beatAgain; ++frame) {
        Step();
        beatAgain = beating();
    }
    EXPECT_TRUE(beatAgain);
}

TEST_F(MenuAnimationTest, ModeSelectionHighlightsItsFirstTwoButtonsInTurn) {
    engine::GameObject* screen = StackManager::Instance()->SpawnUIScreen("ModeSelection", false, true);
    ASSERT_NE(screen, nullptr);
    auto& selection = *screen->GetComponent<GameModeSelection>();
    std::vector<std::pair<int, double>> glows;
    double time = 0;
    for (int i = 0; i < static_cast<int>(selection.ButtonanimatorList.size()); ++i) {
        // The index is captured by value because the loop variable changes, and the clock by
        // reference so that each glow is stamped with the time it happens.
        selection.ButtonanimatorList[i]->GetComponent<engine::Animator>()->onStateEntered.AddListener(
            [&glows, &time, i](const std::string& state) {
                if (state == "Glow") glows.emplace_back(i, time);
            });
    }
    for (int frame = 0; frame < 60 * 21; ++frame) {
        Step();
        time += 1.0 / 60;
    }
    // At 5.1 s apart, five glows span 20.4 s, so exactly four in 21 s also means the first does
    // not come at once.
    ASSERT_EQ(glows.size(), 4u);
    EXPECT_NEAR(glows[1].second - glows[0].second, 5.1, 0.05);
    EXPECT_NE(glows[0].first, glows[1].first) << "both get one before either repeats";
    EXPECT_NE(glows[2].first, glows[3].first);
    for (const auto& glow : glows) EXPECT_LT(glow.first, 2) << "the third button is never highlighted";
}

}  // namespace
}  // namespace game::testing
