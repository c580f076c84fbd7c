#pragma once
// The two small popups the menu's start-up offers open: the social-login offer and the
// personalised-ads question. Closing either hands back to the menu: the login offer lets it go on to
// the day's reward, the ads question lets it show its first tip.

#include "base/Screen.h"

namespace game {

class LoginToFacebookPopup final : public Screen {
public:
    static void RegisterTemplate();

    void Awake() override;
    void OnDisable() override;
    void OnLoginButtonPressed();
    void OnCloseButtonPressed();

private:
    void OnLoginButton();
    void OnCloseButton();
};

class PersonalizeOfferAccept final : public Screen {
public:
    static void RegisterTemplate();
    static constexpr float kHelpTipsDelay = 0.2f;

    void Awake() override;
    // Refused: the answer is what closes the question.
    bool OnBackButton() override { return false; }
    void OnAcceptButtonPressed();
    void OnDeclineButtonPressed();

private:
    void OnAcceptButton();
    void OnDeclineButton();
    void Answer(int adsPersonalised);
};

}  // namespace game
