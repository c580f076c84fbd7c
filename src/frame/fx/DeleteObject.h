#pragma once
// Destroys its object `Delay` seconds after it first starts.

#include "engine/core/objects/Component.h"

namespace game {

class DeleteObject final : public engine::Component {
public:
    float Delay = 0;
    void Start() override;

private:
    engine::Routine DestroyLater();
};

}  // namespace game
