#pragma once
// The two-player screens' templates: the matchmaking screen, its not-found popup, the coin unlock and
// the winner screen. Drawn by our own code: discs, pills and the menu's mode colours.

namespace game {

class OnlineScreenTemplates {
public:
    static void Register();
};

}  // namespace game
