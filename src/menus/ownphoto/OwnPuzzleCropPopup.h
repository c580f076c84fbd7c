#pragma once
// The own-photo crop popup: the photo in the profile's ownPuzzleTexture inside a fixed 544 x 660 frame,
// zoomed with two fingers, moved by dragging, turned by quarter turns and mirrored. Done captures what
// the frame shows as the new photo and opens the final popup.

#include "base/Screen.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class OwnPuzzleCropPopup final : public Screen {
public:
    static void RegisterTemplate();
    static constexpr float kFrameWidth = 544;
    static constexpr float kFrameHeight = 660;
    static constexpr const char* kHelpKey = "ZoomINOUTHelpDone";

    engine::Handle<engine::Image> displayTexture;
    engine::Handle<engine::RectTransform> operationTrans;
    engine::Handle<engine::RectTransform> readPixelTrans;
    engine::Handle<engine::GameObject> helpObj;

    // The zoom a photo of w x h pixels starts at: enough to fill the frame's height when it is too
    // short, else its width when that is too narrow, else none. Only the height is looked at when it is
    // too small.
    static float StartingZoom(int width, int height);
    // The captured picture's size in pixels for a safe area and a canvas (in canvas units), each cut to
    // a whole number.
    static engine::Vector2Int CaptureSize(int safeWidth, int safeHeight, engine::Vector2 canvasUnits);

    void Awake() override;
    void OnEnable() override;

    void OnRotateButtonPressed();
    void OnFlipButtonPressed();
    void OnCloseButtonPressed();
    void OnDoneButtonPressed();
    void OnHelpDisable();

private:
    void OnRotateButton();
    void OnFlipButton();
    void OnCloseButton();
    engine::Routine OnDoneButton();
    void HideHelpIfShown();
};

}  // namespace game
