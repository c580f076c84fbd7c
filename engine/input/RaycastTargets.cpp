/*
 * Keeps the registered raycast targets in a per-runtime record, as a plain pointer without
 * ownership; Current gives null until Register has run in that runtime.
 */
#include "engine/input/RaycastTargets.h"

#include "engine/core/RuntimeService.h"

namespace engine {

namespace {

struct Registered {
    RaycastTargets* targets = nullptr;
};

}  // namespace

RaycastTargets* RaycastTargets::Current() {
    const Registered* registered = RuntimeService<Registered>::Find();
    return registered ? registered->targets : nullptr;
}

void RaycastTargets::Register(RaycastTargets& targets) {
    RuntimeService<Registered>::Get().targets = &targets;
}

}  // namespace engine
