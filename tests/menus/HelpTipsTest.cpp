// The spotlight tips: the episode screen's first classic visit points at level 1, the customise tip of
// the main menu, the back key's rules and the raised target put back as it was.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "hud/tips/HelpTipsPopup.h"
#include "menus/MainMenu.h"
#include "menus/episode/EpisodeScreen.h"
#include "profile/UserProfile.h"

namespace game::testing {
namespace {

using engine::GameObject;

class HelpTipsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The menu's own tips stay seen; the episode screen's is still to come.
        engine::Prefs::SetInt("OnClassicEpisodeHelpTip", 0);
        engine::Prefs::SetInt("OnCustomizeHelpTip", 0);
    }
    void OpenClassicEpisodes() {
        Profile().gameMode = GameModes::ClassicMode;
        StackManager::Instance()->SpawnUIScreen("EpisodeScreen");
        Advance(1.5);
    }
    std::string InfoText() const {
        GameObject* label = Find("Canvas/HelpTipsPopup/infoParent/info-text");
        return label ? std::string(label->GetComponent<engine::Text>()->text) : std::string("(no info text)");
    }
    GameObject* LevelOne(bool landscape) {
        return EpisodeScreen::Instance()->FindSlot({1, false}, landscape);
    }
};

TEST_F(HelpTipsTest, FirstClassicVisitPointsAtLevelOneAndItsTapPlaysIt) {
    OpenClassicEpisodes();
    ASSERT_EQ(Top(), "HelpTipsPopup");
    EXPECT_EQ(engine::Prefs::GetInt("OnClassicEpisodeHelpTip", 0), 1);
    GameObject* target = LevelOne(false);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_TRUE(target->GetComponent<engine::Canvas>()->overrideSorting);
    EXPECT_NE(target->FindChild("HandContent"), nullptr);
    EXPECT_TRUE(Find("Canvas/HelpTipsPopup/infoParent")->activeSelf());

    StackManager::Instance()->OnBackButtonPressed(false);
    Advance(1);
    EXPECT_EQ(Top(), "HelpTipsPopup") << "the back key does not close this tip";

    Tap(target->Path());
    Advance(0.3);
    EXPECT_NE(Top(), "HelpTipsPopup");
    EXPECT_FALSE(target->GetComponent<engine::Canvas>()->overrideSorting) << "the target is put back";
    Advance(2);
    EXPECT_EQ(Top(), "Gameplay");
}

TEST_F(HelpTipsTest, SecondVisitShowsNoTip) {
    engine::Prefs::SetInt("OnClassicEpisodeHelpTip", 1);
    OpenClassicEpisodes();
    EXPECT_EQ(Top(), "EpisodeScreen");
}

TEST_F(HelpTipsTest, TurningMovesTheSpotlightToTheOtherLayout) {
    OpenClassicEpisodes();
    ASSERT_EQ(Top(), "HelpTipsPopup");
    engine::Screen::SetSize(960, 540);
    Advance(1);
    GameObject* landscape = LevelOne(true);
    ASSERT_NE(landscape, nullptr);
    EXPECT_NE(landscape->FindChild("HandContent"), nullptr);
    EXPECT_TRUE(landscape->GetComponent<engine::Canvas>()->overrideSorting);
    EXPECT_FALSE(LevelOne(false)->GetComponent<engine::Canvas>()->overrideSorting);
}

TEST_F(HelpTipsTest, CustomiseTipClosesByBackKeyAndRestoresItsOwnCanvasOrder) {
    GameObject* button = MainMenu::Instance()->btnCustmize_P.get();
    ASSERT_NE(button, nullptr);
    auto* own = button->GetComponent<engine::Canvas>();
    if (!own) own = &button->AddComponent<engine::Canvas>();
    own->sortingOrder = 5;
    MainMenu::Instance()->Invoke("OnCustomizeHelpTip", 0);
    Advance(1);
    ASSERT_EQ(Top(), "HelpTipsPopup");
    EXPECT_EQ(static_cast<int>(own->sortingOrder), 4);
    EXPECT_TRUE(Find("Canvas/HelpTipsPopup/infoParent/skip")->activeSelf());
    StackManager::Instance()->OnBackButtonPressed(false);
    Advance(1);
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_EQ(engine::Prefs::GetInt("OnCustomizeHelpTip", 0), 1);
    EXPECT_EQ(static_cast<int>(own->sortingOrder), 0) << "the customise tip leaves the button at order 0";
    EXPECT_FALSE(own->overrideSorting);
}

TEST_F(HelpTipsTest, CustomiseTipAfterTheEpisodeTipShowsItsOwnText) {
    OpenClassicEpisodes();
    ASSERT_EQ(Top(), "HelpTipsPopup");
    EXPECT_EQ(InfoText(), "Tap a level to play it. Levels you finished can be played again.");
    Tap(LevelOne(false)->Path());
    Advance(2.5);
    ASSERT_EQ(Top(), "Gameplay");
    // The menu's tip is held back until the way home is done, then raised as the menu would raise it.
    engine::Prefs::SetInt("OnCustomizeHelpTip", 1);
    LeaveBoardToMenu();
    engine::Prefs::SetInt("OnCustomizeHelpTip", 0);
    MainMenu::Instance()->Invoke("OnCustomizeHelpTip", 0);
    Advance(1);
    ASSERT_EQ(Top(), "HelpTipsPopup");
    ASSERT_NE(HelpTipsPopup::Instance(), nullptr);
    ASSERT_EQ(HelpTipsPopup::Instance()->currentHelp, HelpTipsPopup::kCustomiseTip);
    EXPECT_EQ(InfoText(), "Make the maze yours: choose a board theme, cell shape and avatar here.");
}

TEST_F(HelpTipsTest, TargetWithItsOwnCanvasGetsItsOrderBack) {
    OpenClassicEpisodes();
    ASSERT_EQ(Top(), "HelpTipsPopup");
    StackManager::Instance()->OnBackButtonPressed(true);  // as a tap elsewhere would not; only to reset
    Advance(1);
    GameObject& target = *LevelOne(false);
    target.GetComponent<engine::Canvas>()->sortingOrder = 5;
    GameObject* popup = StackManager::Instance()->SpawnUIScreen("HelpTipsPopup", false, true);
    auto* tips = popup->GetComponent<HelpTipsPopup>();
    tips->OnPlayHelpTip(HelpTipsPopup::kMainMenuTip, &target);
    Advance(1);
    EXPECT_EQ(static_cast<int>(target.GetComponent<engine::Canvas>()->sortingOrder), 4);
    tips->OnTargetClicked();
    Advance(1);
    EXPECT_EQ(static_cast<int>(target.GetComponent<engine::Canvas>()->sortingOrder), 5);
    EXPECT_EQ(engine::Prefs::GetInt("MainMenuTips", 0), 1);
}

// A new player's first tip: the menu points at the classic button once, after consent, and a tap on
// the button both closes the tip and plays classic.
TEST_F(HelpTipsTest, TheFirstMenuTipShowsOnceAndTheClassicButtonStillWorks) {
    engine::Prefs::SetInt("MainMenuTips", 0);
    engine::Prefs::SetInt("OnCustomizeHelpTip", 1);  // the tips met on the way back are not this test's
    engine::Prefs::SetInt("OnClassicEpisodeHelpTip", 1);
    engine::Prefs::DeleteKey("GDPRPopupNewFlow");
    MainMenu* menu = MainMenu::Instance();
    ASSERT_TRUE(menu->HasMethod("OnDisplayHelpTips"));
    menu->Invoke("OnDisplayHelpTips", 0.2f);
    Advance(1);
    ASSERT_EQ(Top(), "HelpTipsPopup");
    ASSERT_NE(HelpTipsPopup::Instance(), nullptr);
    EXPECT_EQ(HelpTipsPopup::Instance()->currentHelp, HelpTipsPopup::kMainMenuTip);
    EXPECT_EQ(engine::Prefs::GetInt("GDPRPopupNewFlow", 1), 2);
    GameObject* classic = menu->btnClassicMode.get();
    ASSERT_NE(classic, nullptr);
    EXPECT_TRUE(classic->GetComponent<engine::Canvas>()->overrideSorting);

    Tap(classic->Path());
    Advance(0.3);
    EXPECT_NE(Top(), "HelpTipsPopup");
    EXPECT_EQ(engine::Prefs::GetInt("MainMenuTips", 0), 1);
    Advance(3);
    EXPECT_EQ(Top(), "Gameplay");

    LeaveBoardToMenu();
    menu->Invoke("OnDisplayHelpTips", 0);
    Advance(1);
    EXPECT_EQ(Top(), "MainMenu") << "the tip is shown once";
}

// The mode selection screen carries the same tip while it has not been seen; it shows over that
// screen, which is the one in front.
TEST_F(HelpTipsTest, TheModeSelectionScreenShowsTheFirstTipOverItself) {
    engine::Prefs::SetInt("MainMenuTips", 0);
    StackManager::Instance()->SpawnUIScreen("ModeSelection", false, true);
    Advance(1);
    ASSERT_EQ(Top(), "HelpTipsPopup");
    EXPECT_EQ(HelpTipsPopup::Instance()->currentHelp, HelpTipsPopup::kMainMenuTip);
    HelpTipsPopup::Instance()->OnTargetClicked();  // what a tap on the pointed-at button does besides its job
    Advance(1);
    EXPECT_EQ(Top(), "ModeSelection");
    EXPECT_EQ(engine::Prefs::GetInt("MainMenuTips", 0), 1);

    // Seen once, it does not come back on the next visit.
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(1);
    ASSERT_EQ(Top(), "MainMenu");
    StackManager::Instance()->SpawnUIScreen("ModeSelection", false, true);
    Advance(1);
    EXPECT_EQ(Top(), "ModeSelection");
}

// In landscape the menu shows its other layout; the tip raises the classic button that is on screen.
TEST_F(HelpTipsTest, TheFirstMenuTipPointsAtTheClassicButtonOnScreenInLandscape) {
    engine::Prefs::SetInt("MainMenuTips", 0);
    engine::Prefs::DeleteKey("GDPRPopupNewFlow");
    engine::Screen::SetSize(960, 540);
    Advance(1);
    MainMenu::Instance()->Invoke("OnDisplayHelpTips", 0);
    Advance(1);
    ASSERT_EQ(Top(), "HelpTipsPopup");
    GameObject* target = HelpTipsPopup::Instance()->currentTargetObject.get();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->activeInHierarchy());
    EXPECT_EQ(target, MainMenu::Instance()->btnClassicModeL.get());
    engine::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace game::testing
