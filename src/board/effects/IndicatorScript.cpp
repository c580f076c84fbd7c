/*
 * Sorts trigger hits by object name: the other object's name gives the kind of failure, and this
 * object's own name decides whether the editor or the open board hears of it.
 */
#include "board/effects/IndicatorScript.h"

#include <string>

#include "board/effects/BoardEffectsView.h"
#include "engine/fx/Collider2D.h"

namespace game {

void IndicatorScript::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& hit = other.gameObject().name();
    if (hit != "Enemy" && hit != "TrapShuriken") return;
    if (gameObject().name() == "IndicatorEditor") {
        if (EditorRunFailed) EditorRunFailed();
        return;
    }
    if (BoardEffectsView* board = BoardEffectsView::Current())
        board->IndicatorCollided(hit == "TrapShuriken" ? LevelFailedType::Trap : LevelFailedType::Enemy);
}

}  // namespace game
