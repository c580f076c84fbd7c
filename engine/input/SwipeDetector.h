#pragma once
// Swipes: a pressed pointer that travels beyond a few pixels starts one, and its release ends it.
// Listeners get the start and end points in screen pixels (origin bottom-left), whatever lies under
// them; the event system feeds every pointer press, move and release through here.
//
//   auto started = SwipeDetector::OnSwipeStart.Subscribe([](const Swipe& s) { ... });

#include <map>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

struct Swipe {
    Vector2 startPosition;
    Vector2 endPosition;
    int pointerId = -1;
};

class SwipeDetector {
public:
    static inline Event<const Swipe&> OnSwipeStart;
    static inline Event<const Swipe&> OnSwipeEnd;

    // Pixels a pressed pointer travels before its movement counts as a swipe.
    static inline float minimumDistance = 10;

    static SwipeDetector& Instance();

    void PointerDown(Vector2 screen, int pointerId);
    void PointerMove(Vector2 screen, int pointerId);
    void PointerUp(Vector2 screen, int pointerId);
    // Forgets pointers half way through (a scene load, a test's fresh start).
    void Reset() { pressed_.clear(); }

private:
    struct Track {
        Vector2 start;
        bool swiping = false;
    };
    std::map<int, Track> pressed_;
};

}  // namespace engine
