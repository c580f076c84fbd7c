#pragma once
// The level editor's scene "GameEditor": the board under the editor object, its tool panels, entries and
// popups, and the templates of its teleporter and cannon markers.

namespace game {

class EditorScene {
public:
    // Registers the scene and the editor's templates.
    static void Register();
    static void Build();
};

}  // namespace game
