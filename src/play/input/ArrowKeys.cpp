#include "play/input/ArrowKeys.h"

#include "board/scene/Gameplay.h"
#include "engine/input/Input.h"

namespace game {

void ArrowKeys::Update() {
    static constexpr std::pair<engine::KeyCode, Direction> kKeys[] = {
        {engine::KeyCode::UpArrow, Direction::Up},
        {engine::KeyCode::RightArrow, Direction::Right},
        {engine::KeyCode::DownArrow, Direction::Down},
        {engine::KeyCode::LeftArrow, Direction::Left},
    };
    Gameplay* board = Gameplay::Instance();
    if (board == nullptr) return;
    for (const auto& [key, direction] : kKeys) {
        if (engine::Input::GetKeyDown(key)) {
            board->OnEndDragCoroutine(engine::Vector3::zero(), direction);
            return;
        }
    }
}

}  // namespace game
