// The display's side of the countdowns: extra time, the ten-second alert, the tick sounds, zero and
// the reset at each fresh attempt.

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/AudioManager.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/GamePlayUI.h"
#include "hud/countdown/CountdownMode.h"
#include "hud/countdown/TimerController.h"
#include "hud/countdown/TimerControllerBonus.h"
#include "hud/countdown/TimerGiftBox.h"
#include "hud/countdown/TimerWatch.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

namespace {

void OpenScreen(std::string_view name) {
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(name, false, true);
}

// Obeys the sound setting. A paused source resumes where it stopped and a playing one is left
// alone, so repeated calls never restart the loop in the middle of a tick.
void StartTick(engine::AudioSource* sound, bool onlyWhenSilent) {
    if (!sound || !AudioManager::isSoundEnabled()) return;
    if (onlyWhenSilent && sound->isPlaying()) return;
    if (sound->isPaused()) {
        sound->UnPause();
    } else if (!sound->isPlaying()) {
        sound->Play();
    }
}

void PauseTick(engine::AudioSource* sound) {
    if (sound) sound->Pause();
}

bool ClassicOrHard() {
    const GameModes mode = CountdownMode();
    return mode == GameModes::ClassicMode || mode == GameModes::HardMode;
}

bool OnBonusLevel() {
    const Gameplay* board = Gameplay::Instance();
    return board && board->isBonusLevel;
}

// Asks Exists() first, so the instance is fetched only when a bonus face is there; otherwise the
// result is null, which StartTick and PauseTick accept.
engine::AudioSource* BonusTick() {
    return TimerControllerBonus::Exists() ? TimerControllerBonus::Instance().TickSound() : nullptr;
}

}  // namespace

// Binds the names used for delayed calls. Invoke in SetTimerOfCurrentLevel and PressButton in
// OnExtraTimeVideoButtonPressed pass the same strings, so a name has to change in both places.
void GamePlayUI::RegisterCountdownMethods() {
    RegisterMethod("OnExtraTimeVideo", &GamePlayUI::OnExtraTimeVideo);
    RegisterMethod("OnAddMoreTimeToTimer", &GamePlayUI::OnAddMoreTimeToTimer);
    RegisterMethod("StartGiftRing", [this] {
        if (TimerGiftBox* ring = TimerGiftBox::instance()) ring->ResetAndStart();
    });
}

// Clears both clocks, hides all four faces and forgets the offers, so the alert can offer a video
// again in the next attempt. It also zeroes the controller, which is why the SetTimer methods call
// it before they write a purpose and a time.
void GamePlayUI::ResetTimer() {
    if (TimerWatch* watch = TimerWatch::instance()) watch->ResetClock();
    if (TimerGiftBox* ring = TimerGiftBox::instance()) ring->ResetClock();
    for (const ObjectRef& face : {ExpertModeTimer, ClassicModeGiftTimer, MultiPlayerTimer, BonusLevelTimer}) {
        if (face) face->SetActive(false);
    }
    if (Gameplay* board = Gameplay::Instance()) board->outcome.ForgetOffers();
    TimerController::Instance().ResetAllData();
}

// Speaks to both faces without asking the mode; a face that has not woken has no instance and is
// skipped.
void GamePlayUI::DisableTimerAlert() {
    if (TimerWatch* watch = TimerWatch::instance()) watch->DisbaleAlertVideo();
    if (TimerGiftBox* ring = TimerGiftBox::instance()) ring->DisbaleAlertVideo();
}

// The two flags run opposite ways: false puts the watch into its alert, while true puts the ring
// into its own. The methods that begin or extend a countdown pass the reverse values to clear it.
void GamePlayUI::SetAlertOfRemaining10Seconds() {
    if (TimerWatch* watch = TimerWatch::instance()) watch->colorChangeStatus(false);
    if (TimerGiftBox* ring = TimerGiftBox::instance()) ring->OnShowAlertVideoStatus(true);
}

// Picks the source by mode: the watch in enemy mode, then in classic and hard mode the bonus bar
// on a bonus level or else the gift ring. Other modes play nothing here.
void GamePlayUI::PlayTimerTikSound() {
    if (CountdownOnWatch()) {
        if (TimerWatch* watch = TimerWatch::instance()) StartTick(watch->TickSound(), false);
    } else if (ClassicOrHard()) {
        if (OnBonusLevel()) {
            StartTick(BonusTick(), true);
        } else if (TimerGiftBox* ring = TimerGiftBox::instance()) {
            StartTick(ring->TickSound(), false);
        }
    }
}

// Has to choose its source exactly as PlayTimerTikSound does, or a loop started there would go on
// ticking.
void GamePlayUI::PauseTimerTikSound() {
    if (CountdownOnWatch()) {
        if (TimerWatch* watch = TimerWatch::instance()) PauseTick(watch->TickSound());
    } else if (ClassicOrHard()) {
        if (OnBonusLevel()) {
            PauseTick(BonusTick());
        } else if (TimerGiftBox* ring = TimerGiftBox::instance()) {
            PauseTick(ring->TickSound());
        }
    }
}

// What zero means depends on the mode. Multiplayer fails the level and a bonus level ends its
// round, while in the remaining case only the gift is lost and the level's status is left as it
// is.
void GamePlayUI::OnTimeCompletes() {
    Gameplay* board = Gameplay::Instance();
    if (CountdownMode() == GameModes::MultiplayerMode) {
        if (TimerWatch* watch = TimerWatch::instance(); watch && watch->TickSound())
            watch->TickSound()->Stop();
        // The routine is started on the board, which owns the level's end, so it does not depend
        // on this display.
        if (board)
            board->StartCoroutine(board->OnLevelStatusChange(LevelStatus::Failed, LevelFailedType::Timer));
    } else if (OnBonusLevel()) {
        if (engine::AudioSource* tick = BonusTick()) tick->Stop();
        if (board) board->BonusModeTimerComplete();
    } else {
        if (ClassicModeGiftTimer) ClassicModeGiftTimer->SetActive(false);
        if (board) board->outcome.SetGiftAchieved(false);
    }
}

// A maze time of -1 means the maze has none of its own, so the difficulty decides: index 1 gives
// 90 seconds, and with retry 90 plus kExtraTimeSeconds. The range check guards the table read.
int GamePlayUI::MazeTimerSeconds(int curruntDifficulty, int CurruntMazeTimer, bool retry) {
    int seconds = CurruntMazeTimer;
    if (seconds == -1) {
        const int byDifficulty[] = {120, 90, 60};
        if (curruntDifficulty >= 0 && curruntDifficulty <= 2) seconds = byDifficulty[curruntDifficulty];
    }
    return retry ? seconds + kExtraTimeSeconds : seconds;
}

void GamePlayUI::SetTimerOfCurrentLevel(MazeDifficulty CurruntMazeDifficulty) {
    ResetTimer();
    TimerController& countdown = TimerController::Instance();
    countdown.CurrentTimerFor = TimerFor::withTimerMode;
    const RemoteConfigData& config = RemoteConfigValues();
    // Easy is also the fallback, so a difficulty matched by none of the lines below gets the easy
    // time.
    int seconds = config.giftTimerEasy;
    if (CurruntMazeDifficulty == MazeDifficulty::Medium) seconds = config.giftTimerMedium;
    if (CurruntMazeDifficulty == MazeDifficulty::Hard) seconds = config.giftTimerHard;
    if (CurruntMazeDifficulty == MazeDifficulty::MediumPlus) seconds = config.giftTimerMediumPlus;
    // The retry bonus is used once: the flag is cleared here so the following attempt starts with
    // the plain time.
    if (Constants::isRetryTimeAdd) {
        seconds += config.LevelFail_ExtraTime_WatchVideo_ExpertMode;
        Constants::isRetryTimeAdd = false;
    }
    countdown.RemainingTime = static_cast<float>(seconds);
    UserProfile* profile = UserProfile::Instance();
    // The ring runs only while the gift bar is short of full and the player is past the configured
    // start level. The limit is 0.99 because a stored fraction may stop just below 1. Without a
    // profile there is no ring, but the countdown still runs.
    const bool giftWaits = engine::Prefs::GetFloatInRange("BarFill_value", 0, 1, 0) < 0.99f && profile &&
                           config.GamePlay_GiftBar_StartLevel < profile->LastUnlockLevel();
    if (giftWaits && ClassicModeGiftTimer) {
        ClassicModeGiftTimer->SetActive(true);
        if (TimerGiftBox* ring = TimerGiftBox::instance()) {
            // ResetTimer may have found no instance, since the component first wakes when its face
            // is shown just above, so the clock is reset again here.
            ring->ResetClock();
            ring->OnShowAlertVideoStatus(false);
            ring->PlayIntroAnim();
            ring->time = countdown.RemainingTime;
        }
        // Leaves the box 1.5 seconds for its intro. The ring then starts shortly before the
        // controller, whose own start comes 2 seconds after ShowTime.
        Invoke("StartGiftRing", 1.5f);
    }
    Constants::isGamePause = false;
    countdown.ShowTime(true);
}

void GamePlayUI::SetTimerOfCurrentMaze(int curruntDifficulty, int CurruntMazeTimer) {
    ResetTimer();
    TimerController& countdown = TimerController::Instance();
    countdown.CurrentTimerFor = TimerFor::MazeTimer;
    // The retry flag is read here and cleared on the next line; swapping the two would lose the
    // extra time.
    countdown.RemainingTime =
        static_cast<float>(MazeTimerSeconds(curruntDifficulty, CurruntMazeTimer, Constants::isRetryTimeAdd));
    Constants::isRetryTimeAdd = false;
    if (ExpertModeTimer) {
        ExpertModeTimer->SetActive(true);
        if (TimerWatch* watch = TimerWatch::instance()) {
            watch->ResetClock();
            watch->colorChangeStatus(true);
            // The time is written before ResetAndStart, so the face starts with this maze's length
            // and not the previous one.
            watch->time = countdown.RemainingTime;
            watch->ResetAndStart();
        }
    }
    // The pause flag has to be down before counting begins, because CalculateTime treats it as a
    // hold and stops the timer.
    Constants::isGamePause = false;
    countdown.ShowTime(true);
}

// Ignores the tap once the level is completed or already has a result, so time cannot be bought
// for an attempt that is over.
void GamePlayUI::OnExtraTimeVideoButtonPressed() {
    const Gameplay* board = Gameplay::Instance();
    if (!board || board->outcome.isLevelCompleted ||
        board->outcome.CurruntLevelStatus != LevelStatus::NotDefined)
        return;
    PressButton(*this, "OnExtraTimeVideo", ButtonSound::Tap, 0.5001f);
}

// Tests the board again, since the level may have ended between the tap and this call. Then it
// takes the first case that fits: no connection, no video ready, or show the video.
void GamePlayUI::OnExtraTimeVideo() {
    Gameplay* board = Gameplay::Instance();
    if (!board || board->outcome.isLevelCompleted) return;
    const UserProfile* profile = UserProfile::Instance();
    AdMobController* ads = AdMobController::instance();
    if (!profile || !profile->isInternetAvailable()) {
        OpenScreen(screen_names::kConnectionLostPopup);
    } else if (!ads || !ads->IsAdAvailable()) {
        WatchMoreVideosPopup::Open(AdPlacement::FreeExtraTimeGamePlay);
    } else {
        // The offer is taken down and the board marked as watching before the video opens.
        // OnAddMoreTimeToTimer clears that mark.
        DisableTimerAlert();
        board->pause.SetVideoWatching(true);
        ads->ShowRewardedVideo(AdPlacement::FreeExtraTimeGamePlay);
    }
}

void GamePlayUI::OnAddMoreTimeToTimer() {
    if (Gameplay* board = Gameplay::Instance()) board->pause.SetVideoWatching(false);
    // Without a token there is nothing to animate, but the time is still granted.
    if (!RescueTimerAnim) {
        OnRescuedTimer();
        return;
    }
    // The last flight left the token on the watch, so it goes back to the centre first.
    if (auto* rect = RescueTimerAnim->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
    RescueTimerAnim->SetActive(true);
    engine::GameObject* center = ExpertModeTimer ? ExpertModeTimer->FindChild("timercenter") : nullptr;
    // With no marker the token's target is its own position. It then stays in place, but the tween
    // still completes, and its completion is what grants the time.
    const engine::Vector3 to =
        center ? center->transform().position() : RescueTimerAnim->transform().position();
    engine::Handle<GamePlayUI> self(this);
    ObjectRef token = RescueTimerAnim;
    // The time arrives 0.7 + 0.67 = 1.37 seconds after the token appears. Both captures are
    // handles, so either object may disappear during the flight.
    engine::DOMove(RescueTimerAnim->transform(), to, 0.67f).SetDelay(0.7f).OnComplete([self, token] {
        if (token) token->SetActive(false);
        if (self) self->OnRescuedTimer();
    });
}

void GamePlayUI::OnRescuedTimer() {
    TimerController& countdown = TimerController::Instance();
    // Adds to what is left and does not replace it: with 4 seconds remaining the clock goes on
    // from 4 plus kExtraTimeSeconds.
    countdown.RemainingTime += kExtraTimeSeconds;
    // Granted time gives the countdown a purpose, so the pause popup and screens over the board stop
    // and restart it like any other.
    if (countdown.CurrentTimerFor == TimerFor::None) countdown.CurrentTimerFor = TimerFor::withTimerMode;
    if (CountdownOnWatch()) {
        if (TimerWatch* watch = TimerWatch::instance()) {
            watch->colorChangeStatus(true);
            // The face takes the new total, not just the added part, so its fill and hand start
            // over for the whole remaining run.
            watch->time = countdown.RemainingTime;
            watch->ResetAndStart();
        }
    } else if (ClassicOrHard()) {
        if (TimerGiftBox* ring = TimerGiftBox::instance()) {
            ring->OnShowAlertVideoStatus(false);
            ring->time = countdown.RemainingTime;
            ring->ResetAndStart();
        }
    }
    if (Gameplay* board = Gameplay::Instance()) {
        // Gives the player the board back before the clock starts again.
        board->move.AllowInput();
        board->outcome.SetRescueCalled(false);
    }
    Constants::isGamePause = false;
    countdown.ShowTime(true);
}

}  // namespace game
