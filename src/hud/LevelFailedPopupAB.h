#pragma once
// The level-failed popup over the board: try the level again or go back to the level list. A thin
// screen until the level-end flow brings its causes, prices, rescue and skip.

#include "base/Screen.h"

namespace game {

class LevelFailedPopupAB final : public Screen {
public:
    static void RegisterTemplate();

    void Awake() override;
    void OnEnable() override;

    void OnRetryButtonPressed();
    void OnMenuButtonPressed();
    bool OnBackButton() override;

private:
    void OnRetryButton();
    void OnMenuButton();
    bool buttonUsed_ = false;
};

}  // namespace game
