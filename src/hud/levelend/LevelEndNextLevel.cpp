/*
 * Gathers what the choice of the next level depends on, then carries that choice out on the board
 * or, failing a level to play, asks for a download. The profile and the board are reached through
 * their global instances, and each function copes with their absence. Between screens, the review
 * check runs as a coroutine on the caller's component under a time limit.
 */
#include "hud/levelend/LevelEndNextLevel.h"

#include <algorithm>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/views/MenuView.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game {

NextLevelInputs LevelEndNextLevel::GatherInputs() {
    NextLevelInputs in;
    in.current = UserProfile::CurrentLevel();
    in.creator = Constants::isCreator;
    if (const Gameplay* board = Gameplay::Instance()) in.boardIsBonus = board->isBonusLevel;
    UserProfile* profile = UserProfile::Instance();
    // Without a profile the remaining fields keep the defaults of NextLevelInputs.
    if (!profile) return in;
    in.bonusBeforeNext = profile->HaveBonusLevelBeforeThis(in.current + 1);
    in.lastUnlock = profile->GetLastUnlockLevel(GameModes::NotDefined);
    in.lastUnlockBonus = profile->GetLastUnlockLevelBonus();
    const std::vector<int>& skipped = profile->Data()._SkipedLevelsBonus;
    in.skippedBonusHoldsCurrent = std::find(skipped.begin(), skipped.end(), in.current) != skipped.end();
    in.nextExists = profile->GetLevelType(in.current + 1) != LevelType::NoLevel;
    return in;
}

bool LevelEndNextLevel::LoadOnBoard(const NextLevelChoice& choice) {
    Gameplay* board = Gameplay::Instance();
    if (!board) return false;
    board->outcome.LeaveCompletion();
    // The board call below is not given a level, so the choice has to stand in the profile before
    // it.
    UserProfile::SetCurrentLevel(choice.level, choice.type);
    board->NextLevelFromLevelComplete(false);
    return true;
}

void LevelEndNextLevel::DownloadAndNotify(int level) {
    UserProfile* profile = UserProfile::Instance();
    if (MenuView* menus = MenuView::Current(); menus && profile)
        menus->DownloadBunchOfThisLevel(level, profile->gameMode, false);
    // Input rests for half a second while the notice comes up. The notice is spawned even when no
    // menu or profile was there to start the download.
    InputController::Instance().DisableInputForDelay(0.5f);
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(screen_names::kMorelevelscommingsoon);
}

engine::Routine LevelEndNextLevel::WaitForReviewCheck(engine::Component& owner, float limit) {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) co_return;
    const engine::Coroutine check = owner.StartCoroutine(profile->CheckingForNativeRewardPopup());
    const float deadline = engine::Time::realtimeSinceStartup + limit;
    // A review popup the player is reading holds the wait as long as it shows; a check with nothing
    // left to wait for gives up after the limit.
    // Built before the wait: the compiler mishandles a capturing temporary inside the await.
    const engine::WaitUntil ended{[check, deadline] {
        // Example with a limit of 5 begun at second 100: an unfinished check is given up just
        // after 105. If the review popup is open from 103 to 130, the wait lasts until it closes,
        // or until the check ends by itself.
        if (!check.IsRunning()) return true;
        const StackManager* stack = StackManager::Instance();
        const bool reviewShows = stack && stack->PeekScreenName() == screen_names::kReviewRewardPopup;
        return !reviewShows && engine::Time::realtimeSinceStartup > deadline;
    }};
    co_await ended;
    // The check is not stopped here, so it may still be running when the caller goes on.
    if (check.IsRunning()) engine::Log::Error("The review reward check did not end; going on without it");
}

}  // namespace game
