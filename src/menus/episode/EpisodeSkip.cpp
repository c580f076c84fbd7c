// The skip by rewarded video: the offer's tap, the video's outcome and the bookkeeping that records
// the skip, moves the player on and redraws the two slots it touched.

#include <algorithm>

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/episode/EpisodeScreen.h"
#include "menus/levels/LevelDownloadHandler.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

bool IsEpisodeMode(GameModes mode) {
    return mode == GameModes::ClassicMode || mode == GameModes::EnemyMode ||
           mode == GameModes::SlipperyMode || mode == GameModes::TrapMode || mode == GameModes::HardMode;
}

void AddOnce(std::vector<int>& list, int level) {
    if (std::find(list.begin(), list.end(), level) == list.end()) list.push_back(level);
}

}  // namespace

void EpisodeScreen::OnSkipButtonPressed(engine::GameObject& button) {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().OnButtonTap();
    if (engine::GameObject* slot = button.parent()) SetLevelFromSlotName(slot->name());
    Invoke("OnSkipButton", Constants::MethodInvokeDelay);
}

void EpisodeScreen::OnSkipButton() {
    UserProfile* profile = UserProfile::Instance();
    StackManager* stack = StackManager::Instance();
    if (!profile || !stack) return;
    AdMobController* ads = AdMobController::instance();
    if (!profile->isInternetAvailable(false) && !Constants::isCreator) {
        stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
    } else if (ads && ads->IsAdAvailable()) {
        ads->ShowRewardedVideo(AdPlacement::EpisodeVideoReward);
    } else {
        WatchMoreVideosPopup::Open(AdPlacement::EpisodeVideoReward);
    }
}

void EpisodeScreen::OnVideoCompleted(AdPlacement placement) {
    if (placement != AdPlacement::EpisodeVideoReward) return;
    Invoke("OnVideoAdCompleted", 0.2f);
}

void EpisodeScreen::OnVideoFailed(AdPlacement placement) {
    engine::Log::Error("AdMobAds_OnAdVideoFailed Callled : " + std::to_string(static_cast<int>(placement)));
    InputController::Instance().EnableInput(true);
}

void EpisodeScreen::OnVideoAdCompleted() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile || !layout_) return;
    if (profile->gameType != GameType::NormalMode || !IsEpisodeMode(profile->gameMode)) return;
    const int level = UserProfile::CurrentLevel();
    const int total = profile->TotalLevelsInMode();
    LevelType type = UserProfile::CurrentLevelType();
    if (type == LevelType::Easy) type = profile->GetLevelType(level);
    const EpisodeSkipPlan plan =
        PlanEpisodeSkip(level, type, total, profile->HaveBonusLevelBeforeThis(level + 1));
    LevelDownloadHandler& downloads = LevelDownloadHandler::Instance();
    if (!plan.recorded) {
        // The mode's last installed level is never recorded as skipped, and the player is not told it was.
        downloads.CheckForRuntimeLevels(profile->gameMode);
        return;
    }
    UserProfileData& data = profile->Data();
    AddOnce(plan.skippedBonus ? data._SkipedLevelsBonus : GetSkipedLevelsList(), level);

    const EpisodeSlotRef skipped{level, plan.skippedBonus};
    for (bool landscape : {false, true}) {
        if (engine::GameObject* slot = FindSlot(skipped, landscape)) SetAsOpenLevel(*slot, level, type);
    }
    LevelType nextType = LevelType::Bonus;
    if (plan.unlockBonus) {
        profile->SetLastUnlockLevelBonus(level);
    } else {
        UserProfile::SetCurrentLevel(level + 1, LevelType::Easy);
        profile->SetLastUnlockLevel(level + 1, GameModes::NotDefined);
        nextType = profile->GetLevelType(level + 1);
    }
    for (bool landscape : {false, true}) {
        if (engine::GameObject* slot = FindSlot(plan.next, landscape))
            SetAsLastOpenLevel(*slot, plan.next.level, nextType);
    }
    data.UpdateLastUnlockedLevel();
    // Told only now that the skip is recorded.
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(screen_names::kSuccessFullySkipLevelPopup, false, true);
    downloads.CheckForRuntimeLevels(profile->gameMode);
}

}  // namespace game
