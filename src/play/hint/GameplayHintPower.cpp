// The hint power: the button and its guards, the spending (or the shop when none is left), the hint's
// stretch of the solution and the walk along it, the combo's chained hints and its coin flight.

#include <utility>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "board/solver/MazeSolver.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/Templates.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "play/hint/HintPath.h"
#include "play/hint/HintShopStandIn.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && UIAudioController::Exists()) UIAudioController::Instance().OnPlayAudioOneShot(clip);
}

}  // namespace

// Checks that a hint may start, locks input and leaves the spending to OnHintPower half a second
// later. While help is showing, the press is accepted even though the board takes no touches.
void Gameplay::OnHintPowerButtonPressed() {
    if (!InputController::canInput()) return;
    if (!move.canGamePlayInput || outcome.isLevelCompleted ||
        (!move.isTouchBoard && !hints.isHelpAvailable) ||
        outcome.CurruntLevelStatus != LevelStatus::NotDefined || hazards.hitInProgress)
        return;
    // Cleared before anything else so that a second press fails the guard above.
    move.canGamePlayInput = false;
    // Slightly longer than the 0.5 s until OnHintPower, so input does not come back before it has
    // run.
    InputController::Instance().DisableInputForDelay(0.5001f);
    if (UIAudioController::Exists()) UIAudioController::Instance().OnButtonTap();
    if (hintClickParticle) hintClickParticle->SetActive(true);
    if (hints.isHelpAvailable) DestroyHelp(false);
    // Found by its name in text, so renaming the method means changing this string too.
    Invoke("OnHintPower", 0.5f);
}

void Gameplay::OnHintPower() {
    // A hit (or the end cell) in the half second since the press has taken the attempt: nothing is spent.
    if (hazards.hitInProgress || outcome.isLevelCompleted ||
        outcome.CurruntLevelStatus != LevelStatus::NotDefined)
        return;
    UserProfile* profile = UserProfile::Instance();
    if (profile != nullptr && profile->GetPowerCount(GameDataType::HintPower) > 0) {
        PowerUseFirebaseEvent("hint");
        // The count is read again after the event is logged, and the flag is set only if the power
        // was really taken; HintPowerMaze gives back a power only when it finds that flag.
        if (profile->GetPowerCount(GameDataType::HintPower) > 0 &&
            profile->UpdatePowerCount(GameDataType::HintPower, -1)) {
            PowerCounterUIUpdate.Invoke(GameDataType::HintPower);
            hints.hintPowerSpentForNextHint = true;
        }
        engine::Prefs::SetInt("HintPowerHelpDone", 1);
        if (engine::Prefs::GetInt("HintUseToastShown", 0) == 0) {
            // Stored before the toast is made, so it is tried once per installation's saved data
            // and not again if the template is missing.
            engine::Prefs::SetInt("HintUseToastShown", 1);
            engine::GameObject* canvas = profile->MainCanvas.get();
            if (canvas == nullptr && StackManager::Instance())
                canvas = StackManager::Instance()->UICanvas.get();
            if (engine::GameObject* toast =
                    engine::Templates::Instantiate(screen_names::kHintUseToast, canvas)) {
                toast->SetName(screen_names::kHintUseToast);
                auto& rect = engine::EnsureRectTransform(*toast);
                rect.localScale = engine::Vector3{1, 1, 1};
                rect.SetSizeDelta({0, 0});
                rect.SetAnchoredPosition({0, 0});
                engine::Destroy(*toast, 2.0f);
            }
        }
        StartCoroutine(HintPowerMaze(false, false, false, false));
        return;
    }
    if (StackManager* stack = StackManager::Instance()) {
        engine::GameObject* shop = stack->SpawnUIScreen(screen_names::kPowerShopPopup, false, true);
        if (auto* standIn = shop ? shop->GetComponent<HintShopStandIn>() : nullptr)
            standIn->thisPowerDataType = GameDataType::HintPower;
    }
    // The press switched input off and no hint will run, so it has to be given back here.
    move.canGamePlayInput = true;
}

void Gameplay::PowerUseFirebaseEvent(const std::string& PowerName) {
    UserProfile* profile = UserProfile::Instance();
    if (profile == nullptr) return;
    // Only the five modes below are reported; any other returns without an event.
    const char* mode = nullptr;
    switch (profile->gameMode) {
        case GameModes::ClassicMode:
            mode = "classic";
            break;
        case GameModes::EnemyMode:
            mode = "enemy";
            break;
        case GameModes::SlipperyMode:
            mode = "slippery";
            break;
        case GameModes::TrapMode:
            mode = "trap";
            break;
        case GameModes::HardMode:
            mode = "hard";
            break;
        default:
            return;
    }
    FirebaseController::analytics->LogPowerUsedEvent(PowerName, mode,
                                                    profile->GetLastUnlockLevel(profile->gameMode));
}

std::vector<Cell*> Gameplay::GetPlayerRemainingPath() {
    // The qualifier is needed: the bare name would find this member and not the free function.
    return game::GetPlayerRemainingPath(board, rand);
}

void Gameplay::HintPowerFromCombo(int count) {
    // The hint started here is the first of the chain, so a combo of 3 leaves 2 remaining.
    hints.ComboHintCountRemaining = count - 1;
    StartCoroutine(HintPowerMaze(false, false, false, false));
}

// Runs a hint in order: solve from the token to the end cell, shorten the path, draw the arrows,
// then walk it. With fullPath the path is not shortened and the arrows appear without delay. With
// onlyAnimation the token stays put and the arrows are removed again. With forHelp it waits a
// second first and plays no arrow sound.
engine::Routine Gameplay::HintPowerMaze(bool /*fromHintPowerBtn*/, bool fullPath, bool onlyAnimation,
                                        bool forHelp) {
    // Read and cleared in one step before any wait, so a later free hint cannot inherit the mark
    // and give back a power it never cost.
    const bool spent = std::exchange(hints.hintPowerSpentForNextHint, false);
    if (outcome.isLevelCompleted || outcome.CurruntLevelStatus != LevelStatus::NotDefined) {
        // A combo still counting when the level ended has nothing left to show.
        hints.ComboHintCountRemaining = 0;
        if (spent) {
            if (UserProfile* profile = UserProfile::Instance())
                (void)profile->UpdatePowerCount(GameDataType::HintPower, 1);
            PowerCounterUIUpdate.Invoke(GameDataType::HintPower);
        }
        co_return;
    }
    if (!onlyAnimation) ++hints.hintWalksStarted;

    std::vector<Cell*> path;
    Cell* from = board.Find(board.currentSelectedPos);
    Cell* to = board.EndCell();
    // A missing start or end leaves the path empty, which is handled just below like an unsolvable
    // board.
    if (from != nullptr && to != nullptr) path = MazeSolveAlgo(board, from, to, SolveOptions{}, rand);
    if (path.empty()) {
        engine::Log::Warning("hint: no way from the token to the end cell");
        // Only a hint that cost a power gives one back; the demonstrations and combo hints cost nothing.
        if (spent) {
            if (UserProfile* profile = UserProfile::Instance())
                (void)profile->UpdatePowerCount(GameDataType::HintPower, 1);
            PowerCounterUIUpdate.Invoke(GameDataType::HintPower);
        }
    }
    if (forHelp) co_await engine::WaitForSeconds{1};
    if (!forHelp && !onlyAnimation) {
        for (const ObjectRef& marker : {indicator, indicatorEnd}) {
            if (!marker) continue;
            for (const char* name : {"tooltip", "tooltipR"}) {
                if (engine::GameObject* tip = marker->FindChild(name)) tip->SetActive(false);
            }
        }
    }
    hint_path::FillSlideGaps(path, [this](const Cell& c) { return isTeleporterGate(c); });
    // Nothing to show: the refund is already done, so only the input flags have to be restored.
    if (path.empty()) {
        move.canGamePlayInput = true;
        move.isTouchBoard = true;
        hints.hintPowerInUse = false;
        co_return;
    }
    hints.hintPowerInUse = true;
    move.isTouchBoard = false;
    if (!onlyAnimation) {
        // Tap markers belong to the cell the token is about to leave, so they go before the walk;
        // a demonstration leaves them alone.
        if (EnemyPathRoot) {
            for (engine::GameObject* child : EnemyPathRoot->children()) {
                if (child->name().find("PossibleMove") != std::string::npos) engine::Destroy(*child);
            }
        }
        ResetJoyStick();
    }
    if (!fullPath) {
        hint_path::ApplyLengthRule(path, RemoteConfigValues().hintPowerMinMove,
                                   [this](const Cell& c) { return IsSinglePath(c); });
    }
    // Set after shortening, so it names the end of the stretch shown and not the level's end. The
    // stored position is therefore ahead of the token while the arrows are drawn and the walk
    // runs.
    if (!onlyAnimation) board.currentSelectedPos = path.back()->gridPos;
    if (!fullPath && !onlyAnimation && !forHelp) PlayOnce(hintPowerArrowShow);
    hint_path::CutLoops(path);

    // Awaited, so the walk does not begin until the last arrow is in place.
    co_await SetArrowPathRoutine(path, fullPath, false);
    if (!fullPath) co_await engine::WaitForSeconds{0.1f};
    if (!onlyAnimation) move.MovePath = path;
    // A demonstration ends here: it hands input back and leaves MovePath as it was.
    if (move.MovePath.empty() || onlyAnimation) {
        move.canGamePlayInput = true;
        move.isTouchBoard = true;
        hints.hintPowerInUse = false;
        if (onlyAnimation) StartCoroutine(removeArrowForHint(path));
        co_return;
    }
    // Raised before the movement starts, so that the walk begins with it already set.
    hazards.IndicatorInvincible = true;
    IndicatorMovement(-1, true);
}

// Ends a hint two seconds after the call: input returns and the token's movement is told to stop.
engine::Routine Gameplay::removeMovePathElements() {
    co_await engine::WaitForSeconds{2};
    move.canGamePlayInput = true;
    hints.hintPowerInUse = false;
    move.stopIndicatorMovement = true;
}

void Gameplay::collectComboCoin(int coinValue, ObjectRef startpoint) {
    if (CoinButton) CoinButton->SetActive(true);
    // Worked out once and handed to the flight, so the badge comes back only if it was hidden
    // here, even if the screen is turned meanwhile.
    const bool hardBadge = OrientationDetector::IsPortrait() && isHardLevel && HardLevel;
    if (hardBadge) HardLevel->SetActive(false);
    engine::Log::Info("combo coins to the counter: " + std::to_string(coinValue));
    StartCoroutine(ComboCoinFlight(startpoint, hardBadge));
}

engine::Routine Gameplay::ComboCoinFlight(ObjectRef startpoint, bool hardBadge) {
    co_await engine::WaitForSeconds{0.2f};
    PlayOnce(CoinCollectSound);
    // Without the coin picture the whole button is copied and flown to; its text is switched off
    // on each copy below.
    ObjectRef target = topCoinImg ? topCoinImg : CoinButton;
    if (startpoint && target && startpoint->parent() != nullptr) {
        const engine::Vector2 size = engine::EnsureRectTransform(*target).sizeDelta();
        for (int i = 0; i < 9; ++i) {
            // Checked on each round because either object may be destroyed during the wait between
            // coins.
            if (!startpoint || !target) break;
            engine::GameObject& copy = engine::Instantiate(*target, startpoint->parent());
            if (auto* text = copy.GetComponentInChildren<engine::Text>()) text->SetEnabled(false);
            copy.transform().localScale = engine::Vector3{1, 1, 1};
            copy.transform().SetPosition(startpoint->transform().position());
            auto* canvas = copy.GetComponent<engine::Canvas>();
            if (canvas == nullptr) canvas = &copy.AddComponent<engine::Canvas>();
            // Its own sorting lets the coin draw by the UI layer and not by its place under the
            // parent.
            canvas->overrideSorting = true;
            canvas->sortingLayerName = std::string("UI");
            engine::EnsureRectTransform(copy).SetSizeDelta(size);
            // A handle and not a reference, because the copy may already be gone when the tween
            // completes.
            engine::Handle<engine::GameObject> flying(&copy);
            engine::DOMove(copy.transform(), target->transform().position(), 0.35f).OnComplete([flying] {
                if (flying) engine::Destroy(*flying);
            });
            co_await engine::WaitForSeconds{0.04f};
        }
    }
    // The coins start 0.04 s apart and fly for 0.35 s, so this second lets the last one land
    // before the button it flies to is hidden.
    co_await engine::WaitForSeconds{1};
    if (CoinButton) CoinButton->SetActive(false);
    if (hardBadge && HardLevel) HardLevel->SetActive(true);
}

}  // namespace game
