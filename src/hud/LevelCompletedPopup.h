#pragma once
// The level-complete popup over the board: the coins the level paid, the next level and the way back
// to the menu. A thin screen until the level-end flow brings its rewards and animations.

#include "base/Screen.h"

namespace game {

class LevelCompletedPopup final : public Screen {
public:
    static void RegisterTemplate();

    void Awake() override;
    void OnEnable() override;

    void OnNextButtonPressed();
    void OnMenuButtonPressed();
    bool OnBackButton() override;

private:
    void OnNextButton();
    void OnMenuButton();
    bool buttonUsed_ = false;
};

}  // namespace game
