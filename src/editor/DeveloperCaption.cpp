/*
 * Makes a child object with a centred text in the menu's ink colour. It sets no position or size,
 * so the caller places or stretches the returned text's object.
 */
#include "editor/DeveloperCaption.h"

#include "engine/ui/RectTransform.h"
#include "menus/widgets/MenuArt.h"

namespace game {

engine::Text& DeveloperCaption(engine::GameObject& parent, const char* name, const char* text, int size) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    engine::EnsureRectTransform(object);
    engine::Text& caption = object.AddComponent<engine::Text>();
    caption.text = text;
    caption.fontSize = size;
    caption.color = MenuArt::Ink();
    caption.alignment = engine::TextAnchor::MiddleCenter;
    return caption;
}

}  // namespace game
