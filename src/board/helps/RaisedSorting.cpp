/*
 * Lifts canvases and particle effects to a given sorting order and later puts them back. The first
 * raise of an object stores its resting state, and RestoreAll replays those records and empties
 * them. Objects are held by handle, so one destroyed in the meantime is skipped.
 */
#include "board/helps/RaisedSorting.h"

#include <algorithm>

#include "engine/fx/ParticleSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Canvas.h"

namespace game {

engine::Canvas& RaisedSorting::RaiseCanvas(engine::GameObject& object, int order, std::string_view layer) {
    auto* canvas = object.GetComponent<engine::Canvas>();
    // Only the first raise is recorded. A canvas resting at order 5, raised to 100 and then to
    // 110, must return to 5, not 100.
    if (!IsRaised(object)) {
        CanvasWas was;
        was.object = &object;
        was.hadCanvas = canvas != nullptr;
        was.hadRaycaster = object.GetComponent<engine::GraphicRaycaster>() != nullptr;
        if (canvas) {
            was.overrideSorting = canvas->overrideSorting;
            was.layer = canvas->sortingLayerName;
            was.order = canvas->sortingOrder;
        }
        canvases_.push_back(std::move(was));
    }
    if (!canvas) canvas = &object.AddComponent<engine::Canvas>();
    // A raised button must still take its taps.
    if (!object.GetComponent<engine::GraphicRaycaster>()) object.AddComponent<engine::GraphicRaycaster>();
    canvas->overrideSorting = true;
    if (!layer.empty()) canvas->sortingLayerName = std::string(layer);
    canvas->sortingOrder = order;
    return *canvas;
}

void RaisedSorting::RaiseParticles(engine::GameObject& object, std::string_view layer, int order) {
    // Inactive children are included, so an effect switched on during the help already has the
    // raised order.
    std::vector<engine::ParticleSystem*> all = object.GetComponentsInChildren<engine::ParticleSystem>(true);
    for (engine::ParticleSystem* ps : all) {
        const bool known = std::any_of(particles_.begin(), particles_.end(),
                                       [ps](const ParticlesWas& was) { return was.particles.get() == ps; });
        // Saved before the two assignments below, which overwrite the resting values.
        if (!known) particles_.push_back({ps, ps->sortingLayerName, ps->sortingOrder});
        ps->sortingLayerName = std::string(layer);
        ps->sortingOrder = order;
    }
}

void RaisedSorting::RestoreAll() {
    for (auto was = particles_.rbegin(); was != particles_.rend(); ++was) {
        if (engine::ParticleSystem* ps = was->particles.get()) {
            ps->sortingLayerName = was->layer;
            ps->sortingOrder = was->order;
        }
    }
    for (auto was = canvases_.rbegin(); was != canvases_.rend(); ++was) {
        engine::GameObject* object = was->object.get();
        if (!object) continue;
        auto* canvas = object->GetComponent<engine::Canvas>();
        // Only a raycaster that raising added is removed; one the object already had stays.
        if (!was->hadRaycaster) {
            if (auto* raycaster = object->GetComponent<engine::GraphicRaycaster>())
                engine::Destroy(*raycaster);
        }
        if (!canvas) continue;
        if (!was->hadCanvas) {
            // Turned off first, so the added canvas stops sorting separately whenever its
            // destruction takes effect.
            canvas->overrideSorting = false;
            engine::Destroy(*canvas);
            continue;
        }
        canvas->overrideSorting = was->overrideSorting;
        canvas->sortingLayerName = was->layer;
        canvas->sortingOrder = was->order;
    }
    // Emptying the records lets the next raise store fresh resting values.
    particles_.clear();
    canvases_.clear();
}

bool RaisedSorting::IsRaised(const engine::GameObject& object) const {
    // A handle to a destroyed object matches no live one, so old records do no harm.
    return std::any_of(canvases_.begin(), canvases_.end(),
                       [&object](const CanvasWas& was) { return was.object.get() == &object; });
}

}  // namespace game
