#pragma once
// Copies of live objects at run time, with their children and components:
//
//   GameObject& ice = Instantiate(*center, iceRoot, true);      // keeps its place on screen
//   Image& shine = Instantiate(shineTemplate, &ice);           // the copy's own Image
//
// The copy's root is named after the original plus "(Clone)", under `parent` (the root of the active
// scene when null); its children keep their names. Names, tags, layers, active flags, placements and
// every component are copied: a component by its copy constructor (AddComponent records how), and
// its references into the copied tree are turned to the copy by RemapReferences (a component that
// keeps handles or pointers to objects of its own tree overrides it; the widgets' own references are
// done). Awake and OnEnable run on the copy only after the whole tree is built and remapped, as for
// templates.
//
// Not copied: subscriptions, routines, timed calls, tweens and methods registered by name (the copy's
// Awake and OnEnable make their own). Callbacks held as functions (button listeners, animator states)
// are copied as they are, so they still reach whatever the original's callbacks reached.

#include <concepts>

#include "engine/core/objects/GameObject.h"

namespace engine {

// Keeps the original's local placement under the new parent.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
// With worldPositionStays, the copy keeps the original's position, turn and scale in the world instead.
GameObject& Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays);

namespace detail {
// Copies the component's object; returns the copy's counterpart of the component.
Component& InstantiateComponent(const Component& original, GameObject* parent, bool worldPositionStays);
}  // namespace detail

// Copies the component's object and returns the copy's component that matches this one.
template <std::derived_from<Component> T>
T& Instantiate(const T& component, GameObject* parent = nullptr, bool worldPositionStays = false) {
    return static_cast<T&>(detail::InstantiateComponent(component, parent, worldPositionStays));
}

}  // namespace engine
