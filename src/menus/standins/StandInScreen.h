#pragma once
// A plain screen for the places the menu leads to before their own screens are built: a title, a
// line of text and a button that closes it through the stack.

#include "base/Screen.h"

namespace game {

class StandInScreen final : public Screen {
public:
    // Registers a stand-in for each of the menu's destinations that has no template of its own yet.
    static void RegisterMissing();

    void Awake() override;
    void OnCloseButtonPressed();

private:
    void OnCloseButton();
};

}  // namespace game
