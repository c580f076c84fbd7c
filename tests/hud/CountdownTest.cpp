// The level, bonus and match countdowns on the stepped clock: the ten-second alert, zero, the pause and
// screen changes over the board, extra time, and the match clock's catch-up.

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "ads/AdMobController.h"
#include "base/AudioManager.h"
#include "base/Constants.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"
#include "hud/countdown/TimerController.h"
#include "hud/countdown/TimerGiftBox.h"
#include "hud/countdown/TimerManag.h"
#include "hud/countdown/TimerWatch.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "tests/shared/VideoAds.h"

namespace game::testing {
namespace {

// Runs the level countdown, the gift ring and the match clock on stepped time and reads their
// state after set intervals. Running puts the level countdown on its face and starts it, while the
// match clock starts when its face is switched on. App pauses and screen changes are mostly sent
// as events by hand, which keeps their timing exact. The clocks keep static state and the match
// clock also has a static link to the opponent, so SetUp resets all of it before each test.
class CountdownTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // A player who has seen every in-level help: none holds the countdowns at the level's start.
        engine::Prefs::SetInt("SquareMazeHelpDone", 3);
        engine::Prefs::SetInt("HexaMazeHelpDone", 3);
        for (const char* seen :
             {"HintPowerHelpDone", "ComboPowerHelpDone", "TeleporterHelpDone", "SlipperyHelpDone",
              "TrapHelpDone", "EnemyHelpDone", "BonusModeHelpDone", "JoyStickHelpDone"})
            engine::Prefs::SetInt(seen, 1);
        TimerWatch::ResetStatics();
        TimerGiftBox::ResetStatics();
        TimerManag::ResetStatics();
        TimerManag::ResetLink();
        game::testing::StartVideoAds();
    }
    void TearDown() override {
        // The link may still hold a callback that refers to a local variable of the finished test
        // body, so it is cleared before anything else can call it.
        TimerManag::ResetLink();
        HudFixture::TearDown();
    }
    TimerController& Countdown() { return TimerController::Instance(); }
    // A running level countdown of `seconds` on the mode's face, as after granted time.
    Gameplay& Running(GameModes mode, float seconds) {
        profile().gameMode = mode;
        Gameplay& board = OpenLevel();
        // Enemy mode counts on the expert watch and every other mode on the gift ring, so exactly
        // one of the two faces is on.
        display().ExpertModeTimer->SetActive(mode == GameModes::EnemyMode);
        display().ClassicModeGiftTimer->SetActive(mode != GameModes::EnemyMode);
        Countdown().CurrentTimerFor = TimerFor::withTimerMode;
        // Give one second more than the value to be seen: the first tick comes at once, so 11
        // reads 10 after the step below.
        Countdown().RemainingTime = seconds;
        Countdown().StartTimer();
        Step();
        return board;
    }

public:
    // Public because CatchUp is a free function and cannot reach the protected Advance of the
    // fixture.
    void AdvanceBy(double seconds) { Advance(seconds); }

protected:
    bool AlertOffered() const { return TimerWatch::instance()->alertShowVideo->activeSelf(); }
};

TEST_F(CountdownTest, TenSecondsLeftRaisesTheAlertOncePerAttemptAndZeroEndsTheRun) {
    Gameplay& board = Running(GameModes::EnemyMode, 11);
    EXPECT_EQ(Countdown().RemainingTime, 10) << "the first tick runs at once";
    EXPECT_TRUE(AlertOffered());
    EXPECT_EQ(board.outcome.extraTimerCall, 1);
    EXPECT_TRUE(TimerWatch::instance()->TickSound()->isPlaying()) << "enemy mode ticks audibly at ten";
    EXPECT_EQ(TimerWatch::instance()->timer_text->text.get(), "00:10");

    // Ten more ticks are needed from 10 to 0; the extra half second keeps the check clear of the
    // last tick.
    Advance(10.5);
    EXPECT_EQ(Countdown().RemainingTime, 0);
    EXPECT_FALSE(Countdown().IsInvoking("CalculateTime")) << "at zero the tick stops";
    EXPECT_EQ(TimerWatch::instance()->timer_text->text.get(), "00:00");

    // A second alert in the same attempt offers no video; a fresh attempt offers it again.
    display().DisableTimerAlert();
    Countdown().RemainingTime = 11;
    // Starting from 11 again makes the countdown pass ten a second time within the same attempt.
    Countdown().StartTimer();
    Step();
    EXPECT_FALSE(AlertOffered());
    display().ResetTimer();
    EXPECT_EQ(board.outcome.extraTimerCall, 0);
    EXPECT_EQ(Countdown().CurrentTimerFor, TimerFor::None);
    display().ExpertModeTimer->SetActive(true);
    // CurrentTimerFor is still None after the reset, and the countdown ticks and raises its alert
    // all the same.
    Countdown().RemainingTime = 11;
    Countdown().StartTimer();
    Step();
    EXPECT_TRUE(AlertOffered());
}

TEST_F(CountdownTest, WithTheSoundSwitchOffNoTickStartsAtTen) {
    // Switched off before the countdown starts, because the first tick already reaches ten, where
    // the sound would begin.
    AudioManager::SoundStatus = false;
    Running(GameModes::EnemyMode, 11);
    EXPECT_EQ(Countdown().RemainingTime, 10);
    EXPECT_FALSE(TimerWatch::instance()->TickSound()->isPlaying());
    OrientationDetector::OnApplicationPauseEvent.Invoke(true);
    OrientationDetector::OnApplicationPauseEvent.Invoke(false);
    Step();
    EXPECT_FALSE(TimerWatch::instance()->TickSound()->isPlaying()) << "nor on a resume at ten or less";
}

TEST_F(CountdownTest, ZeroInClassicTakesTheGiftAwayAndExtraTimeRestartsTheRingAtThirty) {
    Gameplay& board = Running(GameModes::ClassicMode, 2);
    board.outcome.isGiftAchieved = true;
    // From 2 the first tick comes at once and the second a second later, so zero is well past by
    // now.
    Advance(2.5);
    EXPECT_FALSE(board.outcome.isGiftAchieved);
    EXPECT_FALSE(display().ClassicModeGiftTimer->activeSelf());

    display().OnRescuedTimer();
    EXPECT_EQ(Countdown().RemainingTime, 30);
    EXPECT_FLOAT_EQ(TimerGiftBox::instance()->time, 30);
    EXPECT_FALSE(display().ClassicModeGiftTimer->activeSelf()) << "the faces keep their visibility";
    Advance(1.9);
    EXPECT_EQ(Countdown().RemainingTime, 30) << "the tick comes back two seconds later";
    // Together with the wait above this makes 2.1 s, just past the two-second delay, so exactly
    // one tick has run.
    Advance(0.2);
    EXPECT_EQ(Countdown().RemainingTime, 29);
}

TEST_F(CountdownTest, AppPauseKeepsTheSecondAndRepeatedEventsChangeNothing) {
    // While a video plays the board opens no pause popup, so the countdown alone follows the app.
    Running(GameModes::EnemyMode, 20).pause.IsVideoWatching = true;
    Advance(3);
    const float before = Countdown().RemainingTime;
    OrientationDetector::OnApplicationPauseEvent.Invoke(true);
    // The second pause event must not store the time anew or stop the tick twice; the stored
    // second is compared below.
    OrientationDetector::OnApplicationPauseEvent.Invoke(true);
    Advance(5);
    EXPECT_EQ(Countdown().RemainingTime, before);
    EXPECT_EQ(Countdown().inPauseTime, before);
    OrientationDetector::OnApplicationPauseEvent.Invoke(false);
    Step();
    EXPECT_EQ(Countdown().RemainingTime, before) << "resumed with the same second shown";
    OrientationDetector::OnApplicationPauseEvent.Invoke(false);
    // If the repeated resume had started a second tick beside the first, two seconds would be gone
    // here instead of one.
    Advance(1.05);
    EXPECT_EQ(Countdown().RemainingTime, before - 1);
}

TEST_F(CountdownTest, OnlyTheLastScreenChangeWithinHalfASecondCounts) {
    Running(GameModes::EnemyMode, 30);
    // Opened and closed again at once: the countdown goes on.
    StackManager::OnScreenStatusChangedEvent.Invoke(true, "ThanksForWatchingPopup", false);
    // Shorter than the half second after which a screen change takes effect, so the closing
    // replaces the opening before that has done anything.
    Advance(0.2);
    StackManager::OnScreenStatusChangedEvent.Invoke(false, "ThanksForWatchingPopup", false);
    Advance(2);
    EXPECT_LT(Countdown().RemainingTime, 29);
    EXPECT_TRUE(Countdown().IsInvoking("CalculateTime"));

    // Opened and left open: it stops half a second later.
    StackManager::OnScreenStatusChangedEvent.Invoke(true, "ThanksForWatchingPopup", false);
    // Just over the half second, so the stop has happened and the value read next is the one that
    // must stay.
    Advance(0.6);
    const float stopped = Countdown().RemainingTime;
    Advance(3);
    EXPECT_EQ(Countdown().RemainingTime, stopped);
}

TEST_F(CountdownTest, ThePausePopupStopsGrantedTimeAndClosingItStartsItAgain) {
    // Starts with no time left, so the countdown seen below runs purely on the 30 seconds that
    // OnRescuedTimer grants.
    Running(GameModes::EnemyMode, 0);
    display().OnRescuedTimer();
    Advance(3);
    ASSERT_TRUE(Countdown().IsInvoking("CalculateTime"));
    StackManager::Instance()->SpawnUIScreen("PausePopup", false, true);
    // The wait comes before the reading, because the countdown may still tick until the popup's
    // change has taken effect.
    Advance(2);
    const float paused = Countdown().RemainingTime;
    Advance(3);
    EXPECT_EQ(Countdown().RemainingTime, paused);
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(3);
    EXPECT_LT(Countdown().RemainingTime, paused);
}

TEST_F(CountdownTest, MatchClockFormatsMinutesAndSecondsAndPlainSecondsOnAnOfflineBonusLevel) {
    Gameplay& board = OpenLevel();
    // 125 seconds are 2 times 60 plus 5, which gives 02:05 with both parts padded to two digits.
    EXPECT_EQ(TimerManag::FormatSeconds(125), "02:05");
    EXPECT_EQ(TimerManag::FormatSeconds(0), "00:00");
    EXPECT_EQ(TimerController::MinutesAndSeconds(65), "01:05");
    // A negative time is shown as zero, so a late tick cannot put a minus sign on the face.
    EXPECT_EQ(TimerController::MinutesAndSeconds(-3), "00:00");
    board.isBonusLevel = true;
    EXPECT_EQ(TimerManag::FormatSeconds(125), "125");
    // The level is still marked as a bonus level, so this shows that multiplayer mode overrides
    // the plain-seconds form.
    profile().gameMode = GameModes::MultiplayerMode;
    EXPECT_EQ(TimerManag::FormatSeconds(125), "02:05");
}

// The match clock's run as it is shortened 1 s after it starts, with the opponent's stamp sent three
// seconds before ours.
float CatchUp(CountdownTest& test, Gameplay& board, GamePlayUI& ui, bool opponentInactive, double& sent) {
    board.opponent.MultiplayerGameRedy = true;
    MatchClockLink& link = TimerManag::Link();
    link.opponentInactive = [opponentInactive] { return opponentInactive; };
    // Captures the caller's variable by reference, so that variable has to live for as long as the
    // link can be called.
    link.sendStartStamp = [&sent](double stamp) { sent = stamp; };
    // Our stamp is due 1 s from now, and the opponent's is put 3 s before that moment: at a clock
    // reading of 50 ours falls at 51 and theirs is 48.
    link.PhotonTimeSpeedMode = engine::Time::realtimeSinceStartup + 1 - 3;
    // Switching the face on starts the clock, so the ready flag and the whole link have to be in
    // place before this line.
    ui.MultiPlayerTimer->SetActive(true);
    TimerManag& clock = *TimerManag::Instance();
    const float plannedEnd = clock.endTime;
    EXPECT_FLOAT_EQ(plannedEnd - engine::Time::realtimeSinceStartup, 120);
    // Passes the moment 1 s after the start at which the clock compares both stamps and may move
    // its end.
    test.AdvanceBy(1.1);
    // The amount by which the end came nearer: planned for 170 and moved to 167 gives 3, and an
    // unmoved end gives 0.
    return plannedEnd - clock.endTime;
}

TEST_F(CountdownTest, TheLaterClockEndsTogetherWithTheOpponentsClock) {
    Gameplay& board = OpenLevel();
    profile().gameMode = GameModes::MultiplayerMode;
    double sent = -1;
    // The tolerance covers the stepped clock, whose steps need not fall exactly on the one-second
    // mark.
    EXPECT_NEAR(CatchUp(*this, board, display(), false, sent), 3, 0.05);
    EXPECT_GT(sent, 0) << "our own start goes to the opponent";
    // The start time is kept in whole seconds, so the stamp's fraction is cut off before
    // comparing.
    EXPECT_EQ(board.opponent.wordStartTime, static_cast<int>(sent));
}

TEST_F(CountdownTest, AClockWhoseOpponentIsAwayDoesNotCatchUp) {
    Gameplay& board = OpenLevel();
    profile().gameMode = GameModes::MultiplayerMode;
    double sent = -1;
    // The stamps lie the same 3 s apart as in the test above, so only the opponent's absence keeps
    // the end where it was.
    EXPECT_NEAR(CatchUp(*this, board, display(), true, sent), 0, 0.05);
}

TEST_F(CountdownTest, AtZeroTheMatchClockFailsTheLevelByTime) {
    RemoteConfig& config = Make("RemoteConfig").AddComponent<RemoteConfig>();
    Gameplay& board = OpenLevel();
    // The play time has to be shortened before the face is switched on, since the clock plans its
    // end when it starts.
    config.remoteConfigData.multiplayer_GamePlayTime = 3;
    board.opponent.MultiplayerGameRedy = true;
    profile().gameMode = GameModes::MultiplayerMode;
    display().MultiPlayerTimer->SetActive(true);
    Advance(5);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Failed);
    EXPECT_EQ(board.outcome.CurruntLevelFailedType, LevelFailedType::Timer);
    EXPECT_EQ(TimerManag::Instance()->TimeText->text.get(), "00:00");
}

TEST(MazeCountdown, ALevelFilesMinusOneReadsByDifficultyAndARetryAddsTheExtraTime) {
    // A file timer of -1 means 120, 90 or 60 seconds for difficulty 0, 1 or 2, and any other value
    // shown here is used as it is. A retry adds 30 to either: 60 becomes 90 and 45 becomes 75.
    const struct {
        int difficulty, fileTimer;
        bool retry;
        int seconds;
    } cases[] = {{0, -1, false, 120}, {1, -1, false, 90}, {2, -1, false, 60},
                 {2, -1, true, 90},   {1, 45, false, 45}, {0, 45, true, 75}};
    for (const auto& c : cases)
        EXPECT_EQ(GamePlayUI::MazeTimerSeconds(c.difficulty, c.fileTimer, c.retry), c.seconds)
            << c.difficulty << " " << c.fileTimer << " " << c.retry;
}

TEST_F(CountdownTest, ArmingTheMazeCountdownShowsTheWatchAndStartsTwoSecondsLater) {
    profile().gameMode = GameModes::EnemyMode;
    OpenLevel();
    Constants::isRetryTimeAdd = true;
    // Difficulty 2 with a file value of -1 gives 60, and the retry flag adds 30, which makes the
    // 90 checked below.
    display().SetTimerOfCurrentMaze(2, -1);
    EXPECT_FALSE(Constants::isRetryTimeAdd) << "the retry's extra time is used once";
    EXPECT_EQ(Countdown().CurrentTimerFor, TimerFor::MazeTimer);
    EXPECT_EQ(Countdown().RemainingTime, 90);
    EXPECT_TRUE(display().ExpertModeTimer->activeSelf());
    Advance(1.9);
    EXPECT_EQ(Countdown().RemainingTime, 90);
    Advance(0.2);
    EXPECT_EQ(Countdown().RemainingTime, 89);
}

TEST(GiftRing, TheBoxFollowsTheGiftBarAndAFullBarShowsTheFirstBoxAgain) {
    const struct {
        float fill;
        int stage;
    } cases[] = {{0, 0}, {0.33f, 0}, {0.34f, 1}, {0.66f, 1}, {0.67f, 2}, {0.99f, 2}, {1.0f, 0}, {1.5f, 0}};
    // The limits 0.34, 0.67 and 1.0 each belong to the stage they open: 0.33 is still stage 0
    // while 0.34 is stage 1. From 1.0 on, overfull bars included, the stage is 0 again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        EXPECT_EQ(TimerGiftBox::GiftBoxStage(c.fill, 0.34f, 0.67f, 1.0f), c.stage);
    }
}

}  // namespace
}  // namespace game::testing
