/*
 * Runs the bonus countdown from RemainingTime and draws it as whole seconds and as a bar filled by
 * its share of TotalTime. OnEnable loads both values and shows the face, and StartTimer sets the
 * look and sound and begins the tick. CalculateTime then either stops the run or passes the step
 * to CountOneSecond. The board's outcome is checked before the tick begins and again on each tick,
 * so a completed level halts the count.
 */
#include "hud/countdown/TimerControllerBonus.h"

#include <string>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "board/scene/Gameplay.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/Animator.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "hud/GamePlayUI.h"
#include "hud/countdown/CountdownMode.h"

namespace game {

namespace {

const engine::Color kCalmText = engine::Color::white();
const engine::Color kAlertText = engine::Color::FromRgba8(255, 96, 84);

}  // namespace

void TimerControllerBonus::OnEnable() {
    // Both take the same stored number, so a positive value makes the first bar fraction exactly
    // 1.
    RemainingTime = TotalTime = static_cast<float>(engine::Prefs::GetInt("BonusTimer", 30));
    ShowTime(true);
    SubscribeEvents();
}

engine::AudioSource* TimerControllerBonus::TickSound() const {
    return gameObject().GetComponent<engine::AudioSource>();
}

void TimerControllerBonus::ShowTime(bool isStartTimer) {
    ShowRemaining();
    if (isStartTimer) Invoke("StartTimer", 2);
}

void TimerControllerBonus::StartTimer() {
    // Two seconds lie between ShowTime and this call, so another screen may be on top by now; then
    // nothing starts.
    if (CountdownTopScreen() != screen_names::kGameplay) return;
    // The run can begin with ten seconds or fewer left, so the look is chosen here and not left to
    // OnTenSecondsLeft alone.
    const bool alert = RemainingTime <= 10;
    CountdownTickSound(alert);
    ShowAlertLook(alert);
    engine::Tweens::Play(kGiftRingFillTween);
    engine::Tweens::Play(kGiftRingHandTween);
    const Gameplay* board = Gameplay::Instance();
    if (board && !board->outcome.isLevelCompleted) RestartTick();
}

void TimerControllerBonus::CalculateTime() {
    const Gameplay* board = Gameplay::Instance();
    if (!board || board->outcome.isLevelCompleted || CountdownTickHeld()) {
        StopTimer();
        return;
    }
    CountOneSecond();
}

void TimerControllerBonus::OnTenSecondsLeft() {
    if (GamePlayUI* ui = GamePlayUI::Instance()) ui->PlayTimerTikSound();
    ShowAlertLook(true);
}

void TimerControllerBonus::ShowAlertLook(bool alert) {
    if (bar) bar->sprite = alert ? timerred : timergreen;
    if (TimerText) TimerText->color = alert ? kAlertText : kCalmText;
}

void TimerControllerBonus::ShowRemaining() {
    // Clamped first, so neither the text nor the bar fraction can go negative.
    if (RemainingTime < 0) RemainingTime = 0;
    if (TimerText) {
        LocalizationExtention::setText(*TimerText, std::to_string(static_cast<int>(RemainingTime)));
        if (RemainingTime <= 10) {
            // Two yoyo loops of 0.25 s grow the text to 1.2 and bring it back, half a second in
            // all.
            engine::DOScale(TimerText->transform(), 1.2f, 0.25f).SetLoops(2, engine::LoopType::Yoyo);
        } else {
            engine::Tweens::Kill(TimerText->transform(), true);
        }
    }
    if (shakeanim) shakeanim->SetEnabled(RemainingTime <= 10);
    if (bar) {
        // 15 of 30 seconds gives 0.5; a TotalTime of zero gives an empty bar instead of a division
        // by zero.
        const float fill = TotalTime > 0 ? RemainingTime / TotalTime : 0;
        engine::DOFillAmount(*bar, fill, 1).SetEase(engine::Ease::Linear);
    }
}

void TimerControllerBonus::StopTimer() {
    CancelInvoke("CalculateTime");
    if (engine::AudioSource* sound = TickSound()) sound->Pause();
    engine::Tweens::Pause(kGiftRingFillTween);
    engine::Tweens::Pause(kGiftRingHandTween);
}

bool TimerControllerBonus::FollowsPause() const {
    return RemainingTime > 0 && !Constants::isGamePause && CountdownBoardRunning();
}

bool TimerControllerBonus::FollowsScreens() const {
    const Gameplay* board = Gameplay::Instance();
    // Without a board, after completion or with no time left, a change of screen has nothing to
    // follow.
    return board && !board->outcome.isLevelCompleted && RemainingTime > 0;
}

}  // namespace game
