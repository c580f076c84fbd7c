/*
 * Passes a teleporter's touch to the Gameplay instance, if any.
 */
#include "board/TeleporterScript.h"

#include "board/Gameplay.h"

namespace game {

void TeleporterScript::TeleporterTouched() {
    if (Gameplay* board = Gameplay::Instance()) board->OnTeleportTouch();
}

}  // namespace game
