#include "engine/input/Input.h"
#include "frame/InputController.h"

namespace game {

// Escape on the desktop is the phone's back key.
bool InputController::BackKeyWentDown() { return engine::Input::GetKeyDown(engine::KeyCode::Escape); }

}  // namespace game
