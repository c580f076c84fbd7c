#pragma once
// Small steps the board's source files share: the mode being played, a scale change, a label's text.

#include <string>

#include "base/ProfileEnums.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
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

}  // namespace game::gameplay_steps
