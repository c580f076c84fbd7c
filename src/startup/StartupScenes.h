#pragma once
// The two scenes the game starts with: the small loading scene and the main scene with the long-lived
// managers, the UI canvas, the screen stack and the main menu.

namespace game {

class StartupScenes {
public:
    static void Register();
    static void BuildLoadingScene();
    static void BuildMainScene();
};

}  // namespace game
