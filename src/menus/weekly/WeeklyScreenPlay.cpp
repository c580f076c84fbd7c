// The weekly screen's ways into the day's maze level: the free play, the play after a rewarded video
// and the play for coins, and the back button.

#include <string>

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/ScreenNames.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/weekly/WeeklyScreen.h"
#include "profile/UserProfile.h"
#include "services/Analytics.h"
#include "services/FirebaseController.h"

namespace game {

// The handler is passed by name, so renaming onOkBtn means changing this string too; the video and
// coin buttons work the same way.
void WeeklyScreen::OnBackBtnPressed() {
    PressButton(*this, "onOkBtn");
}

void WeeklyScreen::onOkBtn() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

// This route checks and blocks input itself instead of going through PressButton: a tap while
// input is off is dropped.
void WeeklyScreen::OnPlayBtnPressed() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    StartPlay();
}

void WeeklyScreen::OnPlayWithVideoButtonPressed() {
    PressButton(*this, "OnVideoButton");
}

void WeeklyScreen::OnPlayWithCoinButtonPressed() {
    PressButton(*this, "OnCoinButton");
}

void WeeklyScreen::StartPlay() {
    StartCoroutine("OnPlayBtn", OnPlayBtn());
}

// Shared last step of all three routes. A selection option of -1 ends it before the loading screen
// appears; otherwise level and mode are set before the gameplay screen is spawned.
engine::Routine WeeklyScreen::OnPlayBtn() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile || profile->weeklyPuzzleSelectionOption == -1) co_return;
    profile->ShowCommonLoadingScreen();
    co_await engine::WaitForSeconds(0.6f);
    UserProfile::SetCurrentLevel(currentDay, LevelType::Easy);
    // The profile is looked up again because the pointer taken before the 0.6 second wait may no
    // longer be valid.
    if (UserProfile* now = UserProfile::Instance()) {
        now->gameType = GameType::NormalMode;
        now->gameMode = GameModes::WeeklyChallengeMode;
    }
    StackManager* stack = StackManager::Instance();
    if (!stack) co_return;
    // This screen is the top one; it goes before the board opens over the canvas it leaves.
    if (engine::GameObject* top = stack->PopScreeen()) engine::Destroy(*top);
    // This screen has already been handed to Destroy, so only the local stack pointer and a
    // constant are used here, no members.
    stack->SpawnUIScreen(screen_names::kGameplay, false, true);
}

// Starts no play itself: a shown video leads to StartPlay through OnVideoCompleted. The connection
// is checked before the ad, so being offline brings up the connection popup rather than the one
// for a missing ad.
void WeeklyScreen::OnVideoButton() {
    UserProfile* profile = UserProfile::Instance();
    StackManager* stack = StackManager::Instance();
    AdMobController* ads = AdMobController::instance();
    if (!profile || !stack) return;
    if (!profile->isInternetAvailable(false)) {
        stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
    } else if (!ads || !ads->IsAdAvailable()) {
        WatchMoreVideosPopup::Open(AdPlacement::WeeklyScreen);
    } else {
        // Input goes off before the video is requested; OnVideoFailed enables it again, while
        // OnVideoCompleted sets a two second block.
        InputController::Instance().DisableInput(false);
        ads->ShowRewardedVideo(AdPlacement::WeeklyScreen);
    }
}

void WeeklyScreen::OnVideoCompleted(AdPlacement placement) {
    // A video finished for another placement must not start the weekly level.
    if (placement != AdPlacement::WeeklyScreen) return;
    InputController::Instance().DisableInputForDelay(2);
    StartPlay();
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent("weeklyscreen");
}

void WeeklyScreen::OnVideoFailed(AdPlacement placement) {
    engine::Log::Error("AdMobAds_OnAdVideoFailed Callled : " + std::to_string(static_cast<int>(placement)));
    InputController::Instance().EnableInput(true);
}

void WeeklyScreen::OnCoinButton() {
    UserProfile* profile = UserProfile::Instance();
    // Nothing is charged for a play that would not start.
    if (!profile || profile->weeklyPuzzleSelectionOption == -1) return;
    // One copy of the price serves the check, the log and the charge. Holding exactly the price is
    // enough.
    const int price = weeklyPlayCoins;
    if (profile->GetTotalCoin() < price) {
        engine::Log::Info("weekly: " + std::to_string(price) + " coins needed to play, " +
                          std::to_string(profile->GetTotalCoin()) + " held");
        return;
    }
    // A price of 50 is booked as -50, and a refused booking returns before the play starts. A
    // price of zero skips the booking and plays at once.
    if (price > 0 && !profile->UpdateTotalCoin(-price, CoinType::spentCoins, false)) return;
    StartPlay();
}

}  // namespace game
