#pragma once
// The board theme popup: a small theme list that opens from the in-level theme button and points at
// it. While it is open the board takes no touches and the theme button is drawn above it; selecting
// an owned theme closes it, and closing shows the chosen theme on the board.

#include "engine/platform/Screen.h"
#include "rewards/themeshop/ThemeRowScreen.h"

namespace game {

class CustomizeGameplay final : public ThemeRowScreen {
public:
    static void RegisterTemplate();

    // The panels are placed this long after the popup starts or the device turns.
    static constexpr float kPlacementDelay = 0.1f;

    Obj popup, popupLandscape;
    Obj arrow;
    Obj ContentObject_Portrait, ContentObject_Landscape;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine OnOrientationChange();
    void OnThemeChosen(bool unlocked) override;

    engine::Subscription orientationChanged_;
};

}  // namespace game
