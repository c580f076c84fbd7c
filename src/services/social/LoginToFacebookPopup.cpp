#include "services/social/LoginToFacebookPopup.h"

#include <string>

#include "base/ScreenNames.h"
#include "base/localisation/LocaleManager.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "services/social/FacebookManager.h"
#include "services/social/SocialLinks.h"

namespace game {

void LoginToFacebookPopup::Awake() {
    RegisterMethod("onLoginBtn", &LoginToFacebookPopup::onLoginBtn);
    RegisterMethod("onCloseBtn", &LoginToFacebookPopup::onCloseBtn);
}

void LoginToFacebookPopup::OnEnable() {
    const std::string reward = std::to_string(SocialLinks::Reward());
    if (coinTxt) coinTxt->text = reward;
    const Locale* locale = LocaleManager::Instance().GetCurrentLocale();
    const bool english = locale && locale->languageLocale == "EN";
    if (CoinImage) CoinImage->SetActive(english);
    if (!GetCoin) return;
    if (!english) {
        // Without the picture the line stands alone, centred under the message.
        if (auto* rect = GetCoin->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetPivot({0.5f, 0.5f});
            rect->SetSizeDelta(kAloneSize);
            rect->SetAnchoredPosition(kAlonePosition);
        }
        GetCoin->alignment = engine::TextAnchor::MiddleCenter;
        // The line keeps one row at a readable size: longer languages run past the narrow box, still
        // centred and well inside the card.
        GetCoin->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
        GetCoin->shrinkToFit = false;
        GetCoin->resizeTextForBestFit = false;
        GetCoin->fontSize = kAloneFontSize;
    }
    LocalizationExtention::setFormattedTextWithID(*GetCoin, "txtAndGet", TextFormation("###", reward));
}

void LoginToFacebookPopup::OnDisable() {
    // The start-up chain goes on to its next offer once this one is out of the way.
    if (SocialLinks::CheckForOtherPopups) SocialLinks::CheckForOtherPopups();
}

void LoginToFacebookPopup::OnConnectButtonPressed() {
    PressButton(*this, "onLoginBtn");
}
void LoginToFacebookPopup::OnNoThanksButtonPressed() {
    PressButton(*this, "onCloseBtn");
}

void LoginToFacebookPopup::onLoginBtn() {
    StackManager* stack = StackManager::Instance();
    if (!SocialLinks::Online()) {
        if (stack) stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
        return;
    }
    if (FacebookManager* social = FacebookManager::Instance()) social->Login();
    onCloseBtn();
}

void LoginToFacebookPopup::onCloseBtn() {
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
}

}  // namespace game
