#pragma once
// The drawn pictures of the level-end popups: coins, gift boxes of the three tiers, the bonus chest, the
// star and share marks. Each is a few plain shapes placed as child images, so no picture file is needed.

#include "engine/core/Math.h"
#include "engine/core/objects/GameObject.h"

namespace engine {
class Image;
}

namespace game::levelend_art {

engine::Color Gold();
engine::Color GoldDark();
// Box colours by look: 0 green, 1 blue, 2 red, 3 purple (weekly).
engine::Color BoxColor(int look);
engine::Color Grey();

// A coin of `size` filling the object: a gold disc with a darker rim and a bright centre.
engine::Image& DrawCoin(engine::GameObject& object, float size);
// A gift box of `size` (square) in the look's colour, ribbon and bow on top; returns the box body.
engine::Image& DrawGiftBox(engine::GameObject& object, float size, int look);
// A chest, open and full of coins or closed and empty.
void DrawChest(engine::GameObject& object, engine::Vector2 size, bool full);
// A five-pointed star filling `size`.
engine::Image& DrawStar(engine::GameObject& object, float size, engine::Color color);
// Three joined dots: the share mark.
void DrawShareMark(engine::GameObject& object, float size, engine::Color color);

}  // namespace game::levelend_art
