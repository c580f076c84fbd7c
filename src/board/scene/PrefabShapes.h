#pragma once
// The small pieces the board's drawn templates are made of: a sized child, a plain shape that takes no
// taps, a regular polygon's outline.

#include <cmath>
#include <vector>

#include "board/scene/ShapeGraphic.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game::prefab_shapes {

inline engine::GameObject& Child(engine::GameObject& parent, const char* name,
                                 engine::Vector2 size = {0, 0}) {
    engine::GameObject& child = engine::GameObject::Create(name, &parent);
    engine::EnsureRectTransform(child).SetSizeDelta(size);
    return child;
}

inline ShapeGraphic& Shape(engine::GameObject& object, engine::Color color) {
    auto& shape = object.AddComponent<ShapeGraphic>();
    shape.color = color;
    shape.raycastTarget = false;
    return shape;
}

// `corners` points on a circle of `radius` about `at`, the first `turnDegrees` from the x axis.
inline std::vector<engine::Vector2> RegularPolygon(int corners, float radius, float turnDegrees = 0,
                                                   engine::Vector2 at = {0, 0}) {
    constexpr float kPi = 3.14159265358979f;
    std::vector<engine::Vector2> outline;
    for (int i = 0; i < corners; ++i) {
        const float a =
            (turnDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * kPi / 180.0f;
        outline.push_back({at.x + radius * std::cos(a), at.y + radius * std::sin(a)});
    }
    return outline;
}

}  // namespace game::prefab_shapes
