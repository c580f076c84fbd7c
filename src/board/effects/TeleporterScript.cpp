/*
 * Passes a teleporter's touch to the open board; without one, nothing happens.
 */
#include "board/effects/TeleporterScript.h"

#include "board/effects/BoardEffectsView.h"

namespace game {

void TeleporterScript::TeleporterTouched() {
    if (BoardEffectsView* board = BoardEffectsView::Current()) board->OnTeleportTouch();
}

}  // namespace game
