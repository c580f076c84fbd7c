#pragma once
// The sound tool's screen "ReplaceSound": the tool's status text and the button that fetches the
// replacements again.

#include "base/Screen.h"
#include "engine/core/objects/GameObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ReplaceSounds final : public Screen {
public:
    static void RegisterTemplate();

    engine::Handle<engine::Text> replaceText;
    engine::Handle<engine::Button> replaceButton;

    void Awake() override;
    void OnEnable() override;
    void StartReplace();
    void OnClose();

private:
    void OnCloseButton();
};

}  // namespace game
