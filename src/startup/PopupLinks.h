#pragma once
// Links the popups of the lower folders to what they open or tell above them: the level end to the
// menus, the gift popup to the level end under it, the consent popup to the profile, the services and
// the menu, and the video wait to the remote configuration. Only this file knows both sides.

namespace game {

class PopupLinks {
public:
    // Sets every lookup and subscribes every listener; calling it again changes nothing.
    static void Wire();
};

}  // namespace game
