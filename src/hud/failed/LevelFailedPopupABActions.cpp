// The level-failed popup's buttons and what a finished video does. Every way out but the two-player
// shortcut marks the popup as acted on first, so the back key only closes it from then on.

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/failed/LevelFailedPopupAB.h"
#include "hud/failed/NextLevelRoad.h"
#include "hud/failed/PopupGate.h"
#include "online/GameController.h"
#include "profile/UserProfile.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

StackManager* Stack() {
    return StackManager::Instance();
}

void Open(std::string_view name) {
    if (StackManager* stack = Stack()) stack->SpawnUIScreen(name, false, true);
}

// Goes through the stack's back handling, which is why callers set isButtonClicked first.
void BackOnce() {
    if (StackManager* stack = Stack()) stack->OnBackButtonPressed(true);
}

void ShowLoading() {
    if (UserProfile* profile = UserProfile::Instance()) profile->ShowCommonLoadingScreen();
}

}  // namespace

void LevelFailedPopupAB::OnTryAgainButtonPressed() {
    if (PopupGate(ButtonSound::Tap)) StartCoroutine(TryAgain());
}

// The string must match a name registered in Awake. The handlers that use PopupGate start their
// routine directly and need no registered name.
void LevelFailedPopupAB::OnVideoRescueButtonPressed() {
    PressButton(*this, "OnVideoRescueButton", ButtonSound::Tap);
}

void LevelFailedPopupAB::OnVideoTryAgainButtonPressed() {
    PressButton(*this, "OnVideoTryAgainButton", ButtonSound::Tap);
}

void LevelFailedPopupAB::OnRescueButtonPressed() {
    if (PopupGate(ButtonSound::Tap)) StartCoroutine(CoinRescue());
}

void LevelFailedPopupAB::OnClassicButtonPressed() {
    if (PopupGate(ButtonSound::Tap)) StartCoroutine(Classic());
}

void LevelFailedPopupAB::OnMultiplayerButtonPressed() {
    if (PopupGate(ButtonSound::Tap)) StartCoroutine(Multiplayer());
}

void LevelFailedPopupAB::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

engine::Routine LevelFailedPopupAB::TryAgain() {
    ShowLoading();
    co_await engine::WaitForSeconds{0.6f};
    // Must come before BackOnce: with the flag still false, a back press that reaches OnBackButton
    // would run OnCloseButton and leave for home instead of restarting.
    isButtonClicked = true;
    BackOnce();
    if (Gameplay* board = Gameplay::Instance()) board->NextLevelFromLevelComplete(false);
}

void LevelFailedPopupAB::OnVideoRescueButton() {
    ShowVideo(AdPlacement::LevelFailedRescue);
}

void LevelFailedPopupAB::OnVideoTryAgainButton() {
    ShowVideo(AdPlacement::LevelFailedPopup);
}

// Tries three ways in order: no profile or no connection opens the connection notice, a ready ad
// plays, and otherwise the watch-more popup opens. The placement travels along because
// OnAdVideoCompleted tells a rescue from a skip by it alone.
void LevelFailedPopupAB::ShowVideo(AdPlacement placement) {
    const UserProfile* profile = UserProfile::Instance();
    AdMobController* ads = AdMobController::instance();
    if (!profile || !profile->isInternetAvailable(false)) {
        Open(screen_names::kConnectionLostPopup);
    } else if (ads && ads->IsAdAvailable()) {
        ads->ShowRewardedVideo(placement);
    } else {
        WatchMoreVideosPopup::Open(placement);
    }
}

void LevelFailedPopupAB::OnAdVideoCompleted(AdPlacement placement) {
    // The event also reports placements that belong to other screens; those are ignored here.
    if (placement != AdPlacement::LevelFailedPopup && placement != AdPlacement::LevelFailedRescue) return;
    // A video that finishes while another screen covers this one must not close that screen, since
    // BackOnce acts on whatever the stack has on top.
    if (!OnTop()) return;
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent("levelfailpopup");
    InputController::Instance().DisableInputForDelay(2);
    if (placement == AdPlacement::LevelFailedRescue) {
        // Set before the board is told to go on, as in the coin rescue.
        Constants::isRetryTimeAdd = true;
        isButtonClicked = true;
        BackOnce();
        if (Gameplay* board = Gameplay::Instance()) board->NextLevelFromLevelComplete(true);
    } else {
        StartCoroutine(VideoSkip());
    }
}

engine::Routine LevelFailedPopupAB::VideoSkip() {
    ShowLoading();
    co_await engine::WaitForSeconds{0.6f};
    // Without the next level installed the pack is on its way, the notice says so and the player
    // stays here, as on the level-complete popup.
    isButtonClicked = next_level_road::SelectNextLevelForSkip();
    // On failure the flag is false again, so the back key still closes the popup in the normal
    // way. SelectNextLevelForSkip has by then hidden the loading screen that was shown above.
    if (!isButtonClicked) co_return;
    BackOnce();
    if (Gameplay* board = Gameplay::Instance()) board->NextLevelFromLevelComplete(false);
}

engine::Routine LevelFailedPopupAB::CoinRescue() {
    co_await engine::WaitForSeconds{0.2f};
    UserProfile* profile = UserProfile::Instance();
    // Having exactly the price is enough: 100 coins pay for a rescue of 100, while 99 do not. A
    // missing profile is treated like too few coins.
    if (!profile || profile->GetTotalCoin() < coinValue) {
        co_await engine::WaitForSeconds{0.2f};
        // Nothing has been spent or closed at this point, so the popup stays open and can be used
        // again.
        isButtonClicked = false;
        co_return;
    }
    // The amount is negative because the call adds to the balance. The coins are taken before the
    // popup closes and the level goes on.
    profile->UpdateTotalCoin(-coinValue, CoinType::spentCoins, false);
    FirebaseController::analytics->LogVirtualCurrencySpent(VirtualCurrency::Coin, "rescue_time", coinValue);
    Constants::isRetryTimeAdd = true;
    isButtonClicked = true;
    BackOnce();
    if (Gameplay* board = Gameplay::Instance()) board->NextLevelFromLevelComplete(true);
}

// The board is told first, while it is still there. Then two back steps follow: one for this popup
// and one for the screen beneath it.
void LevelFailedPopupAB::OnCloseButton() {
    if (Gameplay* board = Gameplay::Instance()) board->outcome.LeaveForHome();
    isButtonClicked = true;
    BackOnce();
    BackOnce();
}

engine::Routine LevelFailedPopupAB::Classic() {
    ShowLoading();
    co_await engine::WaitForSeconds{0.6f};
    isButtonClicked = true;
    BackOnce();
    if (UserProfile* profile = UserProfile::Instance()) {
        // The profile is switched before the board call below, so the level that follows is
        // started with the classic mode already set.
        profile->gameType = GameType::NormalMode;
        profile->gameMode = GameModes::ClassicMode;
    }
    if (Gameplay* board = Gameplay::Instance()) board->NextLevelFromLevelComplete(false);
}

// Unlike the other ways out, this one takes screens off the stack itself and does not set
// isButtonClicked. The connection is checked before the waits, so a player who is offline gets the
// notice at once.
engine::Routine LevelFailedPopupAB::Multiplayer() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile || !profile->isInternetAvailable()) {
        Open(screen_names::kConnectionLostPopup);
        co_return;
    }
    co_await engine::WaitForSeconds{0.3f};
    engine::Log::Info("connecting to the room service for a match");
    co_await engine::WaitForSeconds{0.5f};
    StackManager* stack = Stack();
    if (!stack) co_return;
    // Takes off the popup and the screen under it; with fewer screens on the stack the null check
    // simply skips the missing one.
    for (int i = 0; i < 2; ++i) {
        if (engine::GameObject* top = stack->PopScreeen()) engine::Destroy(*top);
    }
    profile->returnToMainMenu = false;
    // The main menu goes on first so that it lies beneath the opponent search. The rematch flag is
    // cleared between the two, before the search opens.
    Open(screen_names::kMainMenu);
    if (GameController* match = GameController::Instance()) match->doRematch = false;
    Open(screen_names::kOpponentFindScreen);
}

}  // namespace game
