#pragma once
// What a mode is about: its picture, its name and a few lines on how it plays.

#include "base/ProfileEnums.h"
#include "base/Screen.h"

namespace engine {
class Text;
}

namespace game {

class InfoPopup final : public Screen {
public:
    engine::Handle<engine::Text> titleTxt;
    engine::Handle<engine::Text> infoTxt;
    engine::Handle<engine::GameObject> classic;
    engine::Handle<engine::GameObject> enemy;
    engine::Handle<engine::GameObject> slippery;
    engine::Handle<engine::GameObject> trap;
    engine::Handle<engine::GameObject> multiplayer;

    void Awake() override;
    // Fills the popup for the classic, enemy, slippery, trap or multiplayer mode; any other mode leaves
    // it as the template made it.
    void SetPopupData(GameModes infoMode);
    void OnCloseButtonPressed();

private:
    void OnCloseButton();
};

}  // namespace game
