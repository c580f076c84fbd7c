#pragma once
// The combo power's first-time help, on the root of the "HelpComboPower" template: a dimmed screen and
// a speech bubble that follows the display's combo-power video button, with the number of hint powers
// the combo gives. The board takes no touches while it shows.

#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class HelpComboPower final : public engine::Component {
public:
    bool HelpRemoveOnTap = true;
    engine::Handle<engine::Button> helpRemove;
    engine::Handle<engine::Text> ComboPowerCount;
    engine::Handle<engine::GameObject> popup;    // the bubble
    engine::Handle<engine::GameObject> blackbg;  // the dimming

    // ---- Given by the board when it builds the help
    engine::Handle<engine::GameObject> videoButton;  // the display's combo-power video button
    std::function<void(bool fromback)> endHelp;      // none once the board is gone
    std::function<void(bool takes)> setBoardTouch;

    static constexpr float kTapButtonAfter = 1.0f, kFollowEvery = 0.5f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void onRemoveHelp();
    void onRemoveHelpCall();

private:
    engine::Routine EnableTapButton();
    engine::Routine FollowButton();
    void PlaceBubble();
};

}  // namespace game
