/*
 * Decides where a skipped or rescued level leads. SelectNextLevelForSkip ties the pieces together:
 * it applies the unlock, checks that the next level exists, and then either selects it or shows
 * the notice.
 */
#include "hud/failed/NextLevelRoad.h"

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/failed/FailedPopupRules.h"
#include "profile/UserProfile.h"

namespace game::next_level_road {

bool NextLevelInstalled() {
    if (Constants::isCreator) return true;
    UserProfile* profile = UserProfile::Instance();
    return profile && profile->GetLevelType(UserProfile::CurrentLevel() + 1) != LevelType::NoLevel;
}

void NextLevelMissing() {
    UserProfile* profile = UserProfile::Instance();
    if (profile) profile->HideCommonLoadingScreen();
    if (Gameplay::CheckForRuntimeLevels && profile) Gameplay::CheckForRuntimeLevels(profile->gameMode);
    InputController::Instance().DisableInputForDelay(0.5f);
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(screen_names::kMorelevelscommingsoon, false, true);
}

bool SelectNextLevelForSkip() {
    Constants::isRetryTimeAdd = true;
    // Comes before the installed check, so the player keeps the unlock even when the next level is
    // missing and the skip returns false.
    failed_rules::ApplySkipUnlock();
    if (!NextLevelInstalled()) {
        NextLevelMissing();
        return false;
    }
    UserProfile::SetCurrentLevel(UserProfile::CurrentLevel() + 1, LevelType::Easy);
    return true;
}

RescueOutcome RescueOutcomeFor(GameModes mode) {
    if (mode == GameModes::ClassicMode || mode == GameModes::HardMode) return RescueOutcome::CompleteLevel;
    if (mode == GameModes::EnemyMode) return RescueOutcome::AddTime;
    // Modes not named above end here; TrapMode and SlipperyMode, for instance, continue the level.
    return RescueOutcome::ContinueLevel;
}

}  // namespace game::next_level_road
