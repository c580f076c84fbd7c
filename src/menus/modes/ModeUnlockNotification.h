#pragma once
// The short notice that a mode has opened; it removes itself once its animation has played.

#include "engine/core/Component.h"

namespace game {

class ModeUnlockNotification final : public engine::Component {
public:
    void Awake() override;
    // Bound to the end of the notice's animation.
    void OnComplete();

private:
    void RemoveNotice();
};

}  // namespace game
