#pragma once
// Removes (or only hides) its object a moment after each activation.

#include "engine/core/objects/Component.h"

namespace game {

class AutoDestroy final : public engine::Component {
public:
    bool doDestroyObject = true;
    float delayToDestory = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DestoryThis();
    void DeactivateThis();
};

}  // namespace game
