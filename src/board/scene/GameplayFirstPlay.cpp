// What the board shows with its drawing: the first-play help chosen by its table, the end cell's glow
// shaped and coloured for the board and the theme, and the button bar and joystick laid out for the
// orientation.

#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Camera.h"

#include "base/AudioManager.h"
#include "board/helps/FirstPlayHelp.h"
#include "board/scene/ShapeGraphic.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "frame/layout/UIPopup.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using engine::GameObject;

// Anything but the two landscape values counts as portrait, including an unknown orientation.
bool Portrait(ScreenOrientation o) {
    return o != ScreenOrientation::LandscapeLeft && o != ScreenOrientation::LandscapeRight;
}

// Gives null when the parent, the child or the component is missing, so callers need a single
// check.
engine::ParticleSystem* Particles(GameObject* parent, const char* name) {
    GameObject* child = parent ? parent->FindChild(name) : nullptr;
    return child ? child->GetComponent<engine::ParticleSystem>() : nullptr;
}

void ShowJoystickToggles(GameObject* root, bool on) {
    if (!root) return;
    if (GameObject* off = root->FindChild("off")) off->SetActive(!on);
    if (GameObject* onToggle = root->FindChild("on")) onToggle->SetActive(on);
}

}  // namespace

// Gathers what the level contains, lets the table pick one choice, stores it and then acts on it.
// RevealAfterDrawing runs only after this has returned.
void Gameplay::ChooseFirstPlayHelp() {
    const GameModes mode = gameplay_steps::CurrentMode();
    const FirstPlayState state =
        ReadFirstPlayState(mode, UserProfile::CurrentLevel(), isBonusLevel, board.LevelBoardDesign,
                           !board.teleporterList.empty(), board.isIceUsedInLevel, !board.trapList.empty(),
                           !board.EnemyCell.empty());
    // The display decides its combo-power offer here, once a level, and may take the level for its help.
    const FirstPlayChoice choice = game::ChooseFirstPlayHelp(
        state, [](bool forhelp) { return ResetWatchVideoPowersHook && ResetWatchVideoPowersHook(forhelp); });
    // Stored for every kind and before the switch, so the choice is kept even when there is no
    // stack to show its screen.
    StoreFirstPlayChoice(choice);
    StackManager* stack = StackManager::Instance();
    switch (choice.kind) {
        case FirstPlayChoice::Kind::None:
            break;
        case FirstPlayChoice::Kind::Help:
            StartCoroutine(FunctionForHelp(choice.help, 0));
            break;
        case FirstPlayChoice::Kind::ThemeShop:
            if (stack && !choice.screen.empty()) stack->SpawnUIScreen(choice.screen, false, true);
            break;
        case FirstPlayChoice::Kind::SlipperyInfo:
            // The popup is marked seen already, so it must explain the ice now, not the classic mode.
            if (engine::GameObject* popup =
                    stack ? stack->SpawnUIScreen(screen_names::kInfoPopup, false, true) : nullptr) {
                // The mode is passed as a fixed value because the current mode need not be the
                // slippery one when a level has ice.
                if (SetInfoPopupDataHook) SetInfoPopupDataHook(*popup, GameModes::SlipperyMode);
            }
            break;
    }
}

// Dresses the end cell's glow for the board's shape and theme. Each part is optional and skipped
// when missing, and the second argument has no effect.
void Gameplay::FillCellEnd(GameObject& fill, bool /*fromLoadlevel*/) {
    // 1. The glow's image and its effects.
    fill.SetActive(true);
    GameObject* image = fill.FindChild("Image");
    GameObject* scale = fill.FindChild("scale");
    const int theme = board.BoardThemeIndex;
    const bool dark = theme == 11;
    const engine::Color accent = GetColorForTheme();

    // The drawn glow shape follows the theme colour too.
    for (const char* part : {"root", "outline"}) {
        GameObject* child = fill.FindChild(part);
        if (auto* shape = child ? child->GetComponent<ShapeGraphic>() : nullptr)
            shape->color = engine::Color(accent.r, accent.g, accent.b, shape->color.a);
    }

    // 2. On ring boards the dots stay upright whatever the cell's turn.
    engine::ParticleSystem* dots = Particles(scale, "dots");
    // The turns of the cell's root and of its object are summed and negated: 30 and 15 degrees
    // give a shape rotation of -45.
    if (dots && board.LevelBoardDesign == BoardDesign::Circle) {
        float turn = 0;
        if (Cell* end = board.EndCell()) {
            if (GameObject* root = CellRoot(*end)) turn += root->transform().localEulerAngles.z;
            GameObject* object = CellObject(*end);
            // The object may be the root itself; without this comparison its turn would count
            // twice, 30 degrees becoming 60.
            if (object && object != CellRoot(*end)) turn += object->transform().localEulerAngles.z;
        }
        dots->shapeRotation = -turn;
    }
    // 3. The dots in the theme colour.
    if (dots) {
        // Unlike the drawn shapes above, which keep their alpha, the dots get a fixed one. Colour
        // and rotation are set before the object is switched on.
        dots->startColor = engine::Color(accent.r, accent.g, accent.b, 0.6f);
        dots->gameObject().SetActive(true);
    }
    // 4. The ring colours and the glow's sprite, dark on theme 11.
    if (auto* ring2 = Particles(scale, "ring (2)"))
        ring2->startColor = dark ? EndGlowCircle2Dark : EndGlowCircle2;
    if (auto* ring3 = Particles(scale, "ring (3)"))
        ring3->startColor = dark ? EndGlowCircle3Dark : EndGlowCircle3;
    // Stays null when the theme's sprite is not set, and the image then keeps the sprite it has.
    std::shared_ptr<engine::Sprite> sprite;
    switch (board.LevelBoardDesign) {
        case BoardDesign::Square:
            sprite = dark ? EndGlowSquareDark : EndGlowSquare;
            break;
        case BoardDesign::Hexa:
            sprite = dark ? EndGlowHexaDark : EndGlowHexa;
            break;
        case BoardDesign::Triangle:
            sprite = dark ? EndGlowTriangleDark : EndGlowTriangle;
            break;
        case BoardDesign::Circle:
            sprite = dark ? EndGlowCircleDark : EndGlowCircle;
            break;
    }
    if (auto* glowImage = image ? image->GetComponent<engine::Image>() : nullptr) {
        if (sprite) glowImage->sprite = sprite;
    }
    // 5. The outer ring rests; the inner one follows the orientation at the board's scale.
    if (!scale) return;
    const bool portrait = Portrait(lastorientation);
    const UIPopup* rootLayout = parentTransform ? parentTransform->GetComponent<UIPopup>() : nullptr;
    for (GameObject* child : scale->children()) {
        // This ring is coloured above but kept switched off here.
        if (child->name() == "ring (3)") {
            child->SetActive(false);
        } else if (child->name() == "ring (2)") {
            UIPopup* layout = child->GetComponent<UIPopup>();
            // A disabled layout marks a ring not yet scaled, and enabling it below closes the door
            // to a second pass. With an own scale of 0.5 and a root portrait scale of 0.8 the
            // result is 0.4; running again from there would give 0.32. SettleAfterPasses has the
            // same check, so whichever comes first does the scaling.
            if (layout && rootLayout && !layout->enabled()) {
                const engine::Vector3 own = child->transform().localScale;
                layout->PortraitScale = own * rootLayout->PortraitScale.x;
                layout->LandscapeScale = own * rootLayout->LandscapeScale.x;
                layout->doUpdateScale = true;
                layout->SetEnabled(true);
            }
            // Outside the check above, so the turn is renewed on every call and follows a change
            // of orientation.
            child->transform().localEulerAngles = {0, 0, portrait ? 0.0f : 180.0f};
        }
    }
}

// Puts the button bar along the bottom edge in portrait and along the right edge in landscape.
// Everything follows lastorientation, which must be up to date before the call. Each property is
// written for both orientations, so turning back undoes the other layout.
void Gameplay::SetUpFirstLayout() {
    const bool portrait = Portrait(lastorientation);
    if (GameObject* bar = firstlayout.get()) {
        engine::RectTransform& rt = engine::EnsureRectTransform(*bar);
        // The anchors stretch the bar along one whole edge: from (0,0) to (1,0) is the bottom,
        // from (1,0) to (1,1) the right side.
        rt.SetAnchors(portrait ? engine::Vector2{0, 0} : engine::Vector2{1, 0},
                      portrait ? engine::Vector2{1, 0} : engine::Vector2{1, 1});
        // The pivot lies on that same edge, so an anchored position of zero puts the bar flush
        // against it.
        rt.SetPivot(portrait ? engine::Vector2{0.5f, 0} : engine::Vector2{1, 0.5f});
        rt.SetAnchoredPosition({0, 0});
        // The size is added to the stretch of the anchors: 0 keeps the full length of the edge and
        // 130 is the bar's thickness.
        rt.SetSizeDelta(portrait ? engine::Vector2{0, 130} : engine::Vector2{130, 0});
        if (auto* grid = bar->GetComponent<engine::GridLayoutGroup>()) {
            using Grid = engine::GridLayoutGroup;
            grid->padding.top = portrait ? 0 : 10;
            // The landscape width is negative as the bar's layout has always had it.
            grid->cellSize = portrait ? engine::Vector2{116, 116} : engine::Vector2{-160, 126};
            grid->startAxis = portrait ? Grid::Axis::Horizontal : Grid::Axis::Vertical;
            grid->childAlignment =
                portrait ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::UpperCenter;
            // Only the kind of constraint changes; the component's own count then applies to rows
            // in portrait and to columns in landscape.
            grid->constraint =
                portrait ? Grid::Constraint::FixedRowCount : Grid::Constraint::FixedColumnCount;
        }
    }
    if (GameObject* stick = joystickroot.get()) {
        engine::RectTransform& rt = engine::EnsureRectTransform(*stick);
        // The offset turns with the stick: (-18, 0) rotated by -90 degrees is (0, 18).
        rt.SetAnchoredPosition(portrait ? engine::Vector2{-18, 0} : engine::Vector2{0, 18});
        rt.localEulerAngles = {0, 0, portrait ? 0.0f : -90.0f};
    }
    // Both sticks show the same stored setting, and a root that is missing is skipped.
    ShowJoystickToggles(joystickroot.get(), AudioManager::JoyStickStatus);
    ShowJoystickToggles(joystickrootMultiplayer.get(), AudioManager::JoyStickStatus);
}

// Each call flips what both sticks show: with the flag false they show "on" and the flag becomes
// true, and the next call shows "off". The stored joystick setting is untouched, so
// SetUpFirstLayout brings the real state back.
void Gameplay::SetJoyStickUIForHelp() {
    ShowJoystickToggles(joystickroot.get(), !SetJoyStickUIForHelpStatus);
    ShowJoystickToggles(joystickrootMultiplayer.get(), !SetJoyStickUIForHelpStatus);
    // Flipped last, because both calls above must read the same value.
    SetJoyStickUIForHelpStatus = !SetJoyStickUIForHelpStatus;
}

void Gameplay::SetPivot(engine::RectTransform& rectTransform, engine::Vector3 point) const {
    rectTransform.SetPivot(GetPivot(rectTransform, point));
}

// The pivot is the point's place on the screen as a fraction, not its place inside the rectangle,
// which is why the rectangle goes unused. Nothing is clamped, so a point outside the view gives
// values below 0 or above 1.
engine::Vector2 Gameplay::GetPivot(const engine::RectTransform& /*rectTransform*/,
                                   engine::Vector3 point) const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera) return camera->WorldToViewportPoint(point).xy();
    // Without a camera the screen itself is the viewport.
    const engine::Vector2 size = engine::Screen::size();
    // Guards the division below and falls back to the centre. Otherwise a point at (270, 960) on a
    // 1080 by 1920 screen gives (0.25, 0.5).
    if (size.x <= 0 || size.y <= 0) return {0.5f, 0.5f};
    return {point.x / size.x, point.y / size.y};
}

}  // namespace game
