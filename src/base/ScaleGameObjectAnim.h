#pragma once
// Scales a window's content ("MainContent") in when it opens and out when it closes, and drives the
// backdrop fade next to it. Content taller or wider than the screen (a tall popup on a phone turned on
// its side) rests smaller, so all of it stays in sight, and follows the screen when it turns.

#include "engine/core/objects/Component.h"

namespace game {

class ScaleGameObjectAnim final : public engine::Component {
public:
    engine::Transform* currentTransform = nullptr;

    void Awake() override;
    // Up to full size (or RestScale) in 0.3 s after `delay`, overshooting a little.
    void DoScaleUpAnim(float delay);
    // Down to 0.3 in 0.1 s after `delay`; then `objToDestroy` (may be null) is destroyed.
    void DoScaleDownAnim(engine::GameObject* objToDestroy, float delay);
    void LateUpdate() override;

    // 1, or what the content must shrink to so it fits its parent with a margin round it.
    float RestScale() const;

private:
    // The backdrop: a sibling "BlackBg", else a "BlackBg" child of the grandparent.
    engine::GameObject* FindBlackBg() const;

    bool resting_ = false;  // opened and not closing: the scale follows the room there is
};

}  // namespace game
