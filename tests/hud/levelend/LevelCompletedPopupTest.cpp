// The level-complete popup over a finished board: the coins counting up and the bar filling, the button
// sets, the gift it opens itself, the next level and the pack download, the doubled reward, the
// interstitial on closing, and the input it never keeps shut.

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <string>
#include <vector>

#include "../../shared/LabelFit.h"
#include "../HudFixture.h"
#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/localisation/LocaleManager.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/levelend/LevelCompletedPopup.h"
#include "menus/notices/ThanksForWatchingPopup.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "rewards/GiftRewardPopup.h"
#include "tests/shared/VideoAds.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Prefs;

class LevelCompletedPopupTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        interstitials_ = LevelCompletedPopup::OnInterstitialRequested.Subscribe(
            [this](int level, GameModes) { interstitialLevels.push_back(level); });
    }
    void TearDown() override {
        interstitials_.Reset();
        HudFixture::TearDown();
    }

    // Finishes level `level` of classic with `lastUnlocked` unlocked and lets the popup open.
    LevelCompletedPopup& Finish(int level, int lastUnlocked) {
        profile().gameMode = GameModes::ClassicMode;
        profile().SetLastUnlockLevel(lastUnlocked, GameModes::ClassicMode);
        UserProfile::SetCurrentLevel(level, LevelType::Easy);
        Gameplay& board = OpenLevel();
        board.StartCoroutine(board.OnLevelStatusChange(LevelStatus::Completed, LevelFailedType::None));
        Advance(2.5);
        EXPECT_EQ(Top(), "LevelCompletedPopup");
        LevelCompletedPopup* popup = LevelCompletedPopup::Instance();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Level 7 won with no video loaded, and the doubled reward asked for; `coinsBefore` is the balance
    // before the ask. With `loadsIn` a request is in flight that brings a video after that many seconds.
    LevelCompletedPopup& AskForTheDoubledRewardWithNoVideo(int& coinsBefore, std::optional<float> loadsIn) {
        game::testing::StartVideoAds(false);
        LevelCompletedPopup& popup = Finish(7, 7);
        Advance(3);
        coinsBefore = profile().GetTotalCoin();
        if (loadsIn) game::testing::VideoOnTheWay(*loadsIn);
        Press(popup.get2XRewardsBtn_P1);
        return popup;
    }
    static bool Shown(const LevelCompletedPopup::Obj& object) {
        return object && object->activeInHierarchy();
    }
    static void Press(const LevelCompletedPopup::Obj& object) {
        ASSERT_TRUE(object);
        object->GetComponent<engine::Button>()->Press();
    }
    RemoteConfigData& Remote() {
        if (!RemoteConfig::instance()) Make("RemoteConfig").AddComponent<RemoteConfig>();
        return RemoteConfig::instance()->remoteConfigData;
    }
    static std::string BalanceShown(const LevelCompletedPopup& popup) { return popup.coinPurchaseText->text; }

    std::vector<int> interstitialLevels;

private:
    engine::Subscription interstitials_;
};

TEST_F(LevelCompletedPopupTest, AFirstCompletionFliesTheCoinsCountsUpAndFillsTheBar) {
    const int before = profile().GetTotalCoin();
    LevelCompletedPopup& popup = Finish(7, 7);
    const int after = profile().GetTotalCoin();
    ASSERT_EQ(after, before + 5);
    EXPECT_EQ(popup.coinText_Normal->text.get(), "5");
    EXPECT_EQ(BalanceShown(popup), std::to_string(before)) << "the balance before the level's coins";
    EXPECT_TRUE(Shown(popup.get2XRewardsBtn_P1));
    EXPECT_TRUE(Shown(popup.nothanksBtn_P));
    EXPECT_FALSE(Shown(popup.nextlevelBtn_P1));
    EXPECT_FALSE(Shown(popup.get2XRewardsBtn_P2));
    Advance(1.0);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("BarFill_value", -1), 0.25f) << "written before the bar's animation";
    EXPECT_FLOAT_EQ(popup.GiftBarFill->fillAmount, 0) << "the fill has not moved yet";
    EXPECT_NE(GameObject::Find("FlyingCoin"), nullptr) << "coins on their way";
    Advance(2.0);
    EXPECT_EQ(GameObject::Find("FlyingCoin"), nullptr);
    EXPECT_EQ(BalanceShown(popup), std::to_string(after)) << "counted up to the real balance";
    EXPECT_FLOAT_EQ(popup.GiftBarFill->fillAmount, 0.25f);
}

TEST_F(LevelCompletedPopupTest, AReplayedLevelShowsTheCoinsItPaidTheSavedBalanceNoOfferAndNoBarGrowth) {
    profile().SetGiftBarFill(0.5f);
    const int before = profile().GetTotalCoin();
    LevelCompletedPopup& popup = Finish(3, 9);
    Advance(3);
    // A replay pays the level's coins: the popup says so and shows the balance as saved.
    ASSERT_EQ(profile().GetTotalCoin(), before + 5);
    EXPECT_EQ(popup.coinText_Normal->text.get(), "5");
    EXPECT_EQ(BalanceShown(popup), std::to_string(before + 5));
    EXPECT_FALSE(Shown(popup.get2XRewardsBtn_P1));
    EXPECT_TRUE(Shown(popup.nextlevelBtn_P1));
    EXPECT_FLOAT_EQ(Prefs::GetFloat("BarFill_value", -1), 0.5f);
    EXPECT_EQ(GameObject::Find("GiftBarRewardPopup"), nullptr);
}

// A weekly day ends on the weekly screen of its own, which finds the day recorded.
TEST_F(LevelCompletedPopupTest, AWonWeeklyLevelRecordsItsDayAndHandsOverToTheWeeklyScreen) {
    Prefs::SetString("TotalWeeklyPuzzlePlayed", "1_0_0_0_0_0_0");
    Prefs::SetInt("LastPlayedWeeklyPuzzle", 1);
    profile().gameMode = GameModes::WeeklyChallengeMode;
    profile().weeklyPuzzleSelectedDay = 2;
    UserProfile::SetCurrentLevel(2, LevelType::Easy);
    Gameplay& board = OpenLevel();
    board.StartCoroutine(board.OnLevelStatusChange(LevelStatus::Completed, LevelFailedType::None));
    Advance(2.5);
    ASSERT_EQ(Top(), "WeeklyLevelCompleteScreen");
    EXPECT_EQ(LevelCompletedPopup::Instance(), nullptr);
    EXPECT_EQ(Prefs::GetString("TotalWeeklyPuzzlePlayed"), "1_1_0_0_0_0_0");
    EXPECT_EQ(Prefs::GetInt("LastPlayedWeeklyPuzzle"), 2);
    EXPECT_EQ(Prefs::GetInt("NextDayPuzzle"), 1);
    EXPECT_TRUE(Prefs::HasKey("WeeklyDaypuzzle_Timer"));
}

TEST_F(LevelCompletedPopupTest, ABValueZeroUsesTheSecondButtonSet) {
    Remote();
    Step();
    Remote().LevelComplete_ABValue = 0;
    LevelCompletedPopup& popup = Finish(7, 7);
    EXPECT_TRUE(Shown(popup.get2XRewardsBtn_P2));
    EXPECT_FALSE(Shown(popup.get2XRewardsBtn_P1));
    EXPECT_EQ(popup.nextlevelBtn_P.get(), popup.nextlevelBtn_P2.get());
}

TEST_F(LevelCompletedPopupTest, AFullBarOpensTheGiftItselfThroughAnInputBlock) {
    OrientationDetector::Instance().SetGameOrientation(GameOrientation::AutoRotation);
    profile().Data().FirstGiftRewardValueDone = 1;
    profile().SetGiftBarFill(0.9f);
    const int coins = profile().GetTotalCoin();
    const int hints = profile().GetPowerCount(GameDataType::HintPower);
    Finish(7, 7);
    EXPECT_TRUE(OrientationDetector::Instance().isHardLocked);
    // A tap just before the popup's own claim shuts the gate over it.
    Advance(1.6);
    InputController::Instance().DisableInputForDelay(1.5f);
    Advance(1.0);
    EXPECT_EQ(Top(), "GiftBarRewardPopup");
    EXPECT_EQ(Prefs::GetInt("FirstGiftRewardValueDone"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("BarFill_value", -1), 0) << "the gift empties the bar";
    EXPECT_EQ(profile().GetTotalCoin(), coins + 5 + 100);
    EXPECT_EQ(profile().GetPowerCount(GameDataType::HintPower), hints + 2);
    Advance(4.5);  // the gift's opening lets the screen turn once its buttons are in
    EXPECT_FALSE(OrientationDetector::Instance().isHardLocked) << "the screen may turn again";
}

TEST_F(LevelCompletedPopupTest, NextLevelLoadsTheFollowingLevelAndHandsInputBack) {
    LevelCompletedPopup& popup = Finish(7, 7);
    Advance(1.5);
    Press(popup.nothanksBtn_P);
    EXPECT_FALSE(InputController::canInput());
    Advance(1.0);
    EXPECT_EQ(UserProfile::CurrentLevel(), 8);
    EXPECT_EQ(UserProfile::CurrentLevelType(), LevelType::Easy);
    EXPECT_EQ(Top(), "Gameplay");
    Advance(1.0);
    EXPECT_TRUE(InputController::canInput());
}

TEST_F(LevelCompletedPopupTest, WithoutAFollowingLevelThePackIsFetchedAndTheNoticeShown) {
    LevelCompletedPopup& popup = Finish(5000, 5000);
    Advance(3);
    Press(popup.nextlevelBtn_P);
    Advance(0.5);
    EXPECT_EQ(Top(), "morelevelscommingsoon");
    EXPECT_NE(LevelCompletedPopup::Instance(), nullptr) << "the popup stays under the notice";
    EXPECT_EQ(UserProfile::CurrentLevel(), 5000);
    Advance(1.0);
    EXPECT_TRUE(InputController::canInput());
}

TEST_F(LevelCompletedPopupTest, ThePopupLeavingMidRequestDoesNotKeepInputShut) {
    LevelCompletedPopup& popup = Finish(7, 7);
    Advance(1.5);
    popup.OnNextLevelButtonPressed(false);
    engine::Destroy(popup.gameObject());
    Advance(0.1);
    EXPECT_TRUE(InputController::canInput());
}

TEST_F(LevelCompletedPopupTest, TheDoubledRewardCreditsTwiceTheCoinsOnceAndSkipsTheInterstitial) {
    LevelCompletedPopup& popup = Finish(7, 7);
    Advance(1.5);
    const int coins = profile().GetTotalCoin();
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::CongratulationsScreen);
    EXPECT_EQ(profile().GetTotalCoin(), coins) << "another screen's video";
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::LevelCompletedPopup);
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::LevelCompletedPopup);
    EXPECT_EQ(profile().GetTotalCoin(), coins + 10);
    EXPECT_TRUE(popup.is2xWatched);
    EXPECT_FALSE(Shown(popup.get2XRewardsBtn_P1));
    EXPECT_FALSE(Shown(popup.nothanksBtn_P));
    EXPECT_TRUE(Shown(popup.nextlevelBtn_P1));
    Step();
    ASSERT_EQ(Top(), "ThanksForWatchingPopup");
    EXPECT_EQ(StackManager::Instance()->PeekScreen()->GetComponent<ThanksForWatchingPopup>()->coinValue, 10);

    // OK over the finished level plays on to the next one and closes both popups.
    Advance(2);
    StackManager::Instance()->PeekScreen()->GetComponent<ThanksForWatchingPopup>()->OnOkButtonPressed();
    Advance(1.5);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_EQ(UserProfile::CurrentLevel(), 8);
    EXPECT_TRUE(interstitialLevels.empty()) << "no interstitial after a watched video";
}

TEST_F(LevelCompletedPopupTest, AGiftsItemsAndItsEmptiedBarAreOneSave) {
    Remote();
    Step();
    std::string text;
    for (int i = 0; i < 100000; ++i) text += (i ? "," : "") + std::string("Coin_1,HintPower_1");
    Remote().GiftReward_Gift1_AB = text;
    int renames = 0;
    engine::Files::SetCrashHook([&renames](engine::WriteStep step) {
        renames += step == engine::WriteStep::Rename ? 1 : 0;
        return false;
    });
    profile().SetGiftBarFill(1);
    const int oneSave = renames;
    const int coins = profile().GetTotalCoin();
    const int hints = profile().GetPowerCount(GameDataType::HintPower);
    Step();  // the store's copy of the bar is written
    renames = 0;
    StackManager::Instance()->SpawnUIScreen("GiftBarRewardPopup");
    // The box opens half a second in and pays; the store's copy is written a frame later.
    for (int frame = 0; frame < 120 && profile().GetTotalCoin() == coins; ++frame) Step();
    engine::Files::SetCrashHook(nullptr);
    EXPECT_EQ(renames, oneSave);
    EXPECT_EQ(profile().GetTotalCoin(), coins + 2) << "the first three items: two coins and a hint";
    EXPECT_EQ(profile().GetPowerCount(GameDataType::HintPower), hints + 1);
    EXPECT_FLOAT_EQ(profile().GetGiftBarFill(), 0);
}

// Seconds after the popup opens; its own claim of the full bar comes at about 2 s.
class LevelCompletedTapTest : public LevelCompletedPopupTest, public ::testing::WithParamInterface<double> {};

TEST_P(LevelCompletedTapTest, NoThanksPaysTheFillingGiftOnceAndPlaysTheNextLevel) {
    profile().SetGiftBarFill(0.75f);  // this level fills it
    const int coins = profile().GetTotalCoin();
    const int hints = profile().GetPowerCount(GameDataType::HintPower);
    profile().gameMode = GameModes::ClassicMode;
    profile().SetLastUnlockLevel(7, GameModes::ClassicMode);
    UserProfile::SetCurrentLevel(7, LevelType::Easy);
    Gameplay& board = OpenLevel();
    board.StartCoroutine(board.OnLevelStatusChange(LevelStatus::Completed, LevelFailedType::None));
    for (int frame = 0; frame < 600 && Top() != "LevelCompletedPopup"; ++frame) Step();
    ASSERT_EQ(Top(), "LevelCompletedPopup");
    LevelCompletedPopup& popup = *LevelCompletedPopup::Instance();
    Advance(GetParam());
    Press(popup.nothanksBtn_P);
    Press(popup.nothanksBtn_P);  // a second tap changes nothing
    Advance(3);
    ASSERT_EQ(Top(), "GiftBarRewardPopup") << "the gift opens before the next level";
    EXPECT_EQ(profile().GetTotalCoin(), coins + 5 + 100);
    EXPECT_EQ(profile().GetPowerCount(GameDataType::HintPower), hints + 2);
    EXPECT_FLOAT_EQ(profile().GetGiftBarFill(), 0);
    Advance(GiftRewardPopup::kInputBlock);  // the gift's opening holds input until its buttons are in
    StackManager::Instance()->PeekScreen()->GetComponent<GiftRewardPopup>()->OnContinueButtonPressed();
    Advance(2.5);
    EXPECT_EQ(Top(), "Gameplay") << "no popup left over the board";
    EXPECT_EQ(LevelCompletedPopup::Instance(), nullptr);
    EXPECT_EQ(UserProfile::CurrentLevel(), 8) << "the next level, never one beyond";
    EXPECT_EQ(profile().GetTotalCoin(), coins + 5 + 100) << "the gift is paid once";
    EXPECT_TRUE(profile().IsFirstGiftDone());
    EXPECT_TRUE(InputController::canInput());
}

INSTANTIATE_TEST_SUITE_P(TapTimes, LevelCompletedTapTest, ::testing::Values(0.5, 1.0, 1.7, 2.5));

TEST_F(LevelCompletedPopupTest, EveryCoinTextShowsTheSavedBalanceAndTheAccountsKeepTheirDifference) {
    // The first-run record holds 50 coins and counts 100 as given: the accounts differ by 50 from the
    // start, and every payment keeps that difference.
    const auto difference = [this] {
        const UserProfileData& d = profile().Data();
        return d._TotalCoins - (d._FreeCoins + d._PurchasedCoins - d._SpentCoins);
    };
    const int start = difference();
    LevelCompletedPopup& popup = Finish(7, 7);
    EXPECT_EQ(difference(), start) << "the level's coins";
    Advance(2);
    EXPECT_EQ(BalanceShown(popup), std::to_string(profile().GetTotalCoin()));
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::LevelCompletedPopup);
    EXPECT_EQ(difference(), start) << "the doubled reward";
    EXPECT_EQ(BalanceShown(popup), std::to_string(profile().GetTotalCoin())) << "after the doubled reward";
    ASSERT_TRUE(profile().PayGift({100, 2, true, true}));
    EXPECT_EQ(difference(), start) << "a gift";
    EXPECT_EQ(BalanceShown(popup), std::to_string(profile().GetTotalCoin())) << "after a gift";
    ASSERT_TRUE(profile().UpdateTotalCoin(-30, CoinType::spentCoins, false));
    EXPECT_EQ(difference(), start) << "a rescue or skip paid with coins";
    EXPECT_EQ(start, -50);
}

TEST_F(LevelCompletedPopupTest, ClosingAPlainLevelAsksForAnInterstitial) {
    LevelCompletedPopup& popup = Finish(7, 7);
    Advance(1.5);
    Press(popup.nothanksBtn_P);
    Advance(1.5);
    ASSERT_EQ(interstitialLevels.size(), 1u);
    EXPECT_EQ(interstitialLevels[0], profile().GetLastUnlockLevel(GameModes::ClassicMode) - 1);
}

TEST_F(LevelCompletedPopupTest, BannersAndTheUnlockNoticeFollowTheirOnceOnlyRules) {
    // Classic level 6 opens the other modes: the notice once, the two-player banner first.
    LevelCompletedPopup& first = Finish(6, 6);
    GameObject* notice = GameObject::Find("ModeUnlockNotification");
    ASSERT_NE(notice, nullptr);
    // It is seen: a real size on screen, above the popup, naming a mode in place of the placeholder.
    const engine::Rect rect = notice->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_GT(rect.width, 100);
    EXPECT_GT(rect.height, 30);
    const std::vector<GameObject*> siblings = notice->parent()->children();
    const auto at = [&siblings](const GameObject* object) {
        return std::find(siblings.begin(), siblings.end(), object) - siblings.begin();
    };
    EXPECT_GT(at(notice), at(&first.gameObject())) << "drawn over the popup";
    EXPECT_EQ(notice->FindChild("Text-Unlock")->GetComponent<engine::Text>()->text, "ENEMY is now unlocked!");
    EXPECT_EQ(Prefs::GetInt("ModeUnlockedNotified"), 0) << "spent only once it has played";
    EXPECT_TRUE(Shown(first.bannerOnlyMultiplayer));
    EXPECT_FALSE(Shown(first.bannerWithMultiplayer));
    EXPECT_FLOAT_EQ(first.root->GetComponent<engine::RectTransform>()->offsetMin().y, 212);
    // A turn while it plays does not start a second one.
    first.HandleOnOrientationChanged(engine::ScreenOrientation::Portrait);
    Step();
    int notices = 0;
    for (const GameObject* child : notice->parent()->children())
        notices += child->name() == "ModeUnlockNotification" ? 1 : 0;
    EXPECT_EQ(notices, 1);
    Advance(3);
    EXPECT_EQ(Prefs::GetInt("ModeUnlockedNotified"), 1);
    EXPECT_EQ(GameObject::Find("ModeUnlockNotification"), nullptr);

    // Turning the screen chooses again: the two-player banner no longer qualifies, the other one does.
    first.HandleOnOrientationChanged(engine::ScreenOrientation::Portrait);
    EXPECT_FALSE(Shown(first.bannerOnlyMultiplayer));
    EXPECT_TRUE(Shown(first.bannerWithMultiplayer));
    EXPECT_EQ(GameObject::Find("ModeUnlockNotification"), nullptr) << "the notice shows once";

    // Landscape has no banner and gives the room back.
    OrientationDetector::Instance().currentOrientation = engine::ScreenOrientation::LandscapeLeft;
    first.HandleOnOrientationChanged(engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(Shown(first.bannerWithMultiplayer));
    EXPECT_FLOAT_EQ(first.root->GetComponent<engine::RectTransform>()->offsetMin().y, 0);
    EXPECT_TRUE(Shown(first.landscapeContainerObj));
    EXPECT_FALSE(Shown(first.potrailContainerObj));
}

TEST_F(LevelCompletedPopupTest, EarlyClassicLevelsShowNeitherNoticeNorBanner) {
    LevelCompletedPopup& popup = Finish(3, 3);
    EXPECT_EQ(Prefs::GetInt("ModeUnlockedNotified"), 0);
    EXPECT_FALSE(Shown(popup.bannerOnlyMultiplayer));
    EXPECT_FALSE(Shown(popup.bannerWithMultiplayer));
}

// The popup with its mode banner, then the pause and consent popups over the board, in every language at
// a phone's two sizes: labels shrink or wrap at spaces, none loses a word or runs out of its box.
TEST_F(LevelCompletedPopupTest, EveryLabelFitsInEveryLanguageAtBothSizes) {
    LevelCompletedPopup& popup = Finish(6, 6);
    popup.HandleOnOrientationChanged(engine::ScreenOrientation::Portrait);
    Advance(3);
    ASSERT_TRUE(Shown(popup.bannerWithMultiplayer));
    std::vector<std::string> names;
    for (const Locale& locale : LocaleManager::Instance().locales) names.push_back(locale.languageName);
    ASSERT_EQ(names.size(), 14u);
    auto everyLanguage = [&](const GameObject& root, const std::string& screen) {
        for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
            engine::Screen::SetSize(w, h);
            for (const std::string& name : names) {
                LocaleManager::Instance().ChangeLocale(name);
                Step();
                ExpectLabelsFit(root, screen + " " + name + " " + std::to_string(w));
            }
        }
        engine::Screen::SetSize(540, 960);
        LocaleManager::Instance().ChangeLocale("English");
        Step();
    };
    everyLanguage(popup.gameObject(), "LevelCompletedPopup");

    GameObject* pause = StackManager::Instance()->SpawnUIScreen("PausePopup", false, true);
    ASSERT_NE(pause, nullptr);
    Advance(1);
    everyLanguage(*pause, "PausePopup");

    GameObject* consent = StackManager::Instance()->SpawnUIScreen("GDPRPopup");
    ASSERT_NE(consent, nullptr);
    Advance(1);
    everyLanguage(*consent, "GDPRPopup");
}

// Button set 2 puts the offer and the next level side by side: at both reference sizes and in both
// orientations no two of the set's buttons, nor the no-thanks button below them, overlap.
TEST_F(LevelCompletedPopupTest, TheSecondButtonSetKeepsItsButtonsApart) {
    Remote();
    Step();
    Remote().LevelComplete_ABValue = 0;
    LevelCompletedPopup& popup = Finish(7, 7);
    Advance(3);  // the buttons have bounced in to their full size
    const struct { int w, h; } shapes[] = {{540, 960}, {1080, 1920}, {960, 540}, {1920, 1080}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        engine::Screen::SetSize(shape.w, shape.h);
        Advance(1);
        const bool landscape = shape.w > shape.h;
        const LevelCompletedPopup::Obj* buttons[] = {
            landscape ? &popup.get2XRewardsBtn_L2 : &popup.get2XRewardsBtn_P2,
            landscape ? &popup.nextLevelBtn_L2 : &popup.nextlevelBtn_P2,
            landscape ? &popup.nothanksBtn_L : &popup.nothanksBtn_P};
        std::vector<engine::Rect> rects;
        for (const LevelCompletedPopup::Obj* button : buttons) {
            ASSERT_TRUE(*button);
            rects.push_back((*button)->GetComponent<engine::RectTransform>()->worldRect());
        }
        for (std::size_t a = 0; a < rects.size(); ++a)
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                const engine::Rect& r = rects[a];
                const engine::Rect& q = rects[b];
                const bool apart = r.x + r.width <= q.x || q.x + q.width <= r.x || r.y + r.height <= q.y ||
                                   q.y + q.height <= r.y;
                EXPECT_TRUE(apart) << (*buttons[a])->name() << " and " << (*buttons[b])->name();
            }
    }
    engine::Screen::SetSize(540, 960);
}

// No video loaded when the doubled reward is asked for: the waiting popup keeps the offer's placement,
// and a video that loads while it waits is played for that offer and pays it.
TEST_F(LevelCompletedPopupTest, AVideoThatLoadsWhileThePlayerWaitsPaysTheDoubledReward) {
    int before = 0;
    AskForTheDoubledRewardWithNoVideo(before, 2.0f);  // the network brings one in while the player waits
    Advance(0.5);
    ASSERT_EQ(Top(), "WatchMoreVideosPopup");
    auto* waiting = WatchMoreVideosPopup::Instance();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->placement(), AdPlacement::LevelCompletedPopup);
    EXPECT_TRUE(waiting->LoadingScreen->activeSelf());
    Advance(4);
    EXPECT_EQ(profile().GetTotalCoin(), before + 10);
    EXPECT_EQ(Top(), "ThanksForWatchingPopup");
}

TEST_F(LevelCompletedPopupTest, AVideoStillOnItsWayWhenTheWaitEndsLeavesTheMessage) {
    int before = 0;
    AskForTheDoubledRewardWithNoVideo(before, 5.0f);  // longer than the 3 s the popup waits
    Advance(2.5);
    ASSERT_EQ(Top(), "WatchMoreVideosPopup");
    EXPECT_TRUE(WatchMoreVideosPopup::Instance()->LoadingScreen->activeSelf());
    Advance(1);
    EXPECT_FALSE(WatchMoreVideosPopup::Instance()->LoadingScreen->activeSelf());
    EXPECT_TRUE(WatchMoreVideosPopup::Instance()->MainContent->activeSelf());
    Advance(3);
    EXPECT_EQ(Top(), "WatchMoreVideosPopup") << "a video that comes later does not play by itself";
    EXPECT_EQ(profile().GetTotalCoin(), before);
}

TEST_F(LevelCompletedPopupTest, NoVideoAtAllLeavesTheOfferAndSaysSo) {
    int before = 0;
    LevelCompletedPopup& popup = AskForTheDoubledRewardWithNoVideo(before, std::nullopt);
    Advance(2);
    ASSERT_EQ(Top(), "WatchMoreVideosPopup");
    EXPECT_TRUE(WatchMoreVideosPopup::Instance()->MainContent->activeSelf())
        << "nothing on its way: said at once";
    WatchMoreVideosPopup::Instance()->OnOkButtonPressed();
    Advance(1);
    EXPECT_EQ(Top(), "LevelCompletedPopup");
    EXPECT_EQ(profile().GetTotalCoin(), before);
    EXPECT_TRUE(Shown(popup.get2XRewardsBtn_P1));
}

// While the bar grows its gift box pops over the bar's own box, which steps aside meanwhile: one box on
// screen, not two.
TEST_F(LevelCompletedPopupTest, TheGiftBoxPopsInPlaceOfTheBarsOwnBox) {
    LevelCompletedPopup& popup = Finish(7, 7);
    GameObject* own = popup.GiftbarParent->FindChild("Giftbar/ClaimBoxes/img-GiftBox");
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(popup.GiftBarAnim_Object);
    Advance(0.2);
    ASSERT_TRUE(popup.GiftBarAnim_Object->activeSelf());
    EXPECT_FALSE(own->activeSelf());
    const engine::Rect pop = popup.GiftBarAnim_Object->GetComponent<engine::RectTransform>()->worldRect();
    const engine::Rect box = own->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_NEAR(pop.x + pop.width / 2, box.x + box.width / 2, 2);
    EXPECT_NEAR(pop.y + pop.height / 2, box.y + box.height / 2, 2);
    Advance(2);
    EXPECT_FALSE(popup.GiftBarAnim_Object->activeSelf());
    EXPECT_TRUE(own->activeSelf());
}

}  // namespace
}  // namespace game::testing
