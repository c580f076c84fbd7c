#pragma once
// The small notice popups: lives refilled, a level skipped, no connection, the brightness hint, the
// do-you-love-us question, the congratulations screen and three plain close-only notices. Each is a
// screen opened by name; their trees are built in NoticeTemplates.cpp.

#include <functional>

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ThanksForLife final : public Screen {
public:
    engine::Handle<engine::Text> txtCoinValue;
    // Lives refilled; when the opener set nothing the refill popup's last count is shown.
    int LifeRefillValue = 0;
    void Awake() override;
    void Start() override;
    void OnOkButtonPressed();

private:
    void ShowValue();
    void OnOkButton();
};

class SuccessFullySkipLevelPopup final : public Screen {
public:
    bool isButtonClicked = false;
    void Awake() override;
    void OnOkButtonPressed();

private:
    void OnOkButton();
};

class ConnectionLostPopup final : public Screen {
public:
    engine::Handle<engine::GameObject> funmodeButtonObj, classicmodeButtonObj;
    void Awake() override;
    void Start() override;
    void OnCloseButtonPressed();
    void OnClassicModesButtonPressed();

private:
    void OnCloseButton();
    void OnClassicModesButton();
};

class BrightnessPopup final : public Screen {
public:
    void Awake() override;
    void OnDisable() override;
    void OnCloseButtonPressed();

private:
    void OnCloseButton();
};

class LoveOurGame final : public Screen {
public:
    bool LikedOurGame = false;
    // What the rating side keeps of this question: the answer goes to it when the popup closes.
    static inline bool hasPressedAskLater = false;
    static inline bool isRateUsScreen = false;
    static inline std::function<void(bool liked)> OnLoveOurGamePopupResult;

    void Awake() override;
    void OnDisable() override;
    void OnHeartButtonPressed();
    void OnBrokenHeartButtonPressed();
    void OnAskLaterButtonPressed();

private:
    void OnHeartButton();
    void OnBrokenHeartButton();
};

class CongratulationsScreen final : public Screen {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnVideoButtonPressed();
    void OnBackButtonPressed();

private:
    void OnVideoButton();
    void OnCloseScreen();
    void OnVideoCompleted(AdPlacement placement);
    engine::Subscription videoDone_, videoFailed_;
};

// "FreeRewards", "EarnMoreCoins" and "DateTimePopup": a close button and nothing more.
class PlainNoticePopup final : public Screen {
public:
    void Awake() override;
    void OnCloseButtonPressed();
    // The date popup's adjust-time button, which has nothing to adjust here.
    void OnAdjustTimeButtonPressed() {}

private:
    void OnCloseButton();
};

// Closes screens from the top until "MainMenu" is on top. Bounded by the stack's height and stopped by a
// screen that stays on top after its back operation. The number of screens closed.
int CloseScreensToMainMenu();

void RegisterNoticeTemplates();

}  // namespace game
