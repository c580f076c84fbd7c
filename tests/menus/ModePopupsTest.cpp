// The mode popups on their own, the creator build's shortcuts and the menu turning with the screen.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "base/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Screen.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "menus/modes/ModeLockedPopup.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game::testing {
namespace {

using engine::GameObject;

class ModePopupsTest : public MenuFixture {};

TEST_F(ModePopupsTest, LockedTextsCarryTheRemoteUnlockLevel) {
    RemoteConfig::instance()->remoteConfigData.OtherModesUnlockLevel = 8;
    GameObject* popup = StackManager::Instance()->SpawnUIScreen("ModeLockedPopup", false, true);
    popup->GetComponent<ModeLockedPopup>()->setMsgForMode(GameModes::TrapMode);
    const std::string text = TextAt(Find("Canvas/ModeLockedPopup/MainContent/Text-Description"));
    EXPECT_NE(text.find('8'), std::string::npos) << text;
    EXPECT_EQ(text.find("###"), std::string::npos);
    const std::string before = TextAt(Find("Canvas/ModeLockedPopup/MainContent/Text-Title"));
    popup->GetComponent<ModeLockedPopup>()->setMsgForMode(GameModes::ClassicMode);
    EXPECT_EQ(TextAt(Find("Canvas/ModeLockedPopup/MainContent/Text-Title")), before);

    // The menu's lock moves with the remote value too.
    UnlockClassic(8);
    EXPECT_TRUE(MainMenu::AreOtherModesLocked());
    UnlockClassic(9);
    EXPECT_FALSE(MainMenu::AreOtherModesLocked());
}

TEST_F(ModePopupsTest, HelpPopupIsWideOnlyForTheLandscapeTheDetectorReports) {
    StackManager::Instance()->SpawnUIScreen("ClassicModeHelpPopup", false, true);
    GameObject* tall = Find("Canvas/ClassicModeHelpPopup/MainContent/potrailHelpObj");
    GameObject* wide = Find("Canvas/ClassicModeHelpPopup/MainContent/landscapeHelpObj");
    OrientationDetector& detector = OrientationDetector::Instance();
    for (auto [orientation, landscape] :
         {std::pair{ScreenOrientation::LandscapeRight, false},
          std::pair{ScreenOrientation::LandscapeLeft, true}, std::pair{ScreenOrientation::Portrait, false}}) {
        detector.currentOrientation = orientation;
        OrientationDetector::OnOrientationChanged.Invoke(orientation);
        EXPECT_EQ(wide->activeSelf(), landscape);
        EXPECT_EQ(tall->activeSelf(), !landscape);
    }
}

TEST_F(ModePopupsTest, UnlockNoticeRemovesItselfAfterItsAnimation) {
    engine::Handle<GameObject> notice(
        engine::Templates::Instantiate("ModeUnlockNotification", Find("Canvas")));
    ASSERT_TRUE(notice);
    Advance(1.5);
    EXPECT_TRUE(notice);
    Advance(1);
    EXPECT_FALSE(notice);
}

TEST_F(ModePopupsTest, AnUnknownInfoIdStillShutsTheGateForATap) {
    MainMenu::Instance()->OnInfoButtonPressed(6);
    EXPECT_FALSE(InputController::canInput());
    Advance(1);
    EXPECT_TRUE(InputController::canInput());
    EXPECT_EQ(Top(), "MainMenu");
}

class TurningMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        consentGiven = true;
        MenuFixture::SetUp();
    }
};

TEST_F(TurningMenuTest, MenuShowsTheModeButtonsOfTheCurrentOrientation) {
    GameObject* portrait = Find("Canvas/MainMenu/SafeArea/modeRootP");
    GameObject* landscape = Find("Canvas/MainMenu/SafeArea/modeRootL");
    EXPECT_TRUE(portrait->activeSelf());
    EXPECT_FALSE(landscape->activeSelf());
    engine::Screen::SetSize(1920, 1080);
    Advance(1);
    EXPECT_FALSE(portrait->activeSelf());
    EXPECT_TRUE(landscape->activeSelf());
    Tap("modeRootL/btnHardMode");
    Advance(1);
    EXPECT_EQ(Top(), "Gameplay");
}

class CreatorBuildTest : public MenuFixture {
protected:
    void SetUp() override {
        creatorBuild = true;
        MenuFixture::SetUp();
    }
};

TEST_F(CreatorBuildTest, ModeButtonsGoStraightOntoTheBoardAndMultiplayerSkipsItsLock) {
    EXPECT_FALSE(Constants::IsEpisodeAvailable);
    EXPECT_TRUE(Find("Canvas/MainMenu/SafeArea/middleContainer/CreatorButton")->activeSelf());
    UnlockClassic(30);
    Tap("modeRootP/btnClassicMode");
    Advance(1);
    EXPECT_EQ(Top(), "Gameplay") << "no episode screen in the creator build";

    LeaveBoardToMenu();
    UnlockClassic(2);
    Tap("modeRootP/btnMultiplayer");
    Advance(0.5);
    EXPECT_EQ(Top(), "opponentFindScreen");
}

}  // namespace
}  // namespace game::testing
