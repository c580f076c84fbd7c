#pragma once
// Scales a window's content ("MainContent") in when it opens and out when it closes, and drives the
// backdrop fade next to it.

#include "engine/core/objects/Component.h"

namespace game {

class ScaleGameObjectAnim final : public engine::Component {
public:
    engine::Transform* currentTransform = nullptr;

    void Awake() override;
    // Up to full size in 0.3 s after `delay`, overshooting a little.
    void DoScaleUpAnim(float delay);
    // Down to 0.3 in 0.1 s after `delay`; then `objToDestroy` (may be null) is destroyed.
    void DoScaleDownAnim(engine::GameObject* objToDestroy, float delay);

private:
    // The backdrop: a sibling "BlackBg", else a "BlackBg" child of the grandparent.
    engine::GameObject* FindBlackBg() const;
};

}  // namespace game
