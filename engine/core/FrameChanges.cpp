#include "engine/core/FrameChanges.h"

#include "engine/core/objects/GameObject.h"

namespace engine {

void FrameChanges::Arrangement(const GameObject& object) {
    ++layout_;
    ++structure_;
    ++picture_;
    // Building a tree tells about the same object several times in a row; keep it once.
    if (lastBranch_ == &object && !branches_.empty() && branches_.back() == &object) return;
    lastBranch_ = &object;
    branches_.emplace_back(const_cast<GameObject*>(&object));
}

std::vector<Handle<GameObject>> FrameChanges::TakeLayoutBranches() {
    std::vector<Handle<GameObject>> taken;
    taken.swap(branches_);
    lastBranch_ = nullptr;
    return taken;
}

}  // namespace engine
