#pragma once
// The choice between swiping and the arrow pad, on the root of the "HelpPlayerInputType" template: two
// options with their ticks, a mark that asks not to be shown the choice again, OK and close. The board
// takes no touches while it shows.

#include <functional>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"

namespace game {

class HelpPlayerInputType final : public engine::Component {
public:
    engine::Handle<engine::GameObject> checkmarkOff1, checkmarkOff2, checkmarkOn1, checkmarkOn2;
    engine::Handle<engine::GameObject> prefereneCheckmark;

    // ---- Given by the board when it builds the help
    std::function<void(bool fromback)> endHelp;  // none once the board is gone
    std::function<void(bool takes)> setBoardTouch;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void onOption1Pressed();
    void onOption2Pressed();
    void onPreferenceCheckmarkPressed();
    void onOkBtnPressed();
    void onRemoveHelp();

    void onOption1();
    void onOption2();
    void onPreferenceCheckmark();
    void onOkBtn();
    void onRemoveHelpCall();

    // Option 2, the arrow pad, is ticked.
    bool ArrowPadChosen() const;

private:
    void Tick(bool arrowPad);
    void PressThen(const char* method);
};

}  // namespace game
