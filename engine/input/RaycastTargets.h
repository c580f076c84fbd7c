#pragma once
// What pointer events can land on. The event system knows nothing of canvases or graphics: the UI
// implements this, registers itself with the runtime it lives in, and the event system asks whatever is
// registered there. A runtime with nothing registered has nothing a pointer can hit.

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class RaycastTargets {
public:
    // The targets of the live runtime, or null when none registered.
    static RaycastTargets* Current();
    // Takes the place of whatever the live runtime had registered. The registration ends with the
    // runtime, so the targets must live at least as long as the runtime does.
    static void Register(RaycastTargets& targets);

    virtual ~RaycastTargets() = default;

    // Brings placement up to date, so hits see this frame's layout.
    virtual void PrepareHits() = 0;
    // Every target under the point, top-most first.
    virtual std::vector<RaycastResult> RaycastAll(Vector2 screen) const = 0;
};

}  // namespace engine
