// The level-complete popup's ways on: the next level (a waiting bonus level first, or the pack download
// when the mode ends here), back to the level list, the main menu, and the daily puzzle's two buttons.

#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/levelend/LevelCompletedPopup.h"
#include "hud/levelend/LevelEndNextLevel.h"
#include "profile/UserProfile.h"

namespace game {

void LevelCompletedPopup::OnNextLevelButtonPressed(bool fromgiftrewardpopuplocal) {
    // The level after this one is already on its way; a second request would skip one more.
    if (leadingOn_) return;
    fromGiftRewardPopup = fromgiftrewardpopuplocal;
    InputController::Instance().DisableInput(true);
    holdsInput_ = true;
    if (!fromGiftRewardPopup && UIAudioController::Exists()) UIAudioController::Instance().OnButtonTap();
    StopCoroutine("NextLevelRoutine");
    StartCoroutine("NextLevelRoutine", NextLevelRoutine());
}

engine::Routine LevelCompletedPopup::NextLevelRoutine() {
    // A full bar is opened before the player leaves it: the gift popup's continue comes back here
    // once the gift is paid. A tap that beats the popup's own claim makes that claim now; a tap while
    // the gift shows leaves the way on to the gift's continue.
    if (!fromGiftRewardPopup) {
        const bool giftOpen = claimStarted_ && (IsInvoking("OnClaimBox") ||
                                                engine::GameObject::Find(screen_names::kGiftBarRewardPopup));
        if (giftOpen || GiftWaitsForClaim()) {
            ReleaseHeldInput();
            if (!giftOpen) ClaimGift(true);
            co_return;
        }
    }
    const NextLevelChoice choice = DecideNextLevel(LevelEndNextLevel::GatherInputs());
    if (choice.download) {
        co_await engine::WaitForSeconds{0.2f};
        ReleaseHeldInput();
        LevelEndNextLevel::DownloadAndNotify(choice.level);
        co_return;
    }
    co_await LevelEndNextLevel::WaitForReviewCheck(*this, kLongestWait);
    UserProfile* profile = UserProfile::Instance();
    if (!fromGiftRewardPopup && profile) {
        profile->ShowCommonLoadingScreen();
        co_await engine::WaitForSeconds{0.6f};
    }
    if (!LevelEndNextLevel::LoadOnBoard(choice)) {
        if (profile) profile->HideCommonLoadingScreen();
        ReleaseHeldInput();
        co_return;
    }
    leadingOn_ = true;
    // The stack's back operation shuts the gate for its own moment and opens it again, ending the
    // block of the request.
    holdsInput_ = false;
    CloseOwnScreen();
    StackManager* stack = StackManager::Instance();
    // The gate must not stay shut for good when the popup could not be closed.
    if (!stack || stack->Holds(gameObject())) InputController::ReleaseInput();
}

void LevelCompletedPopup::CloseOwnScreen() {
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
}

void LevelCompletedPopup::OnBackButtonPressed() {
    PressButton(*this, "OnBackButton", ButtonSound::Close);
}

void LevelCompletedPopup::OnMainMenuButtonPressed() {
    PressButton(*this, "OnMainMenuButton");
}

void LevelCompletedPopup::OnClassicButtonPressed() {
    PressButton(*this, "OnClassicButton");
}

void LevelCompletedPopup::OnContinueButtonPressed() {
    PressButton(*this, "OnContinueButton", ButtonSound::Tap, 2);
}

void LevelCompletedPopup::OnBackButtonAction() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void LevelCompletedPopup::OnMainMenuButton() {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    stack->OnBackButtonPressed(true);
    // A level that led straight to the menu needs no second step, which would only hide the menu.
    if (stack->PeekScreenName() != screen_names::kMainMenu) stack->OnBackButtonPressed(true);
}

void LevelCompletedPopup::OnClassicButton() {
    if (Gameplay* board = Gameplay::Instance()) board->outcome.LeaveCompletion();
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void LevelCompletedPopup::OnContinueButton() {
    if (engine::Prefs::GetString("DailyPuzzleLastPlayedMode", "Continue") != "Classic") return;
    if (UIAudioController::Exists()) UIAudioController::Instance().DisableBGSoundForUI(true);
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen("DailyChallenge");
}

}  // namespace game
