/*
 * Runs the button presses and the lifecycle of the small notice screens. A press handler usually
 * passes a method name to PressButton or Invoke, and the private method registered under that name
 * in Awake does the work, so the two strings have to match. Most of these methods end by closing
 * the top of the screen stack. Two popups also pass something on when they are disabled: the love
 * question reports its answer, and the brightness hint has the main menu look for its next offer.
 */
#include "menus/notices/NoticePopups.h"

#include <string>

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/levelend/LevelEndSounds.h"
#include "menus/MainMenu.h"
#include "profile/UserProfile.h"
#include "profile/lives/LifeRefillPopup.h"

namespace game {

namespace {

// Acts on whatever screen is on top, not on a given popup, so the calling popup has to be the top
// one at that moment.
void CloseTop() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void Open(const char* name) {
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(name);
}

}  // namespace

int CloseScreensToMainMenu() {
    StackManager* stack = StackManager::Instance();
    if (!stack) return 0;
    int closed = 0;
    // The height is read before the loop because closing changes it. With three windows the loop
    // makes at most four rounds.
    const std::size_t most = stack->GameWindowStack.size() + 1;
    for (std::size_t i = 0; i < most; ++i) {
        engine::GameObject* top = stack->PeekScreen();
        // Tested before the back operation, so the main menu itself is not sent one.
        if (!top || top->name() == screen_names::kMainMenu) break;
        stack->OnBackButtonPressed(true);
        // The same screen still on top means the back operation did not close it. It is not
        // counted, and trying again would only repeat the same call.
        if (stack->PeekScreen() == top) break;
        ++closed;
    }
    return closed;
}

// ---- Thanks for life

void ThanksForLife::Awake() {
    RegisterMethod("ShowValue", &ThanksForLife::ShowValue);
    RegisterMethod("OnOkButton", &ThanksForLife::OnOkButton);
}

void ThanksForLife::Start() {
    // Zero means the opener set no count, so an opener with its own number must write it before
    // Start runs.
    if (LifeRefillValue == 0) LifeRefillValue = LifeRefillPopup::ThanksForLifeValue;
    if (UIAudioController::Exists())
        UIAudioController::Instance().OnPlayAudioOneShot(levelend_sounds::GiftBarPop());
    // The label is filled 0.2 s later through the registered name; a count of 3 then reads " X 3".
    Invoke("ShowValue", 0.2f);
}

void ThanksForLife::ShowValue() {
    if (txtCoinValue) txtCoinValue->text = " X " + std::to_string(LifeRefillValue);
}

void ThanksForLife::OnOkButtonPressed() {
    PressButton(*this, "OnOkButton");
}
void ThanksForLife::OnOkButton() {
    CloseTop();
}

// ---- Level skipped

void SuccessFullySkipLevelPopup::Awake() {
    RegisterMethod("OnOkButton", &SuccessFullySkipLevelPopup::OnOkButton);
}
void SuccessFullySkipLevelPopup::OnOkButtonPressed() {
    PressButton(*this, "OnOkButton");
}

void SuccessFullySkipLevelPopup::OnOkButton() {
    // Raised before the close, so code that reacts to the closing already sees it.
    isButtonClicked = true;
    CloseTop();
}

// ---- No connection

void ConnectionLostPopup::Awake() {
    RegisterMethod("OnCloseButton", &ConnectionLostPopup::OnCloseButton);
    RegisterMethod("OnClassicModesButton", &ConnectionLostPopup::OnClassicModesButton);
}

void ConnectionLostPopup::Start() {
    const UserProfile* profile = UserProfile::Instance();
    if (profile && profile->gameType == GameType::NormalMode) {
        if (funmodeButtonObj) funmodeButtonObj->SetActive(true);
        if (classicmodeButtonObj) classicmodeButtonObj->SetActive(false);
    }
}

void ConnectionLostPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}
void ConnectionLostPopup::OnCloseButton() {
    CloseTop();
}

void ConnectionLostPopup::OnClassicModesButtonPressed() {
    Invoke("OnClassicModesButton", 0.2f);
}

// The mode changes before the remaining screens close, so whatever wakes up during their closing
// already reads NormalMode.
void ConnectionLostPopup::OnClassicModesButton() {
    CloseTop();
    if (UserProfile* profile = UserProfile::Instance()) profile->gameType = GameType::NormalMode;
    CloseScreensToMainMenu();
}

// ---- Brightness

void BrightnessPopup::Awake() {
    RegisterMethod("OnCloseButton", &BrightnessPopup::OnCloseButton);
}
void BrightnessPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close, 1);
}
void BrightnessPopup::OnCloseButton() {
    CloseTop();
}

// Tied to the disable and not to the button, so the menu's check follows whichever way the popup
// goes away.
void BrightnessPopup::OnDisable() {
    // The menu's check for its other start-up offers, reached by name as the menu registers it.
    MainMenu* menu = MainMenu::Instance();
    if (menu && menu->HasMethod("CheckForOtherPopups")) menu->CallMethod("CheckForOtherPopups");
}

// ---- Do you love our game

void LoveOurGame::Awake() {
    RegisterMethod("OnHeartButton", &LoveOurGame::OnHeartButton);
    RegisterMethod("OnBrokenHeartButton", &LoveOurGame::OnBrokenHeartButton);
}

void LoveOurGame::OnHeartButtonPressed() {
    PressButton(*this, "OnHeartButton");
}
void LoveOurGame::OnBrokenHeartButtonPressed() {
    PressButton(*this, "OnBrokenHeartButton");
}

void LoveOurGame::OnHeartButton() {
    // Must be set before CloseTop, because OnDisable passes this value to the listener.
    LikedOurGame = true;
    CloseTop();
}

void LoveOurGame::OnBrokenHeartButton() {
    LikedOurGame = false;
    CloseTop();
}

// Works at once instead of through a registered method, so it makes its own input check and blocks
// further taps for 0.5001 s. LikedOurGame is left alone, so the listener gets false as for a
// broken heart; only the static hasPressedAskLater, which outlives the popup, tells the two apart.
void LoveOurGame::OnAskLaterButtonPressed() {
    if (!InputController::canInput()) return;
    hasPressedAskLater = true;
    InputController::Instance().DisableInputForDelay(0.5001f);
    if (UIAudioController::Exists()) UIAudioController::Instance().OnButtonTap();
    CloseTop();
}

void LoveOurGame::OnDisable() {
    // Cleared before the callback, so the listener already reads false. The callback may be empty,
    // and calling an empty std::function would throw.
    isRateUsScreen = false;
    if (OnLoveOurGamePopupResult) OnLoveOurGamePopupResult(LikedOurGame);
}

// ---- Congratulations

void CongratulationsScreen::Awake() {
    RegisterMethod("OnVideoButton", &CongratulationsScreen::OnVideoButton);
    RegisterMethod("OnCloseScreen", &CongratulationsScreen::OnCloseScreen);
}

void CongratulationsScreen::OnEnable() {
    // The lambda holds this popup's address, so the subscription lasts only while the popup is
    // enabled and OnDisable drops it.
    videoDone_ = AdMobController::OnAdVideoCompleted.Subscribe(
        [this](AdPlacement placement) { OnVideoCompleted(placement); });
    // A failed video changes nothing here.
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe([](AdPlacement) {});
}

void CongratulationsScreen::OnDisable() {
    videoDone_.Reset();
    videoFailed_.Reset();
}

void CongratulationsScreen::OnVideoButtonPressed() {
    PressButton(*this, "OnVideoButton");
}
void CongratulationsScreen::OnBackButtonPressed() {
    PressButton(*this, "OnCloseScreen", ButtonSound::Close);
}
void CongratulationsScreen::OnCloseScreen() {
    CloseTop();
}

void CongratulationsScreen::OnVideoButton() {
    const UserProfile* profile = UserProfile::Instance();
    // A missing profile is treated like a missing connection.
    if (!profile || !profile->isInternetAvailable()) {
        Open(screen_names::kConnectionLostPopup);
        return;
    }
    AdMobController* ads = AdMobController::instance();
    if (ads && ads->IsAdAvailable()) {
        ads->ShowRewardedVideo(AdPlacement::CongratulationsScreen);
    } else {
        // Connected but with no ad ready: the other popup is opened for the same placement.
        WatchMoreVideosPopup::Open(AdPlacement::CongratulationsScreen);
    }
}

void CongratulationsScreen::OnVideoCompleted(AdPlacement placement) {
    // The event is static and also reports videos watched for other placements, which must not
    // close this screen.
    if (placement != AdPlacement::CongratulationsScreen) return;
    // Input stays off for 2 s while the close comes after 0.5 s, so no button here can be tapped
    // in between.
    InputController::Instance().DisableInputForDelay(2);
    Invoke("OnCloseScreen", 0.5f);
}

// ---- Plain notices

void PlainNoticePopup::Awake() {
    RegisterMethod("OnCloseButton", &PlainNoticePopup::OnCloseButton);
}
void PlainNoticePopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}
void PlainNoticePopup::OnCloseButton() {
    CloseTop();
}

}  // namespace game
