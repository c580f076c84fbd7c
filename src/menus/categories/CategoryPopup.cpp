/*
 * Handles the buttons of a category's popup and the rewarded video it can start. A press goes
 * through PressButton under a method name, and Awake ties that name to the method doing the work.
 * The free-video button leads to a video, a popup offering more videos or a connection notice.
 * When a video ends, the ad controller's event comes back here, is matched by its placement, and a
 * short coroutine finishes the job.
 */
#include "menus/categories/CategoryPopup.h"

#include <string>

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/ScreenNames.h"
#include "engine/core/Log.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "services/FirebaseController.h"

namespace game {

void CategoryPopup::Awake() {
    // These names must match the strings passed to PressButton below; a renamed method needs both
    // changed.
    RegisterMethod("OnUnlockNow", &CategoryPopup::OnUnlockNow);
    RegisterMethod("OnPlayButton", &CategoryPopup::OnPlayButton);
    RegisterMethod("OnFreeVideoButton", &CategoryPopup::OnFreeVideoButton);
    RegisterMethod("OnCloseButton", &CategoryPopup::OnCloseButton);
}

void CategoryPopup::OnEnable() {
    // The callback captures this popup, so the subscription is held in a member and dropped in
    // OnDisable; a hidden popup then no longer reacts to videos.
    completed_ = AdMobController::OnAdVideoCompleted.Subscribe(
        [this](AdPlacement placement) { AdMobAds_OnAdVideoCompleted(placement); });
    failed_ = AdMobController::OnAdVideoFailed.Subscribe([](AdPlacement placement) {
        engine::Log::Error("AdMobAds_OnAdVideoFailed Callled : " +
                           std::to_string(static_cast<int>(placement)));
    });
}

void CategoryPopup::OnDisable() {
    completed_.Reset();
    failed_.Reset();
}

void CategoryPopup::LockedOnUnlockNowPressed() {
    PressButton(*this, "OnUnlockNow", ButtonSound::Close);
}

void CategoryPopup::UnlockOnPlayButtonPressed() {
    PressButton(*this, "OnPlayButton", ButtonSound::Close);
}

void CategoryPopup::OnFreeVideoButtonPressed() {
    PressButton(*this, "OnFreeVideoButton", ButtonSound::Tap);
}

void CategoryPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void CategoryPopup::OnUnlockNow() {
    // Categories cannot be played yet, so an unlock would sell nothing: the coins stay where they are.
    engine::Log::Info("category " + MC.CategoryId + ": unlocking is not open yet; no coins taken");
}

void CategoryPopup::OnFreeVideoButton() {
    const UserProfile* profile = UserProfile::Instance();
    AdMobController* ads = AdMobController::instance();
    // A missing profile is treated like a missing connection. Only when online does it matter
    // whether an ad is ready to play.
    if (!profile || !profile->isInternetAvailable(false)) {
        if (StackManager* stack = StackManager::Instance())
            stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
    } else if (ads && ads->IsAdAvailable()) {
        ads->ShowRewardedVideo(AdPlacement::NotDefine);
    } else {
        WatchMoreVideosPopup::Open(AdPlacement::NotDefine);
    }
}

void CategoryPopup::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void CategoryPopup::AdMobAds_OnAdVideoCompleted(AdPlacement placement) {
    // NotDefine is the placement OnFreeVideoButton asks for, so videos finished under any other
    // placement are ignored here. The two must change together.
    if (placement != AdPlacement::NotDefine) return;
    InputController::Instance().DisableInputForDelay(2);
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent("category_unlock");
    StartCoroutine(AfterVideo());
}

engine::Routine CategoryPopup::AfterVideo() {
    co_await engine::WaitForSeconds{0.5f};
    OnVideoAdCompleted();
}

}  // namespace game
