/*
 * Shows a table text or a given string on the Text component of the same object, sized for the
 * current language and wrapped to a width. The ID setters end in ShowID and most string setters in
 * ShowString; both fill in placeholders, set the font size and then call Wrap, which measures with
 * that size. The component remembers its id and wrap width, and while enabled it uses them to show
 * the text again after a language change. Table and scale come from the current
 * LocaleManager_Vexmora.
 */
#include "frame/localisation/legacy/LocaleText_Vexmora.h"

#include <cmath>

#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"
#include "frame/localisation/legacy/LocaleManager_Vexmora.h"

namespace game {

namespace {

// Applies the pairs in list order, so a later key is also replaced inside values put in by earlier
// pairs. The search goes on behind each inserted value, so a value containing its own key ends
// too: key "x" with value "xy" turns "xx" into "xyxy". An empty key would match at every position
// and is skipped.
std::string Replace(std::string text, const std::vector<TextFormation_Vexmora>& list) {
    for (const TextFormation_Vexmora& pair : list) {
        if (pair.Key.empty()) continue;
        for (std::size_t at = text.find(pair.Key); at != std::string::npos;
             at = text.find(pair.Key, at + pair.Value.size())) {
            text.replace(at, pair.Key.size(), pair.Value);
        }
    }
    return text;
}

std::vector<TextFormation_Vexmora> One(std::string_view key, std::string_view value) {
    return {TextFormation_Vexmora(std::string(key), std::string(value))};
}

LocaleManager_Vexmora* Manager() {
    return LocaleManager_Vexmora::instance.get();
}

}  // namespace

engine::Text* LocaleText_Vexmora::Mesh() const {
    return GetComponent<engine::Text>();
}

// Remembers the unscaled size before any text is shown. Taken later it would already be scaled and
// shrink again: 40 at 80 percent is 32, and 32 at 80 percent just 25. A size other than 0 is left
// alone.
void LocaleText_Vexmora::Awake() {
    if (textFontSize == 0) {
        if (engine::Text* mesh = Mesh()) textFontSize = static_cast<float>(mesh->fontSize);
    }
}

void LocaleText_Vexmora::OnEnable() {
    // The event is static, so subscribing works before a manager exists; the manager's first
    // ChangeLocale then fills in the text.
    changed_ = LocaleManager_Vexmora::OnLocaleChangedEvent.Subscribe(
        [this](LocaleManager_Vexmora::Locales) { SetLocaleTextID(TxtID, TextWrapWidth); });
    // Catches up on language changes that happened while the component was disabled.
    if (Manager()) SetLocaleTextID(TxtID, TextWrapWidth);
}

void LocaleText_Vexmora::OnDisable() {
    changed_.Reset();
}

int LocaleText_Vexmora::BaseFontSize() const {
    const LocaleManager_Vexmora* manager = Manager();
    const int scale = manager ? static_cast<int>(manager->currentLocaleScale) : 100;
    // The fraction is cut off: size 34 at 80 percent is 27.2 and gives 27. Without a manager the
    // scale is 100.
    return static_cast<int>(textFontSize * static_cast<float>(scale) / 100.0f);
}

// Returns true when a text was shown. The id is stored and the old text cleared before the lookup,
// so an id missing from this table shows nothing but is tried again on the next language change.
// Font size and stored width change just on success.
bool LocaleText_Vexmora::ShowID(std::string_view txtID, const std::vector<TextFormation_Vexmora>& list,
                                float textWrapWidth, bool keepWidth) {
    engine::Text* mesh = Mesh();
    TxtID = std::string(txtID);
    if (mesh) mesh->text = std::string();
    if (txtID.empty() || !mesh) return false;
    const LocaleManager_Vexmora* manager = Manager();
    const LocaleManager_Vexmora::Entry* entry = manager ? manager->FindEntry(txtID) : nullptr;
    if (!entry || entry->text.empty()) return false;
    mesh->text = Replace(entry->text, list);
    // The entry's own factor comes on top of the language scale and is rounded: 27 with factor
    // 1.25 is 33.75 and gives 34.
    mesh->fontSize = static_cast<int>(std::lround(static_cast<float>(BaseFontSize()) * entry->scaleFactor));
    if (!keepWidth) TextWrapWidth = textWrapWidth;
    // Comes after text and font size, because both decide where the lines break.
    Wrap(TextWrapWidth);
    return true;
}

// Shows the given string, not the table's text. The id supplies the entry's scale factor and is
// stored for the next language change; an empty id leaves the stored one as it is. An id missing
// from the table still shows the string, at the base size.
void LocaleText_Vexmora::ShowString(std::string_view localeString,
                                    const std::vector<TextFormation_Vexmora>& list, std::string_view txtID,
                                    float textWrapWidth) {
    engine::Text* mesh = Mesh();
    if (!mesh) return;
    mesh->text = Replace(std::string(localeString), list);
    mesh->fontSize = BaseFontSize();
    if (!txtID.empty()) {
        TxtID = std::string(txtID);
        const LocaleManager_Vexmora* manager = Manager();
        const LocaleManager_Vexmora::Entry* entry = manager ? manager->FindEntry(txtID) : nullptr;
        if (entry && !entry->text.empty()) {
            mesh->fontSize =
                static_cast<int>(std::lround(static_cast<float>(mesh->fontSize) * entry->scaleFactor));
        }
    }
    TextWrapWidth = textWrapWidth;
    Wrap(TextWrapWidth);
}

void LocaleText_Vexmora::SetLocaleTextID(std::string_view txtID, float textWrapWidth) {
    ShowID(txtID, {}, textWrapWidth, false);
}

void LocaleText_Vexmora::SetLocaleFormattedTextID(std::string_view txtID, std::string_view replaceKey,
                                                  std::string_view replaceValue, float textWrapWidth) {
    ShowID(txtID, One(replaceKey, replaceValue), textWrapWidth, false);
}

void LocaleText_Vexmora::SetLocaleFormattedTextID(std::string_view txtID,
                                                  const std::vector<TextFormation_Vexmora>& list,
                                                  float textWrapWidth) {
    ShowID(txtID, list, textWrapWidth, false);
}

void LocaleText_Vexmora::SetLocaleFormattedTextID_DefaultWrap(std::string_view txtID,
                                                              std::string_view replaceKey,
                                                              std::string_view replaceValue) {
    // With keepWidth set, the stored width is used and stays unchanged.
    ShowID(txtID, One(replaceKey, replaceValue), TextWrapWidth, true);
}

void LocaleText_Vexmora::SetLocaleString(std::string_view localeString, std::string_view txtID,
                                         float textWrapWidth) {
    ShowString(localeString, {}, txtID, textWrapWidth);
}

void LocaleText_Vexmora::SetLocaleFormattedString(std::string_view localeString, std::string_view replaceKey,
                                                  std::string_view replaceValue, std::string_view txtID,
                                                  float textWrapWidth) {
    ShowString(localeString, One(replaceKey, replaceValue), txtID, textWrapWidth);
}

void LocaleText_Vexmora::SetLocaleFormattedString(std::string_view localeString,
                                                  const std::vector<TextFormation_Vexmora>& list,
                                                  std::string_view txtID, float textWrapWidth) {
    ShowString(localeString, list, txtID, textWrapWidth);
}

// Changes neither the stored id nor the stored width, and applies the language scale without an
// entry's factor.
void LocaleText_Vexmora::SetLocaleStringWithWrap(std::string_view localeString) {
    engine::Text* mesh = Mesh();
    if (!mesh) return;
    mesh->text = std::string(localeString);
    mesh->fontSize = BaseFontSize();
    Wrap(TextWrapWidth);
}

std::optional<std::string> LocaleText_Vexmora::GetLocaleString(std::string_view txtID) const {
    const LocaleManager_Vexmora* manager = Manager();
    return manager ? manager->GetLocaleString(txtID) : std::nullopt;
}

// Without the overwrite flag the width counts for this call alone; the next language change wraps
// at the stored one again.
void LocaleText_Vexmora::WrapText(float textWrapWidth, bool OverWriteCurrentWrapValue) {
    if (OverWriteCurrentWrapValue) TextWrapWidth = textWrapWidth;
    Wrap(OverWriteCurrentWrapValue ? TextWrapWidth : textWrapWidth);
}

void LocaleText_Vexmora::WrapText() {
    Wrap(TextWrapWidth);
}

// Adds words to a line until it measures wider than `width`, then starts a new line with the word
// that did not fit. If two words fit, "one two three" becomes "one two \nthree ", each word
// keeping a space behind it. A width of 0 leaves the text as it is.
void LocaleText_Vexmora::Wrap(float width) {
    engine::Text* mesh = Mesh();
    if (width == 0 || !mesh) return;
    // Measured unwrapped at the mesh's size; the measure does not depend on how the object is turned.
    const auto oldOverflow = mesh->horizontalOverflow;
    mesh->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    // A copy, because the mesh's own text is overwritten with each trial line below.
    const std::string text = mesh->text;
    std::string line;
    std::string result;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = text.find(' ', start);
        const std::size_t end = space == std::string::npos ? text.size() : space;
        const std::string word = text.substr(start, end - start);
        line += word + " ";
        mesh->text = line;
        if (mesh->preferredWidth() > width) {
            line = word + " ";
            // No break before the very first word, which would leave an empty line on top. A word
            // wider than the limit is not split and gets a line of its own.
            if (!result.empty()) result += "\n";
        }
        result += word + " ";
        if (space == std::string::npos) break;
        start = space + 1;
    }
    // Restores the overflow mode changed for measuring, then replaces the last trial line with the
    // full result.
    mesh->horizontalOverflow = oldOverflow;
    mesh->text = result;
}

}  // namespace game
