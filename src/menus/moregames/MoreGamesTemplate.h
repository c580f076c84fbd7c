#pragma once
// Registers the four more-games screens' templates (and the new more-games screen's).

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class MoreGamesTemplate {
public:
    static void Register();
    // A one-line label for an app's name: shown as set, never translated, shrunk to fit.
    static engine::Text& PlainCaption(engine::GameObject& parent, std::string name, int maxSize,
                                      engine::Color color);
};

}  // namespace game
