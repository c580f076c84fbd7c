#pragma once
// Carried by templates from the desktop-store build; it only finds its rect transform.

#include "engine/core/Math.h"
#include "engine/core/objects/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class WSA_ChangeScale final : public engine::Component {
public:
    float startAspectRation = 0;
    float lowerAspectionScale = 0;
    engine::Vector3 setDefaultScale = engine::Vector3::one();
    float setDelay = 0;
    engine::RectTransform* rect = nullptr;

    void OnEnable() override;
};

}  // namespace game
