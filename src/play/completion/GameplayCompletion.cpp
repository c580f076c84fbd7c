// How every attempt at a level ends: the first outcome is kept, the pause popup is waited out, and then
// a completion runs its sequence (difficulty, end-cell effect, coins, progress, achievements,
// analytics, the completion popup), a failure opens the level-failed popup or ends the match, and a
// bonus round always closes as a completion.

#include <algorithm>
#include <cmath>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/render/BoardThemes.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/StackManager.h"
#include "online/GameController.h"
#include "play/completion/CompletionProgress.h"
#include "play/completion/DynamicDifficulty.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "rewards/GiftBarCalculator.h"
#include "rewards/UserDataManager.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::GameObject;
using gameplay_steps::CurrentMode;

// Read afresh for each completion or failure, so the rules work with the config values of that
// moment.
DifficultyValues DifficultyFromConfig() {
    const RemoteConfigData& v = RemoteConfigValues();
    DifficultyValues d;
    d.levelCountForAverage = v.levelCountForAverage;
    d.accuracyRangeExpert = v.accuracyRangeExpert;
    d.accuracyRangeIntermediate = v.accuracyRangeIntermediate;
    d.levelsWithoutRetryIncreaseDifficultyModes = v.levelsWithoutRetryIncreaseDifficultyModes;
    d.retryForReduceDifficultyModes = v.retryForReduceDifficultyModes;
    return d;
}

// The modes whose completions go through CompletionProgress and can move the unlocked level.
bool SeriesMode(GameModes mode) {
    return mode == GameModes::ClassicMode || mode == GameModes::EnemyMode ||
           mode == GameModes::SlipperyMode || mode == GameModes::TrapMode || mode == GameModes::HardMode;
}

// The modes judged by runs of completions and failures; the classic and hard series use the
// accuracy list instead.
bool RescueCountedMode(GameModes mode) {
    return mode == GameModes::EnemyMode || mode == GameModes::TrapMode || mode == GameModes::SlipperyMode;
}

GameType CurrentType() {
    const UserProfile* profile = UserProfile::Instance();
    return profile ? profile->gameType : GameType::NormalMode;
}

// Returns the id of the mode's own achievement, or 0 for none. HardMode is a series mode but lands
// on 0, so the caller has to test for that before advancing anything.
int ModeAchievement(GameModes mode) {
    switch (mode) {
        case GameModes::ClassicMode:
            return 2;
        case GameModes::EnemyMode:
            return 3;
        case GameModes::SlipperyMode:
            return 4;
        case GameModes::TrapMode:
            return 5;
        default:
            return 0;
    }
}

void AdvanceAchievement(int id) {
    if (UserDataManager* store = UserDataManager::instance()) store->UpdateAchievementsProgress(id, 1, false);
}

ColorName GetColorNameForTheme(int theme) {
    return ThemeColorName(theme);
}

// Without a detector the screen counts as portrait.
bool Landscape() {
    if (!OrientationDetector::Exists()) return false;
    const ScreenOrientation o = OrientationDetector::Instance().currentOrientation;
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

}  // namespace

// Takes the first outcome reported for the attempt and routes it to its ending. Later calls leave
// at the first test, so a timer running out just after the end cell was reached changes nothing.
engine::Routine Gameplay::OnLevelStatusChange(LevelStatus ls, LevelFailedType lft) {
    if (outcome.CurruntLevelStatus != LevelStatus::NotDefined) co_return;
    outcome.CurruntLevelStatus = ls;
    outcome.CurruntLevelFailedType = lft;

    // The outcome screens never open over the pause screen.
    do {
        // The wait comes before the test, so at least one frame passes even when no pause popup is
        // open.
        co_await engine::NextFrame{};
    } while (GameObject::Find(screen_names::kPausePopup) != nullptr);

    if (JoyStickObj) JoyStickObj->SetActive(false);
    HideLevelEndTimers();

    const GameModes mode = CurrentMode();
    if (outcome.CurruntLevelStatus == LevelStatus::Completed) {
        StartCoroutine(MazeCompleteCoroutine(false));
    } else if (mode == GameModes::MultiplayerMode) {
        // A lost match is ended by the GameController instead of the level-failed popup, with a
        // flag telling whether the timer caused it.
        if (GameController* match = GameController::Instance())
            match->OnGameComplete(false, lft == LevelFailedType::Timer, 0.5f);
    } else if (isBonusLevel) {
        // The true skips the difficulty change and the end-cell effects, but the completion is
        // still saved and its popup shown.
        StartCoroutine(MazeCompleteCoroutine(true));
    } else {
        Constants::isGamePause = true;
        // The popups act on the registered board, which may no longer be this one.
        Gameplay* registered = Instance() ? Instance() : this;
        registered->move.canGamePlayInput = false;
        registered->outcome.isRescueCalled = true;
        // Counted before the popup opens, so the failure is stored whatever the player then
        // chooses there.
        IncreaseRescueCounter();
        // StopBoardForCompletion sets this flag, so a level that has already started its
        // completion gets no failed popup.
        if (!outcome.isLevelCompleted) {
            if (StackManager* stack = StackManager::Instance())
                stack->SpawnUIScreen(screen_names::kLevelFailedPopupAB);
        }
    }
}

// The common ending of won levels, rescued levels and bonus rounds. The order matters: the board
// is stopped first, the progress is saved after the effects, and the popup opens last because the
// coins and gift bar values in outcome are filled in by the save.
engine::Routine Gameplay::MazeCompleteCoroutine(bool frombonus) {
    StopBoardForCompletion();
    const GameModes mode = CurrentMode();
    const bool normalGame = CurrentType() == GameType::NormalMode;
    if (!frombonus) {
        AdjustDifficultyAfterCompletion(mode, normalGame);

        // The end cell takes the token in, then the confetti.
        const ColorName color = GetColorNameForTheme(board.BoardThemeIndex);
        Cell* end = board.EndCell();
        GameObject* endRoot = end ? CellRoot(*end) : nullptr;
        GameObject* ring = StartEndCellTakingToken(end, endRoot, color);
        // The ring plays alone for 0.7 seconds, then the confetti joins it for 1.5, so the save
        // starts about 2.2 seconds after the board has stopped.
        co_await engine::WaitForSeconds{0.7f};
        GameObject* confetti = ShowEndConfetti(end, endRoot, color);
        co_await engine::WaitForSeconds{1.5f};
        if (ring) ring->SetActive(false);
        if (confetti) confetti->SetActive(false);
    }
    SaveLevelCompletion(mode, normalGame);
    LevelCompletedPopup();
}

// Turns a failed attempt into a completion. It writes the status directly because
// OnLevelStatusChange refuses a second outcome. For a normal series level SaveLevelCompletion
// works out the gift again, so the true set here lasts only in the other cases.
void Gameplay::CompleteLevelByRescue() {
    outcome.CurruntLevelStatus = LevelStatus::Completed;
    outcome.isGiftAchieved = true;
    StartCoroutine(MazeCompleteCoroutine(false));
}

void Gameplay::StopBoardForCompletion() {
    outcome.isLevelCompleted = true;
    // The board stands still for the end effect and the popup: no figure walks, no shot flies.
    StopEnemiesAndShots();
    for (const ObjectRef& cannon : trapArrows) {
        if (cannon) cannon->SetActive(false);
    }
}

// Moves the player's class after a real completion, never after a bonus round that closes through
// the bonus path. Only normal games outside the creator count, and only while the remote switch is
// 1. The mode picks one of two measures: the accuracy list or the run of clean completions.
void Gameplay::AdjustDifficultyAfterCompletion(GameModes mode, bool normalGame) {
    if (RemoteConfigValues().dynamic_difficulty_enable == 1 && !Constants::isCreator && normalGame) {
        UserProfile* profile = UserProfile::Instance();
        UserProfileData* data = profile ? &profile->Data() : nullptr;
        const DifficultyValues values = DifficultyFromConfig();
        if ((mode == GameModes::ClassicMode || mode == GameModes::HardMode) && accuracy.accuracyyy > -1) {
            const AccuracyListChange change = DynamicDifficulty::AddAccuracy(
                engine::Prefs::GetString("AccuracyList", ""), accuracy.accuracyyy, values);
            if (change.corruptedBefore)
                engine::Log::Warning("AccuracyList did not read as a list of numbers; starting it afresh");
            // The average is empty until the list holds levelCountForAverage entries, so the first
            // completions are only collected and leave the class alone.
            if (change.average && data) {
                const int step =
                    DynamicDifficulty::StepToward(static_cast<PlayerType>(data->_PlayerType), change.target);
                // The step is at most one class, so a Beginner whose average earns Expert first
                // becomes Intermediate and needs another completion for the rest.
                if (step > 0) data->IncreasePlayerType();
                if (step < 0) data->DecreasePlayerType();
            }
            // Stored even without an average or a profile; otherwise the list could never grow
            // long enough to be judged.
            engine::Prefs::SetString("AccuracyList", change.stored);
        } else if (RescueCountedMode(mode)) {
            // A completion ends the run of failures, just as IncreaseRescueCounter ends the run of
            // clean completions, so at most one of the two counters is above 0 after either call.
            engine::Prefs::SetInt("RescueCounter", 0);
            const RunChange run = DynamicDifficulty::AfterCleanCompletion(
                engine::Prefs::GetInt("CompleteWithoutRescue", 0), values);
            engine::Prefs::SetInt("CompleteWithoutRescue", run.counter);
            if (run.stepClass && data) data->IncreasePlayerType();
        }
    }
}

// Starts the sound, the ring, the cell's fade and the vibration together. Returns the ring so that
// the caller can hide it after the waits, or null when the cell has no such child.
GameObject* Gameplay::StartEndCellTakingToken(Cell* end, GameObject* endRoot, ColorName color) {
    if (UIAudioController::Exists()) UIAudioController::Instance().OnPlayAudioOneShot(OutroSound);
    GameObject* ring =
        endRoot ? endRoot->FindChild(color == ColorName::Blue ? "fillend/ring_suckBlue" : "fillend/ring_suck")
                : nullptr;
    if (ring) ring->SetActive(true);
    FadeFilldCell(end, false, true);
    if (UIAudioController::Exists()) UIAudioController::Instance().VibrateDevice();
    return ring;
}

GameObject* Gameplay::ShowEndConfetti(Cell* end, GameObject* endRoot, ColorName color) {
    GameObject* confetti = endRoot ? endRoot->FindChild(color == ColorName::Blue ? "fillend/confetti_endBlue"
                                                                                 : "fillend/confetti_end")
                                   : nullptr;
    if (confetti) {
        // The confetti's turn depends on how the screen is held and which way a triangle cell
        // points. Portrait gives 0, or -180 for a reversed triangle; landscape gives -90 or 90. In
        // the creator, landscape keeps 0.
        const bool reverse = end && IsReverseTriangle(*end);
        float z = 0;
        if (!Landscape()) {
            z = reverse ? -180.0f : 0.0f;
        } else if (!Constants::isCreator) {
            z = reverse ? 90.0f : -90.0f;
        }
        // Circle boards also take off the cell object's own turn: in portrait, a cell turned by 30
        // gives the confetti -30.
        if (board.LevelBoardDesign == BoardDesign::Circle) {
            if (GameObject* cellObject = end ? CellObject(*end) : nullptr)
                z -= static_cast<engine::Vector3>(cellObject->transform().localEulerAngles).z;
        }
        confetti->transform().localEulerAngles = {0, 0, z};
        confetti->SetActive(true);
    }
    return confetti;
}

// Gathers all that a completion changes into one LevelCompletionSave, stores it, and only then
// fills in what the popup and the analytics may report. Coins are paid in more modes than progress
// is kept in, so the two parts are worked out separately.
void Gameplay::SaveLevelCompletion(GameModes mode, bool normalGame) {
    if (IceRoot) IceRoot->SetActive(false);
    DestroyOtherScreen();
    // The coins, the progress and the gift bar's share are gathered first and saved once, so a crash
    // keeps either all of this completion or none of it.
    LevelCompletionSave save;
    save.mode = mode;
    save.bonusRound = isBonusLevel;
    // Cleared first, so that a save that fails leaves the popup with no coins to show.
    outcome.levelCoinsPaid = 0;
    save.coins = LevelCompleteRewards();
    DestroyOtherScreen();

    UserProfile* profile = UserProfile::Instance();
    const int current = UserProfile::CurrentLevel();
    bool leveledUp = false;
    int unlockedBefore = 0;
    if (profile && normalGame && SeriesMode(mode)) {
        save.removeSkipped = current;
        // Starts from false because a rescue may have set it to true; for a series level only the
        // progress rules decide.
        outcome.isGiftAchieved = false;

        ProgressState state;
        state.currentLevel = current;
        state.lastUnlocked = profile->GetLastUnlockLevel(mode);
        state.totalLevels = profile->GetTotalLevelsInMode(mode);
        state.lastCompletedMax = profile->GetLastCompletedMax(mode);
        state.bonusRound = isBonusLevel;
        // Holds the bare profile pointer, which is enough because Complete calls the function
        // before it returns and state ends with this block.
        state.haveBonusLevelBeforeThis = [profile](int level) {
            return profile->HaveBonusLevelBeforeThis(level);
        };
        // With level 7 current and unlocked and 6 the highest completed, level 7 is new and earns
        // the gift. If no bonus round lies before level 8, 8 is unlocked. Otherwise 7 is stored as
        // the bonus mark, and 8 opens when the bonus round itself is completed.
        const ProgressChange change = CompletionProgress::Complete(state);
        // Replaying a level below the unlocked one returns an empty change, so the gift stays
        // false and nothing is pushed.
        if (change.save) outcome.isGiftAchieved = change.isGiftAchieved;
        save.lastCompletedMax = change.lastCompletedMax;
        save.lastUnlockBonus = change.lastUnlockBonus;
        save.lastUnlocked = change.lastUnlocked;
        save.push = change.save;
        leveledUp = change.lastUnlocked.has_value();
        unlockedBefore = state.lastUnlocked;
    }
    if (profile) {
        // The bar's share belongs to the same save; the popup only shows it growing.
        const RemoteConfigData& config = RemoteConfigValues();
        const bool barShown = mode != GameModes::DailyChallangeMode && mode != GameModes::MultiplayerMode;
        const bool locked = current < config.GamePlay_GiftBar_StartLevel;
        const GiftBarStep step =
            GiftBarCalculator::AfterWonLevel(profile->GetGiftBarFill(), locked, outcome.isGiftAchieved,
                                             profile->IsFirstGiftDone(), config.GiftbarAttempt_Value_AB);
        // A bar that is hidden in this mode or still locked at this level reports 0 for both ends,
        // so no growth is shown.
        outcome.giftBarBefore = barShown && !locked ? step.before : 0;
        outcome.giftBarAfter = barShown && !locked ? step.after : 0;
        if (barShown && step.write && step.share > 0) save.giftBar = step.after;
        // The three progress values need no test of their own: Complete sets them only together
        // with save, which is copied to push.
        const bool changes = save.coins != 0 || save.removeSkipped || save.giftBar || save.push;
        // Having nothing to store counts as success, so the profile is not written at all in that
        // case.
        const bool saved = !changes || profile->SaveLevelCompletion(save);
        if (saved) {
            outcome.levelCoinsPaid = save.coins;
        } else {
            // Both ends are made equal, so the popup doesn't show a gift bar share that was not
            // stored.
            outcome.giftBarAfter = outcome.giftBarBefore;
        }
        // Sent only once the new level is stored, and with the unlocked level from before it.
        if (leveledUp && saved) FirebaseController::analytics->LevelUpEvent(unlockedBefore);
    }
    ReportLevelCompletion(mode, normalGame, current);
}

// Runs after the save, so GetLastUnlockLevel below already reads the new progress.
void Gameplay::ReportLevelCompletion(GameModes mode, bool normalGame, int current) {
    UserProfile* profile = UserProfile::Instance();
    if (profile && normalGame && SeriesMode(mode)) {
        if (CheckForRuntimeLevels) CheckForRuntimeLevels(mode);
        // A first completion in the enemy series advances two achievements: 3 here for the mode,
        // and 1 below for the gift in any mode.
        if (outcome.isGiftAchieved && ModeAchievement(mode) != 0) AdvanceAchievement(ModeAchievement(mode));
    }
    if (outcome.isGiftAchieved) AdvanceAchievement(1);

    FirebaseController::analytics->LevelEnd_Common(current, mode);
    // Needs classic level 5 or higher to be unlocked, and stays quiet once the TutorialEnd flag is
    // no longer 0.
    if (profile && profile->GetLastUnlockLevel(GameModes::ClassicMode) > 4 &&
        engine::Prefs::GetInt("TutorialEnd", 0) == 0)
        FirebaseController::analytics->TutorialEnd();
}

// Returns the coins to pay without paying them; SaveLevelCompletion puts the amount into the
// shared save.
int Gameplay::LevelCompleteRewards() const {
    const GameModes mode = CurrentMode();
    if (mode == GameModes::MultiplayerMode || isBonusLevel) return 0;
    // The daily and weekly levels pay their own rewards where they end.
    if (mode == GameModes::DailyChallangeMode || mode == GameModes::WeeklyChallengeMode) return 0;
    if (!UserProfile::Instance()) return 0;
    return CurrentType() == GameType::OwnPuzzleMode ? 0 : RemoteConfigValues().LevelComplete_Coins;
}

// Counts a failure against the player in the modes judged by runs. A clean run of 2 falls back to
// 0 here, so the class rises only after completions with no failure between them.
void Gameplay::IncreaseRescueCounter() {
    if (CurrentType() != GameType::NormalMode || !RescueCountedMode(CurrentMode())) return;
    engine::Prefs::SetInt("CompleteWithoutRescue", 0);
    const RunChange run =
        DynamicDifficulty::AfterFailure(engine::Prefs::GetInt("RescueCounter", 0), DifficultyFromConfig());
    engine::Prefs::SetInt("RescueCounter", run.counter);
    // Both counters are stored even when there is no profile whose class could be lowered.
    if (run.stepClass) {
        if (UserProfile* profile = UserProfile::Instance()) profile->Data().DecreasePlayerType();
    }
}

// In a match the GameController takes the win, with the same delay as a loss; elsewhere the popup
// opens. The board is tidied and rescaled in both cases.
void Gameplay::LevelCompletedPopup() {
    if (CurrentMode() == GameModes::MultiplayerMode) {
        if (GameController* match = GameController::Instance()) match->OnGameComplete(true, false, 0.5f);
    } else if (StackManager* stack = StackManager::Instance()) {
        stack->SpawnUIScreen(screen_names::kLevelCompletedPopup);
    }
    objDestroy();
    levelCompleteBoardScaleAnimation();
}

void Gameplay::objDestroy() {
    if (obj) engine::Destroy(*obj);
    obj.Reset();
}

// Brings the board back to its plain size, centred in its content area, and then fits the end
// cell's fill effect to the board's scale.
void Gameplay::levelCompleteBoardScaleAnimation() {
    if (GameObject* main = MainGameplayObj.get()) {
        engine::RectTransform& rt = engine::EnsureRectTransform(*main);
        rt.localScale = engine::Vector3::one();
        // With a central pivot, the size of the content area and an anchored position of zero, the
        // board is no longer moved by any earlier zoom or drag.
        rt.SetPivot({0.5f, 0.5f});
        if (MainContent) {
            const engine::Rect area = engine::EnsureRectTransform(*MainContent).rect();
            rt.SetSizeDelta({area.width, area.height});
        }
        rt.SetAnchoredPosition({0, 0});
    }
    Cell* end = board.EndCell();
    GameObject* fillend = end && CellRoot(*end) ? CellRoot(*end)->FindChild("fillend") : nullptr;
    if (!fillend) return;
    fillend->SetActive(true);
    const engine::Vector3 boardScale =
        MainGameplayObj ? static_cast<engine::Vector3>(MainGameplayObj->transform().localScale)
                        : engine::Vector3::one();
    if (GameObject* scale = fillend->FindChild("scale")) {
        for (GameObject* child : scale->children()) {
            const engine::Vector3 s = child->transform().localScale;
            // The size is taken from z and only the sign from x and y, so mirrored pieces stay
            // mirrored. A scale of (-0.8, 0.8, 0.5) on a board scaled 1.2 becomes (-0.6, 0.6,
            // 0.5). Since z is left alone, a second run doesn't multiply the scale again.
            const float x = std::copysign(s.z, s.x) * boardScale.x;
            const float y = std::copysign(s.z, s.y) * boardScale.y;
            child->transform().localScale = engine::Vector3{x, y, s.z};
        }
    }
}

}  // namespace game
