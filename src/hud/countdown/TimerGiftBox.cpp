/*
 * Shows the gift box for the current bar fill and runs the ring and hand around it. OnEnable picks
 * the box sprite and hides the ring parts, ClockUpdate reveals them and starts the run, and
 * ResetClock ends it. The alert works on the animator of the box image's parent and on the video
 * offer, apart from the ring.
 */
#include "hud/countdown/TimerGiftBox.h"

#include "engine/audio/AudioSource.h"
#include "engine/fx/Animator.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Image.h"
#include "hud/countdown/CountdownClock.h"
#include "hud/countdown/CountdownMode.h"
#include "hud/countdown/CountdownOffer.h"
#include "profile/UserProfile.h"
#include "rewards/gift/GiftTierLook.h"

namespace game {

int TimerGiftBox::GiftBoxStage(float barFill, float level1, float level2, float level3) {
    return GiftTierLook(barFill, level1, level2, level3);
}

void TimerGiftBox::Awake() {
    // The first box that wakes stays the shared instance; later ones do not replace it.
    if (!instance_) instance_ = this;
}

void TimerGiftBox::OnEnable() {
    if (Arrow) Arrow->SetActive(false);
    if (maskRingFilled) maskRingFilled->fillAmount = 1;
    const UserProfile* profile = UserProfile::Instance();
    const float fill = engine::Prefs::GetFloatInRange("BarFill_value", 0, 1, 0);
    // Without a profile there are no thresholds to pass, so GiftTierLook is called with the fill
    // alone.
    const int stage = profile ? GiftTierLook(fill, profile->GiftBarLevel_1, profile->GiftBarLevel_2,
                                             profile->GiftBarLevel_3)
                              : GiftTierLook(fill);
    // A stage beyond the sprite list leaves the current picture as it is.
    if (currentGiftBoxImage && stage < static_cast<int>(giftBoxSprites.size()))
        currentGiftBoxImage->sprite = giftBoxSprites[static_cast<std::size_t>(stage)];
    for (const char* name : {"imgGiftBox_BG", "imgGiftBox_FillRing"}) {
        if (engine::GameObject* part = Part(name)) part->SetActive(false);
    }
}

void TimerGiftBox::OnDisable() {
    ResetClock();
}

engine::GameObject* TimerGiftBox::Part(const char* name) const {
    return gameObject().FindChild(name);
}

engine::Animator* TimerGiftBox::BoxAnimator() const {
    // Returns null when the image, its parent or the animator is absent, so callers must check.
    if (!currentGiftBoxImage) return nullptr;
    engine::GameObject* holder = currentGiftBoxImage->gameObject().parent();
    return holder ? holder->GetComponent<engine::Animator>() : nullptr;
}

engine::AudioSource* TimerGiftBox::TickSound() const {
    return gameObject().GetComponent<engine::AudioSource>();
}

void TimerGiftBox::ResetClock() {
    StopClockFace(maskRingFilled.get(), kGiftRingFillTween, kGiftRingHandTween);
}

void TimerGiftBox::ClockUpdate() {
    for (const char* name : {"imgGiftBox_BG", "imgGiftBox_FillRing"}) {
        if (engine::GameObject* part = Part(name)) part->SetActive(true);
    }
    if (Arrow) {
        // The hand is set back to 90 degrees before each run, so a restart does not begin from
        // where the last one left it.
        Arrow->transform().localEulerAngles = {0, 0, 90};
        Arrow->SetActive(true);
    }
    // The length of the run is read from time here, so a new value must be set before this call.
    RunClockFace(maskRingFilled.get(), Arrow.get(), time, kGiftRingFillTween, kGiftRingHandTween);
}

void TimerGiftBox::ResetAndStart() {
    // The reset goes first because both calls use the same two tween names; in the other order it
    // would stop the run just started.
    ResetClock();
    ClockUpdate();
}

void TimerGiftBox::PlayIntroAnim() {
    if (!currentGiftBoxImage) return;
    if (engine::GameObject* holder = currentGiftBoxImage->gameObject().parent()) holder->SetActive(true);
    if (engine::Animator* animator = BoxAnimator()) {
        animator->SetEnabled(true);
        animator->Play("video_pop_gift_image");
    }
}

void TimerGiftBox::OnShowAlertVideoStatus(bool isShowStatus) {
    engine::Animator* animator = BoxAnimator();
    if (!isShowStatus) {
        if (animator) animator->SetEnabled(false);
        DisbaleAlertVideo();
        return;
    }
    const Gameplay* board = Gameplay::Instance();
    // The offer is tried only while extraTimerCall is zero or less. With no board, or once it is
    // positive, the video button is hidden instead.
    if (board && board->outcome.extraTimerCall <= 0) {
        // TakeExtraTimeOffer runs before the button is tested, so it is called even when
        // alertShowVideo is not set.
        if (TakeExtraTimeOffer() && alertShowVideo) alertShowVideo->SetActive(true);
    } else {
        if (animator) animator->SetEnabled(false);
        DisbaleAlertVideo();
    }
    // Reached with or without an offer, so the box shakes in both cases; this also turns the
    // animator back on after the branch above disabled it.
    if (animator) {
        animator->SetEnabled(true);
        animator->SetBool("isAlert", true);
        animator->SetTrigger("alert");
    }
}

void TimerGiftBox::DisbaleAlertVideo() {
    if (alertShowVideo) alertShowVideo->SetActive(false);
}

}  // namespace game
