// Until the level-end flow takes over this routine, the board only keeps the first outcome of an
// attempt, so that hazards and moves can end a level.

#include "board/scene/Gameplay.h"

namespace game {

engine::Routine Gameplay::OnLevelStatusChange(LevelStatus ls, LevelFailedType lft) {
    if (CurruntLevelStatus != LevelStatus::NotDefined) co_return;
    CurruntLevelStatus = ls;
    CurruntLevelFailedType = lft;
}

}  // namespace game
