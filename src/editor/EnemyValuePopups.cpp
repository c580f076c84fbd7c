/*
 * Edits one enemy of the editor's board in place from two panels. Setup stores the enemy's index,
 * fills the entries and hooks their end-of-edit events; typed values and the minus and plus
 * buttons then write straight to the enemy found through that index. The buttons also put the new
 * value back in the entry without notifying, so the display follows the model. Listeners are
 * dropped at each setup and when the panel is disabled, so reopening a panel does not stack them.
 */
#include "editor/EnemyValuePopups.h"

#include <string>

#include "board/level/LevelText.h"
#include "editor/MazeGenerator.h"
#include "engine/ui/widgets/InputField.h"

namespace game {

// The range is tested on each call because the list can change after setup. With 3 enemies, index
// 2 is the last accepted and 3 gives null, as does the initial -1.
Enemy* EnemyValuePanel::Current() const {
    MazeGenerator* editor = MazeGenerator::Instance();
    if (!editor || indexOfEnemy < 0 || indexOfEnemy >= static_cast<int>(editor->board.EnemyCell.size()))
        return nullptr;
    return &editor->board.EnemyCell[static_cast<std::size_t>(indexOfEnemy)];
}

void EnemyValuePanel::Listen(engine::InputField* input, std::function<void(const std::string&)> onEnd) {
    if (!input) return;
    const int id = input->onEndEdit.AddListener(std::move(onEnd));
    listeners_.emplace_back(input, id);
}

void EnemyValuePanel::RemoveListeners() {
    for (auto& [input, id] : listeners_) {
        // An entry that is already gone is skipped; the list is emptied either way, so a second
        // call does nothing.
        if (engine::InputField* field = input.get()) field->onEndEdit.RemoveListener(id);
    }
    listeners_.clear();
}

void EnemySpeedPopup::SetupPopup(int index) {
    RemoveListeners();
    indexOfEnemy = index;
    ShowSpeed();
    Listen(speedInput.get(), [this](const std::string& text) {
        if (text.empty()) return;
        if (Enemy* e = Current()) e->speed = ParseLevelNumber(text).value_or(0.0f);
    });
}

void EnemySpeedPopup::ShowSpeed() {
    const Enemy* e = Current();
    if (engine::InputField* input = speedInput.get(); input && e)
        input->SetTextWithoutNotify(FormatLevelNumber(e->speed));
}

void EnemySpeedPopup::OnMinusPressed() {
    Enemy* e = Current();
    if (!e) return;
    e->speed -= 0.5f;
    // Stepping down stops at 0.5: 1.0 goes to 0.5, and another press reaches 0 and is put back to
    // 0.5.
    if (e->speed <= 0) e->speed = 0.5f;
    ShowSpeed();
}

void EnemySpeedPopup::OnPlusPressed() {
    Enemy* e = Current();
    if (!e) return;
    e->speed += 0.5f;
    ShowSpeed();
}

int* EnemyLimitPopup::LimitOf(Enemy& e, int direction) const {
    switch (direction) {
        case 1:
            return &e.limitUp;
        case 2:
            return &e.limitRight;
        case 3:
            return &e.limitDown;
        case 4:
            return &e.limitLeft;
        default:
            return nullptr;
    }
}

engine::InputField* EnemyLimitPopup::InputOf(int direction) const {
    switch (direction) {
        case 1:
            return upInput.get();
        case 2:
            return rightInput.get();
        case 3:
            return downInput.get();
        case 4:
            return leftInput.get();
        default:
            return nullptr;
    }
}

void EnemyLimitPopup::SetupPopup(int index) {
    RemoveListeners();
    indexOfEnemy = index;
    Enemy* e = Current();
    if (!e) return;
    for (int direction = 1; direction <= 4; ++direction) {
        engine::InputField* input = InputOf(direction);
        if (!input) continue;
        // The loop passes only 1 to 4, for which LimitOf never returns null.
        input->SetTextWithoutNotify(std::to_string(*LimitOf(*e, direction)));
        // Each listener keeps its own direction by value but looks the enemy up only when the edit
        // ends, so no pointer outlives this call.
        Listen(input, [this, direction](const std::string& text) {
            if (text.empty()) return;
            if (Enemy* now = Current()) *LimitOf(*now, direction) = ParseLevelInt(text).value_or(0);
        });
    }
}

void EnemyLimitPopup::Step(int direction, int by) {
    Enemy* e = Current();
    if (!e) return;
    int* limit = LimitOf(*e, direction);
    if (!limit) return;
    *limit += by;
    // The buttons go no lower than -1: from 0 a minus press gives -1, and the next computes -2 and
    // stores -1 again.
    if (*limit < -1) *limit = -1;
    if (engine::InputField* input = InputOf(direction)) input->SetTextWithoutNotify(std::to_string(*limit));
}

void EnemyLimitPopup::OnMinusPressed(int direction) {
    Step(direction, -1);
}

void EnemyLimitPopup::OnPlusPressed(int direction) {
    Step(direction, 1);
}

}  // namespace game
