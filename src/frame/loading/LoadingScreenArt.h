#pragma once
// What the loading screen shows while the main scene is built: the game's name over a small drawn maze
// and a bar that follows the loading. Built with the screen, so the first frame already has it.

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class LoadingScreenArt {
public:
    LoadingScreenArt() = delete;

    // Draws the art under `screen` (a full-screen object) and returns the bar's fill, which the loading
    // screen moves.
    static engine::Image& Build(engine::GameObject& screen);
};

}  // namespace game
