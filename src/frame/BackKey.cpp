#include "frame/InputController.h"

namespace game {

bool InputController::BackKeyWentDown() { return false; }

}  // namespace game
