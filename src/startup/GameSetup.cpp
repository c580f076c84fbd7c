/*
 * Takes the game from program start to its first scene. Start and StartOnLevel share their first
 * two steps, tidying the data folder and then registering every template, and part only after
 * that. Start settles which cloud storage serves the content and loads the loading scene, while
 * StartOnLevel passes its request to LevelLaunch and makes no storage choice. Registration has to
 * come before either scene load, because screens are later spawned from what was registered here.
 */
#include "startup/GameSetup.h"

#include "ads/WatchMoreVideosPopup.h"
#include "base/ScreenNames.h"
#include "board/helps/HelpTemplates.h"
#include "board/scene/BoardPrefabs.h"
#include "board/scene/CellTemplates.h"
#include "board/scene/Gameplay.h"
#include "cloud/AWSManager.h"
#include "cloud/CloudLayer.h"
#include "cloud/StandInCloudStorage.h"
#include "cloud/sync/SyncPopups.h"
#include "services/social/SocialPopupTemplates.h"
#include "editor/CreatorPopup.h"
#include "editor/sound/ReplaceSounds.h"
#include "editor/EditorScene.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/render/SortingLayer.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "frame/localisation/SelectLanguage.h"
#include "frame/stack/QuitGamePopup.h"
#include "frame/stack/StackManager.h"
#include "hud/BoostScreen.h"
#include "hud/GamePlayAssistPopupNew.h"
#include "hud/GamePlayUI.h"
#include "hud/IceStuckPopup.h"
#include "hud/PausePopup.h"
#include "hud/failed/LevelFailedPopupAB.h"
#include "hud/failed/RescueTimePopupAB.h"
#include "hud/helps/BoardHelp.h"
#include "hud/levelend/LevelCompletedPopup.h"
#include "hud/tips/HelpTipsPopup.h"
#include "menus/MenuTemplates.h"
#include "menus/housead/HouseAdTemplates.h"
#include "menus/levels/LevelDownloadingPopup.h"
#include "menus/levels/LevelPack.h"
#include "menus/notices/NoticePopups.h"
#include "menus/ownphoto/OwnPuzzleCropPopup.h"
#include "menus/settings/SettingsPopup.h"
#include "menus/support/SupportPopup.h"
#include "menus/online/OnlineScreenTemplates.h"
#include "menus/weekly/WeeklyLevelCompleteScreen.h"
#include "menus/weekly/WeeklyScreen.h"
#include "menus/daily/DailyChallenge.h"
#include "menus/daily/DailyChallengeDisable.h"
#include "menus/daily/DailyChallengeEnable.h"
#include "play/bonus/BonusPrefabs.h"
#include "play/hint/HintPrefabs.h"
#include "profile/DataKeyCheck.h"
#include "profile/lives/LifePanel.h"
#include "profile/lives/LifeRefillPopup.h"
#include "profile/popups/DifficultyChangeToast.h"
#include "profile/popups/EditProfilePopup.h"
#include "rewards/GiftRewardPopup.h"
#include "rewards/achievements/AchievementScreen.h"
#include "rewards/gift/ChestBoxInfo.h"
#include "rewards/gift/GiftRescuePopup.h"
#include "rewards/gift/GiftboxInfoPopup.h"
#include "services/consent/ConsentScreens.h"
#include "services/review/ReviewTemplates.h"
#include "startup/LevelLaunch.h"
#include "startup/StartupScenes.h"
#include "startup/SubsystemLinks.h"

namespace game {

// Both entry points call this before they load a scene. Its own order counts at two places: the
// subsystem links come ahead of the templates, and MenuTemplates comes at the very end.
void GameSetup::RegisterAll() {
    // Helps lift what they explain onto "UI"; the cloud-sync overlay sits above everything on "UI layer".
    engine::SortingLayer::SetLayers({"Default", "UI", "UI layer"});
    SubsystemLinks::Wire();
    RegisterCellTemplates();
    RegisterBoardPrefabs();
    RegisterHintPrefabs();
    RegisterHelpTemplates();
    board_help::Register();
    RegisterBonusPrefabs();
    Gameplay::RegisterTemplate();
    PausePopup::RegisterTemplate();
    BoostScreen::RegisterTemplate();
    GamePlayUI::RegisterTemplate();
    GamePlayAssistPopupNew::RegisterTemplate();
    HelpTipsPopup::RegisterTemplate();
    IceStuckPopup::RegisterTemplate();
    LevelCompletedPopup::RegisterTemplate();
    LevelFailedPopupAB::RegisterTemplate();
    RescueTimePopupAB::RegisterTemplate();
    QuitGamePopup::RegisterTemplate();
    consent_screens::RegisterTemplates();
    review_screens::RegisterTemplates();
    SelectLanguage::RegisterTemplate();
    LifePanel::RegisterTemplate();
    LifeRefillPopup::RegisterTemplate();
    EditProfilePopup::RegisterTemplate();
    SettingsPopup::RegisterTemplate();
    SupportPopup::RegisterTemplate();
    OwnPuzzleCropPopup::RegisterTemplate();
    DifficultyChangeToast::RegisterTemplate();
    LevelDownloadingPopup::RegisterTemplate();
    RegisterNoticeTemplates();
    sync_popups::RegisterTemplates();
    social_popups::RegisterTemplates();
    WatchMoreVideosPopup::RegisterTemplate();
    GiftRewardPopup::RegisterTemplate();
    AchievementScreen::RegisterTemplate();
    GiftRescuePopup::RegisterTemplate();
    ChestBoxInfo::RegisterTemplate();
    GiftboxInfoPopup::RegisterTemplate();
    HouseAdTemplates::Register();
    StartupScenes::Register();
    EditorScene::Register();
    CreatorPopup::RegisterTemplate();
    ReplaceSounds::RegisterTemplate();
    // Scripts ask which screens are open, bottom first.
    engine::ScriptRunner::SetScreenStackQuery([] {
        // The list is built afresh for each query, so a script sees the stack as it stands at that
        // moment. Without a stack manager the answer is an empty list, not an error.
        std::vector<std::string> names;
        if (const StackManager* stack = StackManager::Instance()) {
            for (const auto& entry : stack->GameWindowStack) {
                // A window can still sit in the stack after its destruction was requested, and a
                // script should not count it as open. With A, B and C stacked and B on its way
                // out, the script gets A and C.
                if (entry && !entry->destroyRequested()) names.push_back(entry->name());
            }
        }
        return names;
    });
    WeeklyScreen::RegisterTemplate();
    WeeklyLevelCompleteScreen::RegisterTemplate();
    DailyChallenge::RegisterTemplate();
    DailyChallengeEnable::RegisterTemplate();
    DailyChallengeDisable::RegisterTemplate();
    OnlineScreenTemplates::Register();
    // Last, so that stand-ins fill in only for screens no subsystem registered.
    MenuTemplates::Register();
}

// Must stay the first step of both entry points. When writes are blocked only the clean-up is
// skipped; the caller still goes on to register and load.
void GameSetup::PrepareDataFolder() {
    // Before any scene reads or writes the data folder: a key that opens none of its files must leave
    // every one of them as it is. Otherwise what a write that died half-way left behind goes; the file
    // it was for is whole either way.
    if (DataKeyCheck::WritesBlocked()) return;
    // The result is a count of removed files, logged only above zero, so an ordinary run adds no
    // line to the log.
    const int stale = engine::Files::RemoveStaleTemporaries(engine::Paths::DataFolder());
    if (stale > 0)
        engine::Log::Info("removed " + std::to_string(stale) + " temporary file(s) of an earlier run");
}

void GameSetup::Start() {
    PrepareDataFolder();
    RegisterAll();
    // Level packs and other content come through the signed client when the settings name a cloud
    // endpoint, from the storage stand-in otherwise.
    if (!AWSManager::Storage()) {
        // Reached only while no storage is set. One installed before Start is kept, and the bucket
        // names below then stay untouched too.
        const CloudSettings& cloud = CloudSettings::Current();
        if (CloudLayer::Choose(cloud)) {
            // An empty setting keeps the bucket name already in LevelPackBuckets. The two are
            // judged apart: settings that name only a live bucket replace live and leave test
            // alone.
            if (!cloud.levelBucketLive.empty()) LevelPackBuckets::live = cloud.levelBucketLive;
            if (!cloud.levelBucketTest.empty()) LevelPackBuckets::test = cloud.levelBucketTest;
        } else {
            AWSManager::SetStorage(std::make_shared<StandInCloudStorage>());
        }
    }
    // The loading scene brings in "MainScene" by itself.
    engine::SceneManager::LoadScene(screen_names::kLoadingScene);
    engine::Log::Info("LoadingScene loaded");
}

void GameSetup::StartOnLevel(const LevelLaunchRequest& request) {
    PrepareDataFolder();
    RegisterAll();
    LevelLaunch::Start(request);
}

}  // namespace game
