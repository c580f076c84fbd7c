#pragma once
// The support form: an e-mail address, a request type from a drop-down and a message. A complete
// request goes to the cloud's support table; the form waits for the answer and closes with a thank-you
// notice only once the record is stored. A request that was not stored keeps what the player typed and
// says so.

#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace game {

class SupportTypeList;

class SupportPopup final : public Screen {
public:
    static void RegisterTemplate();
    static constexpr const char* kTypeIds[] = {"txt_support_type1", "txt_support_type2", "txt_support_type3",
                                               "txt_support_type4"};
    // How long the form waits for the cloud's answer before it counts the request as not sent.
    static constexpr float kAnswerSeconds = 20;

    engine::Handle<engine::InputField> EmailText, MessageText;
    engine::Handle<engine::Text> txtDropdownPlaceholder;
    engine::Handle<SupportTypeList> dropdown;
    engine::Handle<engine::GameObject> EmailFailed, DropDownFailed, ContentFailed;
    // "txtSupportNotSent": the last request did not reach the table.
    engine::Handle<engine::GameObject> NotSent;
    std::vector<std::string> dropdownOptions;
    int dropdownIndex = 0;
    engine::Handle<engine::Button> SendButton;
    // A request is on its way; the send button rests until its answer.
    bool isSending = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void OnSendButtonPressed();
    void OnCloseButtonPressed();
    void Dropdown_ChangedIndex(int index);
    void OnValueChange(const std::string& text);
    static bool OnValidateInput(char32_t c);

private:
    void OnSendButton();
    void OnCloseButton();
    void CentreFieldTexts();
    void AnswerTimedOut();
    void UpdateSendButton();
    void SetSendButtonLook(bool enabled);
    void OnRequestAnswered(bool stored);
    std::string Email() const;
    std::string Message() const;
};

}  // namespace game
