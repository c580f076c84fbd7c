#pragma once
// The feedback form: a message, a name and an e-mail address. A complete form only records that the
// player gave feedback ("FeedBackGiven" = 1) and closes; nothing is uploaded.

#include <string>

#include "base/Screen.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

namespace game {

class FeedBackPopup final : public Screen {
public:
    static constexpr const char* kGivenKey = "FeedBackGiven";

    engine::Handle<engine::InputField> SubmissionText, NameText, EmailText;
    engine::Handle<engine::GameObject> SubmissionFailed, NameFailed, EmailFailed;

    void Awake() override;
    void OnEnable() override;

    void OnSendButtonPressed();
    void OnCloseButtonPressed();
    void OnValueChangeText(const std::string& text);

private:
    void OnSendButton();
    void OnCloseButton();
    std::string TextOf(const engine::Handle<engine::InputField>& field) const;
};

}  // namespace game
