// Leaving an attempt some other way than finishing it: the reset and skip buttons, the rescue that
// continues a failed attempt, and the next level or retry the level-end popups ask for.

#include <string>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/layout/UIPopup_Position.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

// Restarts an attempt, gives it up, carries it on after a rescue or moves to another level. Each
// button works in two halves: the click tests ResetOrSkipAllowed, blocks input and schedules the
// second half through Invoke; that half tests the attempt again, since the token can be hit during
// the delay. Reset, rescue and next level pass through ResetCurrentLevelData, which clears the
// pause and rescue flags before ResetLevel reuses the board or LoadLevel follows the removal of
// the old one. A skip goes to OnLevelStatusChange instead.
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// RefreshLevelNumberText blanks the label for a mode not listed here, so a new mode with numbered
// levels has to be added.
bool NumberedLevelMode(GameModes mode) {
    return mode == GameModes::ClassicMode || mode == GameModes::EnemyMode ||
           mode == GameModes::SlipperyMode || mode == GameModes::TrapMode || mode == GameModes::HardMode;
}

// The board acts on its buttons' delayed calls only while it, or the stuck-on-ice notice, is on top;
// the notice is closed first.
bool TakeTopForBoard() {
    StackManager* stack = StackManager::Instance();
    if (stack == nullptr) return false;
    const std::string top = stack->PeekScreenName();
    if (top == screen_names::kIceStuckPopup) {
        stack->OnBackButtonPressed(true);
        return true;
    }
    return top == screen_names::kGameplay;
}

}  // namespace

// A reset needs at least one move made; a skip passes false and works on an untouched board. The
// refusal log leaves the move count out, so five times True without the hit note means that
// MovesCounter was 0.
bool Gameplay::ResetOrSkipAllowed(bool needMoves) const {
    const bool canInput = InputController::canInput();
    const bool allowed = canInput && !outcome.isLevelCompleted && !outcome.isRescueCalled &&
                         move.isTouchBoard && outcome.CurruntLevelStatus == LevelStatus::NotDefined &&
                         !hazards.hitInProgress && (!needMoves || move.MovesCounter > 0);
    if (!allowed) {
        engine::Log::Error(std::string(TrueFalse(canInput)) + " : " + TrueFalse(!outcome.isLevelCompleted) +
                           " : " + TrueFalse(!outcome.isRescueCalled) + " : " + TrueFalse(move.isTouchBoard) +
                           " : " + TrueFalse(outcome.CurruntLevelStatus == LevelStatus::NotDefined) +
                           (hazards.hitInProgress ? " (the token was hit)" : ""));
    }
    return allowed;
}

bool Gameplay::AttemptStillOpen() {
    if (!hazards.hitInProgress && outcome.CurruntLevelStatus == LevelStatus::NotDefined) return true;
    // The tap came just before the hit: its outcome stands, and the popup it leads to wants the input
    // the tap blocked.
    engine::Log::Info("reset or skip dropped: the attempt is ending");
    InputController::Instance().EnableInput(OrientationDetector::Exists());
    return false;
}

void Gameplay::OnResetButtonClick() {
    if (!ResetOrSkipAllowed(true)) return;
    // Comes after the check, which itself reads canInput and would refuse the tap once input is
    // blocked.
    InputController::Instance().DisableInputForDelay(3);
    if (UIAudioController::Exists()) UIAudioController::Instance().OnButtonTap();
    // The second half is named by a string, so renaming OnResetButton means changing this text
    // too; the compiler will not notice.
    Invoke("OnResetButton", Constants::MethodInvokeDelay);
}

void Gameplay::OnResetButton() {
    // The order counts: TakeTopForBoard may close the stuck-on-ice notice, and that must not
    // happen when the attempt is already ending.
    if (!AttemptStillOpen() || !TakeTopForBoard()) return;
    IncreaseRescueCounter();
    ResetCurrentLevelData(true, false);
    ResetLevel(false);
}

void Gameplay::OnSkipButtonClick() {
    if (!ResetOrSkipAllowed(false)) return;
    InputController::Instance().DisableInputForDelay(3);
    if (UIAudioController::Exists()) UIAudioController::Instance().OnButtonTap();
    Invoke("OnSkipButton", Constants::MethodInvokeDelay);
}

void Gameplay::OnSkipButton() {
    if (!AttemptStillOpen() || !TakeTopForBoard()) return;
    // A skip is handled as a failed level with no failure type.
    StartCoroutine(OnLevelStatusChange(LevelStatus::Failed, LevelFailedType::None));
}

void Gameplay::NextLevelFromLevelComplete(bool fromRescue) {
    if (fromRescue) {
        ResetBoardScaleOnRescue();
        // Keeps the grid and LastFilledCell, from which ResetLevel(true) below takes the token's
        // position.
        ResetCurrentLevelData(false, true);
        hazards.IndicatorInvincible = true;
        StartCoroutine(IndicatorInvincibleAnim());
        ResetLevel(true);
    } else {
        ResetCurrentLevelData(false, false);
        LoadLevel();
    }
    SetGameplaySound();
}

void Gameplay::ResetBoardScaleOnRescue() {
    if (engine::GameObject* main = MainGameplayObj.get()) {
        engine::RectTransform& rect = engine::EnsureRectTransform(*main);
        rect.SetPivot({0.5f, 0.5f});
        rect.localScale = engine::Vector3::one();
    }
}

void Gameplay::ResetCurrentLevelData(bool fromReplay, bool fromRescue) {
    Constants::isGamePause = false;
    hints.hintPowerInUse = false;
    outcome.isRescueCalled = false;
    move.canGamePlayInput = true;
    if (OrientationDetector::Exists()) OrientationDetector::Instance().LockOrientation(false);
    // Both flags false means another level. A replay (true, false) or a rescue (false, true) keeps
    // the cells, the grid and the countdowns.
    const bool newLevel = !fromReplay && !fromRescue;
    if (newLevel) ResetLevelCountdowns();
    removeArrowForHintFromAllBoard();
    RefreshLevelNumberText();
    if (newLevel) {
        // The cells these point at go with the old board.
        move.LastFilledCell = nullptr;
        opponent.LastFilledCellOpponent = nullptr;
        grid.Clear();
        if (parentTransform) {
            for (engine::GameObject* child : parentTransform->children()) engine::DestroyImmediate(*child);
        }
        if (UIPopup_Position* cas = parentTransformCAS.get()) {
            cas->SetEnabled(false);
            cas->SetEnabled(true);
        }
    }
}

void Gameplay::RefreshLevelNumberText() {
    engine::Text* text = levelNoText.get();
    if (text == nullptr) return;
    if (!NumberedLevelMode(gameplay_steps::CurrentMode())) {
        text->text.clear();
        return;
    }
    std::string shown = LocalizationExtention::GetTextFromID("txt_levelNo");
    // Only the first marker is replaced: "Level ###" at level 12 becomes "Level 12". A translation
    // without the marker is shown as it is.
    if (const auto at = shown.find("###"); at != std::string::npos)
        shown.replace(at, 3, std::to_string(UserProfile::CurrentLevel()));
    text->text = shown;
}

void Gameplay::ResetLevel(bool fromRescue) {
    // The dots of the trail being cleared go with it; a rescue keeps the trail.
    if (!fromRescue) {
        for (Cell* cell : move.CurruntTraversedPath) setDotPathInTrail(cell, false);
    }
    // A help still up when the attempt starts over ends with it.
    if (hints.isHelpAvailable) DestroyHelp(false);
    hints.HelpNumber = 0;
    ResetEveryThingInMaze(true, fromRescue);
    // The reset and skip checks demand NotDefined, so the buttons stay refused until this is set
    // back. It also has to precede the rescue branch, which may start a completion.
    outcome.CurruntLevelStatus = LevelStatus::NotDefined;
    outcome.CurruntLevelFailedType = LevelFailedType::None;

    if (fromRescue) {
        // A rescue resumes on the last filled cell. If there is none, the positions stay as they
        // were; if it is the end cell, the level completes straight away.
        if (Cell* last = move.LastFilledCell) {
            board.currentSelectedPos = last->gridPos;
            move.currentIndicatorPos = last->gridPos;
            FadeFilldCell(last, true, false);
            if (last->gridPos == board.lastEndPoint)
                StartCoroutine(OnLevelStatusChange(LevelStatus::Completed, LevelFailedType::None));
        }
    } else {
        // Done before the next line overwrites currentSelectedPos, which still names the cell
        // where the old attempt stood.
        FadeFilldCell(board.Find(board.currentSelectedPos), true, false);
        board.currentSelectedPos = board.lastStartPoint;
        move.currentIndicatorPos = board.lastStartPoint;
        board.currentSelectedOpponentPos = board.lastStartPoint2;
        opponent.currentOpponentPos = board.lastStartPoint2;
    }
    // Reads the position chosen by the branch above, so it cannot move ahead of it.
    TraversedPathProcess(board.Find(board.currentSelectedPos), false, true);
    if (Cell* opponentCell = board.Find(board.currentSelectedOpponentPos))
        TraversedPathProcessOpponent(opponentCell, false);

    StartCoroutine(ResetTrap());
    StartCoroutine(ResetEnemy());

    if (indicator) {
        // The token is inactive while it is placed and turned on its cell. Nothing in this method
        // activates it again; the coroutine started last follows the placement.
        indicator->SetActive(false);
        if (engine::GameObject* root = CellRoot(board.currentSelectedPos)) {
            indicator->transform().SetPosition(root->transform().position());
            RotateMarker(*indicator, board.currentSelectedPos);
        }
    }
    StartCoroutine(EnableIndicatorOnLevelStart(true));
}

}  // namespace game
