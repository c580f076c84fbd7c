/*
 * Assembles a popup on a screen's root: the constructor lays the frame and keeps its card, and the
 * other methods add texts and buttons to that card. The look chosen at construction decides
 * between the fixed and the self-fitting widgets each time. Every call creates a new object, so
 * asking for a title twice gives two.
 */
#include "frame/widgets/MessagePopup.h"

#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"

namespace game {

using W = PopupWidgets;

MessagePopup::MessagePopup(engine::GameObject& root, engine::Vector2 size, MessagePopupLook look)
    : look_(look) {
    engine::Image& image = W::PopupFrame(root, size, W::PaperColor());
    // Rounding comes before any text or button, because a large card gets its fill as child
    // pieces, which must lie beneath the content added later.
    if (look == MessagePopupLook::Rounded) W::Round(image, size, 32, W::PaperColor());
    // The card belongs to the object tree, not to this class, so the popup may be used only while
    // the card exists.
    card_ = &image.gameObject();
}

engine::Text& MessagePopup::MakeText(std::string_view name, std::string_view txtID, std::string_view authored,
                                     int fontSize) {
    return look_ == MessagePopupLook::Rounded ? W::Label(*card_, name, txtID, authored, fontSize)
                                              : W::FixedLabel(*card_, name, txtID, authored, fontSize);
}

engine::Text& MessagePopup::Title(std::string_view txtID, std::string_view authored, int fontSize,
                                  engine::Vector2 position, engine::Vector2 size) {
    engine::Text& title = MakeText("Text-Title", txtID, authored, fontSize);
    W::Place(title.gameObject(), {0.5f, 1}, position, size);
    return title;
}

engine::Text& MessagePopup::Message(std::string_view name, std::string_view txtID, std::string_view authored,
                                    int fontSize, engine::Vector2 anchor, engine::Vector2 position,
                                    engine::Vector2 size) {
    engine::Text& message = MakeText(name, txtID, authored, fontSize);
    W::Place(message.gameObject(), anchor, position, size);
    return message;
}

engine::Button& MessagePopup::Button(std::string_view name, std::string_view txtID, std::string_view authored,
                                     engine::Color color, engine::Vector2 position, engine::Vector2 size,
                                     std::function<void()> onClick, int fontSize) {
    // The plain button takes the callback itself, whereas the flat one is made without a listener
    // and gets it here. `onClick` is moved in either branch, but only one of them runs.
    constexpr engine::Vector2 kBottom{0.5f, 0};
    if (look_ == MessagePopupLook::Plain)
        return W::PlainButton(*card_, name, kBottom, position, size, color, txtID, authored, fontSize,
                              std::move(onClick));
    engine::Button& button = W::FlatButton(*card_, name, kBottom, position, size, color, txtID, authored);
    button.onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace game
