/*
 * Builds the widget trees of the theme screens in code. ThemeList nests a content, a "Scroll View"
 * and a "Viewport", lets LayOut set the grid, anchors and scroll direction for the wanted shape,
 * and then adds the hidden row that tells later rows where to go. Despite its name, "Viewport" is
 * the part that moves, and the scroll view itself is the window that clips it. ArrowButton and
 * PointerSprite supply drawn shapes, made larger than they are shown.
 */
#include "rewards/themeshop/ThemeShopArt.h"

#include <string>
#include <vector>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/customise/CustomiseRowTemplates.h"
#include "rewards/customise/CustomiseRules.h"
#include "rewards/customise/S_ThemeItem.h"

namespace game::theme_shop_art {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

constexpr int kDrawScale = 2;  // drawn at twice the layout size, as the other popups' art

// Scroll's RectTransform is looked up at the end, not added, so the object must have been placed
// before this call. The shape decides which axis is fixed to the view and which one grows with the
// rows.
void LayOut(GameObject& scroll, GameObject& viewport, ListShape shape) {
    auto& rect = viewport.AddComponent<engine::RectTransform>();
    auto& grid = viewport.AddComponent<engine::GridLayoutGroup>();
    auto& fit = viewport.AddComponent<engine::ContentSizeFitter>();
    auto& view = scroll.AddComponent<engine::ScrollRect>();
    grid.cellSize = {customise_rows::kThemeWidth, customise_rows::kThemeHeight};
    grid.spacing = {12, 12};
    grid.padding.left = grid.padding.right = grid.padding.top = grid.padding.bottom = 10;
    switch (shape) {
        case ListShape::Column:
            // Tied to the top edge over the full width, with the pivot at the top, so added rows
            // make the list grow downwards while its first line stays put.
            rect.SetAnchors({0, 1}, {1, 1});
            rect.SetPivot({0.5f, 1});
            grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
            grid.constraintCount = 2;
            grid.childAlignment = engine::TextAnchor::UpperCenter;
            fit.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
            view.horizontal = false;
            view.vertical = true;
            break;
        case ListShape::Row:
        case ListShape::TwoRows:
        case ListShape::Carousel:
            // The same idea turned sideways: tied to the left edge over the full height, the list
            // grows to the right.
            rect.SetAnchors({0, 0}, {0, 1});
            rect.SetPivot({0, 0.5f});
            // Filling downwards with a single line puts each further row in a new column.
            grid.startAxis = engine::GridLayoutGroup::Axis::Vertical;
            grid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
            grid.constraintCount = shape == ListShape::TwoRows ? 2 : 1;
            if (shape == ListShape::TwoRows) {
                // Read across: the first line holds the first half of the themes.
                grid.startAxis = engine::GridLayoutGroup::Axis::Horizontal;
                grid.childAlignment = engine::TextAnchor::MiddleLeft;
            }
            fit.horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
            view.horizontal = true;
            view.vertical = false;
            break;
    }
    if (shape == ListShape::Carousel) {
        // Row n sits in the middle of the view once the list has moved n carousel steps.
        const float side = (kCarouselWidth - customise_rows::kThemeWidth) / 2;
        // If a row were 300 wide, each side would get (490 - 300) / 2 = 95 and the gap would be
        // 190, so rows start 300 + 190 = 490 apart, one full carousel width. Padding is in whole
        // units, so an odd difference loses half a unit here.
        grid.padding.left = grid.padding.right = static_cast<int>(side);
        grid.spacing = {kCarouselWidth - customise_rows::kThemeWidth, 12};
    }
    // Set after the anchors, which give these values their meaning: zero makes the list match the
    // view along the stretched axis, while the fitter sets the other one.
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    view.content = &rect;
    view.viewport = engine::Handle<engine::RectTransform>(scroll.GetComponent<engine::RectTransform>());
    // The carousel moves only by its buttons; lists scroll once the opening has settled.
    view.SetEnabled(false);
}

}  // namespace

GameObject& ThemeList(GameObject& parent, const char* name, ListShape shape, bool inGameRows,
                      engine::Handle<GameObject>& rowTemplate) {
    GameObject& content = GameObject::Create(name, &parent);
    W::Stretch(content, 0);
    GameObject& scroll = GameObject::Create("Scroll View", &content);
    W::Stretch(scroll, 0);
    scroll.AddComponent<engine::Image>().color = Color::FromRgba8(238, 233, 222);
    // The mask takes its shape from the image added just above; keeping the graphic shown lets
    // that image serve as the list's background as well.
    scroll.AddComponent<engine::Mask>().showMaskGraphic = true;
    GameObject& viewport = GameObject::Create("Viewport", &scroll);
    LayOut(scroll, viewport, shape);

    // Column and Carousel both use the portrait row and its name.
    const bool landscape = shape == ListShape::Row || shape == ListShape::TwoRows;
    GameObject* row = engine::Templates::Instantiate(
        customise_rows::TemplateName(CustomiseKind::Theme, landscape), &viewport);
    // If no row can be made, the caller's handle is left as it was and the empty list is still
    // returned.
    if (row) {
        row->SetName(std::string("themeItem") + (landscape ? "_LandScape" : ""));
        // ThemeRowScreen::MakeRow reads this mark from the template and copies it to the rows it
        // makes.
        if (auto* item = row->GetComponent<S_ThemeItem>()) item->isInGameThem = inGameRows;
        row->SetActive(false);
        rowTemplate = engine::Handle<GameObject>(row);
    }
    return content;
}

GameObject& ArrowButton(GameObject& parent, const char* name, bool right, Vector2 anchor, Vector2 position,
                        float size, std::function<void()> onClick) {
    GameObject& button = GameObject::Create(name, &parent);
    W::Place(button, anchor, position, {size, size});
    auto& disc = button.AddComponent<engine::Image>();
    disc.sprite = W::CircleSprite(static_cast<int>(size));
    disc.color = W::BlueColor();
    button.AddComponent<engine::Button>().onClick.AddListener(std::move(onClick));
    // A chevron: an arrow head with a notch, pointing the way the list moves.
    std::vector<Vector2> corners = {{0.30f, 0.18f}, {0.72f, 0.50f}, {0.30f, 0.82f}, {0.44f, 0.50f}};
    if (!right) {
        // Mirrors left to right only: the tip moves from 0.72 to 0.28 and the heights stay.
        for (Vector2& corner : corners) corner.x = 1 - corner.x;
    }
    // A button of size 40 gets an 80 by 80 drawing, shown at 24 by 24.
    const int drawn = static_cast<int>(size) * kDrawScale;
    W::Picture(button, "chevron", {0.5f, 0.5f}, {0, 0}, {size * 0.6f, size * 0.6f},
               engine::ShapeSprites::Polygon(drawn, drawn, corners))
        .color = Color::white();
    return button;
}

// Takes the layout size: 30 by 20 gives a 60 by 40 sprite, which the caller has to show at 30 by
// 20.
std::shared_ptr<engine::Sprite> PointerSprite(int width, int height) {
    return engine::ShapeSprites::Triangle(width * kDrawScale, height * kDrawScale, false);
}

}  // namespace game::theme_shop_art
