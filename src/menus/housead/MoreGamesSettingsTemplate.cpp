// The our-games row of the settings popup: a dark heading band "OurGamesHeading" with its underline, and
// under it a strip of icon buttons, one per app, named after the app.

#include "engine/core/objects/GameObject.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "menus/housead/MoreGamesSettings.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using W = PopupWidgets;

// Sizes in interface units. The strip is 24 higher than its icons.
constexpr float kHeading = 52;
constexpr float kIcon = 96;
constexpr float kStrip = 120;

}  // namespace

// Builds the whole row under the column and returns its block, 52 + 120 + 12 = 184 units high.
GameObject& MoreGamesSettings::BuildRow(GameObject& column, float width) {
    GameObject& block = GameObject::Create("OurGames", &column);
    W::Place(block, {0.5f, 1}, {0, 0}, {width, kHeading + kStrip + 12});
    auto& row = block.AddComponent<MoreGamesSettings>();

    GameObject& band = GameObject::Create("HeadingBand", &block);
    W::Place(band, {0.5f, 1}, {0, -kHeading / 2 - 6}, {width - 10, kHeading});
    W::RoundedImage(band, {width - 10, kHeading}, 14, W::InkColor()).raycastTarget = false;
    // This object's name and the underline's are looked up again in MoreGamesSettings::OnEnable,
    // so rename them in both places.
    engine::Text& heading = W::Label(block, "OurGamesHeading", "txtOurGames", "Our games", 28);
    heading.raycastTarget = false;
    W::Place(heading.gameObject(), {0.5f, 1}, {0, -kHeading / 2 - 4}, {width - 60, kHeading - 14});
    GameObject& underline = GameObject::Create("img_name_underline", &heading.gameObject());
    auto& lineRect = underline.AddComponent<engine::RectTransform>();
    // The line spans from 38% to 62% of the heading, so its width follows the heading: with a row
    // width of 500 the heading is 440 and the line about 106.
    lineRect.SetAnchors({0.38f, 0}, {0.62f, 0});
    lineRect.SetSizeDelta({0, 3});
    lineRect.SetAnchoredPosition({0, -3});
    auto& line = underline.AddComponent<engine::Image>();
    line.raycastTarget = false;
    // Only stored here; the row puts it on the underline when it is enabled.
    row.white_line = engine::ShapeSprites::Circle(8, Color::white());

    GameObject& scroll = GameObject::Create("Scroll View", &block);
    W::Place(scroll, {0.5f, 0}, {0, kStrip / 2}, {width - 10, kStrip});
    // Nearly clear, but needed as the mask's shape and as a surface for drags between the icons.
    scroll.AddComponent<engine::Image>().color = Color(1, 1, 1, 0.001f);
    scroll.AddComponent<engine::Mask>();
    auto& view = scroll.AddComponent<engine::ScrollRect>();
    view.vertical = false;
    // Must stay a direct child of the scroll view, since the orientation handler reaches the
    // ScrollRect through the strip's parent.
    GameObject& strip = GameObject::Create("gameIconParent", &scroll);
    auto& stripRect = strip.AddComponent<engine::RectTransform>();
    // This is the upright layout, starting at the left; the row changes anchors and pivot itself
    // when the screen is on its side.
    stripRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    stripRect.SetPivot({0, 0.5f});
    stripRect.SetSizeDelta({0, kStrip});
    auto& layout = strip.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 24;
    layout.padding.left = layout.padding.right = 16;
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    layout.childAlignment = engine::TextAnchor::MiddleLeft;
    // Fits the strip to its icons: four of 96, three gaps of 24 and padding of 16 at both ends
    // make 384 + 72 + 32 = 488 units. Upright, a narrower view has to scroll.
    strip.AddComponent<engine::ContentSizeFitter>().horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    view.content = &stripRect;
    row.gameIconParent = &strip;

    row.lst_MoreappsData = PackagedApps();
    // The listeners hold a handle instead of a plain pointer, so a tap after the row is gone does
    // nothing.
    const engine::Handle<MoreGamesSettings> owner(&row);
    for (const MoreAppsDetails& app : row.lst_MoreappsData) {
        // The icons are made once, from the records just stored; changing the list later adds no
        // icon.
        GameObject& icon = GameObject::Create(app.appName, &strip);
        W::Place(icon, {0, 0.5f}, {0, 0}, {kIcon, kIcon});
        auto& image = icon.AddComponent<engine::Image>();
        image.sprite = app.icon;
        image.preserveAspect = true;
        auto& cell = icon.AddComponent<engine::LayoutElement>();
        cell.preferredWidth = cell.preferredHeight = kIcon;
        // Copied so that the listener owns its text and does not refer into the row's list.
        const std::string name = app.appName;
        icon.AddComponent<engine::Button>().onClick.AddListener([owner, name] {
            if (owner) owner.get()->OnGameIconClick(name);
        });
    }
    return block;
}

}  // namespace game
