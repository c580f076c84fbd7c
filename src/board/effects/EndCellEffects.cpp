#include "board/effects/EndCellEffects.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/objects/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

void RingSuckEffect::OnEnable() {
    time_ = 0;
    Sample();
}

void RingSuckEffect::Update() {
    time_ += engine::Time::deltaTime;
    Sample();
}

void RingSuckEffect::Sample() {
    const auto& rings = gameObject().children();
    const float count = static_cast<float>(rings.size());
    for (std::size_t i = 0; i < rings.size(); ++i) {
        engine::GameObject* ring = rings[i];
        const float phase = std::fmod(time_ / period + static_cast<float>(i) / count, 1.0f);
        // From well beyond the cell down into its centre, under the token.
        const float s = 3.4f - 3.0f * phase;
        ring->transform().localScale = engine::Vector3{s, s, 1};
        if (auto* graphic = ring->GetComponent<engine::Graphic>()) graphic->SetAlpha(std::sin(kPi * phase));
    }
}

void ConfettiBurst::OnEnable() {
    const float up = transform().rotationZ();
    for (auto* burst : gameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
        // The particles fly in screen directions; the burst's own turn says where up is.
        burst->shapeRotation = up;
        burst->Stop(true);
        burst->Play();
    }
}

}  // namespace game
