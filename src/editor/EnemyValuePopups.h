#pragma once
// The two enemy panels of the editor: the speed of one enemy, and its four walk limits. They name the
// enemy by its place in the editor's list and look it up on every change; a place that no longer names
// an enemy is left alone.

#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"

namespace engine {
class InputField;
}

namespace game {

struct Enemy;

class EnemyValuePanel : public engine::Component {
public:
    int indexOfEnemy = -1;
    void OnDisable() override { RemoveListeners(); }

protected:
    Enemy* Current() const;
    void Listen(engine::InputField* input, std::function<void(const std::string&)> onEnd);
    void RemoveListeners();

private:
    std::vector<std::pair<engine::Handle<engine::InputField>, int>> listeners_;
};

class EnemySpeedPopup final : public EnemyValuePanel {
public:
    engine::Handle<engine::InputField> speedInput;

    void SetupPopup(int index);
    void OnMinusPressed();
    void OnPlusPressed();

private:
    void ShowSpeed();
};

class EnemyLimitPopup final : public EnemyValuePanel {
public:
    engine::Handle<engine::InputField> leftInput, rightInput, upInput, downInput;

    void SetupPopup(int index);
    // direction: 1 Up, 2 Right, 3 Down, 4 Left; any other changes nothing.
    void OnMinusPressed(int direction);
    void OnPlusPressed(int direction);

private:
    int* LimitOf(Enemy& e, int direction) const;
    engine::InputField* InputOf(int direction) const;
    void Step(int direction, int by);
};

}  // namespace game
