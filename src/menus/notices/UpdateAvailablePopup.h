#pragma once
// The game's own notice of a newer version, opened over the main menu when the constants table names a
// newer version than this build. Its update button also opens the game's store page; both buttons
// close it.

#include "base/Screen.h"

namespace engine {
class GameObject;
}

namespace game {

class UpdateAvailablePopup final : public Screen {
public:
    static void RegisterTemplate();

    engine::GameObject* withRewardButtonObj = nullptr;
    engine::GameObject* withoutRewardButtonObj = nullptr;
    engine::GameObject* withRewardTextObj = nullptr;
    engine::GameObject* withoutRewardTextObj = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnCloseButtonPressed();
    void OnUpdateButtonPressed();

private:
    void OnCloseButton();
    void OnUpdateButton();
};

}  // namespace game
