#pragma once
// Pieces the level-failed and rescue popups are laid out from: the cause pictures, a button with an
// icon beside its label, a price tag, and the two button colours of the A/B sets.

#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/objects/GameObject.h"
#include "hud/HudArt.h"
#include "hud/failed/FailedPopupRules.h"

namespace engine {
class Text;
}

namespace game::failed_parts {

struct SetColors {
    engine::Color primary, secondary;
};
SetColors RedSet();
SetColors GreenSet();

// The three cause pictures, centred at `position` of the card, all hidden.
struct CausePictures {
    engine::GameObject *timer, *enemy, *trap;
};
CausePictures AddCausePictures(engine::GameObject& card, engine::Vector2 position, float size);
// Shows the picture of `picture` and hides the other two.
void ShowCausePicture(failed_rules::CausePicture picture, engine::GameObject* timer,
                      engine::GameObject* enemy, engine::GameObject* trap);

// A flat button at the top-anchored `position` with an icon at its left and its label beside it.
engine::GameObject& IconButton(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                               engine::Vector2 size, engine::Color color, hud_art::Icon icon,
                               std::string_view txtID, std::string_view authored,
                               std::function<void()> onTap);

// A coin price at the button's right: a gold coin and the amount; the amount's text is returned.
engine::Text& PriceTag(engine::GameObject& button, int price);

}  // namespace game::failed_parts
