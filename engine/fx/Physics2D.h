#pragma once
// Finds overlapping 2D colliders once a frame (before Update, so this frame's hooks see last frame's moves)
// and tells both objects when a trigger overlap begins and ends. A collider that is disabled or
// deactivated while overlapping ends its overlaps with an exit to both; one that is destroyed is gone by the
// next check, so only pairs whose two colliders still exist hear the exit.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    Physics2D();
    static Physics2D& Get();

    // Checks every pair now (the frame hook does this).
    void Step();

private:
    struct Pair {
        Handle<Collider2D> a, b;
        const Collider2D* keyA;
        const Collider2D* keyB;
        bool operator<(const Pair& o) const { return std::pair(keyA, keyB) < std::pair(o.keyA, o.keyB); }
    };
    std::set<Pair> touching_;
    std::vector<Handle<Collider2D>> all_;
    std::uint64_t collidersStructure_ = 0;
    Subscription hook_;
};

}  // namespace engine
