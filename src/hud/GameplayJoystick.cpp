// The board's side of the arrow pad: the overlay made on first use and reset to neutral before each
// move's markers light its arrows, the HUD's joystick toggles, and the first level's pointing hand.

#include <string>

#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "board/solver/MazeSolver.h"
#include "engine/core/objects/Templates.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "hud/GamePlayAssistPopupNew.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game {

namespace {

using engine::GameObject;

// Only a value of exactly 1 offers the pad. Without a config instance, a default-built
// RemoteConfigData supplies the value instead.
bool JoystickOffered() {
    const RemoteConfig* config = RemoteConfig::instance();
    return (config ? config->remoteConfigData.joystick_in_game : RemoteConfigData{}.joystick_in_game) == 1;
}

// Wakes the parent as well, because SetJoyStickUI switches the parent off when the pad is not
// offered, and activating the toggle's parts alone would not undo that.
void ShowToggle(GameObject* toggle, bool on) {
    if (!toggle) return;
    if (GameObject* parent = toggle->parent()) parent->SetActive(true);
    if (GameObject* onPart = toggle->FindChild("on")) onPart->SetActive(on);
    if (GameObject* offPart = toggle->FindChild("off")) offPart->SetActive(!on);
}

// The direction's numeric value is the index into the pad's arrow list. The bounds check turns a
// value past the end into null (a negative one wraps to a huge index), so callers must test the
// result.
GameObject* Arrow(const GamePlayAssistPopupNew& pad, Direction d) {
    const auto index = static_cast<std::size_t>(d);
    return index < pad.JoyStickDirectionObj.size() ? pad.JoyStickDirectionObj[index].get() : nullptr;
}

// A picture on the arrow itself wins over one on its "btn" child; null means the arrow has neither
// and its colour is left alone.
engine::Image* ArrowImage(GameObject& arrow) {
    if (auto* image = arrow.GetComponent<engine::Image>()) return image;
    GameObject* btn = arrow.FindChild("btn");
    return btn ? btn->GetComponent<engine::Image>() : nullptr;
}

// An arrow on a holder of its own turns with its marker; arrows that share the pad's plate stay put.
GameObject* ArrowTurner(const GamePlayAssistPopupNew& pad, const GameObject& arrow) {
    GameObject* parent = arrow.parent();
    if (!parent || parent == pad.JoyStickArrowBgRoot.get()) return nullptr;
    return parent;
}

}  // namespace

// Works in a fixed order: decide whether the pad is wanted, build it, find its component, put
// everything in the neutral look, then start the hand's wait. LightJoyStickArrow has to run after
// this, or its arrows would be dimmed and hidden again.
void Gameplay::ResetJoyStick() {
    const bool wanted = AudioManager::JoyStickStatus && levelloaded &&
                        outcome.CurruntLevelStatus == LevelStatus::NotDefined && JoystickOffered();
    if (!wanted) {
        // Nothing is built just to be hidden, and an existing pad is kept for the next reset that
        // wants it.
        if (gpapn && JoyStickObj) JoyStickObj->SetActive(false);
        return;
    }
    // The display builds the pad over the board; a board without one makes it here, once.
    if (!JoyStickObj && MainContent && engine::Templates::Exists(screen_names::kGamePlayAssistNew)) {
        if (GameObject* pad =
                engine::Templates::Instantiate(screen_names::kGamePlayAssistNew, MainContent.get())) {
            pad->SetName(screen_names::kGamePlayAssistNew);
            auto& rt = engine::EnsureRectTransform(*pad);
            rt.SetAnchoredPosition({0, 0});
            rt.localScale = engine::Vector3::one();
            JoyStickObj = pad;
        }
    }
    // The component sits on a child of the pad, not on its root. The lookup is repeated at each
    // reset until it succeeds, then the stored result is used.
    if (!gpapn && JoyStickObj) {
        if (GameObject* content = JoyStickObj->FindChild("GamePlayAssistPopup"))
            gpapn = content->GetComponent<GamePlayAssistPopupNew>();
    }
    GamePlayAssistPopupNew* pad = gpapn.get();
    if (!pad) return;
    JoyStickObj->SetActive(true);

    const bool square = board.LevelBoardDesign == BoardDesign::Square;
    // All background pieces go off first, so a change of board design leaves none behind. A square
    // board then gets pieces 0 to 3 only, any other design the whole list: with six pieces, 4 and
    // 5 stay dark on a square board.
    for (const ObjectRef& piece : pad->JoyStickBgList) {
        if (piece) piece->SetActive(false);
    }
    if (pad->JoyStickArrowBgRoot)
        pad->JoyStickArrowBgRoot->SetActive(board.LevelBoardDesign != BoardDesign::Circle);
    for (std::size_t i = 0; i < pad->JoyStickBgList.size(); ++i) {
        if (pad->JoyStickBgList[i] && (!square || i < 4)) pad->JoyStickBgList[i]->SetActive(true);
    }
    // LightJoyStickArrow leaves the board's turn on the shared plate, so it is cleared here before
    // new arrows are lit.
    if (GameObject* shared = pad->JoyStickArrowBgRoot.get()) shared->transform().localEulerAngles = {0, 0, 0};
    for (const ObjectRef& arrow : pad->JoyStickDirectionObj) {
        if (!arrow) continue;
        // Neutral means faint, with the button disabled and the arrow inactive. LightJoyStickArrow
        // reverses all three, so a new property changed there needs its reset here.
        if (engine::Image* image = ArrowImage(*arrow)) image->color = engine::Color(1, 1, 1, 0.1f);
        if (GameObject* btn = arrow->FindChild("btn")) {
            if (auto* button = btn->GetComponent<engine::Button>()) button->SetEnabled(false);
        }
        arrow->SetActive(false);
        if (GameObject* holder = ArrowTurner(*pad, *arrow)) holder->transform().localEulerAngles = {0, 0, 0};
    }

    // The hand belongs to level 1 of classic mode, and the preference defaults to 0, so an unset
    // key means no hand.
    if (gameplay_steps::CurrentMode() == GameModes::ClassicMode && UserProfile::CurrentLevel() == 1 &&
        engine::Prefs::GetInt("JoystickAB", 0) != 0) {
        if (pad->JoyStickHand) pad->JoyStickHand->SetActive(false);
        // Invoke and CancelInvoke refer to the method by this string, so the three spellings must
        // match.
        RegisterMethod("JoystickFirstLevelHelpNew", &Gameplay::JoystickFirstLevelHelpNew);
        // One hand at a time: a later reset starts the wait again.
        CancelInvoke("JoystickFirstLevelHelpNew");
        // The wait is 1.5 seconds while the selected position is (3, 8) and 5 seconds elsewhere.
        // As each reset restarts it, the hand comes only after that long without another reset.
        Invoke("JoystickFirstLevelHelpNew", board.currentSelectedPos == Pos(3, 8) ? 1.5f : 5.0f);
    }
}

// Hides a hand already on show; it does not cancel a wait started by ResetJoyStick.
void Gameplay::HideJoyStickHand() {
    if (GamePlayAssistPopupNew* pad = gpapn.get(); pad && pad->JoyStickHand)
        pad->JoyStickHand->SetActive(false);
}

// Called for one direction at a time, so several arrows can be lit after a single reset. An
// undefined direction, a missing pad or a missing arrow is ignored.
void Gameplay::LightJoyStickArrow(Direction d, float rotation) {
    GamePlayAssistPopupNew* pad = gpapn.get();
    if (!AudioManager::JoyStickStatus || !pad || d == Direction::NotDefined) return;
    GameObject* arrow = Arrow(*pad, d);
    if (!arrow) return;
    if (engine::Image* image = ArrowImage(*arrow)) image->color = engine::Color::white();
    if (GameObject* btn = arrow->FindChild("btn")) {
        if (auto* button = btn->GetComponent<engine::Button>()) button->SetEnabled(true);
    }
    arrow->SetActive(true);
    // The rotation argument matters only for an arrow with its own holder: 60 turns that holder to
    // 60 degrees. An arrow on the shared plate ignores it, and the plate takes the board's angle,
    // or 0 without a parentTransform.
    if (GameObject* holder = ArrowTurner(*pad, *arrow)) {
        holder->transform().localEulerAngles = {0, 0, rotation};
    } else if (GameObject* shared = pad->JoyStickArrowBgRoot.get()) {
        // Arrows drawn in place on one plate turn together, with the board only.
        const float boardTurn = parentTransform ? parentTransform->transform().localEulerAngles.z : 0.0f;
        shared->transform().localEulerAngles = {0, 0, boardTurn};
    }
}

// When the pad is not offered the toggles' parents are switched off and the argument is ignored.
// Otherwise both toggles, single and multiplayer, show the same state.
void Gameplay::SetJoyStickUI(bool isJoyStickEnabled) {
    if (!JoystickOffered()) {
        for (const ObjectRef& toggle : {joystickroot, joystickrootMultiplayer}) {
            if (GameObject* parent = toggle ? toggle->parent() : nullptr) parent->SetActive(false);
        }
        return;
    }
    ShowToggle(joystickroot.get(), isJoyStickEnabled);
    ShowToggle(joystickrootMultiplayer.get(), isJoyStickEnabled);
}

// Runs seconds after it was scheduled, so it checks the setting, the pad and the cells afresh
// instead of relying on what ResetJoyStick saw.
void Gameplay::JoystickFirstLevelHelpNew() {
    GamePlayAssistPopupNew* pad = gpapn.get();
    if (!AudioManager::JoyStickStatus || !pad || !pad->JoyStickHand) return;
    Cell* from = board.Find(board.currentSelectedPos);
    if (!from || !board.EndCell()) return;
    const std::vector<Cell*> way = MazeSolveAlgo(board, from, board.EndCell(), SolveOptions{}, rand);
    // The hint is the step from the first cell of the path to the second, so an empty or one-cell
    // path has no direction to show.
    if (way.size() <= 1) return;
    const Direction d = GetDirectionOfNextCell(*way[0], *way[1]);
    if (d == Direction::NotDefined) return;
    GameObject* arrow = Arrow(*pad, d);
    if (!arrow) return;
    pad->JoyStickHand->transform().SetPosition(arrow->transform().position());
    pad->JoyStickHand->SetActive(true);
}

}  // namespace game
