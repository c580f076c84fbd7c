#pragma once
// The pieces our own popups are drawn from: a dimmed backdrop, a rounded panel, a title, translated
// labels, coloured buttons with a label, and a rounded field. One look for every popup of the game:
// a warm off-white card on a dark veil, dark slate text, saturated flat buttons.

#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class PopupWidgets {
public:
    PopupWidgets() = delete;

    static engine::Color PanelColor() { return engine::Color::FromRgba8(246, 242, 234); }
    static engine::Color InkColor() { return engine::Color::FromRgba8(40, 44, 60); }
    static engine::Color MutedInkColor() { return engine::Color::FromRgba8(100, 104, 120); }
    static engine::Color GreenColor() { return engine::Color::FromRgba8(70, 150, 90); }
    static engine::Color BlueColor() { return engine::Color::FromRgba8(64, 120, 200); }
    static engine::Color OrangeColor() { return engine::Color::FromRgba8(230, 150, 50); }
    static engine::Color RedColor() { return engine::Color::FromRgba8(200, 80, 70); }

    // The root of a full-screen screen template.
    static engine::RectTransform& Stretch(engine::GameObject& object);
    // A rect anchored at one point of its parent.
    static engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 anchor,
                                        engine::Vector2 position, engine::Vector2 size);
    // "BlackBg", the veil over what lies below, fading in with the popup.
    static engine::GameObject& Backdrop(engine::GameObject& root);
    // "MainContent", the card, scaling in with the popup.
    static engine::GameObject& Panel(engine::GameObject& root, engine::Vector2 size);
    // A text that shows `authored` until its table text is known and follows the language afterwards;
    // an empty id leaves it to code. It shrinks to fit its rectangle, so long translations stay inside.
    static engine::Text& Label(engine::GameObject& parent, std::string_view name, std::string_view txtID,
                               std::string_view authored, int fontSize);
    // A flat rounded button with a centred label child "Text".
    static engine::Button& FlatButton(engine::GameObject& parent, std::string_view name,
                                      engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                      engine::Color color, std::string_view txtID, std::string_view authored);
    // The round "btn-close" in the card's top right corner.
    static engine::Button& CloseButton(engine::GameObject& panel);
    // Our sprites are drawn at twice the layout size: the largest screens show them scaled down, never up.
    static std::shared_ptr<engine::Sprite> CircleSprite(int diameter);
    static std::shared_ptr<engine::Sprite> RoundedSprite(engine::Vector2 size, float radius,
                                                         engine::Color fill = engine::Color::white());
    // A heart outline filled white (images tint it), for lives.
    static std::shared_ptr<engine::Sprite> HeartSprite(int size);
    static engine::Image& RoundedImage(engine::GameObject& object, engine::Vector2 size, float radius,
                                       engine::Color color);
};

}  // namespace game
