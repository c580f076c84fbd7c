#pragma once
// The in-game theme shop, offered once over the board at the start of chosen levels. Two templates
// drive it: "CustomizeShopInGame" (a scrolling list in both layouts) and "CustomizeShopInGame_Brenlow"
// (a carousel, one theme at a time with next and previous buttons). Closing after a change of theme
// logs which of the two led to it.

#include <array>

#include "engine/platform/Screen.h"
#include "rewards/themeshop/ThemeRowScreen.h"

namespace game {

class CustomizeShopInGame final : public ThemeRowScreen {
public:
    static void RegisterTemplates();

    static inline engine::Event<> OnThemeChanged;

    // How far the carousel moves per theme.
    static constexpr float kCarouselStep = -490;
    static constexpr float kCarouselTime = 0.2f;

    std::array<Obj, 3> ContentObjects_Portrait, ContentObjects_Landscape;
    bool SeparateList = false;
    int CurrentIndexThemeID = 0;
    int totalThemeCount = 0;
    Obj nextThemeButton, PreThemeButton;
    int themeidold = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnOrientationChange(engine::ScreenOrientation orientation);
    void onNextPressedPressed(engine::GameObject* currentObject);
    void onPrePressedPressed(engine::GameObject* currentObject);
    void onNextPressedBtn();
    void onPrePressedBtn();
    void onMoveSpininGrid(int GetCurrentActive);

private:
    void OnThemeChosen(bool unlocked) override;

    engine::Subscription orientationChanged_;
};

}  // namespace game
