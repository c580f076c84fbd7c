#pragma once
// Building blocks the menu templates share: placed rectangles, tinted pictures, translated labels that
// shrink to fit long languages, drawn buttons, and the dimmed popup frame the screen stack animates.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/objects/GameObject.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/ui/TextAnchor.h"
#include "frame/widgets/PopupWidgets.h"
#include "menus/widgets/MenuArt.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game::menuwidgets {

engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size);
engine::RectTransform& Stretch(engine::GameObject& object, float inset = 0);

engine::Image& MakeImage(engine::GameObject& parent, std::string name, std::shared_ptr<engine::Sprite> sprite,
                         engine::Color color, bool sliced = false);
engine::Image& MakeIcon(engine::GameObject& parent, std::string name, MenuIcon icon, engine::Color color);

// A label that shows the id's text in the current language and follows language changes; the size is
// the largest from `maxSize` down that fits its rectangle. A single-line label shrinks rather than
// breaking a long word, which names and captions of long languages would otherwise suffer.
engine::Text& MakeLabel(engine::GameObject& parent, std::string name, const char* txtID, int maxSize,
                        engine::Color color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                        bool singleLine = false);
// The same on one line.
engine::Text& MakeCaption(engine::GameObject& parent, std::string name, const char* txtID, int maxSize,
                          engine::Color color,
                          engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

struct ButtonLook {
    engine::Color body = MenuArt::ModeColor(MenuIcon::Episodes);
    bool pill = false;
    bool shadow = true;
};

// A drawn button; `onClick` runs on a tap while the button is interactable.
engine::Button& MakeButton(engine::GameObject& parent, std::string name, ButtonLook look,
                           std::function<void()> onClick);

// A round icon button with its caption underneath, for the menu's side buttons.
engine::Button& MakeRoundButton(engine::GameObject& parent, std::string name, MenuIcon icon,
                                engine::Color color, const char* txtID, std::function<void()> onClick);

// Root, "BlackBg" and "MainContent" of a popup: the stack fades the first and scales the second.
engine::GameObject& MakePopupFrame(engine::GameObject& root, engine::Vector2 size);

// A callback that runs `call` on the component only while it is alive.
template <class T>
std::function<void()> Call(T& component, void (T::*method)()) {
    return PopupWidgets::Call(component, method);
}

}  // namespace game::menuwidgets
