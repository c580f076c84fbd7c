/*
 * Runs the popup that offers to keep a gift for a video or for coins, or to go on without it.
 * OnEnable starts Opening, which brings in the box, then the buttons, then subscribes to the ad
 * and orientation events. A press goes through PressButton to the method registered under the same
 * name. The video path is longer: the completion event schedules OnVideoRescue. Every way out ends
 * in LeadOn, and isButtonClicked, shared by all paths, keeps a second one from following.
 */
#include "rewards/gift/GiftRescuePopup.h"

#include "ads/AdMobController.h"
#include "base/FadeGameObjectAnim.h"
#include "base/ScreenNames.h"
#include "base/views/BoardView.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "rewards/RewardedVideoAsk.h"
#include "rewards/gift/GiftTierLook.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::GameObject;

// Without a profile this is false, so the offers to keep the gift are off as well.
bool InClassicMode() {
    const UserProfile* profile = UserProfile::Instance();
    return profile && profile->gameMode == GameModes::ClassicMode;
}

}  // namespace

void GiftRescuePopup::Awake() {
    // These names must match the strings given to PressButton and Invoke further down, since the
    // methods are found by name.
    RegisterMethod("OnGetItFreeButton", &GiftRescuePopup::OnGetItFreeButton);
    RegisterMethod("OnPlayOnButton", &GiftRescuePopup::OnPlayOnButton);
    RegisterMethod("OnContinueButton", &GiftRescuePopup::OnContinueButton);
    RegisterMethod("OnVideoRescue", &GiftRescuePopup::OnVideoRescue);
}

void GiftRescuePopup::OnEnable() {
    // Opening runs once in the popup's life; enabling the object again does not replay it.
    if (opened_) return;
    opened_ = true;
    StartCoroutine("Opening", Opening());
}

void GiftRescuePopup::OnDisable() {
    // The callbacks of the video and orientation events capture this popup, so they are dropped as
    // soon as it is disabled.
    videoCompleted_.Reset();
    videoFailed_.Reset();
    orientationChanged_.Reset();
}

engine::Routine GiftRescuePopup::Opening() {
    if (BlackBg) {
        if (auto* veil = BlackBg->GetComponent<FadeGameObjectAnim>()) veil->DoFadeInAnim();
    }
    const UserProfile* profile = UserProfile::Instance();
    const float bar = engine::Prefs::GetFloatInRange("BarFill_value", 0, 1, 0);
    shownLook_ =
        profile ? GiftTierLook(bar, profile->GiftBarLevel_1, profile->GiftBarLevel_2, profile->GiftBarLevel_3)
                : GiftTierLook(bar);
    if (gift_transform) {
        // If the list has no picture for the look, the image keeps the sprite it already has.
        if (shownLook_ < static_cast<int>(giftBoxSprites.size()))
            gift_transform->sprite = giftBoxSprites[static_cast<std::size_t>(shownLook_)];
        engine::DOScale(gift_transform->transform(), 1.0f, 0.5f);
    }
    PlaceBox(engine::Screen::orientation(), 0.5f);
    // The scaling and the slide both take half a second, so the box rests for another half before
    // the buttons appear.
    co_await engine::WaitForSeconds{1.0f};

    // Outside the classic mode neither the video nor the coins could keep the gift: only continue
    // is offered, so nobody watches a video for nothing.
    const bool classic = InClassicMode();
    const AdMobController* ads = AdMobController::instance();
    const bool videoReady = ads && ads->IsAdAvailable();
    // Button 0 is the video and 1 the coins. In classic mode exactly one of them shows, coins
    // being the fallback when no video is ready. Later buttons keep the state they had.
    if (butttons.size() >= 3) {
        if (butttons[0]) butttons[0]->SetActive(classic && videoReady);
        if (butttons[1]) butttons[1]->SetActive(classic && !videoReady);
    }
    for (const Obj& button : butttons) {
        // A hidden button is skipped together with its wait, so it leaves no pause in the
        // sequence.
        if (!button || !button->activeSelf()) continue;
        engine::DOScale(button->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        co_await engine::WaitForSeconds{button->name() == "btnOrange" ? 0.5f : 0.2f};
    }
    // The video button keeps pulsing to draw the eye.
    if (!butttons.empty() && butttons[0] && butttons[0]->activeSelf())
        engine::DOScale(butttons[0]->transform(), 1.06f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
    videoCompleted_ =
        AdMobController::OnAdVideoCompleted.Subscribe([this](AdPlacement p) { OnAdVideoCompleted(p); });
    // A failed video leaves the popup as it was.
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe([](AdPlacement) {});
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](engine::ScreenOrientation orientation) { PlaceBox(orientation, 0); });
}

void GiftRescuePopup::PlaceBox(engine::ScreenOrientation orientation, float seconds) {
    if (!gift_transform) return;
    auto* rect = gift_transform->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Vector2 to = rewarded_video::IsLandscape(orientation) ? kBoxLandscape : kBoxPortrait;
    if (seconds <= 0) {
        // A slide still running would go on writing its own positions over the new one, so it is
        // stopped before the jump.
        engine::DOKill(*rect);
        rect->SetAnchoredPosition(to);
    } else {
        engine::DOAnchorPos(*rect, to, seconds);
    }
}

bool GiftRescuePopup::OnBackButton() {
    if (isButtonClicked) return true;
    // Before a choice the back key goes on as continue does: the level-complete popup must follow.
    OnContinueButton();
    return false;
}

void GiftRescuePopup::OnGetItFreeButtonPressed() {
    PressButton(*this, "OnGetItFreeButton", ButtonSound::Tap);
}

void GiftRescuePopup::OnPlayOnButtonPressed() {
    // The flag goes up with an accepted press, which shuts out continue, the back key and a late
    // video. OnPlayOnButton takes it down again if the coins are not spent.
    if (PressButton(*this, "OnPlayOnButton", ButtonSound::Tap)) isButtonClicked = true;
}

void GiftRescuePopup::OnContinueButtonPressed() {
    // The flag must not be raised here: OnContinueButton returns at once when it is set, and the
    // popup would never close.
    PressButton(*this, "OnContinueButton", ButtonSound::Tap);
}

void GiftRescuePopup::OnGetItFreeButton() {
    if (!InClassicMode()) return;
    AdMobController* ads =
        rewarded_video::ReadyToShow(AdPlacement::GiftRescuePopUp, rewarded_video::Online());
    // With no ad to show, the popup stays open and the other choices remain. The flag is not
    // touched, because a video that was started may still fail.
    if (!ads) return;
    InputController::Instance().DisableInputForDelay(2);
    ads->ShowRewardedVideo(AdPlacement::GiftRescuePopUp);
}

void GiftRescuePopup::OnAdVideoCompleted(AdPlacement placement) {
    // The event is shared by all ad placements, so completions that belong to other screens are
    // ignored.
    if (placement != AdPlacement::GiftRescuePopUp || isButtonClicked) return;
    InputController::Instance().DisableInputForDelay(1);
    Invoke("OnVideoRescue", 0.5f);
}

void GiftRescuePopup::OnVideoRescue() {
    // Checked again because the player may have pressed continue or back in the half second since
    // the video ended.
    if (!InClassicMode() || isButtonClicked) return;
    LeadOn(true, true);
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent("rescue_gift");
}

void GiftRescuePopup::OnPlayOnButton() {
    UserProfile* profile = UserProfile::Instance();
    // The order matters: UpdateTotalCoin takes the coins, so it runs only after the mode, the
    // profile and the balance have passed. A balance equal to the price is enough.
    if (!InClassicMode() || !profile || profile->GetTotalCoin() < coinValue ||
        !profile->UpdateTotalCoin(-coinValue, CoinType::spentCoins, false)) {
        // Nothing bought: the popup stays and the back key still goes on as continue.
        isButtonClicked = false;
        return;
    }
    profile->OnSpentCoinUpdate("rescue_gift", coinValue);
    LeadOn(true, false);
}

void GiftRescuePopup::OnContinueButton() {
    if (isButtonClicked) return;
    LeadOn(false, true);
}

// Records whether the gift was kept, then swaps this popup for the level-complete one. The board
// is told first, so the result is in place before the next popup is spawned. The coin path passes
// false for playMusic, the other two true.
void GiftRescuePopup::LeadOn(bool giftEarned, bool playMusic) {
    isButtonClicked = true;
    if (BoardView* board = BoardView::Current()) board->SetGiftAchieved(giftEarned);
    StackManager* stack = StackManager::Instance();
    // From here on only locals, parameters and shared instances are used, none of this popup's own
    // fields.
    if (stack) stack->CloseScreen(gameObject());
    if (stack) stack->SpawnUIScreen(screen_names::kLevelCompletedPopup, false, true);
    if (playMusic && UIAudioController::Exists())
        UIAudioController::Instance().EnableBGSoundForLevelComplete();
}

}  // namespace game
