/*
 * Runs three popups that ask for a rating and pass the answer to RateUs_Manage. The button
 * handlers go through PressButton or Invoke by the names registered in Awake; they set the popup's
 * flags and then close it. The answer is reported from OnDisable, so it goes out however the popup
 * disappears, and the flags must be set before the close. A yes in LikeTheGame leads on to
 * RateUsStarPopup, where the slider and release handlers share the chosen stars and the limit for
 * lowering them.
 */
#include "services/review/RateUsPopups.h"

#include <cmath>

#include "base/localisation/LocaleManager.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "services/FirebaseController.h"
#include "services/consent/ConsentScreenKit.h"
#include "services/review/RateUs_Manage.h"
#include "services/review/ReviewHooks.h"

namespace game {

namespace {

constexpr float kCloseAfter = 0.2f;

void CloseScreen(engine::Component& screen) {
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(screen.gameObject());
}

// Counts the no-thanks button of the offer as well as a star popup left without a star.
void AddRefusal() {
    engine::Prefs::SetInt("PressedNoThanks", engine::Prefs::GetInt("PressedNoThanks", 0) + 1);
}

// A missing locale counts as not English, so the star popup then hides textGood and textBad.
bool LanguageIsEnglish() {
    const Locale* locale = LocaleManager::Instance().GetCurrentLocale();
    return locale && locale->languageLocale == "EN";
}

}  // namespace

// ---- the rating-page offer ----------------------------------------------------------------------------

void RateUsPopup::Awake() {
    RegisterMethod("OnRateUsButton", &RateUsPopup::OnRateUsButton);
    RegisterMethod("CloseSelf", &RateUsPopup::CloseSelf);
}

void RateUsPopup::OnRateUsButtonPressed() {
    PressButton(*this, "OnRateUsButton", ButtonSound::Close);
}

void RateUsPopup::OnNoThanksButtonPressed() {
    // A press that PressNow turns down must end here, or it would count as another refusal.
    if (!consent_kit::PressNow(0.5001f, ButtonSound::Close)) return;
    AddRefusal();
    Invoke("CloseSelf", kCloseAfter);
}

void RateUsPopup::OnRateUsButton() {
    isLikedGame = true;
    // Call skips a hook that is not filled in, so the popup still closes without the wiring.
    ReviewHooks::Call(ReviewHooks::ResetRateCount);
    ReviewHooks::Call(ReviewHooks::OpenRatingPage);
    Invoke("CloseSelf", kCloseAfter);
}

void RateUsPopup::CloseSelf() {
    CloseScreen(*this);
}

void RateUsPopup::OnDisable() {
    RateUs_Manage::OnRateUsResult(isLikedGame);
}

// ---- like the game ----------------------------------------------------------------------------------------

void LikeTheGame::Awake() {
    RegisterMethod("OnYesButton", &LikeTheGame::OnYesButton);
    RegisterMethod("OnNoButton", &LikeTheGame::OnNoButton);
}
void LikeTheGame::OnYesButtonPressed() {
    PressButton(*this, "OnYesButton");
}
void LikeTheGame::OnNoButtonPressed() {
    PressButton(*this, "OnNoButton");
}
void LikeTheGame::OnYesButton() {
    LikedOurGame = true;
    engine::Prefs::SetInt("LikeTheGameClickedYes", 4);
    CloseScreen(*this);
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen("RateUsStarPopup", false, true);
}
void LikeTheGame::OnNoButton() {
    LikedOurGame = false;
    CloseScreen(*this);
}
// LikedOurGame starts as false, so closing without an answer is reported just like a no.
void LikeTheGame::OnDisable() {
    RateUs_Manage::Instance().OnLoveOurGamePopupResult(LikedOurGame);
}

// ---- the star rating
// ---------------------------------------------------------------------------------------

void RateUsStarPopup::Awake() {
    RegisterMethod("OnRateButton", &RateUsStarPopup::OnRateButton);
    RegisterMethod("OnCloseButton", &RateUsStarPopup::OnCloseButton);
}

void RateUsStarPopup::SetRateButton(bool usable) {
    if (!rateButtonImg) return;
    // Faded to a quarter until five stars make it usable.
    rateButtonImg->color.a = usable ? 1.0f : 0.25f;
    if (auto* button = rateButtonImg->gameObject().GetComponent<engine::Button>())
        button->interactable = usable;
}

void RateUsStarPopup::OnEnable() {
    FirebaseController::analytics->LogRateus_Display();
    if (textThankYou) textThankYou->SetActive(false);
    SetRateButton(false);
    if (!LanguageIsEnglish()) {
        if (textGood) textGood->SetActive(false);
        if (textBad) textBad->SetActive(false);
    }
    if (starSlider) {
        // The returned numbers are kept so that OnDisable can remove exactly these listeners.
        // Without that, a popup enabled a second time would handle each slider change twice.
        sliderListener_ =
            starSlider->onValueChanged.AddListener([this](float value) { OnSliderValueChanged(value); });
        releaseListener_ = starSlider->onPointerUp.AddListener([this] { TouchUP(); });
    }
}

void RateUsStarPopup::OnDisable() {
    if (starSlider) {
        starSlider->onValueChanged.RemoveListener(sliderListener_);
        starSlider->onPointerUp.RemoveListener(releaseListener_);
    }
    // Worked out again from the stars, whatever OnRateButton has set. Any choice from one star up
    // counts as a result and ends in "RateUsDone"; with two stars and no press on the rate button
    // the log call gets 2 and true. Zero means no star was picked and counts as a refusal.
    isLikedGame = previousValue != 0;
    if (previousValue != 0) {
        FirebaseController::analytics->LogRateusPopupActivity(previousValue, !isRatePressed);
    } else {
        AddRefusal();
    }
    RateUs_Manage::OnRateUsResult(isLikedGame);
}

// Applies a slider move unless it falls below the limit set by the last release. Released at 3, a
// move to 2 is refused and the slider goes back to 3, while 4 is taken. Released at 5, the limit
// is 1, so 2 is taken and 0 is refused.
void RateUsStarPopup::OnSliderValueChanged(float value) {
    // Stops the close that TouchUP scheduled, so the popup stays while the player is still
    // choosing. It comes before the check, so even a refused move stops it; the next release
    // starts the delay again.
    CancelInvoke("OnCloseButton");
    const int stars = static_cast<int>(std::lround(value));
    // After a release below five stars only a higher choice counts; after five, anything from one.
    if (stars <= previousValue && stars < onPointerUpUpdateValue && isTouch) {
        // Set without notifying, so that putting the slider back does not run this handler again.
        if (starSlider) starSlider->SetValueWithoutNotify(static_cast<float>(previousValue));
        return;
    }
    previousValue = stars;
    if (!parentOfEnableStar) return;
    const engine::Transform& row = parentOfEnableStar->transform();
    // Child i is on when more than i stars are chosen: 3 stars switch on children 0 to 2 and
    // switch off the rest.
    for (int i = 0; i < row.childCount() && i < 5; ++i)
        row.GetChild(i)->gameObject().SetActive(previousValue > i);
}

void RateUsStarPopup::TouchUP() {
    isTouch = true;
    onPointerUpUpdateValue = previousValue;
    if (previousValue < 5) {
        if (rateButtonImg) rateButtonImg->gameObject().SetActive(false);
        if (textThankYou) textThankYou->SetActive(true);
        // Scheduled by name, which is what lets OnSliderValueChanged cancel it within the two
        // seconds.
        Invoke("OnCloseButton", 2.0f);
        return;
    }
    onPointerUpUpdateValue = 1;
    // An earlier release below five may have hidden the button, so it is shown again before it is
    // made usable.
    if (rateButtonImg) rateButtonImg->gameObject().SetActive(true);
    SetRateButton(true);
    if (textThankYou) textThankYou->SetActive(false);
}

void RateUsStarPopup::OnRateButtonPressed() {
    PressButton(*this, "OnRateButton");
}

void RateUsStarPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void RateUsStarPopup::OnRateButton() {
    isLikedGame = true;
    // Must be set before the close, because OnDisable passes its opposite to the log.
    isRatePressed = true;
    FirebaseController::analytics->LogRateus_Click();
    ReviewHooks::Call(ReviewHooks::ResetRateCount);
    ReviewHooks::Call(ReviewHooks::OpenRatingPage);
    CloseScreen(*this);
}

void RateUsStarPopup::OnCloseButton() {
    CloseScreen(*this);
}

}  // namespace game
