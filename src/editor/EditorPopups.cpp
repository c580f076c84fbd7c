/*
 * Both choosers hide themselves first and then pass the choice to the current MazeGenerator, so
 * they close even when there is no editor.
 */
#include "editor/EditorPopups.h"

#include "editor/MazeGenerator.h"
#include "engine/core/objects/GameObject.h"

namespace game {

void GridSelectionPopup::SetGrid(int gridId) {
    MazeGenerator* editor = MazeGenerator::Instance();
    gameObject().SetActive(false);
    if (!editor) return;
    // Ids are one above the enum values: 2 becomes 1.
    if (gridId >= 1 && gridId <= 4) editor->board.LevelBoardDesign = static_cast<BoardDesign>(gridId - 1);
    editor->GridGeneratation();
}

void WallSizePopup::SetSize(int size) {
    gameObject().SetActive(false);
    if (MazeGenerator* editor = MazeGenerator::Instance()) editor->PlayAfterWallSizeSet(size);
}

}  // namespace game
