#include "engine/core/FrameChanges.h"

#include "engine/core/objects/GameObject.h"

namespace engine {

void FrameChanges::NoteRestructured(const GameObject& object) {
    // Building a whole screen tells about thousands of objects: past a few hundred, one whole change
    // stands for them all.
    constexpr std::size_t kMostListed = 256;
    if (restructured_.size() >= kMostListed) {
        ++wholeStructure_;
        return;
    }
    if (!restructured_.empty() && restructured_.back().get() == &object) return;
    restructured_.emplace_back(const_cast<GameObject*>(&object));
    if (restructured_.size() == kMostListed) ++wholeStructure_;
}

std::vector<Handle<GameObject>> FrameChanges::TakeRestructured() {
    std::vector<Handle<GameObject>> taken;
    taken.swap(restructured_);
    return taken;
}

void FrameChanges::Resized(const GameObject& object) {
    ++layout_;
    ++picture_;
    if (lastBranch_ == &object && !branches_.empty() && branches_.back() == &object) return;
    lastBranch_ = &object;
    branches_.emplace_back(const_cast<GameObject*>(&object));
}

void FrameChanges::Arrangement(const GameObject& object) {
    ++layout_;
    ++structure_;
    ++picture_;
    NoteRestructured(object);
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
