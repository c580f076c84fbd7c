// The pause popup: its rows and panel, the switch sound, leaving against a person and the computer.

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "base/AudioManager.h"
#include "base/Constants.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frame/sound/VibrationController.h"
#include "frame/stack/StackManager.h"
#include "hud/PausePopup.h"
#include "online/NetworkManager.h"

namespace game::testing {
namespace {

// Checks the pause popup from two sides: the panel size as a plain calculation, then the live
// popup opened over the stack. The fixture's Open spawns the popup and lets time run, and the
// tests then call its button handlers directly. Closing and leaving need simulated time, so their
// results are read after an Advance. The mode, opponent and vibrator settings sit outside the
// popup and are set before it opens.
TEST(PausePanel, GivesBackOneRowOfHeightPerHiddenRow) {
    const float heights[] = {580, 500, 420, 340};
    // Each hidden row takes 80 off the height, so three hidden rows give 580 - 3 * 80 = 340, while
    // the width stays at 540.
    for (int hidden = 0; hidden <= 3; ++hidden) {
        SCOPED_TRACE(hidden);
        EXPECT_FLOAT_EQ(PausePopup::PanelSize(hidden).x, 540);
        EXPECT_FLOAT_EQ(PausePopup::PanelSize(hidden).y, heights[hidden]);
    }
}

class PausePopupTest : public HudFixture {
protected:
    // The popup is taken from the top of the stack, so nothing else may open above it during the
    // 0.6 s wait. The reference is good only while the popup lives.
    PausePopup& Open() {
        StackManager::Instance()->SpawnUIScreen("PausePopup", false, true);
        Advance(0.6);
        return *StackManager::Instance()->PeekScreen()->GetComponent<PausePopup>();
    }
    // Reads the size on the live panel rather than calling PanelSize, so it shows that the popup
    // really applied it.
    float PanelHeight(PausePopup& popup) { return popup.backBgWhite->sizeDelta().y; }
};

TEST_F(PausePopupTest, HiddenRowsShrinkThePanelAndAFullSetKeepsItsSize) {
    OpenLevel();
    VibrationController::Instance().isSupportVibation = true;
    PausePopup& full = Open();
    EXPECT_FLOAT_EQ(PanelHeight(full), 580);
    EXPECT_TRUE(full.tVibration->activeSelf());
    EXPECT_TRUE(Constants::isGamePause);
    // The first popup has to be gone before the second Open; `full` is not used after this.
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(1);
    EXPECT_FALSE(Constants::isGamePause);

    VibrationController::Instance().isSupportVibation = false;
    PausePopup& noVibrator = Open();
    EXPECT_FALSE(noVibrator.tVibration->activeSelf());
    EXPECT_FLOAT_EQ(PanelHeight(noVibrator), 500);
}

TEST_F(PausePopupTest, InAnOnlineMatchWithoutAVibratorTheShopRowGoesToo) {
    profile().gameMode = GameModes::MultiplayerMode;
    VibrationController::Instance().isSupportVibation = false;
    PausePopup& popup = Open();
    EXPECT_FALSE(popup.SpotShop->activeSelf());
    // Two rows are hidden here, the vibration and the shop: 580 - 2 * 80 = 420.
    EXPECT_FLOAT_EQ(PanelHeight(popup), 420);
}

TEST_F(PausePopupTest, TheSoundSwitchIsHeardOnlyWhenItTurnsSoundOn) {
    OpenLevel();
    PausePopup& popup = Open();
    // Drops the sounds recorded so far, so that OneShots holds only what the switch plays.
    audio->ClearCalls();
    popup.OnSoundBtnPressed();
    EXPECT_FALSE(AudioManager::SoundStatus);
    EXPECT_TRUE(OneShots().empty());
    // A tap blocks input for a while; without this wait the second press would be ignored.
    Advance(1.1);
    popup.OnSoundBtnPressed();
    EXPECT_TRUE(AudioManager::SoundStatus);
    EXPECT_EQ(OneShots(), std::vector<std::string>{"SwitchClick"});
    Advance(0.3);
    const engine::Vector2 knob =
        engine::EnsureRectTransform(*popup.tSound->FindChild("btnOn/btnOn_sliced")).anchoredPosition();
    EXPECT_FLOAT_EQ(knob.x, 30);
}

TEST_F(PausePopupTest, ASecondTapWhileInputIsBlockedChangesNothing) {
    OpenLevel();
    PausePopup& popup = Open();
    popup.OnMusicBtnPressed();
    popup.OnMusicBtnPressed();
    // Had the second tap counted, the music would be on again.
    EXPECT_FALSE(AudioManager::MusicStatus);
}

TEST_F(PausePopupTest, LeavingAgainstTheComputerLeavesNoRoomAndStillOpensTheMainMenu) {
    profile().gameMode = GameModes::MultiplayerMode;
    // The mode is multiplayer here too; this flag alone separates the case from the one against a
    // person.
    Constants::isAIPlayer = true;
    OpenLevel();
    PausePopup& popup = Open();
    popup.OnEpisodeButtonPressed();
    Advance(1.5);
    EXPECT_EQ(NetworkManager::roomsLeft(), 0);
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_EQ(Find("Canvas/Gameplay"), nullptr);
}

TEST_F(PausePopupTest, LeavingAgainstAPersonLeavesTheRoom) {
    profile().gameMode = GameModes::MultiplayerMode;
    Constants::isAIPlayer = false;
    OpenLevel();
    Open().OnEpisodeButtonPressed();
    Advance(1.5);
    EXPECT_EQ(NetworkManager::roomsLeft(), 1);
    EXPECT_EQ(Top(), "MainMenu");
}

TEST_F(PausePopupTest, ResumeClosesThePopupAndTheBoardIsOnTopAgain) {
    OpenLevel();
    Open().OnPlayButtonPressed();
    Advance(1.5);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_FALSE(Constants::isGamePause);
}

}  // namespace
}  // namespace game::testing
