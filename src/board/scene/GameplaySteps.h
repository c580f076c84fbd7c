#pragma once
// Small steps the board's source files share: the mode being played, a scale change, a label's text,
// the middle of a wall piece.

#include <string>

#include "base/ProfileEnums.h"
#include "board/scene/ShapeGraphic.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"
#include "profile/UserProfile.h"

namespace game::gameplay_steps {

inline GameModes CurrentMode() {
    const UserProfile* profile = UserProfile::Instance();
    return profile ? profile->gameMode : GameModes::ClassicMode;
}

// Scales x and y; z stays, as the board's flat pieces need.
inline void ScaleBy(engine::GameObject& object, float factor) {
    engine::Transform& t = object.transform();
    const engine::Vector3 s = t.localScale;
    t.localScale = engine::Vector3{s.x * factor, s.y * factor, s.z};
}

inline void SetText(engine::GameObject* object, const std::string& value) {
    if (auto* text = object ? object->GetComponent<engine::Text>() : nullptr) text->text = value;
}

// The middle of a wall piece's drawn bar, in world units: where a cannon's arrow sits and a shot bursts.
inline engine::Vector3 WallCentre(const engine::GameObject& wall) {
    const auto* shape = wall.GetComponent<ShapeGraphic>();
    if (shape == nullptr || shape->triangles.empty()) return wall.transform().position();
    engine::Vector2 sum{0, 0};
    for (const engine::Vector2& p : shape->triangles) sum = {sum.x + p.x, sum.y + p.y};
    const float n = static_cast<float>(shape->triangles.size());
    return wall.transform().TransformPoint({sum.x / n, sum.y / n, 0});
}

}  // namespace game::gameplay_steps
