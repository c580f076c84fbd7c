#pragma once
// The ice shine: while the ice is shown, one ice cell at a time flashes its shine, the first at once and
// each next one 0 to 4 s later; an ice root without cells hides itself.

#include "engine/core/objects/Component.h"

namespace game {

class IceRootScript final : public engine::Component {
public:
    void OnEnable() override;
    // Waits 0 to 4 whole seconds first when delay is 0; any other value means no wait.
    engine::Routine iceShineRecursion(float delay);
};

}  // namespace game
