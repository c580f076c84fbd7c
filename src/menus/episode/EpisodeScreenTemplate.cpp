// The "EpisodeScreen" screen template: the mode's background and header, a vertical scroll view for
// portrait and a horizontal one for landscape, the two episode templates with their eight level slots,
// and the more-levels markers.

#include <cmath>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "menus/episode/EpisodeArt.h"
#include "menus/episode/EpisodeScreen.h"
#include "menus/episode/EpisodeSlotPlaces.h"
#include "menus/widgets/MenuWidgets.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace menuwidgets;

// Height of the header band. The views start this far below the top and the two round buttons are
// centred on half of it, so all of them follow a change here.
constexpr float kHeader = 150;
constexpr float kSlot = 112;

// Fills its parent and ignores touches, so a tap on the number reaches the slot's own hit area.
engine::Text& MakeNumber(GameObject& parent, std::string name, int size, Color color) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    Stretch(object);
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = size;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = color;
    text.raycastTarget = false;
    return text;
}

// The object names made here are a contract with EpisodeScreen, which finds slots by "level-k" and
// their parts by paths such as "regular/img-lock" and "skip/body". A renamed part would no longer
// be found there.
void MakeSlot(GameObject& episode, int k, Vector2 position) {
    GameObject& slot = GameObject::Create("level-" + std::to_string(k), &episode);
    Place(slot, {0, 0}, position, {kSlot, kSlot});
    // The slot's own hit area; the faces only decorate.
    auto& hit = slot.AddComponent<engine::Image>();
    hit.color = Color(1, 1, 1, 0);
    // The screen binds the taps of each copy it makes of the slot.
    slot.AddComponent<engine::Button>();

    engine::Image& glow =
        MakeImage(slot, "level_selected", EpisodeArt::Ring(), Color::FromRgba8(255, 236, 150));
    // At 112 + 26 = 138 units the glow reaches 13 past the slot on each side, so it shows as a rim
    // around the face.
    Place(glow.gameObject(), {0.5f, 0.5f}, {0, 0}, {kSlot + 26, kSlot + 26});
    glow.gameObject().SetActive(false);

    GameObject& regular = GameObject::Create("regular", &slot);
    Stretch(regular);
    Stretch(
        MakeImage(regular, "img-level-bg", EpisodeArt::Named("circle_blue"), Color::white()).gameObject());
    // Three faces lie on top of each other, and the played and current ones start hidden.
    // ApplyColorSet repaints only img-level-bg, the one underneath.
    engine::Image& played = MakeImage(regular, "img-level-bg-o", EpisodeArt::PlayedFace(), Color::white());
    Stretch(played.gameObject());
    played.gameObject().SetActive(false);
    engine::Image& current = MakeImage(regular, "img-level-bg-u", EpisodeArt::CurrentFace(), Color::white());
    Stretch(current.gameObject());
    current.gameObject().SetActive(false);
    Stretch(MakeImage(regular, "ring", EpisodeArt::Ring(), Color(1, 1, 1, 0.85f)).gameObject());
    // The one icon left visible, so a fresh copy looks locked until the screen draws it otherwise.
    engine::Image& lock = MakeImage(regular, "img-lock", EpisodeArt::Lock(), Color(1, 1, 1, 0.9f));
    Place(lock.gameObject(), {0.5f, 0.5f}, {0, 0}, {54, 54});
    engine::Image& hard = MakeImage(regular, "img-hard", EpisodeArt::Named("hard_blue"), Color::white());
    Place(hard.gameObject(), {0.5f, 0.5f}, {0, 0}, {62, 62});
    hard.gameObject().SetActive(false);
    // The grey-blue tint dims the icon. A closed bonus keeps it, as DrawSlot returns for that
    // state without changing anything.
    engine::Image& bonus = MakeImage(regular, "img-bonus", EpisodeArt::Named("bonus_open_blue"),
                                     Color::FromRgba8(120, 130, 150));
    Place(bonus.gameObject(), {0.5f, 0.5f}, {0, 0}, {78, 78});
    bonus.gameObject().SetActive(false);
    // The number starts hidden, and the locked branch of DrawSlot leaves it so: a locked slot
    // shows its icon instead.
    MakeNumber(regular, "txt-level", 38, Color::FromRgba8(214, 214, 214)).gameObject().SetActive(false);

    // Under the slot: the skip offer, or the badge of a skipped level.
    engine::Button& skip = MakeButton(slot, "skip", ButtonLook{Color::white(), true, false}, [] {});
    Place(skip.gameObject(), {0.5f, 0}, {0, -22}, {132, 44});
    // The same "body" child is what ApplyColorSet repaints for the other colour sets.
    if (GameObject* body = skip.gameObject().FindChild("body")) {
        body->GetComponent<engine::Image>()->sprite = EpisodeArt::Named("Skip_bg_blue");
    }
    engine::Text& skipTxt = MakeCaption(skip.gameObject(), "skipTxt", "txtSkipLevel", 20, Color::white());
    Place(skipTxt.gameObject(), {0.5f, 0.5f}, {-18, 0}, {80, 36});
    engine::Text& watch =
        MakeCaption(skip.gameObject(), "watch", "txtWatchVideo", 14, Color::FromRgba8(255, 240, 200));
    Place(watch.gameObject(), {1, 0.5f}, {-22, 0}, {40, 36});
    engine::Text& skipped =
        MakeCaption(skip.gameObject(), "skipped", "txtSkipped", 20, Color::FromRgba8(166, 203, 247));
    Stretch(skipped.gameObject(), 6);
    skipped.gameObject().SetActive(false);
    // Hiding the parent leaves the children's own flags as they are. Switching skip on by itself
    // therefore shows the offer's two captions, while the skipped badge needs its own switch.
    skip.gameObject().SetActive(false);
}

// Makes a pattern that stays hidden for good: the screen copies its children into frames and reads
// slot positions and the outer rectangle from it.
GameObject& MakeEpisodeTemplate(GameObject& root, bool landscape) {
    GameObject& episode = GameObject::Create(landscape ? "TempletemazeL" : "Templetemaze", &root);
    auto& rect = *episode.AddComponent<engine::RectTransform>().GetComponent<engine::RectTransform>();
    if (landscape) {
        // Pinned to the left edge at mid height, so moving an episode by whole sizes along x lines
        // it up to the right of the one before.
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetPivot({0, 0.5f});
        rect.SetSizeDelta({EpisodeLayout::kEpisodeSize, EpisodeSlotPlaces::kLandscapeHeight});
    } else {
        // Pinned to the bottom centre, so episodes stack upwards and the first one is at the
        // bottom of the column.
        rect.SetAnchors({0.5f, 0}, {0.5f, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetSizeDelta({EpisodeSlotPlaces::kPortraitWidth, EpisodeLayout::kEpisodeSize});
    }
    // A faint path joining the slots in order, under them.
    for (int k = 1; k < EpisodeLayout::kSlotsPerEpisode; ++k) {
        // Each piece joins slot k to k + 1, so the loop stops one short of the last slot and eight
        // slots get seven pieces.
        const Vector2 a = EpisodeSlotPlaces::Of(k, landscape), b = EpisodeSlotPlaces::Of(k + 1, landscape);
        engine::Image& step = MakeImage(episode, "path", MenuArt::Pill(), Color(1, 1, 1, 0.22f), true);
        const Vector2 mid = (a + b) * 0.5f;
        const Vector2 d = b - a;
        // The piece is as long as the gap between the slot centres and is turned to match. From
        // {100, 100} to {400, 500} the difference is {300, 400}: length 500, centre {250, 300},
        // angle about 53 degrees. The factor below turns radians into degrees.
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        Place(step.gameObject(), {0, 0}, mid, {length, 14});
        step.transform().localEulerAngles = {0, 0, std::atan2(d.y, d.x) * 57.2957795f};
    }
    // FillEpisode looks for "header/txt-episode" in its copy to write the episode's number there.
    engine::Image& plate = MakeImage(episode, "header", MenuArt::Pill(), Color(0, 0, 0, 0.28f), true);
    const Vector2 head = EpisodeSlotPlaces::HeaderOf(landscape);
    Place(plate.gameObject(), {0, 0}, head, {260, 46});
    Stretch(MakeCaption(plate.gameObject(), "txt-episode", "txtEpisode", 26, Color::white()).gameObject(), 6);
    for (int k = 1; k <= EpisodeLayout::kSlotsPerEpisode; ++k)
        MakeSlot(episode, k, EpisodeSlotPlaces::Of(k, landscape));
    episode.SetActive(false);
    return episode;
}

// Starts hidden inside the scrolling content. BuildGrid later moves it into the frame of the last
// level's episode and shows it, provided the mode has levels.
GameObject& MakeMoreLevels(GameObject& root, const char* name) {
    engine::Image& panel = MakeImage(root, name, MenuArt::Pill(), Color(0, 0, 0, 0.3f), true);
    Place(panel.gameObject(), {0, 0}, {0, 0}, {340, 60});
    Stretch(MakeCaption(panel.gameObject(), "label", "txtMoreLevelsTitle", 26, Color::white()).gameObject(),
            10);
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

// A view with its content, the mode's dark panel, the maze pattern and a thin scroll bar.
engine::RectTransform& MakeView(GameObject& parent, EpisodeScreen& screen, bool landscape) {
    GameObject& view = GameObject::Create(landscape ? "ScrollViewL" : "ScrollView", &parent);
    auto& viewRect = Stretch(view);
    // The top edge is lowered to clear the header. The 4 units at the bottom are the same value
    // OnBannerShowing returns to when a banner goes away.
    viewRect.SetOffsetMax({0, -kHeader});
    viewRect.SetOffsetMin({0, 4});
    engine::Image& panel = view.AddComponent<engine::Image>();
    panel.sprite = EpisodeArt::Named(landscape ? "dark_middle_bg_blueL" : "dark_middle_bg_blue");
    // The mask cuts off episodes that reach beyond the view. Its own graphic is the dark panel,
    // which has to stay visible.
    view.AddComponent<engine::Mask>().showMaskGraphic = true;
    engine::Image& pattern = MakeImage(
        view, landscape ? "mazeL" : "maze",
        EpisodeArt::Named(landscape ? "episode_pattern_blueL" : "episode_pattern_blue"), Color::white());
    pattern.type = engine::Image::Type::Tiled;
    // The pattern belongs to the view and not to the content, so it stays still while the episodes
    // scroll over it.
    Stretch(pattern.gameObject());
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = landscape;
    scroll.vertical = !landscape;
    // Dragging stops at the content's ends, which makes the lengths set in SizeContents the limits
    // of the scroll.
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;

    GameObject& content = GameObject::Create(landscape ? "containerL" : "container", &view);
    auto& rect = content.AddComponent<engine::RectTransform>();
    if (landscape) {
        // Landscape content spans the view's full height and grows from the left edge; the
        // portrait branch spans the width and grows from the bottom. SizeContents replaces the
        // 1000 along the scroll direction once the layout is built.
        rect.SetAnchors({0, 0}, {0, 1});
        rect.SetPivot({0, 0.5f});
        rect.SetSizeDelta({1000, 0});
    } else {
        rect.SetAnchors({0, 0}, {1, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetSizeDelta({0, 1000});
    }
    scroll.content = &rect;

    engine::Image& bar =
        MakeImage(view, landscape ? "scrollBarL" : "scrollBar", MenuArt::Pill(), Color(1, 1, 1, 0.35f), true);
    auto& barRect = *bar.gameObject().GetComponent<engine::RectTransform>();
    // The bar covers the middle 80 percent of the view's edge, from 0.1 to 0.9, at 6 units thick:
    // along the bottom in landscape and down the right side in portrait.
    if (landscape) {
        barRect.SetAnchors({0.1f, 0}, {0.9f, 0});
        barRect.SetAnchoredPosition({0, 8});
        barRect.SetSizeDelta({0, 6});
    } else {
        barRect.SetAnchors({1, 0.1f}, {1, 0.9f});
        barRect.SetAnchoredPosition({-8, 0});
        barRect.SetSizeDelta({6, 0});
    }
    if (landscape) {
        screen.bgL = &panel;
        screen.mazeL = &pattern;
        screen.scrollBarL = &bar.gameObject();
        screen.viewL = &view;
    } else {
        screen.bg = &panel;
        screen.maze = &pattern;
        screen.scrollBar = &bar.gameObject();
        screen.viewP = &view;
    }
    // The content's rectangle is returned so that Build can store it as the screen's container;
    // the other parts were handed to the screen above.
    return rect;
}

GameObject& MakeDecoration(GameObject& parent, const char* name, MenuIcon icon, Vector2 anchor, Vector2 at) {
    engine::Image& image = MakeIcon(parent, name, icon, Color(1, 1, 1, 0.3f));
    Place(image.gameObject(), anchor, at, {72, 72});
    image.gameObject().SetActive(false);
    return image.gameObject();
}

void Build(GameObject& root) {
    Stretch(root);
    root.AddComponent<engine::GraphicRaycaster>();
    // Added before any of the parts, because MakeView writes its handles straight into the screen.
    auto& screen = root.AddComponent<EpisodeScreen>();

    engine::Image& backdrop =
        MakeImage(root, "imgMainMenuBgColor_sliced", EpisodeArt::Named("main_bg_patti_blue"), Color::white());
    Stretch(backdrop.gameObject());
    backdrop.raycastTarget = true;  // nothing behind the screen takes a tap
    screen.imgMainMenuBgColor_sliced = &backdrop;

    GameObject& content = GameObject::Create("MainContent", &root);
    Stretch(content);
    screen.container = &MakeView(content, screen, false);
    screen.containerL = &MakeView(content, screen, true);

    engine::Image& header =
        MakeImage(content, "bgPatti", EpisodeArt::Named("header_patti_blue"), Color::white());
    auto& headerRect = *header.gameObject().GetComponent<engine::RectTransform>();
    // Stretched across the full width and hung from the top edge, so the band keeps its height in
    // both orientations.
    headerRect.SetAnchors({0, 1}, {1, 1});
    headerRect.SetPivot({0.5f, 1});
    headerRect.SetAnchoredPosition({0, 0});
    headerRect.SetSizeDelta({0, kHeader});
    screen.bgPatti = &header;
    // The mode's emblem sits in the header, clear of the slots, beside the customise button.
    screen.enemyObj = &MakeDecoration(header.gameObject(), "enemyObj", MenuIcon::Enemy, {1, 0.5f}, {-150, 0});
    // Both orientations share this one header, so the L marks a side here: the pair stands 150
    // units in from the right and left edges, and ApplyModeTheme switches both together. The trap
    // pair uses the same two places, as the two pairs are not shown at the same time.
    screen.enemyObjL =
        &MakeDecoration(header.gameObject(), "enemyObjL", MenuIcon::Enemy, {0, 0.5f}, {150, 0});
    screen.TrapObj = &MakeDecoration(header.gameObject(), "TrapObj", MenuIcon::Trap, {1, 0.5f}, {-150, 0});
    screen.TrapObjL = &MakeDecoration(header.gameObject(), "TrapObjL", MenuIcon::Trap, {0, 0.5f}, {150, 0});

    engine::Text& title =
        MakeCaption(header.gameObject(), "modeTitleTxt", "txtClassicCaps", 46, Color::white());
    Place(title.gameObject(), {0.5f, 0.5f}, {0, 0}, {360, 64});
    screen.modeTitleTxt = &title;
    engine::Text& sub = MakeCaption(header.gameObject(), "modeTitleSub", "txtClassicDesc", 22,
                                    Color::FromRgba8(166, 232, 255));
    Place(sub.gameObject(), {0.5f, 0.5f}, {0, -36}, {380, 32});
    // Stays hidden for modes without a subtitle; ApplyModeTheme shows it when the mode has one.
    sub.gameObject().SetActive(false);
    screen.modeTitleSub = &sub;

    // The back button sits on the main content, where the stack and the player look for it.
    engine::Button& back =
        MakeRoundButton(content, "btnBack", MenuIcon::Close, MenuArt::ModeColor(MenuIcon::Episodes), nullptr,
                        Call(screen, &EpisodeScreen::OnBackButtonPressed));
    // Half the header's height down is -75, which centres the button in the band although it isn't
    // a child of the header.
    Place(back.gameObject(), {0, 1}, {62, -kHeader / 2}, {84, 84});
    engine::Button& shop =
        MakeRoundButton(content, "btnSpotShop", MenuIcon::Customise, MenuArt::ModeColor(MenuIcon::Customise),
                        nullptr, Call(screen, &EpisodeScreen::OnSpotShopButtonPressed));
    Place(shop.gameObject(), {1, 1}, {-62, -kHeader / 2}, {84, 84});

    // The templates hang from the root, outside the scrolling contents, so they neither move nor
    // take up room among the real episodes.
    screen.Templetemaze = &MakeEpisodeTemplate(root, false);
    screen.TempletemazeL = &MakeEpisodeTemplate(root, true);
    // These come last because their parents are the two containers, which MakeView has to create
    // first.
    screen.morelevels = &MakeMoreLevels(screen.container->gameObject(), "morelevels");
    screen.morelevelsL = &MakeMoreLevels(screen.containerL->gameObject(), "morelevelsL");
}

}  // namespace

void EpisodeScreen::RegisterTemplate() {
    // Registered under the same name that EpisodeScreen::Instance searches the scene for. Build is
    // handed over as a function, so registering creates no objects yet.
    engine::Templates::Register(screen_names::kEpisodeScreen, Build);
}

}  // namespace game
