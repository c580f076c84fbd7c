/*
 * Builds the whole object tree of a two-tab app promotion screen in code and registers the builder
 * as a template. Build puts the screen component on the root first, because BuildLayout and
 * HeaderTitle need it for their click listeners, then makes the kids tab and the games tab and
 * ties them together. The kApps table feeds both the icons in the tabs and the screen's list of
 * app details. The two are matched by app name, since NewMoreGames_Layout finds an icon by its
 * object name.
 */
#include "menus/moregames/NewMoreGamesTemplate.h"

#include <string>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/moregames/MoreGamesArt.h"
#include "menus/moregames/MoreGamesTemplate.h"
#include "menus/moregames/NewMoreGamesScreen.h"
#include "menus/moregames/NewMoreGames_Layout.h"
#include "menus/widgets/MenuWidgets.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace menuwidgets;

// An app's name serves as its icon's object name, its visible label and the appName in the
// screen's data, so it must be unique within a tab: a lookup by name could otherwise mark the
// wrong icon.
struct App {
    const char* name;
    const char* package;
    // The colour and seed go to MoreGamesArt together, and the same pair is used for the grid icon
    // and for the icon and banner in the app's details.
    Color colour;
    int seed;
    bool kids;
};

// The maker's apps this screen promotes.
constexpr App kApps[] = {
    {NewMoreGamesScreen::kDefaultKidsApp, "com.corridors.kids", Color::FromRgba8(250, 170, 40), 6, true},
    {"Crayon Paths", "com.corridors.crayon", Color::FromRgba8(40, 170, 200), 7, true},
    {NewMoreGamesScreen::kDefaultParentApp, "com.corridors.mazebox", Color::FromRgba8(40, 96, 200), 1, false},
    {"Tile Trails", "com.corridors.tiles", Color::FromRgba8(226, 110, 30), 2, false},
    {"Lantern Paths", "com.corridors.lantern", Color::FromRgba8(130, 70, 190), 3, false},
    {"Orbit Run", "com.corridors.orbit", Color::FromRgba8(30, 160, 90), 4, false},
    {"Pipe Flow", "com.corridors.pipes", Color::FromRgba8(200, 50, 80), 5, false},
};

// The position is set again after the pivot moves to the top edge, because it is measured from the
// pivot. A y of -20 then puts the object's top 20 units below its parent's top, whatever its
// height.
RectTransform& PlaceTop(GameObject& object, Vector2 position, Vector2 size) {
    RectTransform& rect = Place(object, {0.5f, 1}, position, size);
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::Text& HeaderTitle(GameObject& header, NewMoreGamesScreen& screen, const char* name, const char* txtID,
                          const char* layoutName, float x) {
    engine::Button& button = MakeButton(header, name, ButtonLook{Color(1, 1, 1, 0.12f), true, false}, [] {});
    Place(button.gameObject(), {0.5f, 0.5f}, {x, 0}, {280, 76});
    const engine::Handle<NewMoreGamesScreen> self(&screen);
    // The listener keeps its own copy of the name, so it does not depend on how long the caller's
    // pointer stays valid.
    const std::string target = layoutName;
    button.onClick.AddListener([self, target] {
        if (self) self->OnLayoutChangePressed(target);
    });
    engine::Text& title = MakeCaption(button.gameObject(), "Title", txtID, 32, Color::white());
    Stretch(title.gameObject(), 10);
    // ShowBadge in NewMoreGames_Layout.cpp looks this child up under the title by the name
    // img_badge, so the name and the parent must stay in step with it.
    engine::Image& badge =
        MakeImage(title.gameObject(), "img_badge", MenuArt::Disc(), Color::FromRgba8(236, 64, 72));
    Place(badge.gameObject(), {1, 1}, {2, 2}, {28, 28});
    badge.raycastTarget = false;
    badge.gameObject().SetActive(false);
    return title;
}

// Returns the tab inactive, with KidsLayout and GamesLayout of its part still unset; Build fills
// those in once both tabs exist.
GameObject& BuildLayout(GameObject& parent, NewMoreGamesScreen& screen, bool kids) {
    GameObject& layout =
        GameObject::Create(kids ? NewMoreGamesScreen::kKidsName : NewMoreGamesScreen::kGamesName, &parent);
    Stretch(layout);
    GameObject& content = GameObject::Create("Content_MoreGames", &layout);
    Place(content, {0.5f, 0.5f}, {0, 0}, {640, 1136});
    GameObject& main = GameObject::Create("Main-Content", &content);
    Stretch(main);

    // The header: this tab's title and the other's, always in the same places.
    GameObject& top = GameObject::Create("Top_Panel", &main);
    PlaceTop(top, {0, -20}, {600, 90});
    GameObject& header = GameObject::Create("Header-Panel", &top);
    Stretch(header);
    engine::Text& kidsTitle =
        HeaderTitle(header, screen, "panel_1", "txtMoreGamesTabKids", NewMoreGamesScreen::kKidsName, -150);
    engine::Text& gamesTitle =
        HeaderTitle(header, screen, "panel_2", "txtMoreGamesTabGames", NewMoreGamesScreen::kGamesName, 150);

    GameObject& body = GameObject::Create("Body", &main);
    // The header panel ends 20 + 90 = 110 units from the top, so a body starting at 120 leaves a
    // gap of 10.
    Stretch(body).SetOffsetMax({0, -120});
    GameObject* message = nullptr;
    if (kids) {
        engine::Image& plate =
            MakeImage(body, "Kids_message_banner", MenuArt::Body(), Color(1, 1, 1, 0.14f), true);
        PlaceTop(plate.gameObject(), {0, 0}, {588, 100});
        engine::Text& note =
            MakeLabel(plate.gameObject(), "Message", "txtMoreGamesBannerHint", 26, Color::white());
        Stretch(note.gameObject(), 12);
        message = &plate.gameObject();
    }
    engine::Image& banner = MakeImage(body, "gamebanner", nullptr, Color::white());
    // On the kids tab the banner starts at -100, right under the message plate, which is 100 high.
    PlaceTop(banner.gameObject(), {0, kids ? -100.0f : -60.0f}, {576, 356});
    banner.preserveAspect = true;
    engine::Button& bannerButton = banner.gameObject().AddComponent<engine::Button>();
    bannerButton.onClick.AddListener(Call(screen, &NewMoreGamesScreen::OnGameBannerClick));

    GameObject& icons = GameObject::Create("iconArea", &body);
    RectTransform& iconsRect = Place(icons, {0.5f, 0}, {0, 0}, {600, 383});
    // Turns the fixed-width box into a strip that spans the parent's width: the anchors run along
    // the bottom edge, and the offsets leave it 383 high.
    iconsRect.SetAnchors({0, 0}, {1, 0});
    iconsRect.SetPivot({0.5f, 0});
    iconsRect.SetOffsetMin({0, 0});
    iconsRect.SetOffsetMax({0, 383});
    auto& grid = icons.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {100, 100};
    grid.spacing = {20, 35};
    grid.childAlignment = engine::TextAnchor::LowerCenter;
    const engine::Handle<NewMoreGamesScreen> self(&screen);
    for (const App& app : kApps) {
        if (app.kids != kids) continue;
        engine::Image& icon =
            MakeImage(icons, app.name, MoreGamesArt::AppIcon(app.colour, app.seed), Color::white());
        icon.raycastTarget = true;
        engine::Button& button = icon.gameObject().AddComponent<engine::Button>();
        // Both handles are tested at click time, so a tap after the screen or the icon is gone
        // does nothing.
        const engine::Handle<GameObject> target(&icon.gameObject());
        button.onClick.AddListener([self, target] {
            if (self && target) self->OnGameIconClick(*target);
        });
        engine::Image& border = MakeImage(icon.gameObject(), NewMoreGames_Layout::kBorderChild, MoreGamesArt::Frame(),
                                          NewMoreGames_Layout::kChosenName, true);
        Stretch(border.gameObject(), -6);
        // The border lies over the icon and must not take the taps meant for its button.
        border.raycastTarget = false;
        border.gameObject().SetActive(false);
        engine::Text& name =
            MoreGamesTemplate::PlainCaption(icon.gameObject(), NewMoreGames_Layout::kNameChild, 20, Color::white());
        name.text = app.name;
        Place(name.gameObject(), {0.5f, 0}, {0, -18}, {120, 30});
    }

    auto& part = layout.AddComponent<NewMoreGames_Layout>();
    part.Kids_message_banner = message;
    part.gamebanner = &banner;
    part.iconArea = &icons;
    part.MainContent = &main;
    part.Content_MoreGames = &content;
    part.IconGrid = &grid;
    part.mainScript = &screen;
    part.currentLayout = &layout;
    // Each tab has its own copies of both titles, so current and other swap between the two tabs.
    part.PanelTitle_current = kids ? &kidsTitle : &gamesTitle;
    part.PanelTitle_other = kids ? &gamesTitle : &kidsTitle;
    layout.SetActive(false);
    return layout;
}

void Build(GameObject& root) {
    Stretch(root);
    root.AddComponent<engine::GraphicRaycaster>();
    auto& screen = root.AddComponent<NewMoreGamesScreen>();
    engine::Image& backdrop = MakeImage(root, "BlackBg", MenuArt::Background(), Color::white());
    Stretch(backdrop.gameObject());
    // As a raycast target behind the tabs, the backdrop takes the taps that miss the buttons.
    backdrop.raycastTarget = true;
    GameObject& content = GameObject::Create("MainContent", &root);
    Stretch(content);
    GameObject& kids = BuildLayout(content, screen, true);
    GameObject& games = BuildLayout(content, screen, false);
    // IsKids compares currentLayout with KidsLayout, so each part needs these handles before its
    // OnEnable can tell which tab it is.
    for (GameObject* layout : {&kids, &games}) {
        auto* part = layout->GetComponent<NewMoreGames_Layout>();
        part->KidsLayout = &kids;
        part->GamesLayout = &games;
    }
    engine::Button& close =
        MakeRoundButton(content, "btnClose", MenuIcon::Close, MenuArt::ModeColor(MenuIcon::Episodes), nullptr,
                        Call(screen, &NewMoreGamesScreen::OnCloseButtonPressed));
    Place(close.gameObject(), {1, 0}, {-60, 60}, {84, 84});
    screen.KidsLayout = &kids;
    screen.GamesLayout = &games;
    screen.selectedLayout = &games;
    for (const App& app : kApps) {
        MoreAppsDetails details;
        details.appName = app.name;
        details.icon = MoreGamesArt::AppIcon(app.colour, app.seed);
        details.Banner = MoreGamesArt::AppBanner(app.colour, app.seed);
        details.googleUrl = app.package;
        screen.lst_MoreappsData.push_back(details);
    }
}

}  // namespace

void NewMoreGamesTemplate::Register() {
    engine::Templates::Register("NewMoreGamesScreen", Build);
}

}  // namespace game
