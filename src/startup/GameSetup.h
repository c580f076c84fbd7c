#pragma once
// Links the subsystems, registers every scene and screen template of the game and loads the first scene.

namespace game {

class GameSetup {
public:
    // Links the subsystems and registers scenes and templates; safe to call more than once.
    static void RegisterAll();
    // Registers everything and opens the first scene.
    static void Start();
};

}  // namespace game
