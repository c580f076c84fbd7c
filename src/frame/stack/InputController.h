#pragma once
// The one global input gate. Every button handler asks canInput() first and closes the gate for a
// moment after a tap, so double taps and taps during transitions are ignored; while it is closed the
// screen does not rotate. The same component reads the hardware back key once a frame.

#include "base/Singleton.h"
#include "engine/core/Event.h"

namespace game {

class InputController final : public Singleton<InputController> {
public:
    static inline bool _canInput = true;
    static inline bool isLoading = false;  // the cloud-sync overlay is showing
    static inline engine::Event<bool> OnBackButtonPressedEvent;

    static bool canInput() { return _canInput && !isLoading; }

    // Closes the gate for `delay` real seconds; the button handlers' 0.5001 counts as 0.7.
    void DisableInputForDelay(float delay);
    void DisableInput(bool isUpdateOrientation);
    void EnableInput(bool isUpdateOrientation);
    bool isBackenableForWindows() const { return true; }

    void Update() override;
    // The gate is shared but its delayed reopening runs on this component: when the component goes,
    // the gate opens instead of staying shut with nobody left to open it.
    void OnDisable() override;
    // What the back key does once it went down (also called by tests and the window's Escape key).
    void HandleBackKey();

    // Opens the gate and releases the rotation without making a controller (for owners of an explicit
    // DisableInput that go away, possibly while the scene is torn down).
    static void ReleaseInput();

    static void ResetGate();

private:
    engine::Routine EnableInputAfterDelay(float delay);
    bool reopenPending_ = false;
    // True on the frame the hardware back key (Escape) went down.
    static bool BackKeyWentDown();
};

}  // namespace game
