/*
 * Tracks each pressed pointer by id from press to release, and reports at most one swipe start and
 * one end for it.
 */
#include "engine/input/SwipeDetector.h"

namespace engine {

SwipeDetector& SwipeDetector::Instance() {
    static SwipeDetector detector;
    return detector;
}

void SwipeDetector::PointerDown(Vector2 screen, int pointerId) {
    pressed_[pointerId] = Track{screen, false};
}

void SwipeDetector::PointerMove(Vector2 screen, int pointerId) {
    const auto it = pressed_.find(pointerId);
    // Ignores a hovering pointer, which has no track, and a swipe already announced.
    if (it == pressed_.end() || it->second.swiping) return;
    if (Vector2::Distance(it->second.start, screen) < minimumDistance) return;
    it->second.swiping = true;
    OnSwipeStart.Invoke(Swipe{it->second.start, screen, pointerId});
}

void SwipeDetector::PointerUp(Vector2 screen, int pointerId) {
    const auto it = pressed_.find(pointerId);
    if (it == pressed_.end()) return;
    Track track = it->second;
    // Erased before the listeners are called, so they find the press already finished; the copy
    // above keeps its start point.
    pressed_.erase(it);
    // A quick flick may jump straight from press to release.
    if (!track.swiping) {
        if (Vector2::Distance(track.start, screen) < minimumDistance) return;
        OnSwipeStart.Invoke(Swipe{track.start, screen, pointerId});
    }
    OnSwipeEnd.Invoke(Swipe{track.start, screen, pointerId});
}

}  // namespace engine
