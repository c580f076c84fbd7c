#pragma once

namespace engine {

class Collider2D;

// Implemented by components that want to hear of 2D trigger overlaps of their object's colliders.
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace engine
