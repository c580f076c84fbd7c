/*
 * Keeps one UTF-8 string that code and the keyboard both change, and mirrors it to a label and a
 * placeholder. Every way in splits the text into code points and passes each through Accepts, so
 * the stored text holds only whole, permitted characters. Selecting the field starts an edit and
 * remembers the text; typed characters and keys count only while that edit lasts. Return, Escape
 * and losing the selection all finish in DeactivateInputField, which reports the final text.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/InstanceMap.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/widgets/Text.h"

namespace engine {

namespace {

// Splits UTF-8 into code points; malformed bytes are dropped.
std::vector<std::pair<char32_t, std::string>> Glyphs(std::string_view s) {
    std::vector<std::pair<char32_t, std::string>> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length, and 0 marks a byte that can't start one.
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, and each following byte adds six. For C3
        // A9, C3 & 1F is 3, then (3 << 6) | 29 gives E9.
        char32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cont = static_cast<unsigned char>(s[i + k]);
            if ((cont & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cont & 0x3F);
        }
        if (ok) out.push_back({c, std::string(s.substr(i, len))});
        // After a bad sequence only one byte is skipped, so a valid character starting inside it
        // is still found.
        i += ok ? len : 1;
    }
    return out;
}

bool IsAsciiLetterOrDigit(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

void InputField::RemapReferences(const InstanceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(textComponent);
    map.Remap(placeholder);
    // The event system still has the original selected.
    focused_ = false;
}

// Change returns early when the text stays the same, so an untouched empty field relies on this
// call to show its placeholder.
void InputField::Start() {
    Show();
}

void InputField::SetText(const std::string& text) {
    Change(text, true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Change(text, false);
}

void InputField::Change(std::string text, bool notify) {
    // Text set from code obeys the same limit and character filter as typed text.
    std::string filtered;
    int count = 0;
    for (const auto& [c, bytes] : Glyphs(text)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        // Accepts sees what has been kept so far, not the raw input: as a DecimalNumber, "1-2.5.0"
        // becomes "12.50". Refused characters don't count towards the limit.
        if (!Accepts(c, filtered)) continue;
        filtered += bytes;
        ++count;
    }
    // The comparison comes after filtering, so input that filters down to the current text raises
    // no event.
    if (filtered == text_) return;
    text_ = std::move(filtered);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

bool InputField::Accepts(char32_t c, const std::string& current) const {
    if (c < 0x20 || c == 0x7F) return false;
    if (onValidateInput && !onValidateInput(c)) return false;
    switch (contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::Name:
            return c != '\n';
        case ContentType::IntegerNumber:
            return (c >= '0' && c <= '9') || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && current.empty()) ||
                   (c == '.' && current.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return IsAsciiLetterOrDigit(c);
    }
    return true;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem::Get().SetSelectedGameObject(&gameObject());
    // Covers the case where the selection call did not start the edit, such as when this object
    // was already selected.
    if (!focused_) OnSelect();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection is dropped: if that leads to OnDeselect, the nested call
    // returns at the guard and onEndEdit is raised only once.
    focused_ = false;
    if (EventSystem::Get().currentSelectedGameObject() == &gameObject())
        EventSystem::Get().SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    // Escape goes back to this copy.
    original_ = text_;
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnKeyDown(KeyCode key) {
    if (!focused_) return;
    switch (key) {
        case KeyCode::Backspace: {
            auto glyphs = Glyphs(text_);
            if (glyphs.empty()) return;
            // Stored text is always well formed, so the last glyph's bytes are exactly the tail of
            // the string and a multi-byte character goes as a whole.
            text_.resize(text_.size() - glyphs.back().second.size());
            Show();
            onValueChanged.Invoke(text_);
            break;
        }
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            DeactivateInputField();
            break;
        case KeyCode::Escape:
            // The old text goes back before the edit ends, because DeactivateInputField reports
            // whatever text_ holds then.
            if (text_ != original_) {
                text_ = original_;
                Show();
                onValueChanged.Invoke(text_);
            }
            DeactivateInputField();
            break;
        default:
            break;
    }
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_) return;
    int count = static_cast<int>(Glyphs(text_).size());
    // Built in a copy so that a batch of several characters raises one change event, or none if
    // all are refused.
    std::string next = text_;
    for (const auto& [c, bytes] : Glyphs(utf8)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        if (!Accepts(c, next)) continue;
        next += bytes;
        ++count;
    }
    if (next == text_) return;
    text_ = std::move(next);
    Show();
    onValueChanged.Invoke(text_);
}

}  // namespace engine
