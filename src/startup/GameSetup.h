#pragma once
// Links the subsystems, registers every scene and screen template of the game and loads the first scene.

namespace game {

class GameSetup {
public:
    // Links the subsystems and registers scenes and templates; safe to call more than once.
    static void RegisterAll();
    // Registers everything and opens the first scene.
    static void Start();
    // Registers everything and opens the board on a level file, past the menus.
    static void StartOnLevel(const struct LevelLaunchRequest& request);

private:
    // Clears what writes that died left behind, unless this run may not write at all.
    static void PrepareDataFolder();
};

}  // namespace game
