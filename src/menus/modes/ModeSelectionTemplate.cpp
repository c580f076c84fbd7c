// The "ModeSelection" screen template: classic, expert and multiplayer buttons with their
// descriptions, help buttons and highlights, and a close button.

#include <cmath>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/modes/GameModeSelection.h"
#include "menus/modes/ModeSelectionTemplate.h"
#include "menus/widgets/ManageMultiplayerButton.h"
#include "menus/widgets/MenuWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace menuwidgets;

// Half a turn in radians, so that one glow follows a single hump of the sine curve.
constexpr float kPi = 3.14159265f;

// "resetTrigger" plays one glow over the button: a sweep of brightness from left to right.
void AddHighlight(GameObject& button) {
    // The glow starts with alpha 0 and stays invisible until the animator plays "Glow".
    engine::Image& glow = MakeImage(button, "glow", MenuArt::Body(), engine::Color(1, 1, 1, 0), true);
    Stretch(glow.gameObject());
    // The state callbacks outlive this function, so they keep a handle and test it before use
    // instead of holding a plain reference to the image.
    engine::Handle<engine::Image> held(&glow);
    auto& animator = button.AddComponent<engine::Animator>();
    // Entering "Idle" sets the alpha back to 0, so no trace of an earlier glow is left.
    animator.AddState("Idle", 0, [held](float) {
        if (held) held->SetAlpha(0);
    });
    // With t as the played share of the state, the alpha of the whole overlay is 0 at t = 0, 0.28
    // at t = 0.5 and 0 again at t = 1, so the return to "Idle" shows no jump.
    animator.AddState(
        "Glow", 2.1f,
        [held](float t) {
            if (held) held->SetAlpha(0.28f * std::sin(t * kPi));
        },
        "Idle");
    animator.AddTransition("resetTrigger", "Glow");
}

// Lays out one mode button in three columns: the icon disc on the left, the title over the
// description in the middle, and 80 units on the right kept free for the help button that
// HelpButton adds afterwards.
engine::Button& ModeButton(GameObject& parent, const char* name, MenuIcon icon, const char* titleID,
                           const char* descID, float y, std::function<void()> onClick) {
    engine::Button& button =
        MakeButton(parent, name, ButtonLook{MenuArt::ModeColor(icon), false, true}, std::move(onClick));
    GameObject& object = button.gameObject();
    // y is the offset from the middle of the screen area. The callers use 140, -30 and -200, a
    // step of 170, which leaves 20 units between buttons 150 high.
    Place(object, {0.5f, 0.5f}, {0, y}, {500, 150});
    engine::Image& halo = MakeImage(object, "iconBg", MenuArt::Disc(), engine::Color(1, 1, 1, 0.22f));
    // Centred 74 from the left edge and 110 wide, the disc ends at 129, short of the texts that
    // begin at 148.
    Place(halo.gameObject(), {0, 0.5f}, {74, 0}, {110, 110});
    Stretch(MakeIcon(halo.gameObject(), "icon", icon, engine::Color::white()).gameObject(), 18);
    engine::Text& title = MakeCaption(object, "Text-Title", titleID, 36, engine::Color::white(),
                                      engine::TextAnchor::MiddleLeft);
    auto& titleRect = *title.gameObject().GetComponent<engine::RectTransform>();
    // The title takes the upper half of the button and the description below takes the lower half,
    // so the two cannot overlap.
    titleRect.SetAnchors({0, 0.5f}, {1, 1});
    titleRect.SetOffsetMin({148, 0});
    titleRect.SetOffsetMax({-80, -10});
    // descID serves as both the object's name and its text id, so renaming the text also changes
    // the path to this label.
    engine::Text& desc =
        MakeLabel(object, descID, descID, 22, engine::Color(1, 1, 1, 0.9f), engine::TextAnchor::UpperLeft);
    // The description box is only 272 by 65 (500 - 148 - 80 wide, 75 - 10 high), so a long
    // translation needs leave to go below the normal size of 22.
    desc.resizeTextMinSize = 12;
    auto& descRect = *desc.gameObject().GetComponent<engine::RectTransform>();
    descRect.SetAnchors({0, 0}, {1, 0.5f});
    descRect.SetOffsetMin({148, 10});
    descRect.SetOffsetMax({-80, 0});
    // Added after the icon and texts, so the glow lies over them; the help button comes later
    // still and stays above the glow.
    AddHighlight(object);
    return button;
}

// The help button is a child of the mode button and moves with it. The colour passed in tints only
// the question icon, as the button itself is white.
void HelpButton(GameObject& button, std::function<void()> onClick, engine::Color color) {
    engine::Button& help =
        MakeButton(button, "btnHelp", ButtonLook{engine::Color::white(), true, false}, std::move(onClick));
    // Its centre is 44 from the right edge and it is 56 wide, so it covers 16 to 72 from that
    // edge, inside the 80 units the texts leave free.
    Place(help.gameObject(), {1, 0.5f}, {-44, 0}, {56, 56});
    Stretch(MakeIcon(help.gameObject(), "icon", MenuIcon::Help, color).gameObject(), 6);
}

void Build(GameObject& root) {
    Stretch(root);
    // The screen component has to exist before the buttons, because each click callback below is
    // bound to it.
    auto& selection = root.AddComponent<GameModeSelection>();
    MakePopupFrame(root, {580, 650});
    // The buttons sit over the panel, where the screen finds them by path.
    GameObject& safe = GameObject::Create("SafeArea", &root);
    Stretch(safe);

    engine::Text& title = MakeCaption(safe, "Text-Title", "txtSelectMode", 44, MenuArt::Ink());
    Place(title.gameObject(), {0.5f, 0.5f}, {0, 268}, {440, 70});

    engine::Button& classic =
        ModeButton(safe, "btnClassicMode", MenuIcon::Classic, "txtClassicCaps", "txtClassicDesc", 140,
                   Call(selection, &GameModeSelection::OnClassicButtonPressed));
    HelpButton(classic.gameObject(), Call(selection, &GameModeSelection::OnClassicModeHelpClicked),
               MenuArt::ModeColor(MenuIcon::Classic));
    engine::Button& expert =
        ModeButton(safe, "btnExpertMode", MenuIcon::Enemy, "txtEnemyCaps", "txtExpertDesc", -30,
                   Call(selection, &GameModeSelection::OnExpertButtonPressed));
    HelpButton(expert.gameObject(), Call(selection, &GameModeSelection::OnExpertModeHelpClicked),
               MenuArt::ModeColor(MenuIcon::Enemy));
    // This faint icon sits almost where the lock icon goes, so the lock covers it when the locked
    // layer is shown.
    engine::Image& anim = MakeImage(expert.gameObject(), "expert_anim", MenuArt::Icon(MenuIcon::Enemy),
                                    engine::Color(1, 1, 1, 0.25f));
    Place(anim.gameObject(), {1, 1}, {-110, -30}, {44, 44});
    // Created after the help button and the small icon, so the dark layer covers both of them. The
    // lock is its child, so switching this one object shows or hides the whole locked look.
    engine::Image& locked = MakeImage(expert.gameObject(), "img_LockedBG", MenuArt::Body(),
                                      engine::Color(0.05f, 0.06f, 0.12f, 0.45f), true);
    Stretch(locked.gameObject());
    Place(MakeIcon(locked.gameObject(), "lock", MenuIcon::Lock, engine::Color::FromRgba8(255, 214, 90))
              .gameObject(),
          {1, 1}, {-110, -32}, {44, 44});
    // The button is built in its unlocked look; the layer has to be switched on for a locked mode.
    locked.gameObject().SetActive(false);
    engine::Button& multiplayer =
        ModeButton(safe, "btnMultiplayerMode", MenuIcon::Multiplayer, "txt_multiplayer", "txtMultiplayerDesc",
                   -200, Call(selection, &GameModeSelection::OnMultiPlayerButtonPressed));
    multiplayer.gameObject().AddComponent<ManageMultiplayerButton>();

    // The list runs from the top button to the bottom one, and each entry carries the animator
    // added by AddHighlight, so "resetTrigger" works on every one of them.
    selection.ButtonanimatorList = {&classic.gameObject(), &expert.gameObject(), &multiplayer.gameObject()};

    engine::Button& close =
        MakeButton(safe, "btnClose", ButtonLook{MenuArt::ModeColor(MenuIcon::Enemy), true, false},
                   Call(selection, &GameModeSelection::OnBackButtonPressed));
    // On a centred panel of 580 by 650 the button's centre lies 28 in from the right edge and 27
    // from the top, so its 64 units reach slightly past the corner.
    Place(close.gameObject(), {0.5f, 0.5f}, {262, 298}, {64, 64});
    Stretch(MakeIcon(close.gameObject(), "icon", MenuIcon::Close, engine::Color::white()).gameObject(), 10);
}

}  // namespace

void ModeSelectionTemplate::Register() {
    engine::Templates::Register(screen_names::kModeSelection, Build);
}

}  // namespace game
