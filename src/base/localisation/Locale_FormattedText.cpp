/*
 * Feeds a stored id, key and value to LocalizationExtention at start and on language events while
 * enabled. The first showing is left to Start; started_ makes later enables redraw as well.
 */
#include "base/localisation/Locale_FormattedText.h"

#include "base/localisation/LocaleManager.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"

namespace game {

void Locale_FormattedText::Awake() {
    thisText = GetComponent<engine::Text>();
}

void Locale_FormattedText::OnEnable() {
    if (!thisText) return;
    localeChanged_ = LocaleManager::OnLocaleChangedEvent.Subscribe([this](const Locale&) { setText(); });
    if (txtID.empty()) txtID = LocaleManager::Instance().GetIDFromText(thisText->text);
    // Shown again after being hidden: catch up with a language change missed meanwhile.
    if (started_) setText();
}

void Locale_FormattedText::Start() {
    started_ = true;
    setText();
}

void Locale_FormattedText::OnDisable() {
    localeChanged_.Reset();
}

void Locale_FormattedText::setText() {
    if (!thisText) thisText = GetComponent<engine::Text>();
    if (!thisText || txtID.empty()) return;
    // With no key there is nothing to replace, so the plain form is used; it also turns the table
    // text "@" into an empty text.
    if (key.empty()) {
        LocalizationExtention::setTextWithID(*thisText, txtID);
    } else {
        LocalizationExtention::setFormattedTextWithID(*thisText, txtID, TextFormation(key, value), nullptr);
    }
}

}  // namespace game
