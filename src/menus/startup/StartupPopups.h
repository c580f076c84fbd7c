#pragma once
// The social-login offer the menu's start-up chain opens; closing it lets the menu go on to the
// day's reward.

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

}  // namespace game
