#pragma once
// A square background that fills its parent: as wide as the parent in landscape, as high in portrait.
// The resize waits 0.15 s after a turn, so that the parent has its new shape; a second turn within
// that time replaces the first.

#include "frame/layout/OrientationLayout.h"

namespace game {

class UIBackground final : public OrientationLayout {
public:
    // Set when it starts.
    static UIBackground* Instance() { return instance_.get(); }

    engine::RectTransform* rect = nullptr;
    engine::RectTransform* parent_rect = nullptr;
    engine::GameObject* mainBG = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Start() override { instance_ = this; }

protected:
    void OnOrientationChanged(ScreenOrientation orientation) override;
    // Goes by the screen's own shape rather than by the detector.
    void ApplyWhenEnabled() override;

private:
    void SetBGSize_Landscape();
    void SetBGSize_Potrait();

    static inline engine::Handle<UIBackground> instance_;
};

}  // namespace game
