#pragma once
// The background particles behind the loading screen: one entry per look, and only the one stored under
// "ThemeIDForLoading" (default 0) is shown.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class ThemeParticles final : public engine::Component {
public:
    static ThemeParticles* Instance() { return instance_.get(); }

    std::vector<engine::Handle<engine::GameObject>> live_BGParticles;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Hides every entry, then shows entry `id` when there is one.
    void ChangeParticle(int id);

private:
    static inline engine::Handle<ThemeParticles> instance_;
};

}  // namespace game
