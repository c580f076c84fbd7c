// The episode screen in the running game: the classic levels (with the packaged bonus level after
// level 5) laid out and drawn, a level tap onto the board, the skip by video and its bookkeeping.

#include <gtest/gtest.h>

#include <algorithm>

#include "MenuFixture.h"
#include "ads/AdMobController.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "menus/episode/EpisodeScreen.h"
#include "menus/episode/EpisodeSlotPlaces.h"
#include "profile/UserProfile.h"
#include "tests/shared/VideoAds.h"

namespace game::testing {
namespace {

using engine::GameObject;

class EpisodeScreenTest : public MenuFixture {
protected:
    EpisodeScreen& Open(int lastUnlocked, int lastBonus = 1) {
        Profile().gameMode = GameModes::ClassicMode;
        Profile().SetLastUnlockLevel(lastUnlocked, GameModes::ClassicMode);
        Profile().SetLastUnlockLevelBonus(lastBonus);
        StackManager::Instance()->SpawnUIScreen("EpisodeScreen");
        Advance(1);
        EpisodeScreen* screen = EpisodeScreen::Instance();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    GameObject& Slot(EpisodeScreen& screen, EpisodeSlotRef ref, bool landscape = false) {
        GameObject* slot = screen.FindSlot(ref, landscape);
        EXPECT_NE(slot, nullptr) << ref.level << (ref.bonus ? "-b" : "");
        return *slot;
    }
    static bool Shows(GameObject& slot, const char* child) {
        GameObject* found = slot.FindChild(child);
        return found && found->activeSelf();
    }
    static bool Clickable(GameObject& slot) { return slot.GetComponent<engine::Button>()->interactable; }
    std::vector<int>& Skipped() { return Profile().Data()._SkipedLevelsClassic; }
    std::vector<int>& SkippedBonus() { return Profile().Data()._SkipedLevelsBonus; }
    void FinishVideo(AdPlacement placement = AdPlacement::EpisodeVideoReward) {
        AdMobController::OnAdVideoCompleted.Invoke(placement);
        Advance(0.5);
    }
};

TEST_F(EpisodeScreenTest, LaysOutTheBonusAfterLevelFiveAndDrawsEachState) {
    EpisodeScreen& screen = Open(7);
    ASSERT_FALSE(screen.bonusLevelsBeforeThis.empty());
    EXPECT_EQ(screen.bonusLevelsBeforeThis.front(), 6) << "the packaged bonus 5-b stands before level 6";
    // 5-b takes slot 6, so level 8 opens episode 2; the names are those of the position rule.
    EXPECT_EQ(Slot(screen, {5, true}).parent()->name(), "Episode-1");
    EXPECT_EQ(Find("Canvas/EpisodeScreen/MainContent/ScrollView/container/Episode-1/level-6"), nullptr);
    EXPECT_EQ(Slot(screen, {8, false}).parent()->name(), "Episode-2");
    EXPECT_NE(Find("Canvas/EpisodeScreen/MainContent/ScrollViewL/containerL/Episode-2/8"), nullptr);

    GameObject& played = Slot(screen, {4, false});
    EXPECT_TRUE(Shows(played, "regular/img-level-bg-o"));
    EXPECT_FALSE(Shows(played, "regular/img-lock"));
    EXPECT_TRUE(Clickable(played));
    GameObject& closedBonus = Slot(screen, {5, true});
    EXPECT_TRUE(Shows(closedBonus, "regular/img-bonus"));
    EXPECT_FALSE(Shows(closedBonus, "regular/img-lock"));
    EXPECT_FALSE(Shows(closedBonus, "regular/img-level-bg-o"));
    GameObject& current = Slot(screen, {7, false});
    EXPECT_TRUE(Shows(current, "level_selected"));
    EXPECT_TRUE(Shows(current, "regular/img-level-bg-u"));
    GameObject& locked = Slot(screen, {8, false});
    EXPECT_TRUE(Shows(locked, "regular/img-lock"));
    EXPECT_FALSE(Shows(locked, "level_selected"));
}

TEST_F(EpisodeScreenTest, CurrentLevelWithItsBonusReachedHandsTheHighlightToTheBonus) {
    EpisodeScreen& screen = Open(5, 5);
    EXPECT_FALSE(Shows(Slot(screen, {5, false}), "level_selected"));
    EXPECT_TRUE(Shows(Slot(screen, {5, false}), "regular/img-level-bg-o"));
    EXPECT_TRUE(Shows(Slot(screen, {5, true}), "level_selected"));
    EXPECT_EQ(Slot(screen, {5, true})
                  .FindChild("regular/img-bonus")
                  ->GetComponent<engine::Image>()
                  ->sprite.get()
                  ->name(),
              "bonus_current");
}

TEST_F(EpisodeScreenTest, PlayedBonusIsNotReplayedUnlessSkipped) {
    EpisodeScreen& screen = Open(8, 5);
    EXPECT_FALSE(Clickable(Slot(screen, {5, true})));
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(1);
    SkippedBonus().push_back(5);
    EpisodeScreen& again = Open(8, 5);
    EXPECT_TRUE(Clickable(Slot(again, {5, true})));
    EXPECT_TRUE(Shows(Slot(again, {5, true}), "skip/skipped"));
}

TEST_F(EpisodeScreenTest, ScrollsTheCurrentLevelIntoViewInEachOrientation) {
    EpisodeScreen& screen = Open(20);
    // Level 20 sits at position 21: episode 3, slot 5.
    const float slotY = EpisodeSlotPlaces::Of(5, false).y;
    EXPECT_FLOAT_EQ(screen.container->anchoredPosition().y, 200 - 2 * 532 - slotY);
    EXPECT_TRUE(screen.viewP->activeSelf());
    EXPECT_FALSE(screen.viewL->activeSelf());
    EXPECT_TRUE(Slot(screen, {20, false}).activeInHierarchy());

    engine::Screen::SetSize(960, 540);
    Advance(1);
    EXPECT_TRUE(screen.viewL->activeSelf());
    EXPECT_FALSE(screen.viewP->activeSelf());
    EXPECT_FLOAT_EQ(screen.containerL->anchoredPosition().x,
                    200 - 2 * 532 - EpisodeSlotPlaces::Of(5, true).x);
    EXPECT_TRUE(Slot(screen, {20, false}, true).activeInHierarchy());
}

TEST_F(EpisodeScreenTest, OnlyEpisodesNearTheViewCarrySlots) {
    EpisodeScreen& screen = Open(100);
    EXPECT_LT(screen.FilledEpisodeCount(false), 7) << "of 15";
    EXPECT_EQ(screen.FindSlot({1, false}, false), nullptr) << "episode 1 is far below the view";
    screen.container->SetAnchoredPosition({0, 0});
    Advance(0.1);
    EXPECT_NE(screen.FindSlot({1, false}, false), nullptr) << "scrolled down to it, it is drawn";
}

TEST_F(EpisodeScreenTest, TappingTheCurrentLevelOpensTheBoardWithThatLevel) {
    EpisodeScreen& screen = Open(3);
    Advance(1);
    Tap(Slot(screen, {3, false}).Path());
    Advance(2);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_EQ(UserProfile::CurrentLevel(), 3);
    EXPECT_EQ(UserProfile::CurrentLevelType(), LevelType::Easy);
}

TEST_F(EpisodeScreenTest, SkipOfferFollowsLevelAndVideo) {
    {
        EpisodeScreen& screen = Open(1);
        EXPECT_FALSE(Shows(Slot(screen, {1, false}), "skip")) << "level 1 is never skipped";
        StackManager::Instance()->OnBackButtonPressed(true);
        Advance(1);
    }
    {
        EpisodeScreen& screen = Open(3);
        EXPECT_TRUE(Shows(Slot(screen, {3, false}), "skip"));
        EXPECT_FALSE(Shows(Slot(screen, {2, false}), "skip"));
        StackManager::Instance()->OnBackButtonPressed(true);
        Advance(1);
    }
    game::testing::SetVideoReady(false);
    EpisodeScreen& screen = Open(3);
    EXPECT_FALSE(Shows(Slot(screen, {3, false}), "skip")) << "no video loaded";
}

TEST_F(EpisodeScreenTest, SkippingARegularLevelRecordsItAndMovesOn) {
    EpisodeScreen& screen = Open(3);
    Advance(1);
    Tap(Slot(screen, {3, false}).Path() + "/skip");
    Advance(1);
    EXPECT_EQ(Skipped(), std::vector<int>{3});
    EXPECT_EQ(Profile().GetLastUnlockLevel(GameModes::ClassicMode), 4);
    EXPECT_EQ(UserProfile::CurrentLevel(), 4);
    EXPECT_TRUE(Shows(Slot(screen, {3, false}), "skip/skipped"));
    EXPECT_TRUE(Shows(Slot(screen, {4, false}), "level_selected"));
    EXPECT_TRUE(Shows(Slot(screen, {4, false}, true), "level_selected")) << "both layouts are redrawn";
    EXPECT_EQ(Top(), "SuccessFullySkipLevelPopup");
}

TEST_F(EpisodeScreenTest, SkippingBeforeABonusOpensTheBonusThenSkippingTheBonusMovesOn) {
    EpisodeScreen& screen = Open(5);
    UserProfile::SetCurrentLevel(5, LevelType::Easy);
    FinishVideo();
    EXPECT_EQ(Skipped(), std::vector<int>{5});
    EXPECT_EQ(Profile().GetLastUnlockLevelBonus(), 5);
    EXPECT_EQ(Profile().GetLastUnlockLevel(GameModes::ClassicMode), 5) << "the bonus comes first";
    EXPECT_TRUE(Shows(Slot(screen, {5, true}), "level_selected"));

    StackManager::Instance()->OnBackButtonPressed(true);  // the success popup
    Advance(1);
    UserProfile::SetCurrentLevel(5, LevelType::Bonus);
    FinishVideo();
    EXPECT_EQ(SkippedBonus(), std::vector<int>{5});
    EXPECT_EQ(Skipped(), std::vector<int>{5}) << "not added twice, nor the bonus to the mode's list";
    EXPECT_EQ(Profile().GetLastUnlockLevel(GameModes::ClassicMode), 6);
    EXPECT_TRUE(Shows(Slot(screen, {5, true}), "skip/skipped"));
    EXPECT_TRUE(Clickable(Slot(screen, {5, true})));
    EXPECT_TRUE(Shows(Slot(screen, {6, false}), "level_selected"));
}

TEST_F(EpisodeScreenTest, NothingIsRecordedOrAnnouncedAtTheModesLastLevel) {
    const int total = Profile().GetTotalLevelsInMode(GameModes::ClassicMode);
    Open(total);
    UserProfile::SetCurrentLevel(total, LevelType::Easy);
    FinishVideo();
    EXPECT_TRUE(Skipped().empty());
    EXPECT_EQ(Profile().GetLastUnlockLevel(GameModes::ClassicMode), total);
    EXPECT_EQ(Top(), "EpisodeScreen") << "no success popup for a skip that did not happen";
}

TEST_F(EpisodeScreenTest, OtherPlacementsAreIgnored) {
    Open(3);
    UserProfile::SetCurrentLevel(3, LevelType::Easy);
    FinishVideo(AdPlacement::NotDefine);
    EXPECT_TRUE(Skipped().empty());
    EXPECT_EQ(Top(), "EpisodeScreen");
}

TEST_F(EpisodeScreenTest, OfflineSkipTapOpensTheConnectionNotice) {
    EpisodeScreen& screen = Open(3);
    Advance(1);
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    screen.OnSkipButtonPressed(*Slot(screen, {3, false}).FindChild("skip"));
    Advance(1);
    EXPECT_EQ(Top(), "ConnectionLostPopup");
    EXPECT_TRUE(Skipped().empty());
}

TEST_F(EpisodeScreenTest, ModeThemesColourTheScreen) {
    Profile().gameMode = GameModes::EnemyMode;
    Profile().SetLastUnlockLevel(3, GameModes::EnemyMode);
    StackManager::Instance()->SpawnUIScreen("EpisodeScreen");
    Advance(1);
    EpisodeScreen& screen = *EpisodeScreen::Instance();
    EXPECT_EQ(screen.bgPatti->sprite.get()->name(), "header_patti_red");
    EXPECT_EQ(screen.mazeL->sprite.get()->name(), "episode_pattern_redL");
    EXPECT_TRUE(screen.enemyObj->activeSelf());
    EXPECT_FALSE(screen.modeTitleSub->gameObject().activeSelf());
    GameObject* slot = screen.FindSlot({1, false}, false);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->FindChild("regular/img-level-bg")->GetComponent<engine::Image>()->sprite.get()->name(),
              "circle_red");
}

}  // namespace
}  // namespace game::testing
