// Stands in for the drag end of the move rules until they land on this board: the arrow pad's taps reach
// it by the same entry a swipe uses. Replace this file with the move rules' own definition.

#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"

namespace game {

engine::Routine Gameplay::OnEndDragCoroutine(engine::Vector3 /*position*/, Direction direction) {
    engine::Log::Info("arrow move " + std::to_string(static_cast<int>(direction)) +
                      " waits for the move rules");
    co_return;
}

}  // namespace game
