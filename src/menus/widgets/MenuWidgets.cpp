/*
 * Builds menu pieces as child objects under a parent the caller gives, and returns the new
 * component so the caller can go on adjusting it. The larger makers are stacked on the smaller
 * ones: a round button is a pill button plus an icon and a caption, and those are built from
 * MakeImage and MakeLabel. Most results come back without a position or size, so the caller lays
 * them out, usually with Place or Stretch. Taps are off for pictures by default, and MakeButton
 * turns them on again for its body alone.
 */
#include "menus/widgets/MenuWidgets.h"

#include "base/localisation/LocaleText_uGUI.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"

namespace game::menuwidgets {

using engine::GameObject;
using engine::Vector2;

engine::RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    return PopupWidgets::Place(object, anchor, position, size);
}

engine::RectTransform& Stretch(GameObject& object, float inset) {
    return PopupWidgets::Stretch(object, inset);
}

engine::Image& MakeImage(GameObject& parent, std::string name, std::shared_ptr<engine::Sprite> sprite,
                         engine::Color color, bool sliced) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    object.AddComponent<engine::RectTransform>();
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    // Pictures only decorate; the button or panel under them takes the tap.
    image.raycastTarget = false;
    return image;
}

// The art is white, so `color` becomes the icon's colour. Keeping the aspect stops a rectangle
// that isn't square from distorting it.
engine::Image& MakeIcon(GameObject& parent, std::string name, MenuIcon icon, engine::Color color) {
    engine::Image& image = MakeImage(parent, std::move(name), MenuArt::Icon(icon), color);
    image.preserveAspect = true;
    return image;
}

engine::Text& MakeLabel(GameObject& parent, std::string name, const char* txtID, int maxSize,
                        engine::Color color, engine::TextAnchor alignment, bool singleLine) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    object.AddComponent<engine::RectTransform>();
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = maxSize;
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = maxSize;
    text.resizeTextMinSize = std::max(10, singleLine ? maxSize / 3 : maxSize / 2);
    // Without wrapping, a long text has to shrink to fit instead of moving to a second line.
    if (singleLine) text.horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    text.alignment = alignment;
    text.color = color;
    // The id is set before the tree's hooks run, so the first frame already shows the translation.
    object.AddComponent<LocaleText_uGUI>().txtID = txtID;
    return text;
}

engine::Text& MakeCaption(GameObject& parent, std::string name, const char* txtID, int maxSize,
                          engine::Color color, engine::TextAnchor alignment) {
    return MakeLabel(parent, std::move(name), txtID, maxSize, color, alignment, true);
}

engine::Button& MakeButton(GameObject& parent, std::string name, ButtonLook look,
                           std::function<void()> onClick) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    object.AddComponent<engine::RectTransform>();
    if (look.shadow) {
        // Created before the body so that the body, a later sibling, is drawn over it.
        engine::Image& shadow = MakeImage(object, "shadow", look.pill ? MenuArt::Pill() : MenuArt::Body(),
                                          engine::Color(0, 0, 0, 0.28f), true);
        auto& rect = Stretch(shadow.gameObject());
        // The shift follows the stretch, so the shadow keeps the button's size and shows only as a
        // strip along the lower edge.
        rect.SetAnchoredPosition({0, -6});
    }
    engine::Image& body =
        MakeImage(object, "body", look.pill ? MenuArt::Pill() : MenuArt::Body(), look.body, true);
    Stretch(body.gameObject());
    body.raycastTarget = true;
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.AddListener(std::move(onClick));
    return button;
}

engine::Button& MakeRoundButton(GameObject& parent, std::string name, MenuIcon icon, engine::Color color,
                                const char* txtID, std::function<void()> onClick) {
    engine::Button& button =
        MakeButton(parent, std::move(name), ButtonLook{color, true, true}, std::move(onClick));
    GameObject& object = button.gameObject();
    engine::Image& picture = MakeIcon(object, "icon", icon, engine::Color::white());
    Stretch(picture.gameObject(), 18);
    // A null id leaves the button without a caption.
    if (txtID) {
        engine::Text& caption = MakeCaption(object, "caption", txtID, 22, engine::Color::white());
        auto& rect = *caption.gameObject().GetComponent<engine::RectTransform>();
        // Hangs from the middle of the bottom edge, so the caption follows that edge whatever size
        // the button is given.
        rect.SetAnchors({0.5f, 0}, {0.5f, 0});
        rect.SetAnchoredPosition({0, -22});
        rect.SetSizeDelta({116, 30});
    }
    return button;
}

GameObject& MakePopupFrame(GameObject& root, Vector2 size) {
    engine::Image& panel = PopupWidgets::PopupFrame(root, size, MenuArt::Paper());
    // The shared body picture has rounded corners, so it must be sliced to keep them unbent at any
    // popup size.
    panel.sprite = MenuArt::Body();
    panel.type = engine::Image::Type::Sliced;
    return panel.gameObject();
}

}  // namespace game::menuwidgets
