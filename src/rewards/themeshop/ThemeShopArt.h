#pragma once
// Pieces the in-level theme screens are built from: a theme list (a scroll view whose "Viewport"
// holds the hidden row template), drawn arrow buttons and the pointer of the board theme popup.

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game::theme_shop_art {

enum class ListShape {
    Column,    // portrait: rows run down in two columns
    Row,       // landscape: rows run across in one line
    TwoRows,   // landscape with room: rows run across in two lines, centred in the height
    Carousel,  // one row in view at a time, the next one a carousel step further on
};

// A content holding "Scroll View/Viewport" with the hidden theme row template, which becomes
// `rowTemplate`. `inGameRows` marks the template's rows as in-game rows.
engine::GameObject& ThemeList(engine::GameObject& parent, const char* name, ListShape shape, bool inGameRows,
                              engine::Handle<engine::GameObject>& rowTemplate);

// A round button with a drawn chevron pointing left or right.
engine::GameObject& ArrowButton(engine::GameObject& parent, const char* name, bool right,
                                engine::Vector2 anchor, engine::Vector2 position, float size,
                                std::function<void()> onClick);

// The popup's pointer: a triangle whose apex points down at what it marks.
std::shared_ptr<engine::Sprite> PointerSprite(int width, int height);

// The carousel's width: one row in the middle with room on both sides.
inline constexpr float kCarouselWidth = 490;

}  // namespace game::theme_shop_art
