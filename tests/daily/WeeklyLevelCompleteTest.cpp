// A won weekly day on the launched game: the level-complete popup hands over to the weekly screen of its
// own, which pays the day once (and once more for its own video), fades the day's groups in with one
// sparkle per layout, and closes with the board back to the weekly screen; a won week ends on the whole
// picture and its gift.

#include <gtest/gtest.h>

#include <string>

#include "DailyFixture.h"
#include "ads/AdMobController.h"
#include "base/StoredTime.h"
#include "board/scene/Gameplay.h"
#include "engine/core/objects/GameObject.h"
#include "engine/render/Material.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "menus/weekly/WeeklyLevelCompleteScreen.h"
#include "menus/weekly/WeeklyScreen.h"
#include "profile/UserProfile.h"
#include "tests/shared/VideoAds.h"
#include "weekly/HexaPictureBoard.h"

namespace game::testing {
namespace {

using engine::GameObject;

class WeeklyLevelCompleteTest : public DailyFixture {
protected:
    void SetUp() override {
        DailyFixture::SetUp();
        engine::Paths::SetAssetsFolder(CORRIDORS_ASSETS);
        Launch(1);
        Advance(1);
        UserProfile::Instance()->SetLastUnlockLevel(5, GameModes::ClassicMode);
    }
    // A week begun two days ago with `flags` won and day `lastPlayed` + 1 open now.
    static void Week(const char* flags, int lastPlayed) {
        const engine::DateTime now = engine::Clock::Now();
        engine::Prefs::SetString("WeeklyLevelDateTime",
                                 (now - engine::TimeSpan::FromDays(2)).ToGeneralString());
        engine::Prefs::SetString("WeeklyLevelLastOpenDateTime", now.ToGeneralString());
        engine::Prefs::DeleteKey("WeeklyDaypuzzle_Timer");
        engine::Prefs::SetString("TotalWeeklyPuzzlePlayed", flags);
        engine::Prefs::SetInt("LastPlayedWeeklyPuzzle", lastPlayed);
        engine::Prefs::SetInt("NextDayPuzzle", 0);
    }
    // Plays the day on offer from the weekly screen and wins it; the weekly screen's own is on top then.
    WeeklyLevelCompleteScreen& WinTheDayOnOffer() {
        GameObject* weekly = StackManager::Instance()->SpawnUIScreen("WeeklyScreen", false, true);
        weekly->GetComponent<WeeklyScreen>()->puzzlePath = "WeeklyLevel/1/1";
        Advance(1);
        weekly->GetComponent<WeeklyScreen>()->OnPlayBtnPressed();
        Advance(2);
        EXPECT_EQ(Top(), "Gameplay");
        coinsBefore = Coins();
        Gameplay& board = *Gameplay::Instance();
        board.StartCoroutine(board.OnLevelStatusChange(LevelStatus::Completed, LevelFailedType::None));
        Advance(2.5);
        EXPECT_EQ(Top(), "WeeklyLevelCompleteScreen");
        return *StackManager::Instance()->PeekScreen()->GetComponent<WeeklyLevelCompleteScreen>();
    }
    static int Coins() { return UserProfile::Instance()->GetTotalCoin(); }
    static std::string Text(const engine::Handle<engine::Text>& text) {
        return text ? text->text.get() : "<none>";
    }
    static bool Shown(const engine::Handle<GameObject>& object) { return object && object->activeSelf(); }
    // The picture image of the first filled piece: a copy holds one named like itself.
    static engine::Image* FilledImage(GameObject& boardRoot) {
        for (int i = 0; i < boardRoot.childCount(); ++i) {
            GameObject* copy = boardRoot.GetChild(i);
            if (GameObject* fill = copy ? copy->FindChild(copy->name()) : nullptr)
                return fill->GetComponent<engine::Image>();
        }
        return nullptr;
    }
    static GameObject* Sparkle(const engine::Handle<GameObject>& layout) {
        return layout->FindChild("WellDoneContainer/img_board_bg/highlight-particle");
    }

    int coinsBefore = 0;
};

TEST_F(WeeklyLevelCompleteTest, ADayPaysOnceAndAgainForItsOwnVideoAndClosesWithTheBoard) {
    StartVideoAds(true);
    Week("0_0_0_0_0_0_0", 0);
    WeeklyLevelCompleteScreen& screen = WinTheDayOnOffer();
    EXPECT_EQ(engine::Prefs::GetString("TotalWeeklyPuzzlePlayed", ""), "1_0_0_0_0_0_0");
    EXPECT_EQ(engine::Prefs::GetInt("LastPlayedWeeklyPuzzle", 0), 1);
    EXPECT_EQ(Coins(), coinsBefore + 100) << "the day's coins and nothing from the board";
    EXPECT_EQ(Text(screen.rewadTxt_P), "X 100");
    EXPECT_EQ(Text(screen.rewadTxt_L), "X 100");

    // The same day's screen shown again pays nothing more.
    GameObject* again = StackManager::Instance()->SpawnUIScreen("WeeklyLevelCompleteScreen", false, true);
    Advance(1);
    EXPECT_EQ(Coins(), coinsBefore + 100);
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(1);
    ASSERT_EQ(StackManager::Instance()->PeekScreen(), &screen.gameObject()) << again->name();

    // Another placement's video pays nothing; the screen's own pays the second 100 once.
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::WeeklyScreen);
    Advance(1);
    EXPECT_EQ(Coins(), coinsBefore + 100);
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::WeeklyLevelCompleteReward);
    Advance(1);
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::WeeklyLevelCompleteReward);
    Advance(1);
    EXPECT_EQ(Coins(), coinsBefore + 200);
    EXPECT_EQ(Text(screen.rewadTxt_P), "X 200");
    EXPECT_EQ(Text(screen.coinBalance_P), std::to_string(coinsBefore + 200));
    EXPECT_FALSE(Shown(screen.doubleRewardButton_P));
    EXPECT_FALSE(Shown(screen.thanksbtn_l));

    // Day 1 was won just now, so its groups fade in; the sparkle marks one piece in each layout.
    for (const engine::Handle<GameObject>* layout : {&screen.potraitContainer, &screen.landscapeContainer})
        EXPECT_TRUE(Sparkle(*layout)->activeSelf());

    // The back key closes the screen and the board together, back to the weekly screen.
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(2);
    ASSERT_EQ(Top(), "WeeklyScreen");
    EXPECT_EQ(Gameplay::Instance(), nullptr);
    GameObject& week =
        *StackManager::Instance()->PeekScreen()->GetComponent<WeeklyScreen>()->potraitContainer;
    EXPECT_TRUE(week.FindChild("Running/object/container/day_1/img_complete")->activeSelf());
}

TEST_F(WeeklyLevelCompleteTest, OnlyAWonDaysGroupsFadeIn) {
    Week("0_0_0_0_0_0_0", 0);
    WeeklyLevelCompleteScreen& screen = WinTheDayOnOffer();
    engine::Image* filled = FilledImage(*screen.board->parentTransform_P);
    ASSERT_NE(filled, nullptr);
    EXPECT_FLOAT_EQ(filled->material.get()->GetFloat("_Alpha", 1), 0);
    EXPECT_FALSE(Sparkle(screen.potraitContainer)->activeSelf());
    Advance(3);
    EXPECT_FLOAT_EQ(filled->material.get()->GetFloat("_Alpha", 0), 1);

    // Shown for a day not flagged as won, the board fills nothing.
    engine::Prefs::SetString("TotalWeeklyPuzzlePlayed", "0_0_0_0_0_0_0");
    GameObject* other = StackManager::Instance()->SpawnUIScreen("WeeklyLevelCompleteScreen", false, true);
    Advance(3);
    GameObject& otherBoard = *other->GetComponent<WeeklyLevelCompleteScreen>()->board->parentTransform_P;
    EXPECT_GT(otherBoard.childCount(), 0);
    EXPECT_EQ(FilledImage(otherBoard), nullptr);
}

TEST_F(WeeklyLevelCompleteTest, AWonWeekEndsOnTheWholePictureAndItsGift) {
    Week("1_1_1_1_1_1_0", 6);
    WeeklyLevelCompleteScreen& screen = WinTheDayOnOffer();
    EXPECT_EQ(engine::Prefs::GetInt("LastPlayedWeeklyPuzzle", 0), 7);
    screen.OnNoThanksButtonPressed();
    Advance(1.5);
    ASSERT_EQ(Top(), "WeeklyLevelCompleteScreen");
    EXPECT_TRUE(Shown(screen.goodJob_P));
    EXPECT_FALSE(Shown(screen.wellDone_P));
    auto* photo = screen.goodJob_P->FindChild("img_Photo")->GetComponent<engine::Image>();
    EXPECT_NE(photo->sprite.get(), nullptr);

    screen.OnClaimBoxBtnPressed();
    Advance(1.5);
    EXPECT_EQ(Top(), "GiftBarRewardPopup");
    EXPECT_EQ(Gameplay::Instance(), nullptr) << "the board closed with the screen";
}

// The video takes the no-thanks button away; a won week's picture and gift are still reached.
TEST_F(WeeklyLevelCompleteTest, AfterTheVideoTheBackKeyLeadsToAWonWeeksPictureFirst) {
    StartVideoAds(true);
    Week("1_1_1_1_1_1_0", 6);
    WeeklyLevelCompleteScreen& screen = WinTheDayOnOffer();
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::WeeklyLevelCompleteReward);
    Advance(1);
    ASSERT_FALSE(Shown(screen.thanksbtn_p));
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(1);
    ASSERT_EQ(Top(), "WeeklyLevelCompleteScreen");
    EXPECT_TRUE(Shown(screen.goodJob_P));
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(2);
    EXPECT_EQ(Top(), "WeeklyScreen");
}

TEST(WeeklyLevelCompleteRules, TheWholePictureNeedsSevenWonDaysAndTheLastDayPlayed) {
    const struct {
        const char* flags;
        int lastPlayed;
        bool whole;
    } cases[] = {
        {"1_1_1_1_1_1_1", 7, true},
        {"1_1_1_1_1_1_0", 7, false},
        {"1_1_1_1_1_1_1", 6, false},
        {"1_1_1_1_1_1", 7, false},
        {"", 7, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WeeklyLevelCompleteScreen::ShowsWeekComplete(c.flags, c.lastPlayed), c.whole)
            << c.flags << " / " << c.lastPlayed;
    EXPECT_EQ(WeeklyLevelCompleteScreen::RewardText(100, false), "X 100");
    EXPECT_EQ(WeeklyLevelCompleteScreen::RewardText(100, true), "X 200");
}

}  // namespace
}  // namespace game::testing
