/*
 * Builds the object trees of the four more-games screens in code and hooks their buttons to the
 * screen component. Register pairs each variant's template name with a call to Build, which reads
 * that variant's row of sizes and flags. Build adds MoreGamesMainMenu to the root first, then
 * makes a portrait and a landscape layout, each with a title, close button, tab bar and two tab
 * bodies. The helpers return the pieces they made, and Build stores them in the screen's fields,
 * so one component drives both layouts. The landscape layout, the page templates and the selection
 * frames are left hidden.
 */
#include "menus/moregames/MoreGamesTemplate.h"

#include <algorithm>
#include <string>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Text.h"
#include "menus/moregames/GameSelection.h"
#include "menus/moregames/IconSizeHandler.h"
#include "menus/moregames/MoreGamesArt.h"
#include "menus/moregames/MoreGamesMainMenu.h"
#include "menus/moregames/NewMoreGamesTemplate.h"
#include "menus/widgets/MenuWidgets.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace menuwidgets;

constexpr Color kGold = Color::FromRgba8(255, 214, 64);
constexpr Color kPlate = Color(0.08f, 0.09f, 0.2f, 0.55f);

// Hangs an object from its parent's top centre. With the pivot on the top edge, a y of -112 means
// that the object's top lies 112 below the parent's top, whatever its height. The position is
// written again after the pivot changes, so that the final value refers to that edge.
RectTransform& PlaceTop(GameObject& object, Vector2 position, Vector2 size) {
    RectTransform& rect = Place(object, {0.5f, 1}, position, size);
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition(position);
    return rect;
}

// A page of icon slots: named rows, each a line of hidden slots that the screen fills.
// The rows share the part of the page that the window shows.
GameObject& MakePage(GameObject& parent, const char* name, const std::vector<std::string>& rows, int perRow,
                     Vector2 size, float visibleHeight, bool scaleIcons) {
    GameObject& page = GameObject::Create(name, &parent);
    Place(page, {0, 1}, {0, 0}, size).SetPivot({0, 1});
    // Rows are spaced by what the window shows, not by the full page height. In the portrait
    // offline screen the strip is 640 high but the window 580, so four rows get 145 each and the
    // last one isn't cut off.
    const float rowPitch = std::min(size.y, visibleHeight) / static_cast<float>(rows.size());
    const float pitch = size.x / static_cast<float>(perRow);
    // The slot is square and leaves 22 between neighbours on the tighter axis, up to a limit of
    // 128. With a row pitch of 145 and a column pitch of 610 / 4 = 152.5, the candidates are 123,
    // 130.5 and 128, so the slot is 123.
    const float slot = std::min({rowPitch - 22, pitch - 22, 128.0f});
    for (std::size_t r = 0; r < rows.size(); ++r) {
        GameObject& row = GameObject::Create(rows[r], &page);
        // The half step puts the row's centre in the middle of its band: at a pitch of 145 the
        // first two rows sit at -72.5 and -217.5.
        Place(row, {0.5f, 1}, {0, -rowPitch * (static_cast<float>(r) + 0.5f)}, {size.x, rowPitch});
        for (int s = 0; s < perRow; ++s) {
            // Numbering restarts in each row, so a slot's name identifies it only together with
            // its row.
            GameObject& icon = GameObject::Create("Slot" + std::to_string(s), &row);
            Place(icon, {0, 0.5f}, {pitch * (static_cast<float>(s) + 0.5f), 0}, {slot, slot});
            icon.AddComponent<engine::RawImage>();
            icon.AddComponent<engine::Button>();
            icon.AddComponent<GameSelection>();
            // Build asks for this on landscape pages and not on portrait ones.
            if (scaleIcons) icon.AddComponent<IconSizeHandler>();
            icon.SetActive(false);
        }
    }
    page.SetActive(false);
    return page;
}

// Carries the pieces of one tab from MakeTab to Build, which copies them into the screen's fields.
// The pointers own nothing; the objects belong to the tree under the layout.
struct TabParts {
    GameObject* body = nullptr;
    RectTransform* strip = nullptr;
    GameObject* dots = nullptr;
    engine::RawImage* banner = nullptr;
    engine::Text* name = nullptr;
    // Stays null except in the landscape layout of a store variant.
    GameObject* arrows = nullptr;
    // The height left after clamping, which can be less than the strip's own height. MakePage
    // spaces its rows by it.
    float windowHeight = 0;
};

// Makes one paging arrow; next picks the click handler, the side of the group and the direction of
// the chevron. The button itself is fully transparent, and what shows is the disc below it, which
// starts with the "off" picture.
GameObject& MakeArrow(GameObject& group, MoreGamesMainMenu& screen, const char* name, bool next) {
    engine::Button& button = MakeButton(group, name, ButtonLook{Color(0, 0, 0, 0), false, false},
                                        next ? Call(screen, &MoreGamesMainMenu::OnRightSwapClick)
                                             : Call(screen, &MoreGamesMainMenu::OnLeftSwapClick));
    Place(button.gameObject(), {next ? 1.0f : 0.0f, 0.5f}, {next ? -40.0f : 40.0f, 0}, {72, 72});
    engine::Image& disc = MakeImage(button.gameObject(), "Image", MoreGamesArt::ArrowOff(), Color::white());
    Stretch(disc.gameObject());
    engine::Image& chevron = MakeImage(disc.gameObject(), "Chevron", MoreGamesArt::Chevron(), Color::white());
    Stretch(chevron.gameObject(), 16);
    // One chevron picture serves both arrows: a negative x scale mirrors it for the left one.
    if (!next) chevron.gameObject().transform().localScale = {-1, 1, 1};
    return button.gameObject();
}

// One tab in one layout: the selected game's banner and name above (portrait) or beside (landscape)
// a clipped window onto the strip of pages, and the dots under it.
TabParts MakeTab(GameObject& parent, MoreGamesMainMenu& screen, const MoreGamesVariant& v, bool parentTab,
                 bool portrait) {
    TabParts parts;
    const char* bodyName = portrait
                               ? (parentTab ? "ParentMainContent" : "ChildMainContent")
                               : (parentTab ? "ParentMainContent_LandScape" : "ChildMainContent_LandScape");
    GameObject& body = GameObject::Create(bodyName, &parent);
    RectTransform& bodyRect = Stretch(body);
    // Lowers the body's top edge to clear the tab bar. The portrait bar covers 112 to 192 below
    // the layout's top, so the body starts at 215; the landscape bar covers 16 to 96, so it starts
    // at 110.
    bodyRect.SetOffsetMax({0, portrait ? -215.0f : -110.0f});
    parts.body = &body;

    const float pageWidth = portrait ? v.portraitPageWidth : v.landscapePageWidth;
    const float stripHeight = portrait
                                  ? v.portraitStripHeight
                                  : (parentTab ? v.landscapeStripHeightParent : v.landscapeStripHeightChild);
    // In the variant table the widths 800, 720 and 1000 put the banner beside the window, while
    // 1130 puts it above.
    const bool side = !portrait && pageWidth < 1100;  // narrow landscape pages leave room for the banner
    // A fourth row of icons needs more height, so the banner shrinks from 560 by 280 to 440 by
    // 220. That leaves the window up to 580 instead of 520.
    const bool tall = portrait && v.portraitRows.size() > 3;

    GameObject& top = GameObject::Create("TopParent", &body);
    Vector2 bannerSize = portrait ? (tall ? Vector2{440, 220} : Vector2{560, 280}) : Vector2{440, 220};
    if (side) bannerSize = Vector2{300, 150};
    if (portrait) {
        // The extra 70 holds the name: it starts 12 below the banner's height and is 52 high, so
        // it ends at 64.
        PlaceTop(top, {0, 0}, {600, bannerSize.y + 70});
    } else if (side) {
        Place(top, {0, 0.5f}, {190, 0}, {340, 340});
    } else {
        PlaceTop(top, {0, 0}, {1100, 250});
    }
    engine::Image& plate = MakeImage(top, "BannerPlate", MenuArt::Body(), kPlate, true);
    // The plate frames the banner picture, which sits on top of it.
    // Until a banner is cached the plate shows our own sign for more games.
    engine::Image& sign = MakeIcon(plate.gameObject(), "Sign", MenuIcon::MoreGames, Color(1, 1, 1, 0.35f));
    Place(sign.gameObject(), {0.5f, 0.5f}, {0, 0}, {bannerSize.y * 0.6f, bannerSize.y * 0.6f});
    sign.raycastTarget = false;
    const char* bannerName = portrait
                                 ? (parentTab ? "BannerObjParent" : "BannerObjChild")
                                 : (parentTab ? "BannerObjParent_LandScape" : "BannerObjChild_Landscape");
    GameObject& bannerObject = GameObject::Create(bannerName, &plate.gameObject());
    Stretch(bannerObject, 6);
    parts.banner = &bannerObject.AddComponent<engine::RawImage>();
    // Off until there is a picture, because an empty one would cover the sign. Code that sets the
    // texture must also enable the component.
    parts.banner->SetEnabled(false);
    engine::Button& bannerButton = bannerObject.AddComponent<engine::Button>();
    // The listener holds handles instead of references, so it can tell when the screen has gone
    // and do nothing.
    const engine::Handle<MoreGamesMainMenu> self(&screen);
    const engine::Handle<GameObject> bannerHandle(&bannerObject);
    const bool parentSection = parentTab;
    // The variant is read at the time of the click. Online screens take the overload without an
    // argument, while offline ones must pass the object that stands for the game.
    bannerButton.onClick.AddListener([self, bannerHandle, parentSection] {
        if (!self) return;
        if (!self->variant().offline) {
            self->OnBannerClick();
            return;
        }
        // The offline banner names its game through the icon the frame sits on.
        GameObject* frame =
            parentSection ? self->SelectedGameImage.get() : self->SelectedeGameImageChild.get();
        // The selection frame is a child of the icon it marks, so its parent leads to the chosen
        // game. The banner itself is passed if there is no frame or the frame has no parent.
        GameObject* icon = frame ? frame->parent() : nullptr;
        self->OnBannerClick(icon ? *icon : *bannerHandle);
    });

    const char* nameName = portrait ? (parentTab ? "SelectedGameNameTextParent" : "SelectedGameNameTextChild")
                                    : (parentTab ? "SelectedGameNameTextParent_LandScape"
                                                 : "SelectedGameNameTextChild_LandScape");
    engine::Text& name = MoreGamesTemplate::PlainCaption(top, nameName, 34, Color::white());
    if (portrait) {
        PlaceTop(plate.gameObject(), {0, -6}, bannerSize);
        PlaceTop(name.gameObject(), {0, -bannerSize.y - 12}, {560, 52});
    } else if (side) {
        // Offsets are from the centre of the 340 square: the 150 high plate covers 125 down to -25
        // and the name -38 down to -86, so they don't touch.
        Place(plate.gameObject(), {0.5f, 0.5f}, {0, 50}, bannerSize);
        Place(name.gameObject(), {0.5f, 0.5f}, {0, -62}, {320, 48});
    } else {
        // The banner takes the left half, from -430 to 10, and the name and hint share the right,
        // from 30 to 470, inside a panel that is 1100 wide.
        Place(plate.gameObject(), {0.5f, 0.5f}, {-210, 0}, bannerSize);
        Place(name.gameObject(), {0.5f, 0.5f}, {250, 20}, {440, 60});
        engine::Text& hint = MakeLabel(top, "Hint", "txtMoreGamesBannerHint", 22, Color(1, 1, 1, 0.75f));
        Place(hint.gameObject(), {0.5f, 0.5f}, {250, -40}, {440, 56});
    }
    parts.name = &name;

    // The window shows one page; the strip behind it holds them all side by side.
    GameObject& bottom = GameObject::Create("BottomPart", &body);
    float windowHeight = stripHeight;
    if (portrait) {
        // The banner and window share 880 units of height. A 280 banner uses 360 with its name and
        // gap, which leaves 520, so a 450 strip fits whole; a 220 banner leaves 580, which crops a
        // 640 strip.
        const float used = bannerSize.y + 80;
        PlaceTop(bottom, {0, -used}, {pageWidth, std::min(stripHeight, 880 - used)});
        windowHeight = std::min(stripHeight, 880 - used);
    } else if (side) {
        // The side layouts in the table have strips of 550, 616 and 500, so each of them is cut to
        // 470 here.
        windowHeight = std::min(stripHeight, 470.0f);
        Place(bottom, {1, 0.5f}, {-pageWidth / 2 - 40, 0}, {pageWidth, windowHeight});
    } else {
        // The wide layout ignores the strip height, since the banner above takes most of the body.
        // The 80 below the window is room for the dots.
        windowHeight = 190;
        Place(bottom, {0.5f, 0}, {0, 80 + windowHeight / 2}, {pageWidth, windowHeight});
    }
    // The mask takes its shape from this image, so the image must stay on the object;
    // showMaskGraphic keeps it from being drawn. It ignores raycasts so that it doesn't take
    // touches itself.
    engine::Image& windowImage = bottom.AddComponent<engine::Image>();
    windowImage.color = Color(1, 1, 1, 1);
    windowImage.raycastTarget = false;
    bottom.AddComponent<engine::Mask>().showMaskGraphic = false;

    const char* stripName = portrait ? (parentTab ? "ParentContent" : "ChildContent")
                                     : (parentTab ? "ParentContent_Landscape" : "ChildContent_Landscape");
    GameObject& strip = GameObject::Create(stripName, &bottom);
    // The strip starts with no width. Its pivot is the top left corner, so widening it extends it
    // to the right and x = 0 shows the first page.
    RectTransform& stripRect = Place(strip, {0, 1}, {0, 0}, {0, stripHeight});
    stripRect.SetPivot({0, 1});
    stripRect.SetAnchoredPosition({0, 0});
    auto& row = strip.AddComponent<engine::HorizontalLayoutGroup>();
    // Without this the group would spread spare width among the pages, and they would no longer
    // line up with the window.
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    row.childAlignment = engine::TextAnchor::UpperLeft;
    parts.strip = &stripRect;
    parts.windowHeight = windowHeight;

    const char* dotsName = portrait ? (parentTab ? "ParentPagging" : "ChildPagging")
                                    : (parentTab ? "ParentPagging_Landscape" : "ChildPagging_Landscape");
    GameObject& dots = GameObject::Create(dotsName, &body);
    if (portrait) {
        // Repeats the window's sum and adds a gap of 8, so it must change together with the
        // window's placement above. With a 280 banner and a 450 strip the dots start at 280 + 80 +
        // 450 + 8 = 818.
        PlaceTop(dots, {0, -bannerSize.y - 80 - std::min(stripHeight, 880 - bannerSize.y - 80) - 8},
                 {500, 30});
    } else if (side) {
        Place(dots, {1, 0}, {-pageWidth / 2 - 40, 22}, {500, 26});
    } else {
        Place(dots, {0.5f, 0}, {0, 50}, {500, 26});
    }
    auto& dotRow = dots.AddComponent<engine::HorizontalLayoutGroup>();
    dotRow.spacing = 14;
    dotRow.childForceExpandWidth = false;
    dotRow.childForceExpandHeight = false;
    dotRow.childAlignment = engine::TextAnchor::MiddleCenter;
    // The portrait rows start with this hidden child and the landscape rows start empty, so code
    // that counts a row's children has to allow for it.
    if (portrait) {
        engine::Image& dummy = MakeImage(dots, "Dummy", MoreGamesArt::DotOff(), Color::white());
        Place(dummy.gameObject(), {0.5f, 0.5f}, {0, 0}, {22, 22});
        dummy.raycastTarget = false;
        dummy.gameObject().SetActive(false);
    }
    parts.dots = &dots;

    if (!portrait && v.store) {
        GameObject& arrows = GameObject::Create(parentTab ? "NavigationParent" : "Navigation_child", &body);
        // Shares the window's centre but is 80 wider. As each arrow sits 40 in from the group's
        // edge, its centre falls exactly on the window's left or right edge.
        Place(arrows, {1, 0.5f}, {-pageWidth / 2 - 40, 0}, {pageWidth + 80, 100});
        MakeArrow(arrows, screen, "Previous", false);
        MakeArrow(arrows, screen, "Next", true);
        parts.arrows = &arrows;
    }
    return parts;
}

// Hands the pieces of one tab bar to Build; the badge belongs to the right-hand tab.
struct TabBar {
    GameObject* bar = nullptr;
    engine::Text* parentLabel = nullptr;
    engine::Text* childLabel = nullptr;
    GameObject* badge = nullptr;
};

// Makes both tabs from a small table. The sign of x does more than place a tab: it also decides
// which label field is filled and which tab gets the badge, so one row must stay negative and the
// other positive.
TabBar MakeTabBar(GameObject& parent, MoreGamesMainMenu& screen, const char* name, Vector2 at) {
    TabBar parts;
    GameObject& bar = GameObject::Create(name, &parent);
    PlaceTop(bar, at, {560, 80});
    const struct {
        const char* button;
        const char* label;
        const char* txtID;
        float x;
        Color colour;
        void (MoreGamesMainMenu::*click)();
    } tabs[] = {
        {"btnParent", "ParentSelectionTab", "txtMoreGamesTabGames", -140,
         MenuArt::ModeColor(MenuIcon::Episodes), &MoreGamesMainMenu::OnParentButtonClick},
        {"btnChild", "ChildSlectionTab", "txtMoreGamesTabKids", 140, MenuArt::ModeColor(MenuIcon::Customise),
         &MoreGamesMainMenu::OnChildButtonClick},
    };
    for (const auto& tab : tabs) {
        engine::Button& button =
            MakeButton(bar, tab.button, ButtonLook{tab.colour, true, true}, Call(screen, tab.click));
        // At 140 either side of the centre, tabs 260 wide leave 20 between them and 10 at each end
        // of the 560 bar.
        Place(button.gameObject(), {0.5f, 0.5f}, {tab.x, 0}, {260, 72});
        engine::Text& label = MakeCaption(button.gameObject(), tab.label, tab.txtID, 32, Color::white());
        Stretch(label.gameObject(), 10);
        (tab.x < 0 ? parts.parentLabel : parts.childLabel) = &label;
        if (tab.x > 0) {
            engine::Image& badge =
                MakeImage(button.gameObject(), "Badge", MenuArt::Disc(), Color::FromRgba8(236, 64, 72));
            Place(badge.gameObject(), {1, 1}, {-10, -8}, {30, 30});
            // Lets a tap on the badge reach the tab button underneath.
            badge.raycastTarget = false;
            parts.badge = &badge.gameObject();
        }
    }
    parts.bar = &bar;
    return parts;
}

// Assembles one whole screen under the given root. The order matters: the component comes first,
// then the two layouts, then the selection frames, which must lie above both.
void Build(GameObject& root, MoreGamesKind kind) {
    const MoreGamesVariant& v = MoreGamesVariant::Of(kind);
    Stretch(root);
    root.AddComponent<engine::GraphicRaycaster>();
    // Created before the children because their click handlers need it. Its object fields are
    // still empty here and are filled by the loops below.
    auto& screen = root.AddComponent<MoreGamesMainMenu>(kind);
    engine::Image& backdrop = MakeImage(root, "BlackBg", MenuArt::Background(), Color::white());
    Stretch(backdrop.gameObject());
    // Takes touches that miss the controls, so they don't reach whatever lies behind the screen.
    backdrop.raycastTarget = true;
    GameObject& content = GameObject::Create("MainContent", &root);
    Stretch(content);

    for (const bool portrait : {true, false}) {
        GameObject& layout =
            GameObject::Create(portrait ? "PortraightMainContent" : "LandScapemainContent", &content);
        Stretch(layout);
        engine::Text& title =
            MakeCaption(layout, "Title", "txtMoreGames", portrait ? 46 : 40, Color::white());
        if (portrait) {
            PlaceTop(title.gameObject(), {0, -42}, {420, 64});
        } else {
            Place(title.gameObject(), {0, 1}, {250, -55}, {260, 56});
        }
        engine::Button& close =
            MakeRoundButton(layout, "btnClose", MenuIcon::Close, MenuArt::ModeColor(MenuIcon::Episodes),
                            nullptr, Call(screen, &MoreGamesMainMenu::OnCloseButtonPressed));
        // In landscape the button covers 20 to 104 from the left edge, just short of the title,
        // which starts at 120.
        Place(close.gameObject(), {0, 1}, {62, portrait ? -74.0f : -55.0f}, {84, 84});

        const Vector2 barAt = portrait ? Vector2{0, -112} : Vector2{120, -16};
        TabBar bar = MakeTabBar(layout, screen, portrait ? "TopPanel" : "TopPanel_Land", barAt);
        // Offline variants get a tab bar and a heading in the same place, and the screen is given
        // both so that it can switch between them. For the other variants these fields stay unset.
        if (v.offline) {
            engine::Text& heading =
                MakeCaption(layout, portrait ? "OurGames" : "OurGames_Land", "txtOurGames", 38, kGold);
            // A heading 60 high, set 10 lower than the 80 high bar, is centred on it.
            PlaceTop(heading.gameObject(), {barAt.x, barAt.y - 10}, {480, 60});
            heading.gameObject().SetActive(false);
            (portrait ? screen.TopPanel : screen.TopPanel_Land) = bar.bar;
            (portrait ? screen.OurGames : screen.OurGames_Land) = &heading.gameObject();
        }
        (portrait ? screen.ParentSelectionTab : screen.ParentSelectionTab_Landscape) =
            &bar.parentLabel->gameObject();
        (portrait ? screen.ChildSlectionTab : screen.ChildSlectionTab_Landscape) =
            &bar.childLabel->gameObject();
        (portrait ? screen.BadgePortrait : screen.BadgeLandscape) = bar.badge;

        // The two bodies cover the same area of the layout, and nothing here chooses between them.
        for (const bool parentTab : {true, false}) {
            TabParts tab = MakeTab(layout, screen, v, parentTab, portrait);
            if (portrait) {
                (parentTab ? screen.ParentMainContent : screen.ChildMainContent) = tab.body;
                (parentTab ? screen.ParentContent : screen.ChildContent) = tab.strip;
                (parentTab ? screen.ParentPagging : screen.ChildPagging) = tab.dots;
                (parentTab ? screen.BannerObjParent : screen.BannerObjChild) = tab.banner;
                (parentTab ? screen.SelectedGameNameTextParent : screen.SelectedGameNameTextChild) = tab.name;
            } else {
                (parentTab ? screen.ParentMainContent_LandScape : screen.ChildMainContent_LandScape) =
                    tab.body;
                (parentTab ? screen.ParentContent_Landscape : screen.ChildContent_Landscape) = tab.strip;
                (parentTab ? screen.ParentPagging_Landscape : screen.ChildPagging_Landscape) = tab.dots;
                (parentTab ? screen.BannerObjParent_LandScape : screen.BannerObjChild_Landscape) = tab.banner;
                (parentTab ? screen.SelectedGameNameTextParent_LandScape
                           : screen.SelectedGameNameTextChild_LandScape) = tab.name;
                (parentTab ? screen.NavigationParent : screen.Navigation_child) = tab.arrows;
            }
            if (parentTab) {
                // The page template waits, hidden, as the general strip's only child.
                const float width = portrait ? v.portraitPageWidth : v.landscapePageWidth;
                // The page is as tall as the strip, even where the window is shorter; the window
                // height is passed separately to space the rows.
                const float height = portrait ? v.portraitStripHeight : v.landscapeStripHeightParent;
                GameObject& page = MakePage(tab.strip->gameObject(),
                                            portrait ? "DummyIconContent" : "DummyIconContent_landscape",
                                            portrait ? v.portraitRows : v.landscapeRows,
                                            portrait ? v.portraitRowSlots : v.landscapeRowSlots,
                                            {width, height}, tab.windowHeight, !portrait);
                (portrait ? screen.DummyIconContent : screen.DummyIconContent_landscape) = &page;
            }
        }
        (portrait ? screen.PortraightMainContent : screen.LandScapemainContent) = &layout;
        layout.SetActive(portrait);
    }

    // One frame for each tab serves both orientations, so it hangs from the shared content and not
    // from a layout. It ignores raycasts so that the icon it surrounds can still be tapped.
    for (const bool parentTab : {true, false}) {
        engine::Image& frame = MakeImage(content, parentTab ? "SelectedGameImage" : "SelectedeGameImageChild",
                                         MoreGamesArt::Frame(), kGold, true);
        frame.raycastTarget = false;
        frame.gameObject().SetActive(false);
        (parentTab ? screen.SelectedGameImage : screen.SelectedeGameImageChild) = &frame.gameObject();
    }
    screen.EnablePage = MoreGamesArt::DotOn();
    screen.DisablePage = MoreGamesArt::DotOff();
    screen.Navigation_EnableImage = MoreGamesArt::ArrowOn();
    screen.Navigation_DisableImage = MoreGamesArt::ArrowOff();
    // The shown tab's label is drawn in the "disabled" colour: here the bright one.
    screen.DisableTabColor = Color::white();
    screen.SelectedTabColor = Color(1, 1, 1, 0.55f);
}

}  // namespace

// Sets the style only; the caller fills in the text and places the label. No text id is involved,
// which is why names use this and not MakeCaption.
engine::Text& MoreGamesTemplate::PlainCaption(GameObject& parent, std::string name, int maxSize,
                                              Color color) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    object.AddComponent<RectTransform>();
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = maxSize;
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = maxSize;
    // A third of the largest size, but at least 10: 34 gives 11, while 24 would give 8 and is
    // raised to 10. Sizes below 10 would put the minimum above the maximum.
    text.resizeTextMinSize = std::max(10, maxSize / 3);
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = color;
    return text;
}

void MoreGamesTemplate::Register() {
    NewMoreGamesTemplate::Register();
    // A kind added to the enum must be listed here too, or its screen has no template. Each
    // builder captures its kind by value, because the loop variable is gone by the time the loop
    // ends.
    for (const MoreGamesKind kind : {MoreGamesKind::MainMenu, MoreGamesKind::Offline, MoreGamesKind::Windows,
                                     MoreGamesKind::OfflineWindows}) {
        engine::Templates::Register(MoreGamesVariant::Of(kind).screenName,
                                    [kind](GameObject& root) { Build(root, kind); });
    }
}

}  // namespace game
