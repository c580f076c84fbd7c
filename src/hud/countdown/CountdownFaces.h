#pragma once
// The display's four countdown faces and the extra-time token, built into the display layer.

namespace engine {
class GameObject;
}

namespace game {

class GamePlayUI;

void BuildCountdownFaces(GamePlayUI& ui, engine::GameObject& layer);

}  // namespace game
