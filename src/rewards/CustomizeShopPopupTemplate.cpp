// The "CustomizeShopPopup" template: a card over the dimmed screen with its title and close button,
// two tab bars (portrait and landscape; the shapes button of each is there but never shown) and, per
// layout, the three tab contents, each a "Scroll View" whose "Viewport" holds its hidden row template
// and, once the tab has opened, the rows. Portrait lists run down in two centred columns, landscape lists
// across in two rows.

#include <array>
#include <string>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/CustomizeShopPopup.h"
#include "rewards/customise/CustomiseRowTemplates.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;
using Popup = CustomizeShopPopup;

constexpr float kBarTop = -120;
constexpr float kListTop = 190;  // from the card's top edge down to the lists

// One tab's fixed look. The name is used for the button and for the tab's content object, and
// OnEnable finds the shapes button by it.
struct TabLook {
    const char* name;
    const char* txtID;
    const char* authored;
    float x;
};
// Listed in tab order. The two visible buttons are 280 apart and 250 wide, which leaves a gap of
// 30; the shapes button overlaps both and can do so only because it stays hidden.
constexpr TabLook kTabs[3] = {{"shapes", "txtShapes", "Shapes", 0},
                              {"themes", "txtThemes", "Themes", -140},
                              {"avatars", "txtAvatars", "Avatars", 140}};

GameObject& TabButton(GameObject& bar, Popup& popup, int tab) {
    const TabLook& look = kTabs[tab];
    GameObject& button = GameObject::Create(look.name, &bar);
    W::Place(button, {0.5f, 0.5f}, {look.x, 0}, {250, 76});
    // Fully transparent, this image is there to catch taps over the whole button; the visible
    // state images below have raycastTarget off.
    button.AddComponent<engine::Image>().color = Color(1, 1, 1, 0);
    auto& tap = button.AddComponent<engine::Button>();
    void (Popup::*handler)() = tab == 0   ? &Popup::onShapeBtnPressed
                               : tab == 1 ? &Popup::onThemeBtnPressed
                                          : &Popup::onAvatarBtnPressed;
    tap.onClick.AddListener(W::Call(popup, handler));
    for (bool open : {true, false}) {
        // setCurruntTab looks these children up by name, as it does "badge", so the names must not
        // change on one side alone.
        GameObject& state = GameObject::Create(open ? "Enable" : "Disable", &button);
        W::Stretch(state, 0);
        W::RoundedImage(state, {250, 76}, 24, open ? W::BlueColor() : Color::FromRgba8(222, 218, 208))
            .raycastTarget = false;
        engine::Text& label = W::Label(state, "Text", look.txtID, look.authored, 30);
        label.color = open ? Color::white() : W::InkColor();
        label.alignment = engine::TextAnchor::MiddleCenter;
        W::Stretch(label.gameObject(), 8);
        // Tab 0 starts with "Enable" shown and the others with "Disable", in step with the initial
        // curruntTab of 0.
        state.SetActive(open == (tab == 0));
    }
    GameObject& badge = GameObject::Create("badge", &button);
    W::Place(badge, {1, 1}, {-14, -12}, {26, 26});
    W::RoundedImage(badge, {26, 26}, 13, W::RedColor()).raycastTarget = false;
    return button;
}

// Fills the given array as it builds, so each layout's bar must be passed its own array for the
// popup to update both.
GameObject& TabBar(GameObject& card, Popup& popup, const char* name, std::array<Popup::Obj, 3>& buttons) {
    GameObject& bar = GameObject::Create(name, &card);
    W::Place(bar, {0.5f, 1}, {0, kBarTop}, {560, 80});
    for (int tab = 0; tab < 3; ++tab)
        buttons[static_cast<std::size_t>(tab)] = Popup::Obj(&TabButton(bar, popup, tab));
    return bar;
}

// Stretches the object over the card with margins of 20 at the sides and bottom and kListTop
// above. On a card 1000 high that leaves 1000 - 190 - 20 = 790 for the lists.
engine::RectTransform& FillBelowBar(GameObject& object) {
    auto& rect = engine::EnsureRectTransform(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({20, 20});
    rect.SetOffsetMax({-20, -kListTop});
    return rect;
}

// One tab's content: the scroll view and its moving "Viewport" with the hidden row template.
GameObject& TabContent(GameObject& contents, Popup& popup, int tab, bool landscape, Popup::Obj& rowTemplate) {
    GameObject& content = GameObject::Create(kTabs[tab].name, &contents);
    W::Stretch(content, 0);
    GameObject& scroll = GameObject::Create("Scroll View", &content);
    W::Stretch(scroll, 0);
    scroll.AddComponent<engine::Image>().color = Color::FromRgba8(238, 233, 222);
    // The mask clips rows that have moved outside the scroll view, and takes its shape from the
    // image above, which stays visible as the list's background.
    scroll.AddComponent<engine::Mask>().showMaskGraphic = true;
    auto& view = scroll.AddComponent<engine::ScrollRect>();
    view.horizontal = landscape;
    view.vertical = !landscape;
    view.SetEnabled(false);  // the opening enables it after a moment

    GameObject& viewport = GameObject::Create("Viewport", &scroll);
    auto& rect = viewport.AddComponent<engine::RectTransform>();
    auto& grid = viewport.AddComponent<engine::GridLayoutGroup>();
    auto& fit = viewport.AddComponent<engine::ContentSizeFitter>();
    // The cast holds only while CustomiseKind numbers its values in tab order.
    const CustomiseKind kind = static_cast<CustomiseKind>(tab);
    const Vector2 cell =
        kind == CustomiseKind::Theme   ? Vector2{customise_rows::kThemeWidth, customise_rows::kThemeHeight}
        : kind == CustomiseKind::Shape ? Vector2{customise_rows::kShapeWidth, customise_rows::kShapeHeight}
                                       : Vector2{customise_rows::kAvatarWidth, customise_rows::kAvatarHeight};
    grid.cellSize = cell;
    grid.spacing = {12, 12};
    grid.padding.left = 10;
    grid.padding.top = 10;
    grid.padding.right = 10;
    grid.padding.bottom = 10;
    if (landscape) {
        // Pinned to the left edge and as high as the scroll view, with the pivot on the left, so
        // the list grows to the right as rows are added. The vertical start axis fills a column
        // first: items 1 and 2 share the first column, item 3 begins the second.
        rect.SetAnchors({0, 0}, {0, 1});
        rect.SetPivot({0, 0.5f});
        grid.startAxis = engine::GridLayoutGroup::Axis::Vertical;
        grid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        grid.constraintCount = 2;
        fit.horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    } else {
        // Pinned to the top edge and as wide as the scroll view, with the pivot at the top, so
        // added rows lengthen the list downwards. Five items in two columns take three lines.
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 2;
        grid.childAlignment = engine::TextAnchor::UpperCenter;  // the two columns sit in the middle
        fit.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    }
    // Zero means no difference from the anchors along the stretched axis; the length along the
    // scrolling axis is set by the fitter.
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    // Despite its name, the "Viewport" object is what moves, and the scroll view's own rect is the
    // window. animateTab relies on this when it resets "Scroll View/Viewport" to bring a list back
    // to its start.
    view.content = &rect;
    view.viewport = engine::Handle<engine::RectTransform>(scroll.GetComponent<engine::RectTransform>());

    // The listener checks a handle, so a scroll event that arrives after the popup is gone does
    // nothing.
    engine::Handle<Popup> handle(&popup);
    view.onValueChanged.AddListener([handle, tab, landscape](Vector2) {
        if (!handle) return;
        if (landscape) {
            handle->OnScrollLandscapeValueChange(tab);
        } else {
            handle->OnScrollPortraitValueChange(tab);
        }
    });

    GameObject* row =
        engine::Templates::Instantiate(customise_rows::TemplateName(kind, landscape), &viewport);
    // If no template could be instantiated, rowTemplate stays empty and the tab is still built,
    // without a row to copy.
    if (row) {
        row->SetName(std::string(customise::RowWord(kind)) + (landscape ? "_LandScape" : ""));
        row->SetActive(false);
        rowTemplate = Popup::Obj(row);
    }
    // Only tab 0 starts active, matching the initial curruntTab, so the first change of tab has
    // the right content to slide out.
    content.SetActive(tab == 0);
    return content;
}

// A layout's content root, holding the three tab contents, and its edge shadow.
void Layout(GameObject& card, Popup& popup, bool landscape) {
    GameObject& root = GameObject::Create(landscape ? "Content_Landscape" : "Content_Portrait", &card);
    FillBelowBar(root);
    GameObject& contents = GameObject::Create("contents", &root);
    W::Stretch(contents, 0);
    auto& objects = landscape ? popup.ContentObjects_Landscape : popup.ContentObjects_Portrait;
    // In tab order, because the loop below picks the handle to fill by tab number.
    Popup::Obj* templates[3] = {landscape ? &popup.shapeItem_LandScape : &popup.shapeItem,
                                landscape ? &popup.themeItem_LandScape : &popup.themeItem,
                                landscape ? &popup.avatarItem_LandScape : &popup.avatarItem};
    for (int tab = 0; tab < 3; ++tab)
        objects[static_cast<std::size_t>(tab)] =
            Popup::Obj(&TabContent(contents, popup, tab, landscape, *templates[tab]));

    // Created after the contents so that it is drawn over the rows. It lies on the edge towards
    // which the list continues, the right one in landscape and the bottom one in portrait.
    GameObject& shadow = GameObject::Create(landscape ? "shadow_l_r" : "shadow_p_d", &root);
    auto& rect = shadow.AddComponent<engine::RectTransform>();
    if (landscape) {
        rect.SetAnchors({1, 0}, {1, 1});
        rect.SetPivot({1, 0.5f});
        rect.SetSizeDelta({22, 0});
    } else {
        rect.SetAnchors({0, 0}, {1, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetSizeDelta({0, 22});
    }
    rect.SetAnchoredPosition({0, 0});
    auto& image = shadow.AddComponent<engine::Image>();
    image.color = Color(0, 0, 0, 0.18f);
    // Lets taps and drags at the edge pass through to the list beneath.
    image.raycastTarget = false;
    (landscape ? popup.shadow_l_r : popup.shadow_p_d) = Popup::Obj(&shadow);
}

void Build(GameObject& root) {
    W::Stretch(root);
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root);
    // The component has to exist before the bars and layouts are built, since they fill its fields
    // and bind their buttons and scroll events to it.
    auto& popup = root.AddComponent<Popup>();

    GameObject& card = GameObject::Create("MainContent", &root);
    W::Stretch(card, 28);
    card.AddComponent<engine::Image>().color = W::PanelColor();
    W::PlacedLabel(card, "Title", {0.5f, 1}, {0, -50}, {440, 60}, "txtCustomise", "Customise", 42,
                   W::InkColor())
        .alignment = engine::TextAnchor::MiddleCenter;
    W::CloseButton(card).onClick.AddListener(W::Call(popup, &Popup::onCloseBtnPressed));

    popup.CategoryMenu_Portrait =
        Popup::Obj(&TabBar(card, popup, "CategoryMenu_Portrait", popup.AllTabProperties));
    popup.CategoryMenu_Landscape =
        Popup::Obj(&TabBar(card, popup, "CategoryMenu_Landscape", popup.AllTabPropertiesLandScape));
    // Both layouts are built at once and share the same area; OnOrientationChange later leaves one
    // of them active.
    Layout(card, popup, false);
    Layout(card, popup, true);
}

}  // namespace

void CustomizeShopPopup::RegisterTemplate() {
    // Build instantiates the row templates by name, so they must be registered before the popup is
    // first created.
    customise_rows::RegisterTemplates();
    engine::Templates::Register(screen_names::kCustomizeShopPopup, Build);
}

}  // namespace game
