/*
 * Sets its object's visibility on enable from a stored flag; 1, also the default, shows it.
 */
#include "menus/widgets/ManageMultiplayerButton.h"

#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"

namespace game {

void ManageMultiplayerButton::OnEnable() {
    gameObject().SetActive(engine::Prefs::GetInt("is_multiplayer_enabled", 1) == 1);
}

}  // namespace game
