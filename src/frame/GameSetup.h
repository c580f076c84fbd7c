#pragma once
// Registers every scene and screen template of the game and loads the first scene.

namespace game {

class GameSetup {
public:
    // Registers scenes and templates; safe to call more than once.
    static void RegisterAll();
    // Registers everything and opens the first scene.
    static void Start();
    // Registers everything and opens the board on a level file, past the menus.
    static void StartOnLevel(const struct LevelLaunchRequest& request);
};

}  // namespace game
