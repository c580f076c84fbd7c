// The "MainMenu" screen template: background looks, the top bar, the title, the mode buttons of each
// orientation, the creator button and the bottom row of side buttons.

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/Animator.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Text.h"
#include "menus/MainMenu.h"
#include "menus/main/MainMenuDesignSetter.h"
#include "menus/main/ModeRowFitter.h"
#include "menus/modes/GameModeSelection.h"
#include "menus/moregames/SpotAdMainScreen.h"
#include "menus/widgets/MenuWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace menuwidgets;

constexpr float kPi = 3.14159265f;

// MakeModeButton always fills in the button; info and lock stay null for a mode that has none, so
// callers test them first. The pointers own nothing.
struct ModeButton {
    engine::Button* button = nullptr;
    GameObject* info = nullptr;
    GameObject* lock = nullptr;
};

// A gentle double beat of the button's size, then rest; the menu switches the animator on and off.
void AddPulse(GameObject& object, float length) {
    auto& animator = object.AddComponent<engine::Animator>();
    // The state callbacks outlive this call, so they keep a handle and test it; a plain reference
    // would dangle once the object is gone.
    engine::Handle<GameObject> held(&object);
    // The mode buttons' pulse of 2.1 gets two beats, the play button's longer one of 4.1 gets
    // four.
    const float beats = length > 3 ? 4.0f : 2.0f;
    animator.AddState(
        "Pulse", length,
        [held, beats](float t) {
            if (!held) return;
            // The absolute value turns both halves of the sine into a swell, so the scale never
            // falls below 1. With two beats, t = 0.25 gives sin(pi / 2) = 1 and a scale of 1.06,
            // and t = 0.5 is back at 1. The whole scale is overwritten, so one set elsewhere on
            // this object does not survive the pulse.
            const float s = 1 + 0.06f * std::fabs(std::sin(t * beats * kPi));
            held->transform().localScale = {s, s, 1};
        },
        "Idle");
    // Writes the resting size outright; otherwise the object would keep whatever scale the pulse
    // wrote last.
    animator.AddState("Idle", 0, [held](float) {
        if (held) held->transform().localScale = {1, 1, 1};
    });
    animator.SetEnabled(false);
}

// Lays out a disc with the icon, the caption and one badge slot from left to right. The parts are
// measured from size.y, so the same code serves 500 by 100 in portrait and 430 by 120 in
// landscape. An empty onInfo means no info button, and lockable adds a hidden lock.
ModeButton MakeModeButton(GameObject& parent, const char* name, MenuIcon icon, const char* txtID,
                          Vector2 position, Vector2 size, std::function<void()> onClick,
                          std::function<void()> onInfo, bool lockable) {
    ModeButton made;
    made.button =
        &MakeButton(parent, name, ButtonLook{MenuArt::ModeColor(icon), false, true}, std::move(onClick));
    GameObject& object = made.button->gameObject();
    Place(object, {0.5f, 0.5f}, position, size);

    // Leaves 12 above and below the disc. A button 100 high gets a disc of 76 centred 12 + 38 = 50
    // from the left edge, so the left margin is 12 as well.
    const float disc = size.y - 24;
    engine::Image& halo = MakeImage(object, "iconBg", MenuArt::Disc(), engine::Color(1, 1, 1, 0.22f));
    Place(halo.gameObject(), {0, 0.5f}, {12 + disc / 2, 0}, {disc, disc});
    Stretch(MakeIcon(halo.gameObject(), "icon", icon, engine::Color::white()).gameObject(), disc * 0.16f);

    // The caption keeps this width free even when the mode has neither info button nor lock, so
    // all captions of one orientation get the same room.
    const float badge = size.y * 0.5f;
    engine::Text& label =
        MakeCaption(object, "label", txtID, static_cast<int>(size.y * 0.36f), engine::Color::white());
    auto& labelRect = *label.gameObject().GetComponent<engine::RectTransform>();
    // With the anchors on the parent's corners the offsets act as margins. At 500 by 100 the left
    // one is 24 + 76 = 100, 12 past the disc, and the right one is 50 + 28 = 78, 14 short of the
    // badge; 322 remain for the text.
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetOffsetMin({24 + disc, 8});
    labelRect.SetOffsetMax({-(badge + 28), -8});

    // An empty function counts as false. The test has to come before the move, after which onInfo
    // may no longer be relied on.
    if (onInfo) {
        engine::Button& info =
            MakeButton(object, "btnInfo", ButtonLook{engine::Color::white(), true, false}, std::move(onInfo));
        Place(info.gameObject(), {1, 0.5f}, {-(14 + badge / 2), 0}, {badge, badge});
        Stretch(MakeIcon(info.gameObject(), "icon", MenuIcon::Info, MenuArt::ModeColor(icon)).gameObject(),
                3);
        made.info = &info.gameObject();
    }
    if (lockable) {
        engine::Image& lock =
            MakeImage(object, "imgLock", MenuArt::Disc(), engine::Color(0.08f, 0.09f, 0.16f, 0.85f));
        // Exactly the info button's place and size: a mode with both has them on top of each
        // other, so the menu gets both to switch between them.
        Place(lock.gameObject(), {1, 0.5f}, {-(14 + badge / 2), 0}, {badge, badge});
        Stretch(MakeIcon(lock.gameObject(), "icon", MenuIcon::Lock, engine::Color::FromRgba8(255, 214, 90))
                    .gameObject(),
                badge * 0.18f);
        lock.gameObject().SetActive(false);
        made.lock = &lock.gameObject();
    }
    return made;
}

// One row describes a mode for both orientations. The handler is a member pointer because the
// table is a compile-time constant, made before any menu exists; BuildModeRoot binds it to the
// actual menu.
struct ModeEntry {
    const char* name;
    MenuIcon icon;
    const char* txtID;
    void (MainMenu::*pressed)();
    int infoId;  // 0: no info button
    bool lockable;
};

// The row order is the order on screen, and BuildModeRoot also goes by index: row 0 is the classic
// button, row 5 the multiplayer one, and its loop runs over exactly six rows. Moving a row without
// changing those tests would give the pulse and the menu's fields to the wrong button.
constexpr ModeEntry kModes[] = {
    {"btnClassicMode", MenuIcon::Classic, "txtClassicCaps", &MainMenu::OnClassicButtonPressed, 1, false},
    {"btnEnemyMode", MenuIcon::Enemy, "txtEnemyCaps", &MainMenu::OnExpertButtonPressed, 2, true},
    {"btnSlipperyMode", MenuIcon::Slippery, "txtSlipperyCaps", &MainMenu::OnTimerButtonPressed, 3, true},
    {"btnTrapMode", MenuIcon::Trap, "txtTrapCaps", &MainMenu::OnNightButtonPressed, 4, true},
    {"btnHardMode", MenuIcon::Hard, "txtHardCaps", &MainMenu::OnHardButtonPressed, 0, false},
    {"btnMultiplayer", MenuIcon::Multiplayer, "txt_multiplayer", &MainMenu::OnMultiplayerButtonPressed, 5,
     true},
};

// Both orientations get all six mode buttons: a column in portrait, two rows of three in landscape.
void BuildModeRoot(MainMenu& menu, GameObject& root, bool portrait) {
    for (int i = 0; i < 6; ++i) {
        const ModeEntry& entry = kModes[i];
        // In portrait y runs from 285 down to -285 in steps of 114, centred on the root, with 14
        // between buttons 100 high. In landscape i % 3 picks the column and i < 3 the row, so i =
        // 4 lands at (0, -45); the gaps are 25 both ways (455 - 430 and 145 - 120).
        const Vector2 position = portrait ? Vector2{0, 285.0f - 114.0f * i}
                                          : Vector2{-455.0f + 455.0f * (i % 3), i < 3 ? 100.0f : -45.0f};
        const Vector2 size = portrait ? Vector2{500, 100} : Vector2{430, 120};
        // Stays empty for an infoId of 0, which is how MakeModeButton knows to leave the info
        // button out.
        std::function<void()> onInfo;
        if (entry.infoId != 0) {
            // This handler takes an argument, so it is written out instead of going through Call.
            // It copies the id and holds a handle, so a press after the menu is gone does nothing.
            engine::Handle<MainMenu> handle(&menu);
            const int id = entry.infoId;
            onInfo = [handle, id] {
                if (handle) handle->OnInfoButtonPressed(id);
            };
        }
        ModeButton made = MakeModeButton(root, entry.name, entry.icon, entry.txtID, position, size,
                                         Call(menu, entry.pressed), onInfo, entry.lockable);
        // Each orientation adds four locks and four info buttons in table order. Build makes
        // portrait first, so places 0 to 3 are portrait and 4 to 7 landscape. The two lists stay
        // in step only because every lockable row also has an info id. The classic info button is
        // left out, as that mode has no lock to trade places with.
        if (made.lock) menu.lockBtns.emplace_back(made.lock);
        if (made.info && entry.lockable) menu.infoBtns.emplace_back(made.info);
        GameObject& object = made.button->gameObject();
        // Both roots hold buttons of the same names, so the menu keeps them in separate fields,
        // those ending in L for landscape. The Button component itself is kept for portrait only.
        if (i == 0 && portrait) {
            menu.btnClassicMode = &object;
            menu.classicbutton = made.button;
        }
        if (i == 0 && !portrait) menu.btnClassicModeL = &object;
        // Both orientations get the animator, but only the portrait buttons are listed here.
        // BuildBottomRow adds the play button later, so the list ends up as classic, multiplayer,
        // play.
        if (i == 0 || i == 5) {
            AddPulse(object, 2.1f);
            if (portrait) menu.ButtonanimatorList.emplace_back(&object);
        }
        // The conditional yields the chosen field itself, not a copy, so the assignment lands in
        // the menu.
        if (i == 5) (portrait ? menu.multiplayerBtn : menu.multiplayerBtnL) = &object;
    }
}

// The position counts from the anchor, a fraction of the parent with {0, 1} as its top left
// corner, so positions in the top bar have a negative y. Every button starts in the Episodes
// colour; the play and daily buttons are repainted afterwards through their "body" child.
engine::Button& SideButton(GameObject& parent, const char* name, MenuIcon icon, const char* txtID,
                           Vector2 anchor, Vector2 position, float size, std::function<void()> onClick) {
    engine::Button& button = MakeRoundButton(parent, name, icon, MenuArt::ModeColor(MenuIcon::Episodes),
                                             txtID, std::move(onClick));
    Place(button.gameObject(), anchor, position, {size, size});
    return button;
}

// Top-bar captions are narrower than the bottom row's: the buttons stand closer together there.
void SetCaptionWidth(engine::Button& button, float width, float shift = 0) {
    // The caption is found by name; a button without one is left as it is.
    if (GameObject* caption = button.gameObject().FindChild("caption")) {
        auto* rect = caption->GetComponent<engine::RectTransform>();
        rect->SetSizeDelta({width, 30});
        rect->SetAnchoredPosition({shift, -22});
    }
}

// The left group is anchored to the top left corner, the coin bar and settings to the top right,
// so each keeps to its edge at any screen width. The left buttons stand 112 apart (56, 168, 280),
// which is what limits their captions to about 100.
void BuildTopBar(MainMenu& menu, GameObject& safe) {
    engine::Button& profile = SideButton(safe, "btnProfile", MenuIcon::Profile, "txtProfile", {0, 1},
                                         {56, -58}, 76, Call(menu, &MainMenu::OnEditProfileButtonPressed));
    // The first caption may reach the screen's left edge but no further.
    SetCaptionWidth(profile, 100, 4);
    engine::Button& achievements =
        SideButton(safe, "btnAchievement", MenuIcon::Achievement, "txtAchievements", {0, 1}, {168, -58}, 76,
                   Call(menu, &MainMenu::OnAchievementButtonPressed));
    SetCaptionWidth(achievements, 100);
    // A child of the button, so it moves and hides with it; the count is in turn a child of the
    // badge. It starts hidden, and the menu reaches it through achievementNotification.
    engine::Image& badge = MakeImage(achievements.gameObject(), "achievementNotification", MenuArt::Disc(),
                                     engine::Color::FromRgba8(230, 50, 60));
    Place(badge.gameObject(), {1, 1}, {-6, -6}, {30, 30});
    engine::Text& count = MakeCaption(badge.gameObject(), "count", "", 20, engine::Color::white());
    Stretch(count.gameObject());
    badge.gameObject().SetActive(false);
    menu.achievementNotification = &badge.gameObject();

    // The bubble hangs under the achievement button; a tap on it puts it away.
    engine::Button& help = MakeButton(safe, "AchievementHelp", ButtonLook{MenuArt::Paper(), false, true},
                                      Call(menu, &MainMenu::OnAchievementHelpBG));
    // Spans 118 to 182 below the top edge, clear of the button above it, whose body ends at 58 +
    // 38 = 96.
    Place(help.gameObject(), {0, 1}, {200, -150}, {280, 64});
    Stretch(MakeLabel(help.gameObject(), "text", "txtAchievementHelp", 24, MenuArt::Ink()).gameObject(), 8);
    help.gameObject().SetActive(false);
    menu.AchievementHelp = &help.gameObject();

    engine::Button& login = SideButton(safe, "btnFacebook", MenuIcon::Login, "txtLogin", {0, 1}, {280, -58},
                                       76, Call(menu, &MainMenu::OnFacebookButtonPressed));
    SetCaptionWidth(login, 100);
    menu.facebookBtn = &login.gameObject();
    engine::Image& rewardPill = MakeImage(login.gameObject(), "imgFbIcon_sliced", MenuArt::Pill(),
                                          engine::Color::FromRgba8(255, 196, 60), true);
    Place(rewardPill.gameObject(), {1, 1}, {4, 2}, {56, 26});
    engine::Text& reward = MakeCaption(rewardPill.gameObject(), "100_text", "", 18, MenuArt::Ink());
    reward.gameObject().SetName("100_text");
    // The pill is only a little taller than its line; at the smaller scales a notch leaves, the line
    // must not be dropped for missing a pixel.
    reward.verticalOverflow = engine::Text::VerticalWrapMode::Overflow;
    reward.horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    Stretch(reward.gameObject(), 2);

    engine::Image& coinBar = MakeImage(safe, "CoinBar", MenuArt::Pill(), engine::Color(0, 0, 0, 0.35f), true);
    // Reaches from 265 to 115 left of the right edge; the settings button begins at 98, so 17 stay
    // free between them.
    Place(coinBar.gameObject(), {1, 1}, {-190, -50}, {150, 56});
    Place(MakeIcon(coinBar.gameObject(), "coin", MenuIcon::Coin, engine::Color::FromRgba8(255, 200, 60))
              .gameObject(),
          {0, 0.5f}, {28, 0}, {44, 44});
    engine::Text& coins = MakeCaption(coinBar.gameObject(), "Text-Coins", "", 30, engine::Color::white());
    // The coin covers 6 to 50 from the bar's left end, so the number starts at 54 and has 150 - 54
    // - 12 = 84 left for its digits.
    auto& coinsRect = *coins.gameObject().GetComponent<engine::RectTransform>();
    coinsRect.SetAnchors({0, 0}, {1, 1});
    coinsRect.SetOffsetMin({54, 4});
    coinsRect.SetOffsetMax({-12, -4});
    coins.text = "0";
    menu.coinText = &coins;

    engine::Button& settings = SideButton(safe, "btnSettings", MenuIcon::Settings, "txtSettings", {1, 1},
                                          {-60, -58}, 76, Call(menu, &MainMenu::OnSettingButtonPressed));
    // Against the right edge the caption grows to the left, where the coin bar leaves room.
    SetCaptionWidth(settings, 150, -20);
}

// The strip's parts are found by path under the bottom group; each is made under the last name.
const char* Leaf(const char* path) {
    // The result points into the given path, so nothing is allocated and it lives as long as the
    // path does. "opencontainer/txt_timer_1" gives "txt_timer_1"; a path without a slash comes
    // back whole.
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// A day marker of the weekly strip: its five looks stacked, the strip refresh shows one.
void WeeklyDayMarker(GameObject& container, int day, float x) {
    GameObject& marker = GameObject::Create("day_" + std::to_string(day), &container);
    Place(marker, {0, 0.5f}, {x, 0}, {28, 28});
    const struct {
        const char* name;
        engine::Color color;
    } looks[] = {
        {"img_lockbg", engine::Color::FromRgba8(120, 124, 140)},
        {"img_current", engine::Color::FromRgba8(250, 200, 60)},
        {"img_complete", engine::Color::FromRgba8(80, 180, 100)},
        {"img_normal", engine::Color::FromRgba8(236, 236, 242)},
        {"img_video", engine::Color::FromRgba8(70, 130, 220)},
    };
    // All five start hidden, so a marker shows only its number until the refresh turns one look
    // on.
    for (const auto& look : looks) {
        engine::Image& image = MakeImage(marker, look.name, MenuArt::Disc(), look.color);
        Stretch(image.gameObject());
        image.gameObject().SetActive(false);
    }
    // The arrow hangs under the video look rather than the marker, so it comes and goes with that
    // look.
    if (GameObject* video = marker.FindChild("img_video")) {
        engine::Text& arrow = MakeCaption(*video, "img_arrow", "", 18, engine::Color::white());
        arrow.text = ">";
        Stretch(arrow.gameObject());
    }
    // Placed on the marker itself, after the looks, so the number stays whichever look is shown.
    engine::Text& number = MakeCaption(marker, "dayNumber", "", 16, MenuArt::Ink());
    number.text = std::to_string(day);
    Stretch(number.gameObject());
}

// The weekly entry between the mode buttons and the side buttons: the button, the seven day markers
// with the bar behind them, the status and countdown while open, the unlock hint while locked.
void BuildWeeklyEntry(MainMenu& menu, GameObject& bottom) {
    // The shared centre line of the strip. Its parts are siblings of the button under the bottom
    // group, not its children, so this one value keeps them level. The button covers 169 to 229,
    // just above the side buttons, which end at 120 + 44 = 164.
    constexpr float y = 199;
    engine::Button& button = MakeButton(bottom, "btnWeeklyChallenge",
                                        ButtonLook{MenuArt::ModeColor(MenuIcon::Multiplayer), true, true},
                                        Call(menu, &MainMenu::OnWeeklyChallengeButtonPressed));
    Place(button.gameObject(), {0.5f, 0}, {0, y}, {560, 60});

    engine::Image& track =
        MakeImage(bottom, "bartrack", MenuArt::Pill(), engine::Color(0, 0, 0, 0.25f), true);
    Place(track.gameObject(), {0.5f, 0}, {-70, y}, {320, 14});
    // The track runs from -70 - 160 = -230 to 90. With its pivot on the left end the fill starts
    // exactly there, and a change of width moves only its right end; a centred pivot would make it
    // grow both ways.
    engine::Image& fill =
        MakeImage(bottom, "barfill", MenuArt::Pill(), engine::Color::FromRgba8(250, 200, 60), true);
    Place(fill.gameObject(), {0.5f, 0}, {-230, y}, {80, 14}).SetPivot({0, 0.5f});

    // Same centre and width as the track, so a marker's x is also a length along the bar. The 320
    // make eight slots of 40: day 1 sits at 20, day 4 at 140, the slot at 180 stays empty, day 5
    // is at 40 * 6 - 20 = 220 and day 7 at 300.
    GameObject& object = GameObject::Create("object", &bottom);
    Place(object, {0.5f, 0}, {-70, y}, {320, 34});
    GameObject& container = GameObject::Create("container", &object);
    Stretch(container);
    // Four days, a gap, three days: the bar counts the gap once the fifth day is reached.
    for (int day = 1; day <= 7; ++day)
        WeeklyDayMarker(container, day, 40.0f * static_cast<float>(day > 4 ? day + 1 : day) - 20);

    // Stands to the right of the bar, from 130 to 270. Its three lines of 20, 16 and 20 fill the
    // height of 56 exactly, so a taller line would run into its neighbour.
    GameObject& open = GameObject::Create("opencontainer", &bottom);
    Place(open, {0.5f, 0}, {200, y}, {140, 56});
    engine::Text& status =
        MakeCaption(open, Leaf("opencontainer/txt_status"), "", 18, engine::Color::white());
    Place(status.gameObject(), {0.5f, 1}, {0, -10}, {140, 20});
    engine::Text& next =
        MakeCaption(open, Leaf("opencontainer/txt_timer_1"), "txtWeeklyNextDay", 14, engine::Color::white());
    Place(next.gameObject(), {0.5f, 0.5f}, {0, 0}, {140, 16});
    engine::Text& timer =
        MakeCaption(open, Leaf("opencontainer/txt_timer_2"), "", 18, engine::Color::white());
    Place(timer.gameObject(), {0.5f, 0}, {0, 10}, {140, 20});

    // Takes the same place as the open container, so the two would overlap if shown together. This
    // one starts hidden, which leaves the strip in its open state until the menu decides.
    GameObject& lock = GameObject::Create("lockcontainer", &bottom);
    Place(lock, {0.5f, 0}, {200, y}, {140, 56});
    engine::Text& collect =
        MakeLabel(lock, Leaf("lockcontainer/txt_collect"), "", 16, engine::Color::white());
    Stretch(collect.gameObject());
    lock.SetActive(false);

    // Sits on the button's upper right corner: it ends at 278 of the button's 280 and rises 4
    // above its top edge.
    engine::Image& info =
        MakeImage(bottom, "img_info", MenuArt::Disc(), engine::Color::FromRgba8(250, 200, 60));
    Place(info.gameObject(), {0.5f, 0}, {266, y + 22}, {24, 24});
    engine::Text& bang = MakeCaption(info.gameObject(), "mark", "", 18, MenuArt::Ink());
    bang.text = "!";
    Stretch(bang.gameObject());
    info.gameObject().SetActive(false);
}

// The side buttons and the weekly strip share one group, so the menu shows or hides them together
// through bottomContainer. The mode selection is passed in because the play button calls it and
// not the menu.
void BuildBottomRow(MainMenu& menu, GameModeSelection& modeSelection, GameObject& safe) {
    GameObject& bottom = GameObject::Create("bottomContainer", &safe);
    Stretch(bottom);
    menu.bottomContainer = &bottom;
    const float step = 120;
    struct Entry {
        const char* name;
        MenuIcon icon;
        const char* txtID;
        std::function<void()> onClick;
    };
    // The order is the order on screen, and the loop below picks out index 2 as the play button
    // and index 3 as the one kept in btnCustmize_P, so a moved entry needs those tests changed
    // too.
    const Entry entries[] = {
        {"btnEpisodes", MenuIcon::Episodes, "txtEpisodes", Call(menu, &MainMenu::OnEnemyTrapButtonPressed)},
        {"btnOwnPhoto", MenuIcon::OwnPhoto, "txtOwnPhoto", Call(menu, &MainMenu::OnOwnPuzzleButtonPressed)},
        {"btnPlay", MenuIcon::Play, "txtPlay",
         Call(modeSelection, &GameModeSelection::OnModePlayButtonPressed)},
        {"btnCustomise", MenuIcon::Customise, "txtCustomise", Call(menu, &MainMenu::OnSpotShopButtonPressed)},
        {"btnMoreGames", MenuIcon::MoreGames, "txtMoreGames", Call(menu, &MainMenu::OnMoreAppsButtonPressed)},
    };
    for (int i = 0; i < 5; ++i) {
        const Entry& entry = entries[i];
        // Counting from the middle entry centres the row: x is -240, -120, 0, 120 and 240, with 32
        // between buttons 88 wide.
        engine::Button& button = SideButton(bottom, entry.name, entry.icon, entry.txtID, {0.5f, 0},
                                            {(i - 2) * step, 120}, 88, entry.onClick);
        if (i == 2) {
            // The play button stands out: the mode selection's own colour and the longer beat.
            if (auto* body = button.gameObject().FindChild("body")) {
                body->GetComponent<engine::Image>()->color = MenuArt::ModeColor(MenuIcon::Multiplayer);
            }
            AddPulse(button.gameObject(), 4.1f);
            menu.ButtonanimatorList.emplace_back(&button.gameObject());
        }
        if (i == 3) menu.btnCustmize_P = &button.gameObject();
    }
    BuildWeeklyEntry(menu, bottom);
    bottom.SetActive(false);
}

// The setter sits on the root while the looks get a stretched holder of their own. The looks are
// all made active; the setter's ShowOption then leaves just the chosen one.
void BuildBackgrounds(GameObject& root) {
    auto& setter = root.AddComponent<MainMenuDesignSetter>();
    GameObject& looks = GameObject::Create("Backgrounds", &root);
    Stretch(looks);
    // One background picture in three tints. A tint's index is the value of ABTestingOption that
    // shows it, and the count has to match the setter's array of three.
    const engine::Color tints[] = {engine::Color::white(), engine::Color::FromRgba8(200, 230, 255),
                                   engine::Color::FromRgba8(255, 220, 235)};
    for (int i = 0; i < 3; ++i) {
        engine::Image& look = MakeImage(looks, "Design" + std::to_string(i), MenuArt::Background(), tints[i]);
        Stretch(look.gameObject());
        setter.MenuDesignOptions[static_cast<std::size_t>(i)] = &look.gameObject();
    }
}

// Both components are added before the parts are built, because the builders bind handlers to them
// and fill in the menu's fields. The backgrounds hang directly under the root; the rest goes under
// SafeArea.
void Build(GameObject& root) {
    Stretch(root);
    root.AddComponent<engine::GraphicRaycaster>();
    BuildBackgrounds(root);
    auto& menu = root.AddComponent<MainMenu>();
    auto& modeSelection = root.AddComponent<GameModeSelection>();

    GameObject& safe = GameObject::Create("SafeArea", &root);
    Stretch(safe);
    BuildTopBar(menu, safe);

    engine::Text& title = MakeCaption(safe, "Text-Title", "txtGameTitle", 64, engine::Color::white());
    // Covers 200 to either side of the middle, which leaves room for the daily button, starting at
    // 220, and the spot icon, ending at -215.
    Place(title.gameObject(), {0.5f, 1}, {0, -190}, {400, 90});
    // The daily puzzle beside the title, in the gold of its coins.
    engine::Button& daily = SideButton(safe, "btnDailyChallenge", MenuIcon::Classic, "txtDailyPuzzle", {0.5f, 1},
                                       {255, -172}, 70, Call(menu, &MainMenu::OnDailyChallengeButtonPressed));
    if (GameObject* body = daily.gameObject().FindChild("body"))
        body->GetComponent<engine::Image>()->color = engine::Color::FromRgba8(240, 170, 40);
    SetCaptionWidth(daily, 120, -10);

    // Both orientations are built up front and hidden, so the menu can show either through
    // modeRootP and modeRootL without building anything. Portrait has to come first, as the lock
    // and info lists are filled in this order.
    GameObject& portrait = GameObject::Create("modeRootP", &safe);
    Stretch(portrait);
    BuildModeRoot(menu, portrait, true);
    portrait.SetActive(false);
    menu.modeRootP = &portrait;
    GameObject& landscape = GameObject::Create("modeRootL", &safe);
    Stretch(landscape);
    BuildModeRoot(menu, landscape, false);
    // Three buttons of 430 a row, 455 apart, and a margin on either side.
    landscape.AddComponent<ModeRowFitter>().contentWidth = 2 * 455 + 430 + 2 * 24;
    landscape.SetActive(false);
    menu.modeRootL = &landscape;

    GameObject& middle = GameObject::Create("middleContainer", &safe);
    Stretch(middle);
    // Hidden by itself while its container stays active, so the button and the container can be
    // switched separately.
    engine::Button& creator = SideButton(middle, "CreatorButton", MenuIcon::Creator, "txtCreator", {0.5f, 1},
                                         {255, -180}, 70, Call(menu, &MainMenu::OnCreatorButtonPressed));
    creator.gameObject().SetActive(false);
    menu.middleContainer = &middle;

    BuildBottomRow(menu, modeSelection, safe);

    engine::Image& spot = MakeImage(safe, "SpotAdIcon", MenuArt::Disc(), engine::Color::white());
    Place(spot.gameObject(), {0.5f, 1}, {-255, -180}, {80, 80});
    spot.raycastTarget = true;
    // The round picture of a sibling app, inside the holder the menu shows and hides.
    GameObject& picture = GameObject::Create("IconObj", &spot.gameObject());
    // The inset of 13 leaves a square of 54. Its half diagonal is about 38, within the disc's
    // radius of 40, so the corners do not stick out.
    Stretch(picture, 13);  // a rounded square inside the disc
    // The picture lets touches through to the disc behind it, the object that takes them and
    // carries SpotAdMainScreen.
    picture.AddComponent<engine::RawImage>().raycastTarget = false;
    spot.gameObject().AddComponent<SpotAdMainScreen>().IconObj = &picture;
    spot.gameObject().SetActive(false);
    menu.SpotAdObject = &spot.gameObject();
}

}  // namespace

// Builds nothing yet: it hands over Build under the screen's name, so it has to run before the
// screen is asked for by that name.
void MainMenu::RegisterTemplate() {
    engine::Templates::Register(screen_names::kMainMenu, Build);
}

}  // namespace game
