#pragma once
// The offer of a newer version from the store, opened over the main menu when the constants table
// names a newer version than this build.

#include "base/Screen.h"

namespace game {

class UpdateAvailablePopup final : public Screen {
public:
    static void RegisterTemplate();

    // Starts the store's update flow and closes.
    void OnUpdateButtonPressed();
    void OnLaterButtonPressed();
};

}  // namespace game
