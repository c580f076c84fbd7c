/*
 * Raises the reset button's canvas and pulses its "bg" child while the popup is enabled, and
 * undoes both when it is disabled.
 */
#include "board/effects/IceStuckPopupScript.h"

#include "board/effects/BoardEffectsView.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {

engine::GameObject* ResetButton() {
    const BoardEffectsView* board = BoardEffectsView::Current();
    return board ? board->ResetBtnObject() : nullptr;
}

engine::Canvas* ResetButtonCanvas() {
    engine::GameObject* button = ResetButton();
    return button ? button->GetComponent<engine::Canvas>() : nullptr;
}

}  // namespace

void IceStuckPopupScript::OnEnable() {
    if (engine::Canvas* canvas = ResetButtonCanvas()) canvas->sortingOrder = 3;
    engine::GameObject* button = ResetButton();
    resetBtn = button ? button->FindChild("bg") : nullptr;
    // The loop count of -1 has no end, so the pulse runs until OnDisable kills it.
    if (engine::GameObject* bg = resetBtn.get())
        engine::DOScale(bg->transform(), 1.2f, 0.3f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void IceStuckPopupScript::OnDisable() {
    if (engine::Canvas* canvas = ResetButtonCanvas()) canvas->sortingOrder = 1;
    // Uses the object remembered by OnEnable, so the tween is killed where it was started even if
    // another board is open by now.
    if (engine::GameObject* bg = resetBtn.get()) {
        engine::DOKill(bg->transform());
        bg->transform().localScale = engine::Vector3::one();
    }
}

}  // namespace game
