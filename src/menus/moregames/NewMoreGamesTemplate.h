#pragma once
// Registers the new more-games screen's template, "NewMoreGamesScreen".

namespace game {

class NewMoreGamesTemplate {
public:
    static void Register();
};

}  // namespace game
