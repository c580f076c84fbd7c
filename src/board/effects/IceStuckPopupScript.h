#pragma once
// Under the ice-stuck popup the board's reset button pulses above the popup, so the way out is plain.

#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"

namespace game {

class IceStuckPopupScript final : public engine::Component {
public:
    engine::Handle<engine::GameObject> resetBtn;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
