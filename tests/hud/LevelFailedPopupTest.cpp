// The level-failed and rescue popups: their A/B sets, causes and prices, the skip unlock, the back
// key, and what a finished video gives.

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "ads/AdMobController.h"
#include "base/Constants.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "hud/failed/FailedPopupRules.h"
#include "hud/failed/LevelFailedPopupAB.h"
#include "hud/failed/NextLevelRoad.h"
#include "hud/failed/RescueTimePopupAB.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "tests/shared/VideoAds.h"

namespace game::testing {
namespace {

using failed_rules::CausePicture;

// The cases take the values on both sides of 1 and a negative one, so a rule such as "1 or more"
// or "not zero" would fail.
TEST(FailedPopupRules, OnlyOneRedsTheLevelFailedSet) {
    const struct {
        int ab;
        bool red;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) EXPECT_EQ(failed_rules::FailedUsesRedSet(c.ab), c.red) << c.ab;
}

// None shares the timer's picture and message, so a popup opened without a recorded cause still
// has something to show.
TEST(FailedPopupRules, EnemyAndTrapNameTheirHazardAndEverythingElseIsOutOfTime) {
    const struct {
        LevelFailedType type;
        CausePicture picture;
        const char* text;
    } cases[] = {{LevelFailedType::Enemy, CausePicture::Enemy, "txtEnemyKill"},
                 {LevelFailedType::Trap, CausePicture::Trap, "txtTrapKill"},
                 {LevelFailedType::Timer, CausePicture::Timer, "txt_outOfTimeRun"},
                 {LevelFailedType::None, CausePicture::Timer, "txt_outOfTimeRun"}};
    for (const auto& c : cases) {
        const failed_rules::Cause cause = failed_rules::CauseOf(c.type);
        EXPECT_EQ(cause.picture, c.picture) << c.text;
        EXPECT_EQ(cause.message, c.text);
    }
}

// Values 1 to 4 combine two choices: 3 and 4 show the red set, 2 and 4 put try again first. Any
// other value in the table reads as 3, so 7, 0 and -1 give red with try again not first.
TEST(FailedPopupRules, TheRescueSetAndOrderFollowTheAbValueAndOddValuesReadAsThree) {
    const struct {
        int ab;
        bool red, tryAgainFirst;
    } cases[] = {{1, false, false}, {2, false, true}, {3, true, false}, {4, true, true},
                 {7, true, false},  {0, true, false}, {-1, true, false}};
    for (const auto& c : cases) {
        const failed_rules::RescueSet set = failed_rules::RescueSetFor(c.ab);
        EXPECT_EQ(set.red, c.red) << c.ab;
        EXPECT_EQ(set.tryAgainFirst, c.tryAgainFirst) << c.ab;
    }
}

// A skip counts only on the last unlocked level. At level 5 of 5 the record moves to 6, but if a
// bonus follows it stays at 5 and the bonus record is set instead. Failing that bonus then moves
// it to 6. At 100 of 100 the skip still applies, yet the record can't pass the total.
TEST(FailedPopupRules, ASkipUnlocksTheNextLevelOrMovesTheBonusRecord) {
    using In = failed_rules::SkipUnlockInput;
    // The total is fixed at 100, and type and mode keep their defaults. The own-puzzle and daily
    // inputs each change one of those in a row that would otherwise apply, so the refusal can come
    // only from that change.
    const auto in = [](int current, int last, bool bonusNext, bool failedBonus) {
        In i;
        i.currentLevel = current;
        i.lastUnlocked = last;
        i.totalLevels = 100;
        i.bonusFollows = bonusNext;
        i.failedIsBonus = failedBonus;
        return i;
    };
    In ownPuzzle = in(5, 5, false, false);
    ownPuzzle.type = GameType::OwnPuzzleMode;
    In daily = in(5, 5, false, false);
    daily.mode = GameModes::DailyChallangeMode;
    const struct {
        const char* name;
        In input;
        bool applies;
        int lastUnlocked;
        bool bonusRecord;
    } cases[] = {
        {"no bonus next", in(5, 5, false, false), true, 6, false},
        {"a bonus next", in(5, 5, true, false), true, 5, true},
        {"a failed bonus", in(5, 5, true, true), true, 6, true},
        {"the mode's last level", in(100, 100, false, false), true, 100, false},
        {"an earlier level", in(3, 5, false, false), false, 5, false},
        {"own puzzle", ownPuzzle, false, 5, false},
        {"daily", daily, false, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const failed_rules::SkipUnlockResult out = failed_rules::SkipUnlock(c.input);
        EXPECT_EQ(out.applies, c.applies);
        EXPECT_EQ(out.lastUnlocked, c.lastUnlocked);
        EXPECT_EQ(out.bonusRecordSet, c.bonusRecord);
    }
}

// The modes fall into three groups: classic and hard win the level outright, enemy adds time,
// slippery and trap carry on. The last test of the suite below plays one mode of the first and one
// of the third group through the popup.
TEST(FailedPopupRules, ARescueVideoGivesWhatItOfferedInEveryMode) {
    using next_level_road::RescueOutcome;
    const struct {
        GameModes mode;
        RescueOutcome outcome;
    } cases[] = {{GameModes::ClassicMode, RescueOutcome::CompleteLevel},
                 {GameModes::HardMode, RescueOutcome::CompleteLevel},
                 {GameModes::EnemyMode, RescueOutcome::AddTime},
                 {GameModes::SlipperyMode, RescueOutcome::ContinueLevel},
                 {GameModes::TrapMode, RescueOutcome::ContinueLevel}};
    for (const auto& c : cases)
        EXPECT_EQ(next_level_road::RescueOutcomeFor(c.mode), c.outcome) << static_cast<int>(c.mode);
}

// Opens the popups over a running board, with a config the test can change and video ads started,
// since the video buttons depend on a video being ready.
class FailedPopupTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        config_ = &Make("RemoteConfig").AddComponent<RemoteConfig>();
        game::testing::StartVideoAds();
        Step();
    }
    // Returns the live config, not a copy. Tests change it before Open, so that the popup finds
    // the new values when it appears.
    RemoteConfigData& Config() { return config_->remoteConfigData; }
    // The cause is written before the spawn because the popup picks its picture, message and
    // buttons from it. The component is then read from the top screen, and the reference ends with
    // the popup, so it must not be used after Drop.
    template <class T>
    T& Open(const char* name, LevelFailedType cause) {
        Gameplay::Instance()->outcome.CurruntLevelFailedType = cause;
        StackManager::Instance()->SpawnUIScreen(name, false, true);
        Advance(0.6);
        return *StackManager::Instance()->PeekScreen()->GetComponent<T>();
    }
    // Takes the top screen off the stack and destroys it directly, without the popup's own closing
    // steps. The board's attempt goes on, which is how a test can open a second popup in the same
    // play.
    void Drop() {
        engine::GameObject* top = StackManager::Instance()->PopScreeen();
        if (top) engine::Destroy(*top);
        Advance(0.1);
    }

private:
    RemoteConfig* config_ = nullptr;
};

TEST_F(FailedPopupTest, TheFailedPopupShowsTheCauseTheSetAndTheFirstThenSecondPrice) {
    OpenLevel();
    Config().rescue_time_coin = 100;
    Config().rescue_second_time_coin = 175;
    auto& first = Open<LevelFailedPopupAB>("LevelFailedPopupAB", LevelFailedType::Enemy);
    EXPECT_TRUE(first.failImageEnemy->activeSelf());
    EXPECT_FALSE(first.failImageTimer->activeSelf());
    // The cause rule only names a text key, txtEnemyKill here; the label has to show the text
    // behind it.
    EXPECT_EQ(first.FailMsg->text.get(), "Caught by an enemy!");
    EXPECT_EQ(first.btnRoot.get(), first.btnsRed.get()) << "the default A/B value shows the red set";
    EXPECT_TRUE(first.btnRoot->FindChild("retry")->activeSelf());
    EXPECT_TRUE(first.btnRoot->FindChild("rescueV")->activeSelf());
    EXPECT_FALSE(first.btnRoot->FindChild("rescue")->activeSelf()) << "the coin rescue stays hidden";
    EXPECT_EQ(first.coinValue, 100);
    EXPECT_EQ(first.coinValueTexts.front()->text.get(), "100");
    Drop();

    // The A/B value is changed between the two popups, so the second one takes the green set. It
    // also opens with no cause and has to fall back to the timer picture.
    Config().LevelFailed_ABValue = 0;
    auto& second = Open<LevelFailedPopupAB>("LevelFailedPopupAB", LevelFailedType::None);
    EXPECT_TRUE(second.failImageTimer->activeSelf());
    EXPECT_EQ(second.btnRoot.get(), second.btnsGreen.get());
    EXPECT_FALSE(second.btnsRed->activeSelf());
    EXPECT_EQ(second.coinValue, 175) << "a second offer in one play of the level costs the second price";
}

TEST_F(FailedPopupTest, TheBackKeyBeforeAnyActionClosesToTheLevelListOnce) {
    Gameplay& board = OpenLevel();
    auto& popup = Open<LevelFailedPopupAB>("LevelFailedPopupAB", LevelFailedType::Trap);
    // The handler is called directly so that its answer to the stack can be checked. The popup has
    // to close without the stack's help, which is why the board and the popup are both ruled out
    // as the top screen afterwards.
    EXPECT_FALSE(popup.OnBackButton()) << "the popup closes itself and the stack does nothing more";
    Advance(1);
    EXPECT_TRUE(board.outcome.isHomeButtonPressed);
    EXPECT_EQ(engine::GameObject::Find("LevelFailedPopupAB"), nullptr);
    EXPECT_NE(Top(), "Gameplay");
    EXPECT_NE(Top(), "LevelFailedPopupAB");
}

TEST_F(FailedPopupTest, AFinishedRescueVideoContinuesTheLevelOnceAndALaterOneIsIgnored) {
    Gameplay& board = OpenLevel();
    board.outcome.CurruntLevelStatus = LevelStatus::Failed;
    Open<LevelFailedPopupAB>("LevelFailedPopupAB", LevelFailedType::Enemy);
    // The completion event is raised by hand in place of a played video. Its placement decides the
    // effect: this one rescues the level, while LevelFailedPopup skips it.
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::LevelFailedRescue);
    Advance(1);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_TRUE(Constants::isRetryTimeAdd);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::NotDefined);
    // The first rescue set the status back to NotDefined. Failing the level again by hand makes
    // any effect of a second event visible.
    board.outcome.CurruntLevelStatus = LevelStatus::Failed;
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::LevelFailedRescue);
    Advance(1);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Failed) << "no popup, no second rescue";
}

TEST_F(FailedPopupTest, AVideoSkipLoadsTheNextLevelOnlyWhenItIsInstalled) {
    Gameplay& board = OpenLevel();
    // The level number is kept from before the skip, because the skip itself changes the profile's
    // current level.
    const int installed = UserProfile::CurrentLevel();
    Open<LevelFailedPopupAB>("LevelFailedPopupAB", LevelFailedType::Enemy);
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::LevelFailedPopup);
    Advance(1.5);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_EQ(UserProfile::CurrentLevel(), installed + 1);

    // No file for the level after this one: the notice opens over the popup, which stays.
    UserProfile::SetCurrentLevel(99999, LevelType::Easy);
    board.outcome.CurruntLevelStatus = LevelStatus::Failed;
    auto& popup = Open<LevelFailedPopupAB>("LevelFailedPopupAB", LevelFailedType::Enemy);
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::LevelFailedPopup);
    Advance(1.5);
    EXPECT_EQ(Top(), "morelevelscommingsoon");
    EXPECT_EQ(UserProfile::CurrentLevel(), 99999);
    EXPECT_FALSE(popup.isButtonClicked) << "the back key still closes the popup afterwards";
}

// Open already uses 0.6 s, so the first check comes at 1.4 s and the second at 1.7 s, on either
// side of the 1.5 s wait.
TEST_F(FailedPopupTest, TheInterstitialWaitsASecondAndAHalfAndNeverFollowsAClosedPopup) {
    OpenLevel();
    auto& stays = Open<LevelFailedPopupAB>("LevelFailedPopupAB", LevelFailedType::Enemy);
    Advance(0.8);
    EXPECT_FALSE(stays.IsIntertialeLoadReq);
    Advance(0.3);
    EXPECT_TRUE(stays.IsIntertialeLoadReq);
    Drop();
    auto& closed = Open<LevelFailedPopupAB>("LevelFailedPopupAB", LevelFailedType::Enemy);
    // The popup is hidden rather than destroyed, so its flag can still be read. Hidden at 0.6 s,
    // it must not make the request when 1.5 s have passed.
    closed.gameObject().SetActive(false);
    Advance(2);
    EXPECT_FALSE(closed.IsIntertialeLoadReq);
}

TEST_F(FailedPopupTest, TheRescueSetIsOrderedByTheAbValue) {
    OpenLevel();
    for (const int ab : {1, 2, 3, 4, 7}) {
        SCOPED_TRACE(ab);
        Config().Rescue_ABValue = ab;
        // The expected set comes from the rule tested above, so this test checks only that the
        // popup follows it. The value 7 covers the fallback to 3.
        const failed_rules::RescueSet expected = failed_rules::RescueSetFor(ab);
        auto& popup = Open<RescueTimePopupAB>("RescueTimePopupAB", LevelFailedType::Timer);
        engine::GameObject* set = popup.ShownSet();
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->name(), expected.red ? "btnsRed" : "btnsGreen");
        // The buttons' order is their order as children of the set, so the first child tells which
        // one leads.
        EXPECT_EQ(set->GetChild(0)->name() == "tryAgain", expected.tryAgainFirst);
        EXPECT_TRUE(set->FindChild("tryAgainVideo")->activeSelf()) << "a timer failure with a video ready";
        Drop();
    }
}

TEST_F(FailedPopupTest, TheRescueHintPromisesTheTimeARescueAdds) {
    OpenLevel();
    auto& timer = Open<RescueTimePopupAB>("RescueTimePopupAB", LevelFailedType::Timer);
    // The text is built from the same constant that sets the extra time, so a promise that no
    // longer matches it fails here.
    EXPECT_EQ(timer.FailMsg2->text.get(),
              "Watch a video for " + std::to_string(GamePlayUI::kExtraTimeSeconds) + " more seconds.");
    Drop();
    auto& enemy = Open<RescueTimePopupAB>("RescueTimePopupAB", LevelFailedType::Enemy);
    // A video is ready here too, but a level lost to an enemy gets no video button on this popup.
    EXPECT_FALSE(enemy.ShownSet()->FindChild("tryAgainVideo")->activeSelf());
}

TEST_F(FailedPopupTest, TheRescueBackKeyHandsOverToTheFailedPopup) {
    OpenLevel();
    auto& popup = Open<RescueTimePopupAB>("RescueTimePopupAB", LevelFailedType::Enemy);
    // The key goes through the stack this time. The rescue popup must be gone and the failed popup
    // on top, so backing out of the first offer does not leave the level yet.
    StackManager::Instance()->OnBackButtonPressed(true);
    EXPECT_TRUE(popup.isButtonClicked);
    Advance(1);
    EXPECT_EQ(Top(), "LevelFailedPopupAB");
    EXPECT_EQ(engine::GameObject::Find("RescueTimePopupAB"), nullptr);
}

TEST_F(FailedPopupTest, ARescueVideoWinsAClassicLevelAndContinuesASlipperyOne) {
    Gameplay& board = OpenLevel();
    board.outcome.CurruntLevelStatus = LevelStatus::Failed;
    Open<RescueTimePopupAB>("RescueTimePopupAB", LevelFailedType::Timer);
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::RescueTimePopup);
    Advance(4);
    EXPECT_EQ(Top(), "LevelCompletedPopup") << "through the completion road";
    EXPECT_TRUE(board.outcome.isLevelCompleted);
    // The first Drop removes the completion popup and the second the screen below it, so the
    // slippery level opens on a new board. The first board's reference must not be used from here
    // on.
    Drop();
    Drop();

    // The mode has to change before the level opens, so that both the new board and the rescue
    // outcome work with the slippery mode.
    profile().gameMode = GameModes::SlipperyMode;
    Gameplay& slippery = OpenLevel();
    slippery.outcome.CurruntLevelStatus = LevelStatus::Failed;
    Open<RescueTimePopupAB>("RescueTimePopupAB", LevelFailedType::Timer);
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::RescueTimePopup);
    Advance(2);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_EQ(slippery.outcome.CurruntLevelStatus, LevelStatus::NotDefined) << "the level goes on";
}

}  // namespace
}  // namespace game::testing
