#pragma once
// The pieces our own popups are drawn from: a dimmed backdrop, a rounded panel, a title, translated
// labels, coloured buttons with a label, and a rounded field. One look for every popup of the game:
// a warm off-white card on a dark veil, dark slate text, saturated flat buttons.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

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
    static engine::Color VeilColor() { return engine::Color(0.05f, 0.06f, 0.1f, 0.72f); }
    // The plainer look of the first popups, the quit and consent questions among them.
    static engine::Color DimColor() { return engine::Color(0, 0, 0, 0.7f); }
    static engine::Color PaperColor() { return engine::Color::FromRgba8(244, 240, 232); }

    // The root of a full-screen screen template.
    static engine::RectTransform& Stretch(engine::GameObject& object);
    // Filling its parent but `inset` from every edge.
    static engine::RectTransform& Stretch(engine::GameObject& object, float inset);
    // A rect anchored at one point of its parent.
    static engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 anchor,
                                        engine::Vector2 position, engine::Vector2 size);
    // "BlackBg", the veil over what lies below, fading in with the popup.
    static engine::GameObject& Backdrop(engine::GameObject& root, engine::Color color = VeilColor());
    // "MainContent", the card, scaling in with the popup.
    static engine::GameObject& Panel(engine::GameObject& root, engine::Vector2 size);
    // The same card as a plain rectangle of one colour, whose image the caller may dress further.
    static engine::Image& FlatPanel(engine::GameObject& root, engine::Vector2 size, engine::Color color);
    // The stretched root with its own raycaster, the plain dimmed "BlackBg" and a flat "MainContent" card
    // of `size`; the card's image is returned for the caller to dress.
    static engine::Image& PopupFrame(engine::GameObject& root, engine::Vector2 size,
                                     engine::Color panelColor);
    // A text that shows `authored` until its table text is known and follows the language afterwards;
    // an empty id leaves it to code. It shrinks to fit its rectangle, so long translations stay inside.
    static engine::Text& Label(engine::GameObject& parent, std::string_view name, std::string_view txtID,
                               std::string_view authored, int fontSize);
    // A holder `name` placed on `parent` with a "Text" label in `color` filling it: a popup's title or line.
    static engine::Text& PlacedLabel(engine::GameObject& parent, std::string_view name,
                                     engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                     std::string_view txtID, std::string_view authored, int fontSize,
                                     engine::Color color);
    // The same at one size, for texts whose rectangle is made for them.
    static engine::Text& FixedLabel(engine::GameObject& parent, std::string_view name, std::string_view txtID,
                                    std::string_view authored, int fontSize);
    // A flat rounded button with a centred label child "Text".
    static engine::Button& FlatButton(engine::GameObject& parent, std::string_view name,
                                      engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                      engine::Color color, std::string_view txtID, std::string_view authored);
    // A plain rectangular button of one colour, its label "Text" filling it, that runs `onClick` on a tap.
    static engine::Button& PlainButton(engine::GameObject& parent, std::string_view name,
                                       engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                       engine::Color color, std::string_view txtID, std::string_view authored,
                                       int fontSize, std::function<void()> onClick);
    // A callback that runs `method` on the component only while it is alive.
    template <class T>
    static std::function<void()> Call(T& component, void (T::*method)()) {
        engine::Handle<T> handle(&component);
        return [handle, method] {
            if (handle) (handle.get()->*method)();
        };
    }
    // The round "btn-close" in the card's top right corner.
    static engine::Button& CloseButton(engine::GameObject& panel);
    // Our sprites are drawn at twice the layout size: the largest screens show them scaled down, never up.
    static std::shared_ptr<engine::Sprite> CircleSprite(int diameter);
    static std::shared_ptr<engine::Sprite> RoundedSprite(engine::Vector2 size, float radius,
                                                         engine::Color fill = engine::Color::white());
    // A heart outline filled white (images tint it), for lives.
    static std::shared_ptr<engine::Sprite> HeartSprite(int size);
    // A picture that lets taps through to what lies below it.
    static engine::Image& Picture(engine::GameObject& parent, std::string_view name, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size,
                                  std::shared_ptr<engine::Sprite> sprite);
    // The green "fill" of a progress bar, inset in its `track` and filling from the left as it grows
    // from empty; its sprite is drawn `width` x `height` pixels with corners of `radius`.
    static engine::Image& BarFill(engine::GameObject& track, int width, int height, float radius);
    static engine::Image& RoundedImage(engine::GameObject& object, engine::Vector2 size, float radius,
                                       engine::Color color);
    // Gives an image of `size` corners of `radius`; a large one is drawn as plain bars and round corners.
    static void Round(engine::Image& image, engine::Vector2 size, float radius, engine::Color color);
};

}  // namespace game
