// The notice popups from the menu: no connection's way back to the menu from deep screens (and its
// stop at a screen that will not close), the love-our-game answer, and what the thanks popup shows.

#include <gtest/gtest.h>

#include "../MenuFixture.h"
#include "base/Screen.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/notices/NoticePopups.h"
#include "menus/notices/ThanksForWatchingPopup.h"
#include "profile/UserProfile.h"

namespace game::testing {
namespace {

using engine::GameObject;

// A popup that answers every back operation with "not now".
class StubbornPopup final : public Screen {
public:
    bool OnBackButton() override { return false; }
};

// Each test starts on the menu. Open spawns a screen by name and runs one frame, so the screen has
// begun its work before a test touches it.
class NoticePopupsTest : public MenuFixture {
protected:
    StackManager& stack() { return *StackManager::Instance(); }
    GameObject* Open(const char* name) {
        GameObject* screen = stack().SpawnUIScreen(name);
        Step();
        return screen;
    }
};

TEST_F(NoticePopupsTest, ClassicModesFromThreeScreensDeepReturnsToTheMenuInOneTap) {
    // Set to a mode other than normal, so the check at the end can see that the button changed it
    // back.
    Profile().gameType = GameType::OwnPuzzleMode;
    Open("FreeRewards");
    Open("EarnMoreCoins");
    GameObject* lost = Open("ConnectionLostPopup");
    ASSERT_NE(lost, nullptr);
    auto* popup = lost->GetComponent<ConnectionLostPopup>();
    ASSERT_TRUE(popup->classicmodeButtonObj);
    lost->GetComponent<ConnectionLostPopup>()->OnClassicModesButtonPressed();
    // One tap has to close the popup and both screens beneath it within this half second, with no
    // further input.
    Advance(0.5);
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_EQ(Profile().gameType, GameType::NormalMode);
}

TEST_F(NoticePopupsTest, TheWayBackToTheMenuStopsAtAScreenThatWillNotClose) {
    // Registers a builder under this name, so the stack can spawn the test's own popup like any
    // other screen.
    engine::Templates::Register("StubbornPopup",
                                [](GameObject& root) { root.AddComponent<StubbornPopup>(); });
    // Opened first so that it lies beneath FreeRewards. The way back closes FreeRewards, meets the
    // refusal and stops, hence the result of 1 closed screen.
    Open("StubbornPopup");
    Open("FreeRewards");
    EXPECT_EQ(CloseScreensToMainMenu(), 1);
    EXPECT_EQ(Top(), "StubbornPopup");
}

// The game type is left as it starts here, so the classic-modes button that the first test uses
// has to stay hidden.
TEST_F(NoticePopupsTest, ConnectionLostInTheNormalGameOffersOnlyItsOkButton) {
    GameObject* lost = Open("ConnectionLostPopup");
    auto* popup = lost->GetComponent<ConnectionLostPopup>();
    EXPECT_TRUE(popup->funmodeButtonObj->activeSelf());
    EXPECT_FALSE(popup->classicmodeButtonObj->activeSelf());
}

TEST_F(NoticePopupsTest, LoveOurGameReportsItsAnswerWhenItCloses) {
    std::vector<bool> answers;
    // The callback is static and holds a reference to the local vector, so it has to be cleared
    // before this test returns.
    LoveOurGame::OnLoveOurGamePopupResult = [&answers](bool liked) { answers.push_back(liked); };
    Open("LoveOurGame");
    stack().OnBackButtonPressed(true);  // the back key
    Advance(1);
    GameObject* love = Open("LoveOurGame");
    // The heart reports true, while leaving by the back key reports false. The order of the
    // answers therefore shows that each closing reported exactly once.
    love->GetComponent<LoveOurGame>()->OnHeartButtonPressed();
    Advance(1);
    LoveOurGame::OnLoveOurGamePopupResult = nullptr;
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_FALSE(LoveOurGame::isRateUsScreen);
}

TEST_F(NoticePopupsTest, ThanksForPowersAloneShowsOnlyThePowerLine) {
    const int coins = Profile().GetTotalCoin();
    // Spawned without Open, which would run a frame: powerValue has to be set before the popup
    // starts to show its values.
    GameObject* thanks = stack().SpawnUIScreen("ThanksForWatchingPopup");
    auto* popup = thanks->GetComponent<ThanksForWatchingPopup>();
    popup->powerValue = 3;
    Advance(1.5);
    EXPECT_TRUE(popup->PowerRoot->activeSelf());
    EXPECT_EQ(popup->txtPowerValue->text.get(), " X 3");
    EXPECT_FALSE(popup->txtCoinCredite->gameObject().activeSelf());
    // With coinValue left alone the counter stands at the balance from the start, and no flying
    // coin is created.
    EXPECT_EQ(popup->coinText->text.get(), std::to_string(coins)) << "nothing counted up";
    EXPECT_EQ(GameObject::Find("FlyingCoin"), nullptr);
    // OK with no level behind closes it.
    popup->OnOkButtonPressed();
    Advance(1);
    EXPECT_EQ(Top(), "MainMenu");
}

TEST_F(NoticePopupsTest, ThanksForCoinsCountsTheCounterUpToTheBalance) {
    // The coins are credited before the popup opens, so it only displays them: its counter starts
    // at the balance less 30 and climbs to the balance.
    Profile().UpdateTotalCoin(30, CoinType::freeCoins, false);
    const int coins = Profile().GetTotalCoin();
    GameObject* thanks = stack().SpawnUIScreen("ThanksForWatchingPopup");
    auto* popup = thanks->GetComponent<ThanksForWatchingPopup>();
    popup->coinValue = 30;
    Advance(0.1);
    EXPECT_EQ(popup->coinText->text.get(), std::to_string(coins - 30));
    // Thirty coins count up in 30 steps of 0.02 seconds, about 0.6 seconds in all, so two seconds
    // leave room for whatever comes before the count.
    Advance(2);
    EXPECT_EQ(popup->coinText->text.get(), std::to_string(coins));
    EXPECT_EQ(popup->txtCoinValue->text.get(), " X 30");
}

}  // namespace
}  // namespace game::testing
