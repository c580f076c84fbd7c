/*
 * Looks an id up in the current language and writes the result to a text or text mesh. The
 * setTextWithID and setFormattedTextWithID forms look up first, stop on an empty result, record
 * the id on a LocaleText_uGUI if there is one, and then write. The setTextWithkey pair fills a
 * Locale_FormattedText instead, whose setText comes back through those forms.
 */
#include "base/localisation/LocalizationExtention.h"

#include "base/localisation/LocaleManager.h"
#include "base/localisation/LocaleText_uGUI.h"
#include "base/localisation/Locale_FormattedText.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextMesh.h"

namespace game {

void LocalizationExtention::setText(engine::Text& txt, std::string_view text) {
    txt.text = std::string(text);
}

void LocalizationExtention::setText(engine::TextMesh& txt, std::string_view text) {
    txt.text = std::string(text);
}

std::string LocalizationExtention::GetTextFromID(std::string_view txtID) {
    // Checked before Instance() so that an early call gives an empty string, which the setters
    // treat as no translation.
    if (!LocaleManager::Exists()) return {};
    return LocaleManager::Instance().GetTextFromID(txtID);
}

void LocalizationExtention::setTextWithID(engine::Text& txt, std::string_view txtID) {
    const std::string text = GetTextFromID(txtID);
    if (text.empty()) return;
    // Recorded only after the lookup succeeded, so an id without a text does not replace the id
    // already stored.
    if (auto* localised = txt.GetComponent<LocaleText_uGUI>()) localised->RecordID(txtID);
    setText(txt, text == "@" ? std::string_view() : std::string_view(text));
}

void LocalizationExtention::setFormattedTextWithID(engine::Text& txt, std::string_view txtID,
                                                   const TextFormation& formation,
                                                   const TextFormation* formation2) {
    std::string text = GetTextFromID(txtID);
    if (text.empty()) return;
    if (auto* localised = txt.GetComponent<LocaleText_uGUI>())
        localised->RecordID(txtID, formation, formation2);
    text = formation.ApplyTo(std::move(text));
    // The second key is searched in the result of the first, so a first value containing it is
    // changed as well. "### of ***" with "###" as 3 and "***" as 10 becomes "3 of ***", then "3 of
    // 10".
    if (formation2) text = formation2->ApplyTo(std::move(text));
    setText(txt, text);
}

void LocalizationExtention::setTextWithID(engine::TextMesh& txt, std::string_view txtID) {
    const std::string text = GetTextFromID(txtID);
    if (text.empty()) return;
    if (auto* localised = txt.GetComponent<LocaleText_uGUI>()) localised->RecordID(txtID);
    setText(txt, text);
}

void LocalizationExtention::setFormattedTextWithID(engine::TextMesh& txt, std::string_view txtID,
                                                   const TextFormation& formation) {
    std::string text = GetTextFromID(txtID);
    if (text.empty()) return;
    if (auto* localised = txt.GetComponent<LocaleText_uGUI>()) localised->RecordID(txtID, formation, nullptr);
    setText(txt, formation.ApplyTo(std::move(text)));
}

std::optional<std::string> LocalizationExtention::GetTextID(const engine::Text& txt) {
    const auto* localised = txt.GetComponent<LocaleText_uGUI>();
    if (!localised) return std::nullopt;
    return localised->txtID;
}

void LocalizationExtention::setTextWithkey(engine::Text& txt, std::string_view txtId, std::string_view value,
                                           std::string_view key) {
    auto* formatted = txt.GetComponent<Locale_FormattedText>();
    if (!formatted) return;
    formatted->txtID = std::string(txtId);
    formatted->key = std::string(key);
    formatted->value = std::string(value);
    // An inactive element only keeps the three values; Locale_FormattedText shows them when it
    // next starts or is enabled.
    if (formatted->gameObject().activeSelf()) formatted->setText();
}

void LocalizationExtention::setTextWithkey(Locale_FormattedText& formatted, std::string_view txtId,
                                           std::string_view value, std::string_view key) {
    formatted.txtID = std::string(txtId);
    formatted.key = std::string(key);
    formatted.value = std::string(value);
    formatted.setText();
}

}  // namespace game
