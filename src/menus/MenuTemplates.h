#pragma once
// Registers the menus' screen templates: the main menu, the mode selection screen, the mode popups
// and stand-ins for the destinations still to be built.

namespace game {

class MenuTemplates {
public:
    static void Register();
};

}  // namespace game
