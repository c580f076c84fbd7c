#pragma once
// The few places where the game's carving and solving at load differ from the level editor's. One
// generator and one solver read these flags; the game and the editor each pass their own set.

namespace game {

struct MazePolicy {
    // Carving: the game draws its algorithm at every load; the editor alternates, starting with the
    // backtracker.
    bool drawAlgorithm = true;
    // Carving: the backtracker and the joins follow ice slides (the game) or run in maze-creation mode,
    // where ice is a cell like any other (the editor).
    bool slideWhileCarving = true;
    // Solving: a follower stuck away from its start retries with a back side found by rays round the ring
    // (the game) or has none (the editor, whose direction query reads the slots only).
    bool rayFallback = true;
    // Solving: the game keeps the shorter of two arrivals and the one-way flag; the editor grades 0 to 3.
    bool editorGrade = false;
};

inline constexpr MazePolicy kGamePolicy{true, true, true, false};
inline constexpr MazePolicy kEditorPolicy{false, false, false, true};

}  // namespace game
