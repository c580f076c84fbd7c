/*
 * Holds the state of the running help on the board object and drives two timed jobs: the repeated
 * clearing of a canvas's sorting override and the looping stroke of the tutorial hand. Each hand
 * loop carries the recursionId it was started with and ends once the current one differs, so
 * starting a new stroke retires the old. Objects are reached through handles that are tested again
 * after waits, since they may be gone by then.
 */
#include "board/helps/BoardHelpState.h"

#include "board/helps/SwipeTutorial.h"
#include "engine/fx/Animator.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"

namespace game {

BoardHelpState& BoardHelpState::Of(engine::GameObject& board) {
    if (auto* state = board.GetComponent<BoardHelpState>()) return *state;
    return board.AddComponent<BoardHelpState>();
}

void BoardHelpState::Awake() {
    // Invoke looks the method up by this text, so the name here and in the Invoke call must stay
    // the same.
    RegisterMethod("RecursiveChangeTimerSorting", &BoardHelpState::RecursiveChangeTimerSorting);
}

void BoardHelpState::RecursiveChangeTimerSorting() {
    if (engine::GameObject* root = bonusTimerRoot.get()) {
        if (auto* canvas = root->GetComponent<engine::Canvas>()) canvas->overrideSorting = false;
    }
    ++calltimer;
    // The first direct call counts too, so fifty runs span about 4.9 seconds. The counter is not
    // reset here; a fresh full run needs calltimer at 0 beforehand.
    if (calltimer < 50) Invoke("RecursiveChangeTimerSorting", 0.1f);
}

void BoardHelpState::HandAnimationSwipe(ObjectRef hand, Direction d, ObjectRef directionArrow) {
    if (hand) engine::DOKill(hand->transform());
    // The number must move on before the coroutine starts, as the new loop gets a copy of it.
    // Going from 3 to 4, a loop holding 3 stops at its next test.
    ++recursionId;
    StartCoroutine(RecursiveHandAnimationSwipe(hand, d, directionArrow, recursionId));
}

engine::Routine BoardHelpState::RecursiveHandAnimationSwipe(ObjectRef hand, Direction d,
                                                            ObjectRef directionArrow, int recursionIdLocal) {
    // Capturing by reference works across the waits because the hand parameter lives in the
    // coroutine's own frame.
    auto picture = [&hand]() -> engine::Image* {
        engine::GameObject* image = hand ? hand->FindChild("hand") : nullptr;
        return image ? image->GetComponent<engine::Image>() : nullptr;
    };
    auto trigger = [&hand](const char* name) {
        if (auto* animator = hand ? hand->GetComponent<engine::Animator>() : nullptr)
            animator->SetTrigger(name);
    };
    while (recursionIdLocal == recursionId && hand) {
        engine::DOLocalMove(hand->transform(), {0, 0, 0}, 0.01f).SetEase(engine::Ease::Linear);
        // The previous round faded the picture to alpha 0, so without this the hand would stay
        // invisible from the second round on.
        if (engine::Image* image = picture()) image->color = engine::Color::white();
        hand->SetActive(true);
        trigger("Hand_Press");
        co_await engine::WaitForSeconds{0.5f};
        if (!hand) co_return;

        if (directionArrow) directionArrow->SetActive(true);
        const engine::Vector2 to = HandStrokeOffset(d);
        // Without a direction the hand presses on the spot, with the same timing.
        if (d != Direction::NotDefined)
            engine::DOLocalMove(hand->transform(), {to.x, to.y, 0}, 0.75f).SetEase(engine::Ease::Linear);
        // This outlasts the 0.75 s move, so the hand rests at the end for a quarter second before
        // lifting.
        co_await engine::WaitForSeconds{1.0f};
        if (!hand) co_return;

        if (directionArrow) directionArrow->SetActive(false);
        trigger("hand_UP");
        co_await engine::WaitForSeconds{0.2f};
        if (!hand) co_return;
        if (engine::Image* image = picture())
            engine::DOFade(*image, 0.0f, 0.3f).SetEase(engine::Ease::Linear);
        co_await engine::WaitForSeconds{0.3f};
        if (!hand) co_return;

        engine::DOLocalMove(hand->transform(), {0, 0, 0}, 0.01f);
        hand->SetActive(false);
        co_await engine::WaitForSeconds{0.5f};
    }
}

}  // namespace game
