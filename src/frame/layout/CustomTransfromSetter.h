#pragma once
// Local rotation and scale per orientation; a bottom bar also swaps its horizontal row for portrait.

#include "engine/core/Math.h"
#include "frame/layout/OrientationLayout.h"

namespace game {

class CustomTransfromSetter final : public OrientationLayout {
public:
    bool doUpdateRotation = false;
    bool doUpdateScale = false;
    engine::Vector3 Rotation_P = engine::Vector3::one();
    engine::Vector3 Scale_P = engine::Vector3::one();
    engine::Vector3 Rotation_L = engine::Vector3::one();
    engine::Vector3 Scale_L = engine::Vector3::one();
    engine::Transform* currentTransform = nullptr;

    void Awake() override { currentTransform = &transform(); }

protected:
    void OnOrientationChanged(ScreenOrientation orientation) override;
};

}  // namespace game
