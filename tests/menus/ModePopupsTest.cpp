// The mode popups on their own, the creator build's shortcuts and the menu turning with the screen.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "base/Constants.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Image.h"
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

// Runs on the fixture's defaults: consent given, tips seen, a realtime service present and not the
// creator build.
class ModePopupsTest : public MenuFixture {};

TEST_F(ModePopupsTest, LockedTextsCarryTheRemoteUnlockLevel) {
    // Set before the popup is asked for its message, so the 8 in the text can only have come from
    // the remote value.
    RemoteConfig::instance()->remoteConfigData.OtherModesUnlockLevel = 8;
    GameObject* popup = StackManager::Instance()->SpawnUIScreen("ModeLockedPopup", false, true);
    popup->GetComponent<ModeLockedPopup>()->setMsgForMode(GameModes::TrapMode);
    const std::string text = TextAt(Find("Canvas/ModeLockedPopup/MainContent/Text-Description"));
    EXPECT_NE(text.find('8'), std::string::npos) << text;
    // "###" marks the spot where the level goes, so none of it may be left once the text is filled
    // in.
    EXPECT_EQ(text.find("###"), std::string::npos);
    const std::string before = TextAt(Find("Canvas/ModeLockedPopup/MainContent/Text-Title"));
    // Asking for classic, which has no lock of its own, must leave the title written for trap mode
    // untouched.
    popup->GetComponent<ModeLockedPopup>()->setMsgForMode(GameModes::ClassicMode);
    EXPECT_EQ(TextAt(Find("Canvas/ModeLockedPopup/MainContent/Text-Title")), before);

    // The menu's lock moves with the remote value too.
    UnlockClassic(8);
    // Reaching the unlock level is not enough: with 8 configured, classic 8 is still locked and 9
    // is the first to open.
    EXPECT_TRUE(MainMenu::AreOtherModesLocked());
    UnlockClassic(9);
    EXPECT_FALSE(MainMenu::AreOtherModesLocked());
}

// Classic level 5 is won but its bonus round is still to play: the modes stay shut, and the popup says
// the bonus round is what is left rather than asking again for the level already won.
TEST_F(ModePopupsTest, LockedTextNamesTheBonusRoundWhileItIsPending) {
    // The round is pending only when both counters stand on the unlock level and a bonus round
    // follows it. With level 5, classic 5 and bonus 4 means the level is still to be won, 5 and 5
    // means it is won, and classic 6 means the bonus round is over too.
    const struct {
        const char* what;
        int unlockClassic, unlockBonus;
        bool bonusAfter;
        bool pending;
    } cases[] = {
        {"level 5 to win", 5, 4, true, false},
        {"level 5 won, its bonus round pending", 5, 5, true, true},
        {"level 5 won, no bonus round after it", 5, 5, false, false},
        {"still before level 5", 4, 4, true, false},
        {"bonus played, modes open", 6, 5, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ModeLockedPopup::IsBonusRoundPending(5, c.unlockClassic, c.unlockBonus, c.bonusAfter),
                  c.pending);
    }

    // Through the popup: the real profile after winning level 5, whose bonus round follows it.
    UserProfile& profile = Profile();
    UnlockClassic(5);
    // Winning level 5 moves the bonus counter to 5 while the classic counter waits at 5 for the
    // round to be played.
    profile.SetLastUnlockLevelBonus(5);
    // Checks the premise in the real level data: without a bonus round before level 6, the message
    // expected below could not appear.
    ASSERT_TRUE(profile.HaveBonusLevelBeforeThis(6)) << "the packaged classic levels hold 5-b";
    GameObject* popup = StackManager::Instance()->SpawnUIScreen("ModeLockedPopup", false, true);
    popup->GetComponent<ModeLockedPopup>()->setMsgForMode(GameModes::EnemyMode);
    EXPECT_EQ(TextAt(Find("Canvas/ModeLockedPopup/MainContent/Text-Description")),
              "Play the bonus round after classic level 5 to unlock this mode.");
    // With the bonus counter back at 4, level 5 counts as not yet won. The same open popup must
    // then switch to the ordinary text, so the message is worked out anew on each call.
    profile.SetLastUnlockLevelBonus(4);
    popup->GetComponent<ModeLockedPopup>()->setMsgForMode(GameModes::EnemyMode);
    EXPECT_EQ(TextAt(Find("Canvas/ModeLockedPopup/MainContent/Text-Description")),
              "Complete classic level 5 to unlock enemy mode.");
}

// The places the menu leads to that are not built yet say so over the dimmed menu, like any popup,
// rather than over a blank screen.
TEST_F(ModePopupsTest, ComingSoonNoticesDimTheMenuInsteadOfHidingIt) {
    for (const char* screen :
         {"AchievementScreen", "CustomizeShopPopup", "SettingsPopup"}) {
        SCOPED_TRACE(screen);
        GameObject* notice = StackManager::Instance()->SpawnUIScreen(screen, false, true);
        ASSERT_NE(notice, nullptr);
        Advance(0.5);
        // Each screen in the list needs a child named BlackBg with an Image. An alpha below 0.9
        // keeps the menu visible through it.
        const engine::Image* veil = notice->FindChild("BlackBg")->GetComponent<engine::Image>();
        EXPECT_LT(veil->color.a, 0.9f);
        EXPECT_TRUE(MainMenu::Instance()->gameObject().activeInHierarchy());
        // Closes the notice so that the next one in the list opens over the bare menu again.
        StackManager::Instance()->OnBackButtonPressed(true);
        Advance(1);
        EXPECT_EQ(Top(), "MainMenu");
    }
}

TEST_F(ModePopupsTest, HelpPopupIsWideOnlyForTheLandscapeTheDetectorReports) {
    StackManager::Instance()->SpawnUIScreen("ClassicModeHelpPopup", false, true);
    GameObject* tall = Find("Canvas/ClassicModeHelpPopup/MainContent/potrailHelpObj");
    GameObject* wide = Find("Canvas/ClassicModeHelpPopup/MainContent/landscapeHelpObj");
    OrientationDetector& detector = OrientationDetector::Instance();
    // LandscapeRight counts as tall here; only LandscapeLeft gives the wide layout. Portrait comes
    // last to show that the popup also turns back from wide.
    for (auto [orientation, landscape] :
         {std::pair{ScreenOrientation::LandscapeRight, false},
          std::pair{ScreenOrientation::LandscapeLeft, true}, std::pair{ScreenOrientation::Portrait, false}}) {
        // The field and the event carry the same value, so the popup gets one answer whichever of
        // them it reads.
        detector.currentOrientation = orientation;
        OrientationDetector::OnOrientationChanged.Invoke(orientation);
        EXPECT_EQ(wide->activeSelf(), landscape);
        EXPECT_EQ(tall->activeSelf(), !landscape);
    }
}

TEST_F(ModePopupsTest, UnlockNoticeRemovesItselfAfterItsAnimation) {
    // Cleared first, so that the 1 read at the end can only come from this notice.
    engine::Prefs::SetInt("ModeUnlockedNotified", 0);
    // A handle rather than a raw pointer, because it is tested after the object has gone and must
    // then read as false. The notice is still there after 1.5 s and gone by 2.5 s.
    engine::Handle<GameObject> notice(
        engine::Templates::Instantiate("ModeUnlockNotification", Find("Canvas")));
    ASSERT_TRUE(notice);
    Advance(1.5);
    EXPECT_TRUE(notice);
    EXPECT_EQ(engine::Prefs::GetInt("ModeUnlockedNotified", 0), 0);
    Advance(1);
    EXPECT_FALSE(notice);
    EXPECT_EQ(engine::Prefs::GetInt("ModeUnlockedNotified", 0), 1) << "spent once it has played";
}

TEST_F(ModePopupsTest, AnUnknownInfoIdStillShutsTheGateForATap) {
    MainMenu::Instance()->OnInfoButtonPressed(6);
    // Checked before any frame runs: the gate shuts within the call itself, and must open again by
    // itself although no popup came up to do it.
    EXPECT_FALSE(InputController::canInput());
    Advance(1);
    EXPECT_TRUE(InputController::canInput());
    EXPECT_EQ(Top(), "MainMenu");
}

class TurningMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp, which reads it when it writes the consent prefs;
        // without consent the screen does not turn.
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
    // Taps a button of the landscape set to show that it works as well as being visible. Hard mode
    // has no lock, and its first play goes straight onto the board.
    Tap("modeRootL/btnHardMode");
    Advance(1);
    EXPECT_EQ(Top(), "Gameplay");
}

class CreatorBuildTest : public MenuFixture {
protected:
    void SetUp() override {
        // The base SetUp copies this flag into Constants::isCreator before the game starts, so
        // setting it later would have no effect.
        creatorBuild = true;
        MenuFixture::SetUp();
    }
};

TEST_F(CreatorBuildTest, ModeButtonsGoStraightOntoTheBoardAndMultiplayerSkipsItsLock) {
    EXPECT_FALSE(Constants::IsEpisodeAvailable);
    EXPECT_TRUE(Find("Canvas/MainMenu/SafeArea/middleContainer/CreatorButton")->activeSelf());
    // With 30 levels unlocked, an ordinary build would open the episode screen, so landing on the
    // board shows the creator route.
    UnlockClassic(30);
    Tap("modeRootP/btnClassicMode");
    Advance(1);
    EXPECT_EQ(Top(), "Gameplay") << "no episode screen in the creator build";

    LeaveBoardToMenu();
    // Progress drops to level 2 so that the multiplayer search screen cannot be put down to levels
    // already won.
    UnlockClassic(2);
    Tap("modeRootP/btnMultiplayer");
    Advance(0.5);
    EXPECT_EQ(Top(), "opponentFindScreen");
}

}  // namespace
}  // namespace game::testing
