#pragma once
// Fades the dark backdrop ("BlackBg") of a window in and out, on the image of its own object.

#include "engine/core/objects/Component.h"

namespace game {

class FadeGameObjectAnim final : public engine::Component {
public:
    // From transparent to opaque over 0.3 s of game time.
    void DoFadeInAnim();
    // Transparent at once; the delay is not used.
    void DoFadeOutAnim(float delay);
};

}  // namespace game
