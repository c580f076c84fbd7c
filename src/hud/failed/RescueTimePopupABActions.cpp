// The rescue popup's offers and what a finished video gives. Whenever an offer cannot go ahead the
// popup is marked as not acted on again, so the back key then closes it to the level-failed popup.

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/GamePlayUI.h"
#include "hud/failed/NextLevelRoad.h"
#include "hud/failed/PopupGate.h"
#include "hud/failed/RescueTimePopupAB.h"
#include "profile/UserProfile.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

// Does nothing when there is no stack manager, and the caller isn't told, so callers settle
// isButtonClicked before they open a notice.
void Open(std::string_view name) {
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(name, false, true);
}

// Takes the popup off through the stack's back step. The offers call it once they are paid for
// and, where the board has to move on, before that call to the board.
void BackOnce() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

// A missing profile counts as offline, but the creator flag makes this true whatever the profile
// says.
bool Online() {
    const UserProfile* profile = UserProfile::Instance();
    return (profile && profile->isInternetAvailable()) || Constants::isCreator;
}

}  // namespace

// Leaves isButtonClicked alone, unlike the other offers: OnTryAgainButton sets it either way once
// it knows whether the coins were spent.
void RescueTimePopupAB::OnTryAgainButtonPressed() {
    PressButton(*this, "OnTryAgainButton", ButtonSound::Tap);
}

void RescueTimePopupAB::OnGetItFreeButtonPressed() {
    engine::Log::Error(std::string("11111 OnGetItFreeButtonPressed : ") +
                       (InputController::canInput() ? "True" : "False"));
    // The mark follows PressButton's answer, so a refused press leaves the popup as it was. The
    // handler is passed by name, so renaming OnGetItFreeButton means changing this string too.
    if (PressButton(*this, "OnGetItFreeButton", ButtonSound::Tap)) isButtonClicked = true;
}

void RescueTimePopupAB::OnPlayOnButtonPressed() {
    if (PressButton(*this, "OnPlayOnButton", ButtonSound::Tap)) isButtonClicked = true;
}

void RescueTimePopupAB::OnSkipButtonPressed(bool forCoin) {
    if (forCoin) {
        // The coin skip is a coroutine, so it passes the gate here and starts itself instead of
        // going through PressButton with a handler's name.
        if (!PopupGate(ButtonSound::Tap)) return;
        isButtonClicked = true;
        StartCoroutine(SkipForCoins());
        return;
    }
    if (PressButton(*this, "OnSkipButton", ButtonSound::Tap)) isButtonClicked = true;
}

void RescueTimePopupAB::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

// Checks the balance, takes the price and logs the spending, in that order, so a refused purchase
// changes and logs nothing. A balance equal to the price is enough: 250 coins pay a price of 250,
// while 249 return false. The location is just the label for the log.
bool RescueTimePopupAB::SpendCoins(const char* location) {
    UserProfile* profile = UserProfile::Instance();
    if (!profile || profile->GetTotalCoin() < coinValue) return false;
    profile->UpdateTotalCoin(-coinValue, CoinType::spentCoins, false);
    FirebaseController::analytics->LogVirtualCurrencySpent(VirtualCurrency::Coin, location, coinValue);
    return true;
}

void RescueTimePopupAB::OnTryAgainButton() {
    // False means too few coins or no profile. The popup then stays open with its mark cleared,
    // and the board isn't touched.
    if (!SpendCoins("rescue")) {
        isButtonClicked = false;
        return;
    }
    isButtonClicked = true;
    BackOnce();
    if (Gameplay* board = Gameplay::Instance()) board->NextLevelFromLevelComplete(true);
}

// True when the video started; otherwise the popup is free again and a notice says why.
bool RescueTimePopupAB::ShowVideoOr(AdPlacement placement) {
    // The connection is checked before the ad, so an offline player gets the connection notice and
    // not the one about more videos.
    if (!Online()) {
        isButtonClicked = false;
        Open(screen_names::kConnectionLostPopup);
        return false;
    }
    AdMobController* ads = AdMobController::instance();
    if (ads && ads->IsAdAvailable()) {
        InputController::Instance().DisableInputForDelay(2);
        ads->ShowRewardedVideo(placement);
        return true;
    }
    isButtonClicked = false;
    WatchMoreVideosPopup::Open(placement);
    return false;
}

// The result can be ignored because ShowVideoOr clears the mark itself when no video starts. The
// reward comes later, when OnAdVideoCompleted receives the same placement.
void RescueTimePopupAB::OnGetItFreeButton() {
    ShowVideoOr(AdPlacement::RescueTimePopup);
}

void RescueTimePopupAB::OnSkipButton() {
    ShowVideoOr(AdPlacement::RescueSkipLevel);
}

void RescueTimePopupAB::OnAdVideoFailed(AdPlacement placement) {
    if (placement == AdPlacement::RescueTimePopup) isButtonClicked = false;
}

// The placement passed to ShowVideoOr comes back here and picks the reward; other placements are
// ignored. The two seconds without input outlast both waits that follow: 0.5 s before
// OnVideoAdCompleted and 0.6 s inside SkipAfterVideo.
void RescueTimePopupAB::OnAdVideoCompleted(AdPlacement placement) {
    if (placement == AdPlacement::RescueSkipLevel) {
        InputController::Instance().DisableInputForDelay(2);
        StartCoroutine(SkipAfterVideo());
    } else if (placement == AdPlacement::RescueTimePopup) {
        InputController::Instance().DisableInputForDelay(2);
        Invoke("OnVideoAdCompleted", 0.5f);
        FirebaseController::analytics->LogWatchVideoOtherLocationEvent("rescue_time");
    }
}

void RescueTimePopupAB::OnVideoAdCompleted() {
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent("rescuepopup");
    const UserProfile* profile = UserProfile::Instance();
    // Without a profile the rescue is treated as one in classic mode.
    const GameModes mode = profile ? profile->gameMode : GameModes::ClassicMode;
    Gameplay* board = Gameplay::Instance();
    isButtonClicked = true;
    switch (next_level_road::RescueOutcomeFor(mode)) {
        case next_level_road::RescueOutcome::CompleteLevel:
            BackOnce();
            // The won level takes the completion road like any other: its coins, its unlock and its
            // gift, then the level-complete popup.
            if (board) board->CompleteLevelByRescue();
            break;
        case next_level_road::RescueOutcome::AddTime:
            // The delayed call is placed on the game UI and not on this popup, so it doesn't
            // depend on the popup that the next line closes.
            if (GamePlayUI* ui = GamePlayUI::Instance()) ui->Invoke("OnAddMoreTimeToTimer", 0.35f);
            BackOnce();
            break;
        case next_level_road::RescueOutcome::ContinueLevel:
            BackOnce();
            if (board) board->NextLevelFromLevelComplete(true);
            break;
    }
}

// Closing the popup is enough to play on where the level stopped. Extra time is added just for a
// level lost to the timer; after another cause the coins buy the continuation alone.
void RescueTimePopupAB::OnPlayOnButton() {
    if (!SpendCoins("rescue_time")) {
        isButtonClicked = false;
        return;
    }
    const Gameplay* board = Gameplay::Instance();
    if (board && board->outcome.CurruntLevelFailedType == LevelFailedType::Timer) {
        if (GamePlayUI* ui = GamePlayUI::Instance()) ui->Invoke("OnAddMoreTimeToTimer", 0.35f);
    }
    BackOnce();
}

engine::Routine RescueTimePopupAB::SkipForCoins() {
    UserProfile* profile = UserProfile::Instance();
    // Checked ahead of the loading screen, so a player who is short of coins never sees it.
    // SpendCoins checks again after the 0.6 s wait, because the balance read here may be out of
    // date by then.
    if (!profile || profile->GetTotalCoin() < coinValue) {
        co_await engine::WaitForSeconds{0.2f};
        isButtonClicked = false;
        co_return;
    }
    profile->ShowCommonLoadingScreen();
    co_await engine::WaitForSeconds{0.6f};
    if (!SpendCoins("rescue_time")) {
        isButtonClicked = false;
        co_return;
    }
    FinishSkip();
}

// The same road as SkipForCoins without the price, since the finished video has already paid for
// it.
engine::Routine RescueTimePopupAB::SkipAfterVideo() {
    if (UserProfile* profile = UserProfile::Instance()) profile->ShowCommonLoadingScreen();
    co_await engine::WaitForSeconds{0.6f};
    FinishSkip();
}

void RescueTimePopupAB::FinishSkip() {
    // The selection's answer becomes the mark. On false the popup stays open and can be acted on
    // again; on true it closes and the board loads with false, where the rescue offers pass true.
    isButtonClicked = next_level_road::SelectNextLevelForSkip();
    if (!isButtonClicked) return;
    BackOnce();
    if (Gameplay* board = Gameplay::Instance()) board->NextLevelFromLevelComplete(false);
}

void RescueTimePopupAB::OnCloseButton() {
    isButtonClicked = true;
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // This popup leaves the stack before the level-failed popup is put on it, and its object is
    // destroyed last, after both stack calls are done.
    stack->PopScreeen();
    stack->SpawnUIScreen(screen_names::kLevelFailedPopupAB, false, true);
    engine::Destroy(gameObject());
}

}  // namespace game
