#pragma once
// The scroll view of the own-photo crop screen: drag to pan, pinch with two fingers or turn the wheel
// to zoom about the point under them, between a lower and an upper limit. Panning is blocked from a
// pinch's start until no finger touches, so lifting one finger does not throw the photo.
//
// The content keeps easing toward the target zoom on every frame until it gets there, also after
// the fingers lifted: what is shown is what the crop reads.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

class PinchForCrop final : public engine::ScrollRect {
public:
    float _minZoom = 1;
    float _maxZoom = 2.5f;
    float _zoomLerpSpeed = 10;
    float _currentZoom = 1;
    bool _isPinching = false;
    float _startPinchDist = 0;
    float _startPinchZoom = 1;
    engine::Vector2 _startPinchCenterPosition;
    engine::Vector2 _startPinchScreenPosition;
    float _mouseWheelSensitivity = 1;
    bool blockPan = false;
    // The UI camera; a screen-space canvas maps screen pixels to content points without one.
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::ScrollRect> rectScroll;

    void Awake() override;
    void Update() override;

    // Moves the pivot without moving the rectangle on screen; nothing for a missing transform.
    static void SetPivot(engine::RectTransform* rectTransform, engine::Vector2 pivot);

protected:
    void SetContentAnchoredPosition(engine::Vector2 position) override;

private:
    void OnPinchStart();
    void OnPinch();
    void ZoomAndClamp();
    void MovePivotToPinchCentre();
    float ContentLocalDistance(engine::Vector2 a, engine::Vector2 b) const;
    engine::Vector2 ToContentLocal(engine::Vector2 screen) const;
    float ContentScale() const;
};

}  // namespace game
