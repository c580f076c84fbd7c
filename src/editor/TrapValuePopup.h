#pragma once
// The two cannon panels of the editor: one row per cannon direction of the tapped cell, with a text entry
// and minus and plus buttons. The speed panel edits the shot speed, the delay panel the pause before each
// shot; the panels write straight into the editor's cannons.

#include <array>
#include <vector>

#include "board/model/Trap.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"

namespace engine {
class InputField;
}

namespace game {

class TrapValuePopup : public engine::Component {
public:
    engine::Handle<engine::InputField> leftInput, rightInput, upInput, downInput, UpRightInput,
        RightDownInput, DownLeftInput, LeftUpInput;
    engine::Handle<engine::GameObject> content;

    // The cannons shown, as they stand in the editor's list when they are looked up.
    struct Shown {
        GridPos cell;
        TrapDirection dir = TrapDirection::NotDefined;
    };
    std::vector<Shown> trapListForPopUp;

    // Every cannon of one cell, in the editor's list order. Listeners of an earlier setup go first.
    void SetupPopup(const std::vector<Trap*>& trapList);
    // direction: 1 Up, 2 Right, 3 Down, 4 Left, 5 UpRight, 6 RightDown, 7 DownLeft, 8 LeftUp.
    void OnMinusPressed(int direction);
    void OnPlusPressed(int direction);

    void OnDisable() override { RemoveListeners(); }

protected:
    virtual float& Value(Trap& trap) const = 0;

private:
    engine::InputField* InputOf(int dir) const;
    // Every cannon of the editor that matches, in list order.
    std::vector<Trap*> Matching(const Shown& shown) const;
    void RemoveListeners();
    void ShowValue(int dir, float value);

    std::vector<std::pair<engine::Handle<engine::InputField>, int>> listeners_;
};

class TrapSpeedPopup final : public TrapValuePopup {
protected:
    float& Value(Trap& trap) const override { return trap.speed; }
};

class TrapDelayPopup final : public TrapValuePopup {
protected:
    float& Value(Trap& trap) const override { return trap.delay; }
};

}  // namespace game
