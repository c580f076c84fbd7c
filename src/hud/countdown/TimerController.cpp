/*
 * Holds the remaining seconds and keeps the count, the tick sound and the face's tweens starting
 * and stopping together. ShowTime publishes the time and schedules StartTimer, which plays the
 * tweens and restarts the tick. From then on CalculateTime either counts a second or, during a
 * hold, stops everything and leaves resumeAfterHold to start it again. ResetAllData ends all of
 * this and has to come before a new purpose and time are set.
 */
#include "hud/countdown/TimerController.h"

#include <cstdio>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "engine/tween/Tweens.h"
#include "hud/GamePlayUI.h"
#include "hud/countdown/CountdownMode.h"

namespace game {

// Drops the fraction and shows negative time as zero: 125.9 becomes 125 and then 02:05.
std::string TimerController::MinutesAndSeconds(float seconds) {
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

void TimerController::ShowTime(bool isStartTimer) {
    UpdateTime();
    if (isStartTimer) Invoke("StartTimer", 2);
}

void TimerController::StartTimer() {
    // A screen may have opened during the two-second delay, in which case the countdown stays
    // stopped.
    if (CountdownTopScreen() != screen_names::kGameplay) return;
    if (CountdownOnWatch()) {
        CountdownTickSound(RemainingTime <= 10);
        engine::Tweens::Play(kWatchFillTween);
        engine::Tweens::Play(kWatchHandTween);
    } else {
        engine::Tweens::Play(kGiftRingFillTween);
        engine::Tweens::Play(kGiftRingHandTween);
    }
    const Gameplay* board = Gameplay::Instance();
    if (board && !board->outcome.isLevelCompleted) RestartTick();
}

void TimerController::CalculateTime() {
    const Gameplay* board = Gameplay::Instance();
    if (!board || board->outcome.isLevelCompleted || CountdownTickHeld()) {
        StopTimer();
        if (board && !board->outcome.isLevelCompleted && RemainingTime > 0) {
            // Ends an earlier wait first, so at most one routine is waiting to restart the timer.
            StopCoroutine("resumeAfterHold");
            StartCoroutine("resumeAfterHold", resumeAfterHold());
        }
        return;
    }
    CountOneSecond();
}

void TimerController::OnTenSecondsLeft() {
    if (GamePlayUI* ui = GamePlayUI::Instance()) {
        ui->SetAlertOfRemaining10Seconds();
        if (CountdownOnWatch()) ui->PlayTimerTikSound();
    }
}

engine::Routine TimerController::resumeAfterHold() {
    co_await engine::WaitUntil{[] { return !CountdownTickHeld(); }};
    // The screen that caused the hold may still be closing; the top screen decides.
    co_await engine::WaitForSeconds{0.5f};
    // Everything is checked again after the wait, and IsInvoking prevents a second start if
    // something else has already restarted the count.
    if (RemainingTime > 0 && CountdownBoardRunning() && !IsInvoking("CalculateTime")) StartTimer();
}

void TimerController::UpdateTime() {
    // With no listener this returns before the clamp, so RemainingTime is raised to zero only when
    // it is shown.
    if (!TimerUpdateEvent.HasSubscribers()) return;
    if (RemainingTime < 0) RemainingTime = 0;
    TimerUpdateEvent.Invoke(MinutesAndSeconds(RemainingTime));
}

void TimerController::StopTimer() {
    CancelInvoke("CalculateTime");
    if (CountdownOnWatch()) {
        if (GamePlayUI* ui = GamePlayUI::Instance()) ui->PauseTimerTikSound();
        engine::Tweens::Pause(kWatchHandTween);
        engine::Tweens::Pause(kWatchFillTween);
    } else {
        engine::Tweens::Pause(kGiftRingFillTween);
        engine::Tweens::Pause(kGiftRingHandTween);
    }
}

void TimerController::ResetAllData() {
    CurrentTimerFor = TimerFor::None;
    RemainingTime = 0;
    CancelInvoke("CalculateTime");
    // Drops a start still pending from ShowTime, which would otherwise set the next attempt going
    // early.
    CancelInvoke("StartTimer");
    StopCoroutine("resumeAfterHold");
    StopCoroutine("changeTimerStatus");
    isPauseCalled = false;
    inPauseTime = 0;
}

bool TimerController::FollowsPause() const {
    return CurrentTimerFor != TimerFor::None && RemainingTime > 0 && !Constants::isGamePause &&
           CountdownBoardRunning();
}

// Ignores the pause flag and the top screen, unlike FollowsPause, so it can still be true while
// another screen covers the board.
bool TimerController::FollowsScreens() const {
    const Gameplay* board = Gameplay::Instance();
    return CurrentTimerFor != TimerFor::None && board && !board->outcome.isLevelCompleted &&
           RemainingTime > 0;
}

}  // namespace game
