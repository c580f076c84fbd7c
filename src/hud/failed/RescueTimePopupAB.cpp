/*
 * Sets up the rescue popup whenever it is enabled: cause, hint, price, button set and a card
 * height that fits the buttons. The board supplies the cause and the number of offers, and the
 * remote config supplies the prices and the A/B choice. The order in OnEnable matters:
 * ChooseButtonSet fills shownSet_, then single buttons are shown or hidden, and only then are they
 * counted for the card. The video subscriptions last until OnDisable.
 */
#include "hud/failed/RescueTimePopupAB.h"

#include <string>

#include "ads/AdMobController.h"
#include "base/localisation/LocaleManager.h"
#include "base/localisation/LocalizationExtention.h"
#include "board/scene/Gameplay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "hud/GamePlayUI.h"
#include "hud/failed/FailedPopupParts.h"
#include "hud/failed/FailedPopupRules.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

LevelFailedType CurrentCause() {
    const Gameplay* board = Gameplay::Instance();
    return board ? board->outcome.CurruntLevelFailedType : LevelFailedType::None;
}

}  // namespace

void RescueTimePopupAB::Awake() {
    // Buttons reach these methods by text, so each string must stay equal to the one its caller
    // uses.
    RegisterMethod("OnTryAgainButton", &RescueTimePopupAB::OnTryAgainButton);
    RegisterMethod("OnGetItFreeButton", &RescueTimePopupAB::OnGetItFreeButton);
    RegisterMethod("OnPlayOnButton", &RescueTimePopupAB::OnPlayOnButton);
    RegisterMethod("OnSkipButton", &RescueTimePopupAB::OnSkipButton);
    RegisterMethod("OnCloseButton", &RescueTimePopupAB::OnCloseButton);
    RegisterMethod("OnVideoAdCompleted", &RescueTimePopupAB::OnVideoAdCompleted);
    // The hint promises exactly the time a rescue adds.
    secondsValue = GamePlayUI::kExtraTimeSeconds;
}

void RescueTimePopupAB::OnEnable() {
    isButtonClicked = false;
    if (UIAudioController::Exists()) UIAudioController::Instance().EnableBGSoundForRescue();
    ShowCause();
    if (Gameplay* board = Gameplay::Instance()) board->outcome.SetGiftAchieved(false);
    Show(rescueSecondsText.get(), true);
    SetPrice();
    completed_ =
        AdMobController::OnAdVideoCompleted.Subscribe([this](AdPlacement p) { OnAdVideoCompleted(p); });
    failed_ = AdMobController::OnAdVideoFailed.Subscribe([this](AdPlacement p) { OnAdVideoFailed(p); });
    ChooseButtonSet();
    if (engine::GameObject* set = shownSet_.get()) {
        // Optional buttons go off first, so a state left from the previous opening does not carry
        // over.
        for (const char* name : {"tryAgainVideo", "skipBtnVideoGhost", "skipBtnVideo", "skipBtnCoin"})
            Show(set->FindChild(name), false);
        Show(set->FindChild("tryAgain"), true);
        const AdMobController* ads = AdMobController::instance();
        // Tests the cause itself and not the picture: None also shows the timer picture, but does
        // not bring up the video button.
        if (ads && ads->IsAdAvailable() && CurrentCause() == LevelFailedType::Timer)
            Show(set->FindChild("tryAgainVideo"), true);
        FitCardToButtons(*set);
    }
}

// The height is kCardTop plus one kButtonPitch per visible button plus kCardFoot, so three buttons
// give three pitches; the width is kept. Call it again after any change in which buttons show.
void RescueTimePopupAB::FitCardToButtons(const engine::GameObject& set) {
    engine::GameObject* card = gameObject().FindChild("MainContent");
    auto* rect = card ? card->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    int shown = 0;
    for (int i = 0; i < set.childCount(); ++i) {
        // Reads each button's own switch, so the count does not depend on whether its parents are
        // active.
        if (set.GetChild(i)->activeSelf()) ++shown;
    }
    rect->SetSizeDelta(
        {rect->sizeDelta().x, kCardTop + kButtonPitch * static_cast<float>(shown) + kCardFoot});
}

void RescueTimePopupAB::OnDisable() {
    completed_.Reset();
    failed_.Reset();
}

void RescueTimePopupAB::ShowCause() {
    const LevelFailedType type = CurrentCause();
    const failed_rules::Cause cause = failed_rules::CauseOf(type);
    if (FailMsg) LocalizationExtention::setTextWithID(*FailMsg, cause.message);
    failed_parts::ShowCausePicture(cause.picture, failImageTimer.get(), failImageEnemy.get(),
                                   failImageTrap.get());
    if (!FailMsg2) return;
    // Goes by the picture, so every cause that reads as out of time gets the hint with the seconds
    // filled in for "###"; enemy and trap get the plain text.
    if (cause.picture == failed_rules::CausePicture::Timer) {
        LocalizationExtention::setFormattedTextWithID(*FailMsg2, "txtRescueTimeHint",
                                                      TextFormation("###", std::to_string(secondsValue)));
    } else {
        LocalizationExtention::setTextWithID(*FailMsg2, "txtContinuePlay");
    }
}

void RescueTimePopupAB::SetPrice() {
    Gameplay* board = Gameplay::Instance();
    int calls = 1;
    if (board) calls = board->outcome.CountRescueOffer();
    const RemoteConfigData& config = RemoteConfigValues();
    coinValue = failed_rules::RescuePrice(calls, config.rescue_time_coin, config.rescue_second_time_coin);
    // One price serves both the rescue and the skip buttons, so the two lists always show the same
    // amount.
    for (auto* list : {&rescueCoinTextList, &skipCoinTextList}) {
        for (const auto& text : *list) {
            if (text) text->text = std::to_string(coinValue);
        }
    }
}

void RescueTimePopupAB::ChooseButtonSet() {
    Show(btnsGreen.get(), false);
    Show(btnsRed.get(), false);
    const failed_rules::RescueSet choice = failed_rules::RescueSetFor(RemoteConfigValues().Rescue_ABValue);
    shownSet_ = choice.red ? btnsRed : btnsGreen;
    engine::GameObject* set = shownSet_.get();
    if (!set) return;
    Show(set, true);
    const engine::GameObject* first = set->childCount() > 0 ? set->GetChild(0) : nullptr;
    const bool tryAgainFirst = first && first->name() == "tryAgain";
    // The order of the children persists between openings, so it is compared with the wanted one
    // and reversed only when they differ; reversing every time would flip it back on the second
    // opening. Since "tryAgain" is looked for at the front only, it must be the last child for the
    // reversal to bring it there.
    if (tryAgainFirst != choice.tryAgainFirst) ReverseOrderOfChildren(*set);
}

void RescueTimePopupAB::ReverseOrderOfChildren(engine::GameObject& parent) {
    const int count = parent.childCount();
    // Moves the front child to the last unsettled place each time: A B C becomes B C A, then C B
    // A. With no child or a single one the loop does not run.
    for (int i = 0; i + 1 < count; ++i) {
        if (engine::GameObject* first = parent.GetChild(0)) first->SetSiblingIndex(count - 1 - i);
    }
}

bool RescueTimePopupAB::OnBackButton() {
    // Once a choice has been made, back no longer runs the close action.
    if (isButtonClicked) return true;
    OnCloseButton();
    return false;
}

}  // namespace game
