#pragma once
// Counters that move whenever something a frame shows may have changed. The UI compares them with what it
// saw last time to skip layout passes and whole redraws on frames in which nothing moved.

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

class FrameChanges {
public:
    // Sizes, anchors, parents, text: placements must be worked out again (and the picture redrawn), and a
    // graphic's kept shape may no longer fit its rectangle.
    static void Layout() {
        ++shapes_;
        Arrangement();
    }
    // The same for a change that concerns one object: only the layout branch holding it is laid out
    // again (the object, and the layout groups and fitters above it that arrange or size by it).
    static void Layout(const GameObject& object) {
        ++shapes_;
        Arrangement(object);
    }
    static void Arrangement(const GameObject& object);
    // Activation, sibling order, components coming, going or switched: the layout pass runs again, but no
    // rectangle has changed by it yet (whatever the pass then resizes reports itself), so graphics keep
    // their shapes. A pass that switches its walls on and off each drawing relies on this.
    static void Arrangement() {
        ++wholeStructure_;
        ++wholeLayout_;
        ++layout_;
        ++structure_;
        ++picture_;
    }
    // A size or text of one object changed: its layout branch is laid out again and the picture redrawn,
    // but what is drawn and in which order stays as it was.
    static void Resized(const GameObject& object);
    // Something moved or changed its look that cannot say what it belongs to: every graphic's kept shape
    // is made again, but no size changed.
    static void Reshape() {
        ++shapes_;
        Structure();
    }
    // What is drawn and how (order, canvas-group alpha), without any size changing.
    static void Structure() {
        ++wholeStructure_;
        ++structure_;
        ++picture_;
    }
    // The same, confined to the subtree of `object` (its children came, went or were reordered, or a
    // group, mask or canvas on it changed): lists of what to draw are collected again from there only.
    static void Structure(const GameObject& object) {
        ++structure_;
        ++picture_;
        NoteRestructured(object);
    }
    // A position, turn, scale, colour or texture: only the picture changes.
    static void Picture() { ++picture_; }
    // A rectangle that holds others changed its size, anchors or pivot, or came under another parent or
    // kind of transform: placements below it are out of date until its tree is walked again. A subtree
    // walked since this last moved is up to date (rectangles without children do not count: each brings
    // its own placement up to date).
    static void Rectangles() { ++rectangles_; }

    static std::uint64_t layout() { return layout_; }
    // Moves only for changes not tied to an object: every canvas is laid out again.
    static std::uint64_t wholeLayout() { return wholeLayout_; }
    // The objects changed since the last call, in the order they were told.
    static std::vector<Handle<GameObject>> TakeLayoutBranches();
    static std::uint64_t shapes() { return shapes_; }
    static std::uint64_t picture() { return picture_; }
    static std::uint64_t structure() { return structure_; }
    // Moves only for structure changes not tied to an object (or too many to list).
    static std::uint64_t wholeStructure() { return wholeStructure_; }
    // The subtrees whose structure changed since the last call (a destroyed object's parent is told).
    static std::vector<Handle<GameObject>> TakeRestructured();
    static std::uint64_t rectangles() { return rectangles_; }
    // A fresh number for a transform that moved; never repeats within the process.
    static std::uint64_t NextPlacement() { return ++placement_; }

private:
    // Atomic because pictures may be finished off the main thread (a decoded download touches its bitmap).
    static inline std::atomic<std::uint64_t> layout_ = 1;
    static inline std::atomic<std::uint64_t> wholeLayout_ = 1;
    // Main thread only, like the objects themselves.
    static inline std::vector<Handle<GameObject>> branches_;
    static inline const GameObject* lastBranch_ = nullptr;
    static void NoteRestructured(const GameObject& object);
    static inline std::vector<Handle<GameObject>> restructured_;
    static inline std::atomic<std::uint64_t> wholeStructure_ = 1;
    static inline std::atomic<std::uint64_t> shapes_ = 1;
    static inline std::atomic<std::uint64_t> picture_ = 1;
    static inline std::atomic<std::uint64_t> structure_ = 1;
    static inline std::atomic<std::uint64_t> rectangles_ = 1;
    static inline std::atomic<std::uint64_t> placement_ = 1;
};

}  // namespace engine
