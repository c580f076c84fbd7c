/*
 * Keeps one global gate for taps and the back key, and locks rotation along with it. A timed block
 * starts a routine that reopens the gate, while DisableInput holds it until EnableInput,
 * ReleaseInput, ResetGate or a later timed block opens it. Update passes the back key on only
 * while the gate is open.
 */
#include "frame/stack/InputController.h"

#include "base/ScreenNames.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"

namespace game {

namespace {
constexpr float kButtonDelay = 0.5001f;
constexpr float kButtonDelayInEffect = 0.7f;
}  // namespace

void InputController::DisableInputForDelay(float delay) {
    // A new block replaces the running wait; otherwise the older routine would reopen the gate
    // before the new delay is over.
    StopCoroutine("EnableInputAfterDelay");
    _canInput = false;
    OrientationDetector::Instance().LockOrientation(false);
    // The exact comparison works because callers pass the same float literal: 0.5001f becomes 0.7,
    // while 0.5f stays 0.5.
    if (delay == kButtonDelay) delay = kButtonDelayInEffect;
    // Set before the activity check, since OnDisable does nothing without it.
    reopenPending_ = true;
    if (!gameObject().activeInHierarchy()) {
        // A routine cannot run on an inactive controller; a block that could never end is no block.
        OnDisable();
        return;
    }
    StartCoroutine("EnableInputAfterDelay", EnableInputAfterDelay(delay));
}

void InputController::DisableInput(bool isUpdateOrientation) {
    StopCoroutine("EnableInputAfterDelay");
    reopenPending_ = false;
    _canInput = false;
    if (isUpdateOrientation) OrientationDetector::Instance().LockOrientation(false);
}

void InputController::EnableInput(bool isUpdateOrientation) {
    StopCoroutine("EnableInputAfterDelay");
    reopenPending_ = false;
    _canInput = true;
    if (isUpdateOrientation) OrientationDetector::Instance().UnlockOrientation(false);
}

engine::Routine InputController::EnableInputAfterDelay(float delay) {
    // Real time, so a paused game or a changed time scale does not keep the gate shut.
    const float end = engine::Time::realtimeSinceStartup + delay;
    while (engine::Time::realtimeSinceStartup < end) co_await engine::NextFrame{};
    reopenPending_ = false;
    ReleaseInput();
}

void InputController::OnDisable() {
    // A block made by DisableInput has no pending reopening and so outlives the disabling of this
    // component.
    if (!reopenPending_) return;
    reopenPending_ = false;
    StopCoroutine("EnableInputAfterDelay");
    ReleaseInput();
}

void InputController::ReleaseInput() {
    _canInput = true;
    if (OrientationDetector::Exists()) OrientationDetector::Instance().UnlockOrientation(false);
}

// Escape on the desktop is the phone's back key.
bool InputController::BackKeyWentDown() {
    return engine::Input::GetKeyDown(engine::KeyCode::Escape);
}

void InputController::Update() {
    if (BackKeyWentDown() && canInput()) HandleBackKey();
}

void InputController::HandleBackKey() {
    if (!canInput()) return;
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    engine::GameObject* top = stack->PeekScreen();
    if (!top) return;
    if (top->name() == screen_names::kMainMenu) {
        stack->SpawnUIScreen(screen_names::kQuitGamePopup, false, 0, true, true);
        return;
    }
    if (top->name() == screen_names::kGDPRPopup) return;
    // False means the tap was not forced, so the stack's handler checks the gate once more.
    if (OnBackButtonPressedEvent.HasSubscribers() && !isLoading) OnBackButtonPressedEvent.Invoke(false);
}

void InputController::ResetGate() {
    _canInput = true;
    isLoading = false;
}

}  // namespace game
