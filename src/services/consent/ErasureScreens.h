#pragma once
// The data-erasure screens: the request, the pending request with its withdrawal, the notice shown at
// every start while an erasure is pending, and the error popup. Every exchange first asks the server
// for its time, covers the screen with the sync overlay and allows 45 s before it gives up.

#include <string>

#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// What every erasure screen shares: the layout for the orientation and the time-out.
class ErasureScreen : public Screen {
public:
    static constexpr float kExchangeTimeOut = 45.0f;

    engine::GameObject* popup_P = nullptr;
    engine::GameObject* popup_L = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ManageStaticBannerForWSA() {}

protected:
    // The overlay goes, the error popup comes; armed when an exchange starts, cancelled when it ends.
    void StartThresholdTimerForDeductGems();
    void BeginExchange();
    void EndExchange();
    void ShowLayout();

private:
    engine::Subscription orientation_;
};

// "PersonalizeDataDeleteRequest".
class PersonalizeDataDeleteRequest final : public ErasureScreen {
public:
    void Awake() override;
    void OnCloseButtonClick();
    void OnEraseMyDataClick();

private:
    void OnClose();
    engine::Routine OnEraseMyData();
};

// "PersonalizeDataDeleteInfo".
class PersonalizeDataDeleteInfo final : public ErasureScreen {
public:
    engine::Text* EraseTimeText = nullptr;
    engine::Text* EraseTimeText_L = nullptr;
    engine::GameObject* previousScreen = nullptr;
    bool CancelDataReq = false;

    void Awake() override;
    void Start() override;
    bool OnBackButton() override { return OnBackButtonPressed(); }
    bool OnBackButtonPressed();
    void OnBackButtonPress();
    void OnCancelDataDeleteReq();

private:
    // Back to the main menu, closing what lies above it.
    void OnBack();
    engine::Routine CancelReq();
};

// "PersonalizeDeleteNotice".
class PersonalizeDeleteNotice final : public ErasureScreen {
public:
    std::string EraseDate;
    bool OnCancelErase = false;
    engine::Text* EraseDateText = nullptr;

    void Awake() override;
    void Start() override;
    bool OnBackButton() override;
    void OnEraseCancelButtonClick();

private:
    engine::Routine OnEraseCancel();
};

// "GDPRConnectionError".
class GDPRConnectionError final : public Screen {
public:
    void Awake() override;
    void OnCloseButtonPressed();
    void OnOkButtonPressed();

private:
    void OnCloseButton();
    void OnOkButton();
};

}  // namespace game
