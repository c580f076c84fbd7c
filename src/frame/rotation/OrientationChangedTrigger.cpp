/*
 * Picks a reference resolution for the screen stack's canvas and a match value for the scaler on
 * this object, from the screen orientation and the game's own orientation mode. OnEnable sets a
 * first match from the aspect ratio alone; Start and each later orientation event then go through
 * the full choice in OnOrientationChanged.
 */
#include "frame/rotation/OrientationChangedTrigger.h"

#include "engine/ui/CanvasScaler.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"

namespace game {

namespace {

const engine::Vector2 kPortraitReference{640, 1136};
const engine::Vector2 kLandscapeReference{1136, 640};

void SetStackReference(engine::Vector2 reference) {
    StackManager* stack = StackManager::Instance();
    if (!stack || !stack->UICanvas) return;
    if (auto* scaler = stack->UICanvas->GetComponent<engine::CanvasScaler>())
        scaler->referenceResolution = reference;
}

}  // namespace

void OrientationChangedTrigger::Awake() {
    if (!instance_) instance_ = this;
}

void OrientationChangedTrigger::OnEnable() {
    changed_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](ScreenOrientation orientation) { OnOrientationChanged(orientation); });
    screenAspectRatio = OrientationDetector::ScreenAspectRatio();
    SetMatch(screenAspectRatio > OrientationDetector::kExtraTallRatio ? 0.0f : 1.0f);
}

void OrientationChangedTrigger::Start() {
    OnOrientationChanged(OrientationDetector::Instance().currentOrientation);
}

void OrientationChangedTrigger::OnDisable() {
    // The subscribed lambda holds this, so the subscription must not outlive the enabled state.
    changed_.Reset();
}

void OrientationChangedTrigger::SetMatch(float match) {
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->matchWidthOrHeight = match;
}

void OrientationChangedTrigger::OnOrientationChanged(ScreenOrientation orientation) {
    const OrientationDetector& detector = OrientationDetector::Instance();
    const GameOrientation game = detector.gameOrientation();
    if (orientation == ScreenOrientation::LandscapeLeft) {
        if (game == GameOrientation::Landscape) {
            // Without the screen stack there is no canvas to give the landscape reference to.
            if (!StackManager::Instance()) return;
            SetStackReference(kLandscapeReference);
            SetMatch(1);
        } else if (game == GameOrientation::AutoRotation) {
            // Only the match changes for an auto-rotating game; the stack's canvas keeps the
            // reference it had.
            SetMatch(detector.isExtraTallResolutionDetected ? 0.77f : 0.7f);
        }
        return;
    }
    // Any orientation other than LandscapeLeft gets the portrait layout, except in a landscape
    // game, which keeps its current one.
    if (game == GameOrientation::Landscape) return;
    SetStackReference(kPortraitReference);
    SetMatch(detector.isExtraTallResolutionDetected ? 0.0f : 1.0f);
}

}  // namespace game
