#pragma once
// Registers the four more-games screens' templates.

namespace game {

class MoreGamesTemplate {
public:
    static void Register();
};

}  // namespace game
