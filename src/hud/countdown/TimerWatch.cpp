/*
 * Draws the watch and passes on the time text it receives from TimerController's event while
 * enabled. ResetClock and ClockUpdate stop and start the fill and hand under shared tween names,
 * and colorChangeStatus turns the ten-second alert on and off.
 */
#include "hud/countdown/TimerWatch.h"

#include "engine/audio/AudioSource.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "hud/countdown/CountdownClock.h"
#include "hud/countdown/CountdownMode.h"
#include "hud/countdown/CountdownOffer.h"
#include "hud/countdown/TimerController.h"

namespace game {

void TimerWatch::Awake() {
    if (!instance_) instance_ = this;
}

void TimerWatch::OnEnable() {
    if (maskImage) maskImage->fillAmount = 1;
    if (Arrow) Arrow->transform().localEulerAngles = {0, 0, 90};
    // The handler captures this, so the subscription is kept in timeShown_ and dropped in
    // OnDisable.
    timeShown_ =
        TimerController::TimerUpdateEvent.Subscribe([this](const std::string& t) { TimerUpdate(t); });
    if (engine::Text* text = TimeText()) text->text = "00:00";
}

void TimerWatch::OnDisable() {
    timeShown_.Reset();
}

engine::Text* TimerWatch::TimeText() const {
    // Falls back to a text on the same object, which may be absent; callers check for null.
    return timer_text ? timer_text.get() : gameObject().GetComponent<engine::Text>();
}

engine::AudioSource* TimerWatch::TickSound() const {
    return gameObject().GetComponent<engine::AudioSource>();
}

void TimerWatch::TimerUpdate(const std::string& text) {
    if (engine::Text* shown = TimeText()) shown->text = text;
}

void TimerWatch::ResetClock() {
    StopClockFace(maskImage.get(), kWatchFillTween, kWatchHandTween);
    // The hand is set back after its tween is stopped, since a running tween would turn it away
    // again.
    if (Arrow) Arrow->transform().localEulerAngles = {0, 0, 90};
}

void TimerWatch::ClockUpdate() {
    RunClockFace(maskImage.get(), Arrow.get(), time, kWatchFillTween, kWatchHandTween);
}

void TimerWatch::ResetAndStart() {
    ResetClock();
    ClockUpdate();
}

// True clears the alert, false raises it.
void TimerWatch::colorChangeStatus(bool isFromStart) {
    engine::Text* text = TimeText();
    if (isFromStart) {
        DisbaleAlertVideo();
        if (text) {
            // The alert pulse loops without end, so it has to be killed, and it can stop anywhere
            // between 1 and 1.1, so the scale is restored next.
            engine::Tweens::Kill(text->transform());
            text->transform().localScale = {1, 1, 1};
        }
        if (engine::AudioSource* sound = TickSound()) sound->Stop();
        return;
    }
    // The offer is taken before the button is tested, so the call happens even without a button.
    if (TakeExtraTimeOffer() && alertShowVideo) alertShowVideo->SetActive(true);
    if (text) {
        engine::DOScale(text->transform(), 1.1f, 0.5f)
            .SetDelay(0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::Linear);
    }
}

void TimerWatch::DisbaleAlertVideo() {
    if (alertShowVideo) alertShowVideo->SetActive(false);
}

}  // namespace game
