// What follows every walk: the next hint of a combo, the ice-stuck and stuck detectors with their
// helps, and the board reopened for the next move. Also the bonus coins a walk touches, the start and
// end tooltips, and the outcome a walk onto the end cell starts.

#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"
#include "play/movement/VisitCounter.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game {

namespace {

using gameplay_steps::CurrentMode;

// Every tooltip variant a marker may carry. DisableTooltip switches all of them off, so nobody has
// to remember which one tooltipCheck chose.
constexpr const char* kTooltips[] = {"tooltip", "tooltipR", "tooltipside", "tooltipsideR"};

int LevelNumber() {
    return UserProfile::CurrentLevel();
}

// Without a stack manager the answer is false, so callers that got true may use
// StackManager::Instance() without testing it again.
bool GameplayOnTop() {
    StackManager* stack = StackManager::Instance();
    return stack != nullptr && stack->PeekScreenName() == screen_names::kGameplay;
}

}  // namespace

void Gameplay::AfterMove(bool AfterHint) {
    if (AfterHint) {
        if (hints.ComboHintCountRemaining > 0) {
            // Each remaining hint starts another and returns before the board is reopened below.
            // With 2 remaining, two hint walks each start a further one, and the third falls
            // through to MakeIndicatorNormal.
            --hints.ComboHintCountRemaining;
            StartCoroutine(HintPowerMaze(false, false, false, false));
            return;
        }
        StartCoroutine(MakeIndicatorNormal());
    }
    if (CurrentMode() != GameModes::MultiplayerMode) CheckStuckAndHelps();

    StartCoroutine(EnemyPathHighLight());
    ShowPossiblePath(nullptr, false);
    WrongMoveCounting();
    RestartInitialLevelHint();
    move.stopIndicatorMovement = false;
    // OnEndDragCoroutine takes a non-empty path as a move found. Cells left here would be walked
    // again when the tutorial refuses a direction and GetMovePath is not called.
    move.MovePath.clear();
    hints.hintPowerInUse = false;
    move.canGamePlayInput = true;
    // Reopens the board that OnEndDragCoroutine closed. The early returns inside
    // CheckStuckAndHelps end only that check, so this line is still reached after them.
    move.isTouchBoard = true;
}

// Starts at most one popup or help per walk. The ice check comes first and the others follow in a
// fixed order, so a new help's place in the chain decides which ones it holds back.
void Gameplay::CheckStuckAndHelps() {
    Cell* t = board.Find(board.currentSelectedPos);
    if (board.isIceUsedInLevel) {
        CountVisit(move.inIceCounter, move.inIceCounterLastCell, t);
        // The count has to reach 4. While another screen covers the board the popup is held back
        // and the checks below go on.
        if (move.inIceCounter > 3 && GameplayOnTop()) {
            StackManager::Instance()->SpawnUIScreen(screen_names::kIceStuckPopup, false, true);
            return;
        }
    }
    // A walk that has already decided the attempt starts no help.
    if (outcome.CurruntLevelStatus != LevelStatus::NotDefined) return;

    const GameModes mode = CurrentMode();
    const int level = LevelNumber();
    const int joystickAB = engine::Prefs::GetInt("JoystickAB", 0);
    const int squareHelp = engine::Prefs::GetInt("SquareMazeHelpDone", -1);
    if (mode == GameModes::ClassicMode && level == 1) {
        if (joystickAB == 0 && squareHelp < 3) StartCoroutine(FunctionForHelp(9, 0));
        // Returns whether or not the help was started, so the first classic level gets no other
        // help and no stuck counting.
        return;
    }
    if (engine::Prefs::GetInt("DragDoneInGameplay", 0) == 0 && mode == GameModes::ClassicMode &&
        level == 12 && joystickAB == 1 && squareHelp <= 2) {
        // For joystick players on classic level 12 who have never resolved a drag; OnDrag1 stores
        // DragDoneInGameplay with the first one.
        StartCoroutine(FunctionForHelp(9, 0));
    } else if (board.LevelBoardDesign == BoardDesign::Hexa &&
               engine::Prefs::GetInt("HexaMazeHelpDone", 0) < 3) {
        StartCoroutine(FunctionForHelp(10, 0));
    } else if (engine::Prefs::GetInt("HintPowerHelpDone", 0) != 0 ||
               (!(mode == GameModes::ClassicMode && level >= 5) && mode != GameModes::EnemyMode &&
                mode != GameModes::SlipperyMode && mode != GameModes::TrapMode &&
                mode != GameModes::HardMode)) {
        // Reached once the hint help is done, or where that help is not offered. With it still
        // undone, classic level 4 counts visits here, while classic level 5 and the enemy,
        // slippery, trap and hard modes go to help 1 below.
        CountVisit(move.inStuckCounter, move.inStuckCounterLastCell, t);
        UserProfile* profile = UserProfile::Instance();
        // Help 13 needs at least one hint power in stock. Without one the count is not cleared
        // here.
        if (move.inStuckCounter > 3 && profile && profile->GetPowerCount(GameDataType::HintPower) >= 1) {
            // Count and remembered cell are cleared together, so the detector starts afresh after
            // offering the help.
            move.inStuckCounter = 0;
            move.inStuckCounterLastCell.clear();
            StartCoroutine(FunctionForHelp(13, 0));
        }
    } else {
        StartCoroutine(FunctionForHelp(1, 0));
    }
}

// The cell's child alone is not enough: the coin must also be in BonusCoinObjList, which
// CheckForCoin shortens as coins are taken. A coin object that is still on the cell after
// collection therefore no longer counts.
bool Gameplay::HaveBonusCoinInCell(const Cell& c) const {
    if (!isBonusLevel) return false;
    engine::GameObject* root = CellRoot(c);
    engine::GameObject* coin = root ? root->FindChild("BonusCoin") : nullptr;
    if (coin == nullptr) return false;
    for (const ObjectRef& listed : BonusCoinObjList) {
        if (listed.get() == coin) return true;
    }
    return false;
}

void Gameplay::CheckForCoin(Cell& c) {
    if (!HaveBonusCoinInCell(c)) return;
    engine::GameObject* coin = CellRoot(c)->FindChild("BonusCoin");
    // Taken off the list before it is collected, so touching the cell again finds no coin to pay
    // out. The root needs no null test here because the check above has already found the coin
    // under it.
    std::erase_if(BonusCoinObjList, [coin](const ObjectRef& listed) { return listed.get() == coin; });
    CollectBonusCoin(*coin);
}

// Does nothing unless tooltipshowing is set and leaves the flag as it was;
// DisableTooltipAfterDelay is what clears it.
void Gameplay::DisableTooltip() {
    if (!tooltipshowing) return;
    for (const ObjectRef& marker : {indicator, indicatorEnd}) {
        if (!marker) continue;
        for (const char* name : kTooltips) {
            if (engine::GameObject* tip = marker->FindChild(name)) tip->SetActive(false);
        }
    }
}

void Gameplay::DisableThemeTooltip() {
    engine::GameObject* tip = CustomizeBtnBg ? CustomizeBtnBg->FindChild("tooltip") : nullptr;
    if (tip != nullptr && tip->activeSelf()) DisableThemeTooltip(ObjectRef(tip));
}

void Gameplay::tooltipCheck(bool fromorientation) {
    if (CurrentMode() != GameModes::ClassicMode || !GameplayOnTop()) return;
    UserProfile* profile = UserProfile::Instance();
    const int lastUnlocked = profile ? profile->GetLastUnlockLevel(GameModes::ClassicMode) : 1;
    const RemoteConfig* config = RemoteConfig::instance();
    const int maxLevel = config ? config->remoteConfigData.startEndTooltipMaxLevel : 3;
    // With a maximum of 3, a player whose last unlocked classic level is 4 sees no start or end
    // tooltips, even when replaying level 1.
    if (maxLevel < lastUnlocked) return;
    if (fromorientation) {
        bool showing = false;
        for (const char* name : kTooltips) {
            engine::GameObject* tip = indicator ? indicator->FindChild(name) : nullptr;
            showing = showing || (tip && tip->activeSelf());
        }
        // Turning the screen only swaps a tooltip that is still visible on the token; one that has
        // already gone is not brought back.
        if (!showing) return;
    }
    const bool wasShowing = tooltipshowing;
    // DisableTooltip returns at once while the flag is false, so it is raised just for this call
    // and then put back. This clears the variant of the previous orientation before another is
    // chosen.
    tooltipshowing = true;
    DisableTooltip();
    tooltipshowing = wasShowing;

    const bool portrait = OrientationDetector::IsPortrait();
    const int level = LevelNumber();
    // In portrait, level 2 gives "tooltip" on the token and "tooltipsideR" on the end marker, and
    // level 3 the reverse. In landscape, level 4 gives "tooltipside" and "tooltip".
    const char* tokenTip = "tooltip";
    if (portrait && level == 3) tokenTip = "tooltipsideR";
    if (!portrait && (level == 4 || level == 5)) tokenTip = "tooltipside";
    const char* endTip = portrait && (level == 1 || level == 2) ? "tooltipsideR" : "tooltip";
    for (const auto& [marker, name] : {std::pair{indicator, tokenTip}, std::pair{indicatorEnd, endTip}}) {
        engine::GameObject* tip = marker ? marker->FindChild(name) : nullptr;
        if (tip == nullptr) continue;
        tip->SetActive(true);
        if (hints.isHelpAvailable && hints.HelpNumber == 11) {
            if (auto* canvas = tip->GetComponent<engine::Canvas>()) canvas->sortingOrder = 4;
        }
    }
    StartCoroutine(DisableTooltipAfterDelay());
}

engine::Routine Gameplay::DisableTooltipAfterDelay() {
    // While this is set, a press or a move can hide the tooltips early. It is cleared only after
    // the hiding below, which would otherwise do nothing.
    tooltipshowing = true;
    co_await engine::WaitForSeconds{2.0f};
    DisableTooltip();
    tooltipshowing = false;
}

void Gameplay::ResetEnemyPathPointColor() {
    if (!EnemyPathRoot) return;
    const engine::Color color = board.BoardThemeIndex == 11 ? engine::Color::black() : engine::Color::white();
    for (engine::GameObject* child : EnemyPathRoot->children()) {
        if (child->name().find("EnemyPath-") == std::string::npos) continue;
        // The marker's picture may sit on its "dot" child, as the enemy's walk makes it.
        for (engine::GameObject* part : {child, child->FindChild("dot")}) {
            // Only red, green and blue change; each marker keeps its own alpha, so a faded one
            // stays faded. The part is null when the child has no "dot".
            if (auto* graphic = part ? part->GetComponent<engine::Graphic>() : nullptr)
                graphic->color = engine::Color(color.r, color.g, color.b, graphic->color.a);
        }
    }
}

// Any value other than Player writes the second start point. The first is the one used for the
// token's fallback cell, the level-start fill and the start of the trail line.
void Gameplay::SetStartPoint(GridPos value, StartPoint s) {
    (s == StartPoint::Player ? board.lastStartPoint : board.lastStartPoint2) = value;
}

}  // namespace game
