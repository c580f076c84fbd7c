/*
 * Declares a screen with two alternative headers, of which OnEnable shows one by the kind of
 * sign-in, and three buttons whose public press methods lead to private handlers that close the
 * popup through CloseSelf.
 */
#pragma once
// "DisconnectingFromFacebookPopup": the settings popup's question before the player logs out.

#include "base/Screen.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class DisconnectingFromFacebookPopup final : public Screen {
public:
    engine::Handle<engine::GameObject> txt_FBHeader;
    engine::Handle<engine::GameObject> txt_AppleHeader;

    void Awake() override;
    void OnEnable() override;

    void OnCloseButtonPressed();
    void OnDisconnectButtonPressed();
    void OnCancelButtonPressed();

private:
    void OnCloseButton();
    void OnDisconnectButton();
    void OnCancelButton();
    void CloseSelf();
};

}  // namespace game
