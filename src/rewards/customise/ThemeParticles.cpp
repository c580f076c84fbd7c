/*
 * Shows one background particle object at a time, picked by the stored theme id on enable or by a
 * direct call.
 */
#include "rewards/customise/ThemeParticles.h"

#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"

namespace game {

void ThemeParticles::Start() {
    instance_ = engine::Handle<ThemeParticles>(this);
}

void ThemeParticles::OnEnable() {
    ChangeParticle(engine::Prefs::GetInt("ThemeIDForLoading", 0));
}

void ThemeParticles::OnDestroy() {
    // The shared handle is cleared only while it still points here, so another instance's
    // registration survives.
    if (instance_.get() == this) instance_.Reset();
}

void ThemeParticles::ChangeParticle(int id) {
    for (const auto& particle : live_BGParticles) {
        if (particle) particle->SetActive(false);
    }
    if (id < 0 || static_cast<std::size_t>(id) >= live_BGParticles.size()) return;
    if (const auto& shown = live_BGParticles[static_cast<std::size_t>(id)]) shown->SetActive(true);
}

}  // namespace game
