/*
 * Setup records the tapped cell and the directions of its cannons, fills the matching rows and
 * hooks an end-edit listener for each cannon it is given. Later edits and button presses look the
 * cannons up again in the editor's list by cell position and direction, so no Trap pointer is kept
 * between calls. The subclass's Value decides which float of a cannon is read and written.
 * Listeners stay attached until the next setup or until the component is disabled.
 */
#include "editor/TrapValuePopup.h"

#include "board/level/LevelText.h"
#include "editor/MazeGenerator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/InputField.h"

namespace game {

namespace {

// Buttons 1 to 8 name the cannon directions Up (0) to LeftUp (7).
bool CannonDirOfButton(int direction, int& dir) {
    // Button 1 gives index 0 and button 8 gives 7; for other numbers dir is left untouched and the
    // caller must give up.
    static constexpr int kDirs[] = {0, 1, 2, 3, 4, 5, 6, 7};
    if (direction < 1 || direction > 8) return false;
    dir = kDirs[direction - 1];
    return true;
}

}  // namespace

engine::InputField* TrapValuePopup::InputOf(int dir) const {
    switch (dir) {
        case 0:
            return upInput.get();
        case 1:
            return rightInput.get();
        case 2:
            return downInput.get();
        case 3:
            return leftInput.get();
        case 4:
            return UpRightInput.get();
        case 5:
            return RightDownInput.get();
        case 6:
            return DownLeftInput.get();
        case 7:
            return LeftUpInput.get();
        default:
            return nullptr;
    }
}

// The pointers lead into the editor's own list, so use them at once and don't keep them past a
// change to that list.
std::vector<Trap*> TrapValuePopup::Matching(const Shown& shown) const {
    std::vector<Trap*> out;
    MazeGenerator* editor = MazeGenerator::Instance();
    if (!editor) return out;
    for (Trap& t : editor->board.trapList) {
        if (t.cell != nullptr && t.cell->gridPos == shown.cell && t.dir == shown.dir) out.push_back(&t);
    }
    return out;
}

void TrapValuePopup::RemoveListeners() {
    for (auto& [input, id] : listeners_) {
        if (engine::InputField* field = input.get()) field->onEndEdit.RemoveListener(id);
    }
    listeners_.clear();
}

// The text is set without notifying, so showing a number does not come back as an edit.
void TrapValuePopup::ShowValue(int dir, float value) {
    if (engine::InputField* input = InputOf(dir)) input->SetTextWithoutNotify(FormatLevelNumber(value));
}

void TrapValuePopup::SetupPopup(const std::vector<Trap*>& trapList) {
    // A second tap without closing the panel: the earlier cell's cannons stop listening.
    RemoveListeners();
    if (engine::GameObject* scrolled = content.get())
        engine::EnsureRectTransform(*scrolled).SetAnchoredPosition({0, 0});
    // All eight rows are hidden first, so directions left over from an earlier cell do not stay
    // visible.
    for (int dir = 0; dir < 8; ++dir) {
        if (engine::InputField* input = InputOf(dir)) {
            if (engine::GameObject* row = input->gameObject().parent()) row->SetActive(false);
        }
    }
    trapListForPopUp.clear();
    for (const Trap* t : trapList) {
        if (t == nullptr || t->cell == nullptr) continue;
        trapListForPopUp.push_back({t->cell->gridPos, t->dir});
    }
    for (const Trap* t : trapList) {
        if (t == nullptr || t->cell == nullptr) continue;
        const Shown shown{t->cell->gridPos, t->dir};
        const int dir = static_cast<int>(t->dir);
        engine::InputField* input = InputOf(dir);
        if (!input) continue;
        if (engine::GameObject* row = input->gameObject().parent()) row->SetActive(true);
        // Value needs a non-const cannon because it hands out a writable reference; here it is
        // only read.
        ShowValue(dir, Value(const_cast<Trap&>(*t)));
        // The entry reaches every cannon of the cell in that direction, as the editor holds them now.
        const int id = input->onEndEdit.AddListener([this, shown](const std::string& text) {
            if (text.empty()) return;
            // Empty text has already left the cannons as they were; text that cannot be parsed is
            // stored as 0.
            const float value = ParseLevelNumber(text).value_or(0.0f);
            for (Trap* trap : Matching(shown)) Value(*trap) = value;
        });
        listeners_.emplace_back(input, id);
    }
}

void TrapValuePopup::OnMinusPressed(int direction) {
    int dir = 0;
    if (!CannonDirOfButton(direction, dir)) return;
    // The first recorded entry supplies the cell, since one setup covers one cell. A direction
    // without a cannon finds nothing and the press ends.
    const std::vector<Trap*> traps =
        Matching({trapListForPopUp.empty() ? GridPos{} : trapListForPopUp.front().cell,
                  static_cast<TrapDirection>(dir)});
    if (traps.empty()) return;
    float& value = Value(*traps.front());
    value -= 0.5f;
    // Keeps the result above zero: 0.5 drops to 0 and is put back to 0.5, while a typed 0.75
    // becomes 0.25 and stays.
    if (value <= 0) value = 0.5f;
    ShowValue(dir, value);
}

void TrapValuePopup::OnPlusPressed(int direction) {
    int dir = 0;
    if (!CannonDirOfButton(direction, dir)) return;
    const std::vector<Trap*> traps =
        Matching({trapListForPopUp.empty() ? GridPos{} : trapListForPopUp.front().cell,
                  static_cast<TrapDirection>(dir)});
    if (traps.empty()) return;
    float& value = Value(*traps.front());
    value += 0.5f;
    ShowValue(dir, value);
}

}  // namespace game
