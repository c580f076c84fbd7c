#pragma once
// The editor's own scene, opened only by the maintainer flag `corridors --puzzle-editor`: a canvas
// with the board, the group holder and the editor's `Manager`.

namespace game {

class PuzzleEditorScene {
public:
    static constexpr const char* kName = "PuzzleEditorScene";
    static void Register();
    static void Build();
};

}  // namespace game
