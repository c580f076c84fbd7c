#pragma once
// The check behind every screen's translations: each text that is showing keeps all its words whole and
// in order (no word cut across lines, no line dropped) and, where it wraps or fits itself, stays inside
// its rectangle. For languages written with spaces between words.

#include <string>

namespace engine {
class GameObject;
}

namespace game::testing {

void ExpectLabelsFit(const engine::GameObject& root, const std::string& context);

}  // namespace game::testing
