#include "board/Gameplay.h"

namespace game {

void Gameplay::DestroyHelp(bool /*fromback*/) {
    isHelpAvailable = false;
    HelpNumber = 0;
}

}  // namespace game
