#pragma once
// The helps' pictures, drawn by code: the hands, the arrows and the symbols beside the help texts.

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game::help_art {

// A hand with the index finger up, its tip at the top left of the picture.
std::shared_ptr<engine::Sprite> Hand();
// An arrow pointing up.
std::shared_ptr<engine::Sprite> ArrowUp();
// The symbol of a "symbol-..." name; a plain dot for a name it does not know.
std::shared_ptr<engine::Sprite> Symbol(std::string_view name);

// The swipe hand's animator: "Hand_Press" pushes the finger down, "hand_UP" lifts it.
void AddPressAndLift(engine::GameObject& hand);
// A tapping hand, pressing and lifting on its own.
void AddTapping(engine::GameObject& hand);

}  // namespace game::help_art
