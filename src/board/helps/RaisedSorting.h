#pragma once
// What a help raised above its dimming, and how each element lay before: a help's end puts every raised
// canvas and particle effect back on the layer and order it rested at, and takes away the canvases it
// added, so the board draws exactly as before the help.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/objects/GameObject.h"

namespace engine {
class Canvas;
class ParticleSystem;
}  // namespace engine

namespace game {

inline constexpr std::string_view kUiLayer = "UI";

class RaisedSorting {
public:
    // The object's canvas (added when it has none) overrides sorting at `order`; an empty layer keeps
    // the canvas's own.
    engine::Canvas& RaiseCanvas(engine::GameObject& object, int order, std::string_view layer = {});
    // Every particle effect on the object and under it draws on `layer` at `order`.
    void RaiseParticles(engine::GameObject& object, std::string_view layer, int order);
    // Everything raised goes back, newest first; the record is emptied.
    void RestoreAll();
    bool empty() const { return canvases_.empty() && particles_.empty(); }
    // The object was raised and is not yet restored.
    bool IsRaised(const engine::GameObject& object) const;

private:
    struct CanvasWas {
        engine::Handle<engine::GameObject> object;
        bool hadCanvas = false;
        bool hadRaycaster = false;
        bool overrideSorting = false;
        std::string layer;
        int order = 0;
    };
    struct ParticlesWas {
        engine::Handle<engine::ParticleSystem> particles;
        std::string layer;
        int order = 0;
    };
    std::vector<CanvasWas> canvases_;
    std::vector<ParticlesWas> particles_;
};

}  // namespace game
