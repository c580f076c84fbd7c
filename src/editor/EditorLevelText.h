#pragma once
// The level file as the editor writes it: the packaged template with the board as built added in the
// editor's element order, and the column codes read back onto a freshly built board.

#include <string>
#include <string_view>
#include <vector>

#include "board/model/MazeBoard.h"
#include "engine/core/Result.h"

namespace game::editor {

// What the editor's entries add to the board when a level is written.
struct EditorLevelValues {
    std::string timerText;  // written only when a whole number above 0
    std::string difficultyText = "Easy";
    bool fill = false;
    int bonusCoinCount = 0;
    int levelAlgoType = -1;
};

// The template must hold an empty "Maze" under its root; the columns go inside it, the rest after.
engine::Result<std::string> WriteEditorLevel(std::string_view templateText, const MazeBoard& board,
                                             const EditorLevelValues& values);

// Opens the walls the codes name: the k-th column's i-th item is cell (k, i); its character j equal to
// "0" opens wall slot j where the cell has one. Shorter items open only what they hold.
void ApplyColumnCodes(MazeBoard& board, const std::vector<std::vector<std::string>>& columns);

}  // namespace game::editor
