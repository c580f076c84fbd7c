/*
 * Fills the popup each time it is enabled: the cause, the level title, one button set, the rescue
 * price and the buttons for the current orientation. OnEnable also subscribes to orientation and
 * video events and schedules the interstitial, and OnDisable undoes these. ChooseButtonSet has to
 * run before LayoutButtons, which looks for its children under btnRoot. The price SetPrice leaves
 * in coinValue is the one the coin rescue later charges.
 */
#include "hud/failed/LevelFailedPopupAB.h"

#include <string>

#include "ads/AdMobController.h"
#include "ads/AdMobController_Interstitial.h"
#include "ads/AdsAttemptCounter.h"
#include "ads/InterstitialAdsManager.h"
#include "base/localisation/LocalizationExtention.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/StackManager.h"
#include "hud/failed/FailedPopupParts.h"
#include "hud/failed/FailedPopupRules.h"
#include "online/NetworkManager.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The handle is filled by Awake or, failing that, by a search of the scene here; the result is
// null when no such popup is found.
LevelFailedPopupAB* LevelFailedPopupAB::Instance() {
    if (!instance_) instance_ = engine::FindObjectOfType<LevelFailedPopupAB>();
    return instance_.get();
}

void LevelFailedPopupAB::Awake() {
    if (!instance_) instance_ = this;
    // These strings are the link to the callers: PressButton and Invoke name the method by text,
    // so a rename has to be made on both sides.
    RegisterMethod("OnVideoRescueButton", &LevelFailedPopupAB::OnVideoRescueButton);
    RegisterMethod("OnVideoTryAgainButton", &LevelFailedPopupAB::OnVideoTryAgainButton);
    RegisterMethod("OnCloseButton", &LevelFailedPopupAB::OnCloseButton);
    RegisterMethod("InterstitialStart", &LevelFailedPopupAB::InterstitialStart);
}

void LevelFailedPopupAB::OnEnable() {
    isButtonClicked = false;
    orientation_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](ScreenOrientation o) { OnOrientationChanged(o); });
    const Gameplay* board = Gameplay::Instance();
    Show(HardLevel.get(), board && board->isHardLevel);
    Show(HardLevelL.get(), board && board->isHardLevel);
    ShowCause();

    // Cleared before the Invoke below, because OnDisable reads it to tell whether the interstitial
    // is still waiting.
    IsIntertialeLoadReq = false;
    AdsAttemptCounter::IncreaseAttemptCount();
    completed_ =
        AdMobController::OnAdVideoCompleted.Subscribe([this](AdPlacement p) { OnAdVideoCompleted(p); });
    // A failed video changes nothing here.
    failed_ = AdMobController::OnAdVideoFailed.Subscribe([](AdPlacement) {});

    if (UIAudioController::Exists()) {
        UIAudioController::Instance().DisableBGSoundForUI(false);
        UIAudioController::Instance().OnPlayAudioOneShot(levelFailedSound);
    }
    // One second here and the half second at the start of InterstitialDisplay make up the full
    // delay of 1.5 seconds.
    Invoke("InterstitialStart", 1);

    if (LevelFailTital) {
        LocalizationExtention::setFormattedTextWithID(
            *LevelFailTital, "txt_levelNoCap",
            TextFormation("###", std::to_string(UserProfile::CurrentLevel())));
    }
    ChooseButtonSet();
    SetPrice();
    LayoutButtons();
}

void LevelFailedPopupAB::OnDisable() {
    orientation_.Reset();
    // The popup can close during the first second, when only the Invoke is pending, or during the
    // next half second, when the routine is waiting, so both are stopped. Once the flag is set the
    // wait is over and the routine is left alone.
    if (!IsIntertialeLoadReq) {
        CancelInvoke("InterstitialStart");
        StopCoroutine("InterstitialDisplay");
    }
    const UserProfile* profile = UserProfile::Instance();
    if (profile && profile->gameMode == GameModes::MultiplayerMode) NetworkManager::LeaveRoomOfMatch();
    completed_.Reset();
    failed_.Reset();
}

// Without a board the cause is None, which CauseOf turns into the timer picture and the
// out-of-time text.
void LevelFailedPopupAB::ShowCause() {
    const Gameplay* board = Gameplay::Instance();
    const failed_rules::Cause cause =
        failed_rules::CauseOf(board ? board->outcome.CurruntLevelFailedType : LevelFailedType::None);
    failed_parts::ShowCausePicture(cause.picture, failImageTimer.get(), failImageEnemy.get(),
                                   failImageTrap.get());
    if (FailMsg) LocalizationExtention::setTextWithID(*FailMsg, cause.message);
}

// Both sets are switched off before one is chosen, so a set left on from an earlier opening cannot
// show beside the new one.
void LevelFailedPopupAB::ChooseButtonSet() {
    Show(btnsGreen.get(), false);
    Show(btnsRed.get(), false);
    btnRoot = failed_rules::FailedUsesRedSet(RemoteConfigValues().LevelFailed_ABValue) ? btnsRed : btnsGreen;
    Show(btnRoot.get(), true);
}

void LevelFailedPopupAB::SetPrice() {
    Gameplay* board = Gameplay::Instance();
    // Without a board the offer counts as the first and gets the first price.
    int calls = 1;
    if (board) calls = board->outcome.CountRescueOffer();
    const RemoteConfigData& config = RemoteConfigValues();
    coinValue = failed_rules::RescuePrice(calls, config.rescue_time_coin, config.rescue_second_time_coin);
    // The list holds the price texts of both button sets, so the hidden set carries the same
    // amount as the shown one.
    for (const auto& text : coinValueTexts) {
        if (text) text->text = std::to_string(coinValue);
    }
}

void LevelFailedPopupAB::LayoutButtons() {
    if (!btnRoot) return;
    // All four rescue variants go off before one comes on, so turning the device swaps "rescueV"
    // for "rescueV-L" and never leaves both. The coin variants "rescue" and "rescue-L" stay off in
    // either orientation.
    for (const char* name : {"rescue", "rescueV", "rescue-L", "rescueV-L"})
        Show(btnRoot->FindChild(name), false);
    Show(btnRoot->FindChild("retry"), true);
    Show(btnRoot->FindChild(OrientationDetector::IsPortrait() ? "rescueV" : "rescueV-L"), true);
}

void LevelFailedPopupAB::OnOrientationChanged(ScreenOrientation /*orientation*/) {
    LayoutButtons();
}

// The first press does the whole close through OnCloseButton, which sets isButtonClicked before it
// goes back through the stack. A call that reaches this method after that takes the early return
// and does not start the close again.
bool LevelFailedPopupAB::OnBackButton() {
    if (isButtonClicked) return true;
    OnCloseButton();
    return false;
}

// Compares by name, so the popup's object must carry the same name as its entry on the stack.
// Without a stack the answer is false.
bool LevelFailedPopupAB::OnTop() const {
    const StackManager* stack = StackManager::Instance();
    return stack && stack->PeekScreenName() == gameObject().name();
}

void LevelFailedPopupAB::InterstitialStart() {
    // Started under a name so that OnDisable can stop it by the same name.
    StartCoroutine("InterstitialDisplay", InterstitialDisplay());
}

engine::Routine LevelFailedPopupAB::InterstitialDisplay() {
    co_await engine::WaitForSeconds{0.5f};
    // Set as soon as the wait ends and before the checks below, so true means that OnDisable has
    // nothing left to cancel, even when no ad is asked for.
    IsIntertialeLoadReq = true;
    const UserProfile* profile = UserProfile::Instance();
    if (!profile || !profile->isInternetAvailable() || profile->gameType != GameType::NormalMode) co_return;
    engine::Log::Info("interstitial requested after a failed level");
    if (InterstitialAdsManager* pacing = InterstitialAdsManager::Instance())
        pacing->ShowAd(Ads_Location::ClassicLevelComplete, UserProfile::CurrentLevel(), profile->gameMode, false);
    if (AdMobController_Interstitial* interstitial = AdMobController_Interstitial::instance())
        interstitial->LoadInterstitialAds();
}

}  // namespace game
