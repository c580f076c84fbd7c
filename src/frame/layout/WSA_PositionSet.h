#pragma once
// Carried by templates from the desktop-store build; its landscape values are never applied.

#include "engine/core/Math.h"
#include "engine/core/objects/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class WSA_PositionSet final : public engine::Component {
public:
    bool doUpdateAnchor = false, doUpdateOffset = false, doUpdatePivot = false, doUpdatePosition = false,
         doUpdateSize = false, doUpdateScale = false;
    engine::Vector2 Anchor_min_L, Anchor_max_L, offsetMin_L, offsetMax_L, Pivot_L, Position_L, size_L;
    engine::Vector3 Scale_L = engine::Vector3::one();
    float setDelay = 0;
    engine::RectTransform* rect = nullptr;

    void OnEnable() override;
};

}  // namespace game
