#include "board/effects/IndicatorScript.h"

#include "board/scene/Gameplay.h"
#include "editor/MazeGenerator.h"
#include "engine/fx/Collider2D.h"

namespace game {

void IndicatorScript::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& hit = other.gameObject().name();
    if (hit != "Enemy" && hit != "TrapShuriken") return;
    if (gameObject().name() == "IndicatorEditor") {
        if (MazeGenerator* editor = MazeGenerator::Instance())
            editor->OnLevelStatusChange(LevelStatus::Failed);
        return;
    }
    if (Gameplay* board = Gameplay::Instance())
        board->IndicatorCollided(hit == "TrapShuriken" ? LevelFailedType::Trap : LevelFailedType::Enemy);
}

}  // namespace game
