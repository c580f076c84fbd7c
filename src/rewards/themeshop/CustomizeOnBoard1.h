#pragma once
// The first-time theme stepper: left and right arrows over a running board, each step selecting the
// neighbouring theme at once and for free, and the board redrawing in it. Nothing opens it by name;
// the creator build reaches it from its own board button.

#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class CustomizeOnBoard1 final : public Screen {
public:
    using Obj = engine::Handle<engine::GameObject>;

    static void RegisterTemplate();

    static inline engine::Event<> OnThemeChanged;

    static constexpr float kLayoutDelay = 0.1f;
    // The arrows hide at these themes, whatever the catalogue's length.
    static constexpr int kFirstTheme = 0, kLastRightStep = 9, kLastTheme = 10;

    Obj LeftButton, RightButton;
    Obj maincontent;
    int themeidold = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void onArrowLeftBtnPressed();
    void onArrowRightBtnPressed();
    void onUseBtnPressed();
    void onCloseBtnPressed();
    void onArrowLeftBtn();
    void onArrowRightBtn();

    // One step: the theme at catalogue position `indexNo` becomes owned, selected and drawn. A
    // position outside the catalogue changes nothing.
    void setThisThemeOn(int indexNo);

private:
    engine::Routine OnOrientationChange();

    engine::Subscription orientationChanged_;
};

}  // namespace game
