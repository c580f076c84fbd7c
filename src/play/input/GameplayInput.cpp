// The board's gestures: a press starts a gesture, the first drag past 15 px resolves it into one move,
// and the arrow pad, the arrow keys and the direction markers hand in a ready direction.

#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "engine/input/PointerEventData.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/stack/InputController.h"
#include "online/GameController.h"
#include "play/input/DragDirection.h"
#include "play/input/MoveGate.h"

namespace game {

namespace {

using gameplay_steps::CurrentMode;

// The comparison is strict and the length is straight-line from the press: a drag of (9, 12)
// measures exactly 15 and still waits, while (12, 12) measures about 17 and resolves.
constexpr float kDragThreshold = 15.0f;

// Built afresh for every check and never stored, so the check in OnEndDragCoroutine sees any
// change made since the one in OnDrag1.
MoveGateState GateOf(const Gameplay& g) {
    MoveGateState s;
    s.levelloaded = g.levelloaded;
    s.canInput = InputController::canInput();
    s.isLevelCompleted = g.outcome.isLevelCompleted;
    s.isRescueCalled = g.outcome.isRescueCalled;
    s.isTouchBoard = g.move.isTouchBoard;
    s.statusNotDefined = g.outcome.CurruntLevelStatus == LevelStatus::NotDefined;
    s.onEndCell = g.board.currentSelectedPos == g.board.lastEndPoint;
    s.isBonusLevel = g.isBonusLevel;
    s.hitInProgress = g.hazards.hitInProgress;
    return s;
}

}  // namespace

void Gameplay::OnPointerDown(engine::PointerEventData& data) {
    // These three values identify the press. OnDrag compares them to tell whether this handler
    // already began the gesture it belongs to.
    pressSeen_ = {data.pointerId, data.clickTime, data.pressPosition};
    pointerDownCustom(engine::Vector3(data.pressPosition));
}

void Gameplay::OnDrag(engine::PointerEventData& data) {
    // Whatever on the board took this drag's press, the swipe is measured from where it went down.
    const bool seen = pressSeen_.pointerId == data.pointerId && pressSeen_.clickTime == data.clickTime &&
                      pressSeen_.at == data.pressPosition;
    // Replaying the press sets initialPos and arms the gesture. It also stores the press identity,
    // so later drag events of the same press match and do not restart it.
    if (!seen) OnPointerDown(data);
    OnDrag1(engine::Vector3(data.position));
}

void Gameplay::pointerDownCustom(engine::Vector3 position) {
    DisableTooltip();
    DisableThemeTooltip();
    OnBeginDrag1(position);
}

void Gameplay::MouseDownCall(engine::Vector3 position, int /*fingerNo*/) {
    pointerDownCustom(position);
    // The press has just set initialPos to this same point, so the distance is 0 and no move can
    // resolve here; the gesture stays open for later drags.
    OnDrag1(position);
}

// The answer is also kept in move.canDrag, which OnDrag1 reads after calling this without using
// the return value. A gesture that the current help forbids closes that help, except for help 12.
bool Gameplay::TutorialGate() {
    move.canDrag = DragAllowedByHelp(hints.isHelpAvailable, hints.HelpNumber,
                                     engine::Prefs::GetInt("SquareMazeHelpDone", -1));
    if (!move.canDrag && hints.HelpNumber != 12 && helpObj) DestroyHelp(false);
    return move.canDrag;
}

void Gameplay::OnBeginDrag1(engine::Vector3 position) {
    // Stored ahead of both gates, so a drag is measured from its own press even when the press is
    // refused below.
    move.initialPos = position.xy();
    if (!PressAccepted(GateOf(*this))) return;
    if (!TutorialGate()) return;
    move.isDraggingAvailable = true;
    // A default GridPos stands for no selected cell yet; the token is then taken to be on the
    // start cell.
    if (board.currentSelectedPos == GridPos{}) {
        board.currentSelectedPos = board.lastStartPoint;
        move.currentIndicatorPos = board.lastStartPoint;
    }
}

void Gameplay::OnDrag1(engine::Vector3 position) {
    move.distance = engine::Vector2::Distance(move.initialPos, position.xy());
    move.resolutionDependentDistence = move.distance;
    if (!(move.distance > kDragThreshold) || !PressAccepted(GateOf(*this))) return;
    TutorialGate();
    if (!move.isDraggingAvailable || !move.canDrag) return;
    // One move per press: later drag events stop at the check above until a new press arms the
    // flag again. It stays cleared even if this drag finds no open side.
    move.isDraggingAvailable = false;
    // The store writes itself only when a value changes, so repeating the flag costs nothing.
    engine::Prefs::SetInt("DragDoneInGameplay", 1);
    OnEndDragCoroutine(position, Direction::NotDefined);
}

// Serves both kinds of input. A ready direction counts only with a zero position; any other
// position means a drag, and d is worked out again from the angle.
void Gameplay::OnEndDragCoroutine(engine::Vector3 position, Direction d) {
    if (!MoveAccepted(GateOf(*this))) return;
    // Closes the board to further moves, since MoveAccepted needs this flag. It is set again below
    // when there is no path, otherwise by AfterMove once the walk is over.
    move.isTouchBoard = false;
    move.currentIndicatorPos = board.currentSelectedPos;

    if (d == Direction::NotDefined || !(position == engine::Vector3::zero())) {
        d = Direction::NotDefined;
        if (const Cell* cell = board.Find(board.currentSelectedPos)) {
            const float z = parentTransform ? parentTransform->transform().localEulerAngles.z : 0.0f;
            // A drag to the right is 0 degrees; on a square board turned by 30 it becomes -30,
            // then 330, which lies in sector 14 (315 to 337.5).
            const float angle = AngleForCell(board.LevelBoardDesign, cell->gridPos,
                                             DragAngle(move.initialPos, position.xy(), z));
            d = DirectionForDrag(board.LevelBoardDesign, *cell, angle);
        }
    }
    if (TutorialAllowsDirection(hints.HelpNumber, engine::Prefs::GetInt("SquareMazeHelpDone", -1), d))
        GetMovePath(d, false);
    // Also reached when the tutorial refuses the direction, as GetMovePath is then skipped. No
    // walk will run to reopen the board, so it is reopened here.
    if (move.MovePath.empty()) {
        move.isTouchBoard = true;
        return;
    }

    if (move.MovesCounter++ == 0 && ResetBtnObject) {
        if (auto* group = ResetBtnObject->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    }
    CancelInvoke("JoystickFirstLevelHelpNew");
    HideJoyStickHand();
    if (hints.HelpNumber == 9 || hints.HelpNumber == 10) DestroyHelp(false);
    DisableTooltip();

    if (d != Direction::NotDefined) {
        if (CurrentMode() == GameModes::MultiplayerMode) {
            const Cell* first = board.Find(move.currentIndicatorPos);
            const engine::GameObject* start = first ? CellObject(*first) : nullptr;
            const std::string cellName = start ? start->name()
                                               : std::to_string(move.currentIndicatorPos.column()) + "-" +
                                                     std::to_string(move.currentIndicatorPos.row());
            // Names the cell the walk starts from, then the direction's number. Without a cell
            // object, column 3, row 5 and direction value 2 give "3-5@2".
            GameController::SendQoxInfo(cellName + "@" + std::to_string(static_cast<int>(d)));
        }
        if (EnemyPathRoot) {
            for (engine::GameObject* child : EnemyPathRoot->children()) {
                // Destruction waits for the frame's end, so the child list does not shrink under
                // this loop.
                if (child->name().find("PossibleMove") != std::string::npos) engine::Destroy(*child);
            }
        }
        ResetJoyStick();
    }
    // Stopped before the walk: a walk over cells not on screen ends at once and restarts the wait itself.
    if (!hints.showenInitialHint) StopCoroutine(kInitialLevelHint);
    IndicatorMovement(-1, false);
}

}  // namespace game
