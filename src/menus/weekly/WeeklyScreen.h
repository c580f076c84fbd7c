#pragma once
// The weekly challenge screen until the hexagon picture puzzle is built: it shows the week's picture
// (what the data locator found), a line saying the puzzle is coming, and a button back to the menu.

#include <memory>

#include "base/Screen.h"
#include "engine/render/sprites/Sprite.h"

namespace engine {
class Image;
}

namespace game {

class WeeklyScreen final : public Screen {
public:
    // Registers the screen unless another "WeeklyScreen" is registered already.
    static void RegisterTemplate();

    engine::Image* weeklyPicture = nullptr;

    void Awake() override;
    void Start() override;
    void OnCloseButtonPressed();

private:
    void OnCloseButton();
};

}  // namespace game
