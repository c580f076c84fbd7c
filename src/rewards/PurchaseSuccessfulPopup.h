#pragma once
// The confirmation after a customisation unlock: its message says what was bought (a shape, a theme or
// an avatar, or the plain thanks after a video), and its button closes it.

#include "base/Screen.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class PurchaseSuccessfulPopup final : public Screen {
public:
    static void RegisterTemplate();
    // The message's text id for an item kind id: 0 shape, 1 theme, 3 avatar, anything else the thanks.
    static const char* MessageId(int id);

    engine::Handle<engine::Text> descriptionText;

    void Awake() override;
    void SetMsg(int id);
    void OnGreatButtonPressed();

private:
    void OnGreatButton();
};

}  // namespace game
