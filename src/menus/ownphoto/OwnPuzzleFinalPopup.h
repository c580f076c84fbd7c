#pragma once
// The own-photo final popup: the cropped photo, and the play button that starts the own-photo puzzle on
// the classic levels.

#include "base/Screen.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class OwnPuzzleFinalPopup final : public Screen {
public:
    engine::Handle<engine::Image> photoImage;
    engine::Handle<engine::GameObject> previousScreen;

    void Awake() override;
    void OnEnable() override;

    void OnCloseButtonPressed();
    void OnPlayButtonPressed();

private:
    void OnCloseButton();
    engine::Routine OnPlayButton();
    // Closes every screen above the main menu, this popup included.
    void DestroyOtherScreen();
};

}  // namespace game
