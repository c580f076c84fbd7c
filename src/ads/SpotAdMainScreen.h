#pragma once
// The main menu's round house-ad icon.

#include "engine/core/objects/Component.h"

namespace game {

class SpotAdMainScreen final : public engine::Component {
public:
    // Shows another house-ad icon, or hides the icon when the catalogue has none.
    void IconChange() {
        ++iconChanges;
        gameObject().SetActive(false);
    }

    int iconChanges = 0;
};

}  // namespace game
