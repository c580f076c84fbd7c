#pragma once
// The shape most of our small popups share: the dimmed frame and its paper card, a title along the top, a
// message, and buttons along the bottom. The pieces are made in the order they are asked for, so the tree,
// the drawing and the taps stay the same for every popup of the shape.

#include <functional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

enum class MessagePopupLook {
    Plain,    // a square card, texts at their one size, square buttons: the first popups' plainer look
    Rounded,  // a rounded card, texts that shrink to fit their language, rounded buttons
};

class MessagePopup {
public:
    // Lays the frame and the card ("MainContent", `size`) under the screen template's `root`.
    MessagePopup(engine::GameObject& root, engine::Vector2 size, MessagePopupLook look);

    engine::GameObject& card() const { return *card_; }

    // "Text-Title", `position` from the card's top centre.
    engine::Text& Title(std::string_view txtID, std::string_view authored, int fontSize,
                        engine::Vector2 position, engine::Vector2 size);
    // The message, `position` from the card's point `anchor`.
    engine::Text& Message(std::string_view name, std::string_view txtID, std::string_view authored,
                          int fontSize, engine::Vector2 anchor, engine::Vector2 position,
                          engine::Vector2 size);
    // A button `position` from the card's bottom centre. `fontSize` is the plain look's; the rounded look's
    // labels fit themselves from 30.
    engine::Button& Button(std::string_view name, std::string_view txtID, std::string_view authored,
                           engine::Color color, engine::Vector2 position, engine::Vector2 size,
                           std::function<void()> onClick, int fontSize = 30);

private:
    engine::Text& MakeText(std::string_view name, std::string_view txtID, std::string_view authored,
                           int fontSize);

    engine::GameObject* card_;
    MessagePopupLook look_;
};

}  // namespace game
