#include "board/effects/TeleporterScript.h"

#include "board/scene/Gameplay.h"

namespace game {

void TeleporterScript::TeleporterTouched() {
    if (Gameplay* board = Gameplay::Instance()) board->OnTeleportTouch();
}

}  // namespace game
