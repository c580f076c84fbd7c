/*
 * Ties one text element to the language manager between enable and disable. Enabling subscribes,
 * settles the id, then goes through OnLocaleChanged, which handles the font before the words.
 * Translate hands the id and stored placeholder values to LocalizationExtention, which records
 * them back here through RecordID.
 */
#include "base/localisation/LocaleText_uGUI.h"

#include "base/localisation/LocaleManager.h"
#include "base/localisation/LocalizationExtention.h"
#include "base/localisation/ManageFontType.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"

namespace game {

void LocaleText_uGUI::Awake() {
    thisText = GetComponent<engine::Text>();
}

void LocaleText_uGUI::OnEnable() {
    localeChanged_ = LocaleManager::OnLocaleChangedEvent.Subscribe(
        [this](const Locale& locale) { OnLocaleChanged(locale); });
    LocaleManager& manager = LocaleManager::Instance();
    if (txtID.empty() && thisText) txtID = manager.GetIDFromText(thisText->text);
    if (manager.currentLocale) {
        OnLocaleChanged(*manager.currentLocale);
    } else {
        Translate();
    }
}

void LocaleText_uGUI::OnDisable() {
    localeChanged_.Reset();
}

void LocaleText_uGUI::RecordID(std::string_view id) {
    // The id is copied into a new string before the assignment because Translate passes txtID
    // itself, so `id` can be a view of the very string being replaced.
    txtID = std::string(id);
    // A plain id drops the old values; otherwise the next Translate would still take the formatted
    // path.
    formation_.reset();
    formation2_.reset();
}

void LocaleText_uGUI::RecordID(std::string_view id, const TextFormation& formation,
                               const TextFormation* formation2) {
    txtID = std::string(id);
    formation_ = formation;
    if (formation2) {
        formation2_ = *formation2;
    } else {
        formation2_.reset();
    }
}

void LocaleText_uGUI::OnLocaleChanged(const Locale& locale) {
    if (thisText) ManageFontType::ApplyForLanguage(*thisText, locale);
    Translate();
}

void LocaleText_uGUI::Translate() {
    if (txtID.empty() || !thisText) return;
    if (formation_) {
        LocalizationExtention::setFormattedTextWithID(*thisText, txtID, *formation_,
                                                      formation2_ ? &*formation2_ : nullptr);
    } else {
        LocalizationExtention::setTextWithID(*thisText, txtID);
    }
}

}  // namespace game
