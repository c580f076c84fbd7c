// The weekly screen's widget tree: a portrait and a landscape layout with the same named objects,
// drawn from our own shapes (tiles, bar, buttons, the waiting and preview bubbles).

#include <functional>
#include <string>
#include <tuple>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/weekly/WeeklyScreen.h"
#include "menus/widgets/MenuWidgets.h"
#include "weekly/HexaPictureBoard.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace menuwidgets;

constexpr Color kGreen = Color::FromRgba8(76, 186, 112);
constexpr Color kPurple = Color::FromRgba8(132, 96, 204);
constexpr Color kGold = Color::FromRgba8(240, 184, 60);
constexpr Color kSlate = Color::FromRgba8(92, 104, 136);
constexpr Color kVideo = Color::FromRgba8(232, 98, 82);

// Makes a placed object with no picture of its own, used as a parent or as a mark for a position.
GameObject& Group(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    Place(object, anchor, position, size);
    return object;
}

// Text objects carry the prefix txt and an underscore before what they show; object paths, not string ids.
std::string TextName(const char* what) {
    // TextName("day") gives "txt_day". Lookups by path need exactly this form.
    return std::string("txt") + "_" + what;
}

// A text the screen writes itself, not a translated id.
engine::Text& Plain(GameObject& parent, const std::string& name, int fontSize) {
    engine::Text& text = PopupWidgets::Label(parent, name, "", "", fontSize);
    text.color = Color::white();
    return text;
}

// One day: a hexagon in the colour of its state, with the bubble that pops in above it.
void MakeTile(GameObject& container, int day, float x) {
    GameObject& tile = Group(container, ("day_" + std::to_string(day)).c_str(), {0, 0.5f}, {x, 0}, {56, 56});
    // The four hexagons lie on top of each other at full tile size and all start active; nothing
    // here picks the one that fits the day's state.
    const struct {
        const char* name;
        Color color;
    } marks[] = {{"img_current", kGreen}, {"img_complete", kGold}, {"img_normal", kSlate}, {"img_video", kVideo}};
    for (const auto& mark : marks) {
        engine::Image& image =
            MakeImage(tile, mark.name, engine::ShapeSprites::Hexagon(56, 56, true, Color::white()), mark.color);
        Stretch(image.gameObject());
    }
    engine::Text& number = Plain(tile, TextName("day"), 24);
    number.text = std::to_string(day);
    Stretch(number.gameObject());

    // The bubble hangs on the tile's top edge: its centre is 100 above it and it is 150 high, so
    // its lower edge clears the tile by 25.
    engine::Image& green = MakeImage(tile, "SmallGridGreen", MenuArt::Body(), kGreen, true);
    Place(green.gameObject(), {0.5f, 1}, {0, 100}, {150, 150});
    Plain(green.gameObject(), TextName("picture"), 22);
    Place(*green.gameObject().FindChild(TextName("picture")), {0.5f, 0}, {0, 18}, {140, 30});
    // Both groups are left empty here; Content is nested in the holder, so moving the holder moves
    // whatever is put inside.
    GameObject& holder = Group(green.gameObject(), "holder", {0.5f, 0.5f}, {0, 10}, {120, 100});
    Group(holder, "Content", {0.5f, 0.5f}, {0, 0}, {100, 100});
    green.gameObject().SetActive(false);

    // Same construction for the lower, wider bubble: centre 80 above the tile, height 96, so 32
    // clear of it. It holds a time line above a picture line, and like the green one it starts
    // hidden.
    engine::Image& purple = MakeImage(tile, "SmallGridPurple", MenuArt::Body(), kPurple, true);
    Place(purple.gameObject(), {0.5f, 1}, {0, 80}, {150, 96});
    Place(Plain(purple.gameObject(), TextName("time"), 22).gameObject(), {0.5f, 1},
          {0, -28}, {140, 34});
    Place(Plain(purple.gameObject(), TextName("picture"), 20).gameObject(),
          {0.5f, 0}, {0, 22}, {140, 28});
    purple.gameObject().SetActive(false);
}

engine::Button& MakePlayButton(GameObject& parent, const char* name, Color body, const char* txtID,
                               std::function<void()> onClick) {
    engine::Button& button = MakeButton(parent, name, ButtonLook{body, true, true}, std::move(onClick));
    // MakeLayout places each button again right after this call, so this position does not last
    // there.
    Place(button.gameObject(), {0.5f, 0}, {0, 130}, {300, 90});
    Stretch(MakeCaption(button.gameObject(), "label", txtID, 34, Color::white()).gameObject(), 10);
    return button;
}

// Builds one complete layout. The landscape flag changes only anchors; names and sizes are the
// same in both, so a path such as "Running/Board" resolves in either. An object added here
// therefore appears in both layouts under one name.
GameObject& MakeLayout(GameObject& root, WeeklyScreen& screen, const char* name, bool landscape) {
    GameObject& layout = GameObject::Create(name, &root);
    Stretch(layout);
    engine::Button& back = MakeButton(layout, "btnBack", ButtonLook{MenuArt::ModeColor(MenuIcon::Classic)},
                                      Call(screen, &WeeklyScreen::OnBackBtnPressed));
    Place(back.gameObject(), {0, 1}, {80, -70}, {100, 72});
    Stretch(MakeCaption(back.gameObject(), "label", "txtBack", 26, Color::white()).gameObject(), 6);
    Place(MakeCaption(layout, TextName("title"), "txtWeeklyChallenge", 44, Color::white()).gameObject(), {0.5f, 1},
          {0, -70}, {360, 60});

    GameObject& running = GameObject::Create("Running", &layout);
    Stretch(running);
    // Only a mark for where the board goes: Build hands it to the board as a parent.
    Group(running, "Board", landscape ? Vector2{0.3f, 0.5f} : Vector2{0.5f, 0.58f}, {0, 0}, {10, 10});
    GameObject& object = Group(running, "object", landscape ? Vector2{0.75f, 0.62f} : Vector2{0.5f, 0.24f},
                               {0, 0}, {448, 80});
    // The track is centred at 224 with a width of 448, so it runs from 0 to 448 along the row, the
    // same span as the tile container.
    engine::Image& track = MakeImage(object, "barbg", MenuArt::Pill(), Color(1, 1, 1, 0.25f), true);
    Place(track.gameObject(), {0, 0.5f}, {224, -48}, {448, 22});
    engine::Image& fill = MakeImage(object, "barfill", MenuArt::Pill(), kGreen, true);
    engine::RectTransform& fillRect = Place(fill.gameObject(), {0, 0.5f}, {0, -48}, {56, 22});
    // With the pivot on the left edge, a new width moves only the right end. With a centred pivot
    // the bar would grow both ways and leave the track's start.
    fillRect.SetPivot({0, 0.5f});
    GameObject& container = Group(object, "container", {0, 0.5f}, {0, 0}, {448, 56});
    container.GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
    // Tiles are 56 wide and 64 apart: day 1 is centred at 32 and day 7 at 32 + 64 * 6 = 416, which
    // leaves the same 32 to either end of the 448 wide container.
    for (int day = 1; day <= 7; ++day) MakeTile(container, day, 32.0f + 64.0f * static_cast<float>(day - 1));

    // Above the banner's strip at the bottom.
    const Vector2 buttonAnchor = landscape ? Vector2{0.75f, 0.26f} : Vector2{0.5f, 0.115f};
    // The braced list compiles only while all the tuples have one type, so each handler must be a
    // WeeklyScreen method taking nothing and returning void.
    for (auto [btn, body, txtID, handler] :
         {std::tuple{"btn_weeklychallenge", kGreen, "txtPlay", &WeeklyScreen::OnPlayBtnPressed},
          std::tuple{"btn_weeklychallenge_Video", kVideo, "txtWatchVideo",
                     &WeeklyScreen::OnPlayWithVideoButtonPressed},
          std::tuple{"btn_weeklychallenge_Coin", kGold, "txtPlay", &WeeklyScreen::OnPlayWithCoinButtonPressed}}) {
        engine::Button& button = MakePlayButton(running, btn, body, txtID, Call(screen, handler));
        // All three buttons share one spot, so no more than one should be active at a time; each
        // starts hidden.
        Place(button.gameObject(), buttonAnchor, {0, 0}, {300, 90});
        button.gameObject().SetActive(false);
    }
    // FindChild's result is used unchecked, which relies on the loop above having made a button
    // with exactly this name.
    GameObject& coin = *running.FindChild("btn_weeklychallenge_Coin");
    // The caption gives up its stretched place to make room for the coin: on the 300 wide button
    // it now spans 20 to 190, and the icon starts at 196.
    Place(*coin.FindChild("label"), {0.35f, 0.5f}, {0, 0}, {170, 70});
    MakeIcon(coin, "img_coin", MenuIcon::Coin, Color::white());
    Place(*coin.FindChild("img_coin"), {0.72f, 0.5f}, {0, 0}, {40, 40});
    Place(Plain(coin, TextName("price"), 30).gameObject(), {0.88f, 0.5f}, {0, 0},
          {70, 50});
    engine::Text& note = MakeLabel(running, TextName("description"), "txtWeeklyWaitNote", 28, Color::white());
    // The note takes the buttons' place, so it is meant to show only when none of them does.
    Place(note.gameObject(), buttonAnchor, {0, 0}, {520, 80});
    note.gameObject().SetActive(false);

    GameObject& done = GameObject::Create("AllComplete", &layout);
    Stretch(done);
    // The photo starts without a sprite. Once it has one, preserveAspect keeps the picture's
    // proportions inside the 600 by 600 area instead of stretching it.
    engine::Image& photo = MakeImage(done, "img_photo", nullptr, Color::white());
    photo.preserveAspect = true;
    Place(photo.gameObject(), landscape ? Vector2{0.35f, 0.5f} : Vector2{0.5f, 0.55f}, {0, 0}, {600, 600});
    Place(Plain(done, TextName("nextavailable"), 34).gameObject(),
          landscape ? Vector2{0.78f, 0.5f} : Vector2{0.5f, 0.15f}, {0, 0}, {520, 60});
    done.SetActive(false);
    // Running and AllComplete both start off, so a fresh layout shows only the back button and the
    // title until one of them is activated.
    running.SetActive(false);
    return layout;
}

// The order matters: the screen component comes first because the buttons' handlers need a
// reference to it, then the layouts, then the board, whose two parents are looked up inside them.
void Build(GameObject& root) {
    Stretch(root);
    MakeImage(root, "Background", MenuArt::Background(), Color::white());
    Stretch(*root.FindChild("Background"));
    // A whole screen takes its own taps; the stack turns them off while another screen is above it.
    root.AddComponent<engine::GraphicRaycaster>();
    auto& screen = root.AddComponent<WeeklyScreen>();
    GameObject& portrait = MakeLayout(root, screen, "Portrait", false);
    GameObject& landscape = MakeLayout(root, screen, "Landscape", true);
    screen.potraitContainer = engine::Handle<GameObject>(&portrait);
    screen.landscapeContainer = engine::Handle<GameObject>(&landscape);
    // One board serves both layouts. It sits beside them under the root rather than inside either,
    // and knows a parent object in each.
    GameObject& boardObject = GameObject::Create("WeeklyBoard", &root);
    auto& board = boardObject.AddComponent<HexaPictureBoard>();
    // The path repeats the names given in MakeLayout, so renaming Running or Board there must be
    // matched on both of these lines.
    board.parentTransform_P = engine::Handle<GameObject>(portrait.FindChild("Running/Board"));
    board.parentTransform_L = engine::Handle<GameObject>(landscape.FindChild("Running/Board"));
    board.MakeDefaultArt(boardObject);
    screen.board = engine::Handle<HexaPictureBoard>(&board);
}

}  // namespace

// Only hands over Build and makes no objects itself. A repeated call finds the name taken and
// leaves the first registration in place.
void WeeklyScreen::RegisterTemplate() {
    if (engine::Templates::Exists("WeeklyScreen")) return;
    engine::Templates::Register("WeeklyScreen", Build);
}

}  // namespace game
