#pragma once
// The emoji of the two-player chat, drawn from code: a round face with its features (or, for the
// bottle and the glasses, the object itself), built as images inside a parent so they scale with it.

#include <string>

namespace engine {
class GameObject;
}

namespace game {

class EmojiFaces {
public:
    // Builds emoji `id` as a child named `name` that fills `parent`; ids without a drawing of their own
    // get the plain smiling face.
    static engine::GameObject& Make(engine::GameObject& parent, int id, const std::string& name);
};

}  // namespace game
