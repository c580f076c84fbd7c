#pragma once
// A one-line text field: a tap gives it the keyboard; typing changes it (change listeners hear every
// change); Return, a tap elsewhere or Escape ends the edit (end-of-edit listeners hear the final text;
// Escape first puts back the text the edit began with).

#include <functional>
#include <string>

#include "engine/input/EventHandlers.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class Text;
class Graphic;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public ITextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name };

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;  // shown while the field is empty
    int characterLimit = 0;       // 0: no limit; counted in characters, not bytes
    ContentType contentType = ContentType::Standard;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    // A character filter on top of the content type: a character it refuses is neither typed nor set.
    std::function<bool(char32_t)> onValidateInput;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void Start() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnKeyDown(KeyCode key) override;
    void OnTextInput(std::string_view utf8) override;
    void RemapReferences(const InstanceMap& map) override;

private:
    bool Accepts(char32_t c, const std::string& current) const;
    void Change(std::string text, bool notify);
    void Show();

    std::string text_;
    std::string original_;
    bool focused_ = false;
};

}  // namespace engine
