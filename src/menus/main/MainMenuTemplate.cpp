// The "MainMenu" screen template: background looks, the top bar, the title, the mode buttons of each
// orientation, the creator button and the bottom row of side buttons.

#include <cmath>
#include <functional>

#include "ads/SpotAdMainScreen.h"
#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/Animator.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/MainMenu.h"
#include "menus/main/MainMenuDesignSetter.h"
#include "menus/main/ModeRowFitter.h"
#include "menus/modes/GameModeSelection.h"
#include "menus/widgets/MenuWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace menuwidgets;

constexpr float kPi = 3.14159265f;

struct ModeButton {
    engine::Button* button = nullptr;
    GameObject* info = nullptr;
    GameObject* lock = nullptr;
};

// A gentle double beat of the button's size, then rest; the menu switches the animator on and off.
void AddPulse(GameObject& object, float length) {
    auto& animator = object.AddComponent<engine::Animator>();
    engine::Handle<GameObject> held(&object);
    const float beats = length > 3 ? 4.0f : 2.0f;
    animator.AddState(
        "Pulse", length,
        [held, beats](float t) {
            if (!held) return;
            const float s = 1 + 0.06f * std::fabs(std::sin(t * beats * kPi));
            held->transform().localScale = {s, s, 1};
        },
        "Idle");
    animator.AddState("Idle", 0, [held](float) {
        if (held) held->transform().localScale = {1, 1, 1};
    });
    animator.SetEnabled(false);
}

ModeButton MakeModeButton(GameObject& parent, const char* name, MenuIcon icon, const char* txtID,
                          Vector2 position, Vector2 size, std::function<void()> onClick,
                          std::function<void()> onInfo, bool lockable) {
    ModeButton made;
    made.button =
        &MakeButton(parent, name, ButtonLook{MenuArt::ModeColor(icon), false, true}, std::move(onClick));
    GameObject& object = made.button->gameObject();
    Place(object, {0.5f, 0.5f}, position, size);

    const float disc = size.y - 24;
    engine::Image& halo = MakeImage(object, "iconBg", MenuArt::Disc(), engine::Color(1, 1, 1, 0.22f));
    Place(halo.gameObject(), {0, 0.5f}, {12 + disc / 2, 0}, {disc, disc});
    Stretch(MakeIcon(halo.gameObject(), "icon", icon, engine::Color::white()).gameObject(), disc * 0.16f);

    const float badge = size.y * 0.5f;
    engine::Text& label =
        MakeCaption(object, "label", txtID, static_cast<int>(size.y * 0.36f), engine::Color::white());
    auto& labelRect = *label.gameObject().GetComponent<engine::RectTransform>();
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetOffsetMin({24 + disc, 8});
    labelRect.SetOffsetMax({-(badge + 28), -8});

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
        Place(lock.gameObject(), {1, 0.5f}, {-(14 + badge / 2), 0}, {badge, badge});
        Stretch(MakeIcon(lock.gameObject(), "icon", MenuIcon::Lock, engine::Color::FromRgba8(255, 214, 90))
                    .gameObject(),
                badge * 0.18f);
        lock.gameObject().SetActive(false);
        made.lock = &lock.gameObject();
    }
    return made;
}

struct ModeEntry {
    const char* name;
    MenuIcon icon;
    const char* txtID;
    void (MainMenu::*pressed)();
    int infoId;  // 0: no info button
    bool lockable;
};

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
        const Vector2 position = portrait ? Vector2{0, 285.0f - 114.0f * i}
                                          : Vector2{-455.0f + 455.0f * (i % 3), i < 3 ? 100.0f : -45.0f};
        const Vector2 size = portrait ? Vector2{500, 100} : Vector2{430, 120};
        std::function<void()> onInfo;
        if (entry.infoId != 0) {
            engine::Handle<MainMenu> handle(&menu);
            const int id = entry.infoId;
            onInfo = [handle, id] {
                if (handle) handle->OnInfoButtonPressed(id);
            };
        }
        ModeButton made = MakeModeButton(root, entry.name, entry.icon, entry.txtID, position, size,
                                         Call(menu, entry.pressed), onInfo, entry.lockable);
        if (made.lock) menu.lockBtns.emplace_back(made.lock);
        if (made.info && entry.lockable) menu.infoBtns.emplace_back(made.info);
        GameObject& object = made.button->gameObject();
        if (i == 0 && portrait) {
            menu.btnClassicMode = &object;
            menu.classicbutton = made.button;
        }
        if (i == 0 && !portrait) menu.btnClassicModeL = &object;
        if (i == 0 || i == 5) {
            AddPulse(object, 2.1f);
            if (portrait) menu.ButtonanimatorList.emplace_back(&object);
        }
        if (i == 5) (portrait ? menu.multiplayerBtn : menu.multiplayerBtnL) = &object;
    }
}

engine::Button& SideButton(GameObject& parent, const char* name, MenuIcon icon, const char* txtID,
                           Vector2 anchor, Vector2 position, float size, std::function<void()> onClick) {
    engine::Button& button = MakeRoundButton(parent, name, icon, MenuArt::ModeColor(MenuIcon::Episodes),
                                             txtID, std::move(onClick));
    Place(button.gameObject(), anchor, position, {size, size});
    return button;
}

// Top-bar captions are narrower than the bottom row's: the buttons stand closer together there.
void SetCaptionWidth(engine::Button& button, float width, float shift = 0) {
    if (GameObject* caption = button.gameObject().FindChild("caption")) {
        auto* rect = caption->GetComponent<engine::RectTransform>();
        rect->SetSizeDelta({width, 30});
        rect->SetAnchoredPosition({shift, -22});
    }
}

void BuildTopBar(MainMenu& menu, GameObject& safe) {
    engine::Button& profile = SideButton(safe, "btnProfile", MenuIcon::Profile, "txtProfile", {0, 1},
                                         {56, -58}, 76, Call(menu, &MainMenu::OnEditProfileButtonPressed));
    // The first caption may reach the screen's left edge but no further.
    SetCaptionWidth(profile, 100, 4);
    engine::Button& achievements =
        SideButton(safe, "btnAchievement", MenuIcon::Achievement, "txtAchievements", {0, 1}, {168, -58}, 76,
                   Call(menu, &MainMenu::OnAchievementButtonPressed));
    SetCaptionWidth(achievements, 100);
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
    Place(coinBar.gameObject(), {1, 1}, {-190, -50}, {150, 56});
    Place(MakeIcon(coinBar.gameObject(), "coin", MenuIcon::Coin, engine::Color::FromRgba8(255, 200, 60))
              .gameObject(),
          {0, 0.5f}, {28, 0}, {44, 44});
    engine::Text& coins = MakeCaption(coinBar.gameObject(), "Text-Coins", "", 30, engine::Color::white());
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
    bottom.SetActive(false);
}

void BuildBackgrounds(GameObject& root) {
    auto& setter = root.AddComponent<MainMenuDesignSetter>();
    GameObject& looks = GameObject::Create("Backgrounds", &root);
    Stretch(looks);
    const engine::Color tints[] = {engine::Color::white(), engine::Color::FromRgba8(200, 230, 255),
                                   engine::Color::FromRgba8(255, 220, 235)};
    for (int i = 0; i < 3; ++i) {
        engine::Image& look = MakeImage(looks, "Design" + std::to_string(i), MenuArt::Background(), tints[i]);
        Stretch(look.gameObject());
        setter.MenuDesignOptions[static_cast<std::size_t>(i)] = &look.gameObject();
    }
}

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
    Place(title.gameObject(), {0.5f, 1}, {0, -190}, {400, 90});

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
    engine::Button& creator = SideButton(middle, "CreatorButton", MenuIcon::Creator, "txtCreator", {0.5f, 1},
                                         {255, -180}, 70, Call(menu, &MainMenu::OnCreatorButtonPressed));
    creator.gameObject().SetActive(false);
    menu.middleContainer = &middle;

    BuildBottomRow(menu, modeSelection, safe);

    engine::Image& spot = MakeImage(safe, "SpotAdIcon", MenuArt::Disc(), engine::Color::white());
    Place(spot.gameObject(), {0.5f, 1}, {-255, -180}, {80, 80});
    spot.raycastTarget = true;
    spot.gameObject().AddComponent<SpotAdMainScreen>();
    spot.gameObject().SetActive(false);
    menu.SpotAdObject = &spot.gameObject();
}

}  // namespace

void MainMenu::RegisterTemplate() {
    engine::Templates::Register(screen_names::kMainMenu, Build);
}

}  // namespace game
