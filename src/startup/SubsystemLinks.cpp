/*
 * Joins code that raises events or asks questions to the singletons that answer, so that neither
 * has to include the other. Wire installs three kinds of link: lookups that hand out an adapter or
 * null, static hooks that are plain functions, and subscriptions kept in one static holder. The
 * functions set here fetch their singleton when they are called, not when they are wired, so the
 * wiring can run before those objects exist. Where the singleton may be absent, they check for it
 * and do nothing, or return null or false.
 */
#include "startup/SubsystemLinks.h"
#include "hud/GamePlayUI.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "ads/AdsAttemptCounter.h"
#include "ads/StaticBannerAdsController.h"
#include "base/AudioManager.h"
#include "base/ClipReplacement.h"
#include "base/CrashReportLog.h"
#include "base/views/BoardView.h"
#include "base/views/ProfileView.h"
#include "board/scene/Gameplay.h"
#include "cloud/DataBaseManager.h"
#include "editor/sound/AudioReplaceManager.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "frame/fx/uiscreen.h"
#include "frame/rotation/ScreenTest.h"
#include "frame/sessions/SessionManager.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/StackManager.h"
#include "hud/countdown/TimerControllerBonus.h"
#include "menus/MainMenu.h"
#include "menus/levels/LevelDownloadHandler.h"
#include "menus/modes/InfoPopup.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"
#include "profile/popups/DifficultyChangeToast.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "profile/sync/ProfileCloudSide.h"
#include "services/FirebaseController.h"
#include "services/social/ShareScreen.h"
#include "startup/AdsLinks.h"
#include "startup/BoardLinks.h"
#include "startup/ConsentLinks.h"
#include "startup/PopupLinks.h"
#include "startup/SocialWiring.h"

namespace game {

namespace {

// Each view reads the live single instance on every call, so it never outlives what it reads.
class UserProfileView final : public ProfileView {
public:
    // The instance is used unchecked here and in the methods below. The lookup in SetLookups gives
    // out this view only while a profile exists, so callers should ask the lookup each time and
    // not keep the pointer.
    engine::GameObject* MainCanvas() const override { return UserProfile::Instance()->MainCanvas.get(); }
    bool isNativePopupOpens() const override { return UserProfile::Instance()->isNativePopupOpens(); }
    GameModes gameMode() const override { return UserProfile::Instance()->gameMode; }
    GameType gameType() const override { return UserProfile::Instance()->gameType; }
};

// Unlike the profile view this one also passes on changes, which is why its lookup returns a
// pointer that is not const. It holds no state: the outcome, hint and loading flags are read from
// the open Gameplay on each call, under the same condition that the lookup has just found one.
class GameplayBoardView final : public BoardView {
public:
    bool isHomeButtonPressed() const override { return Gameplay::Instance()->outcome.isHomeButtonPressed; }
    bool isLevelCompleted() const override { return Gameplay::Instance()->outcome.isLevelCompleted; }
    bool isRescueCalled() const override { return Gameplay::Instance()->outcome.isRescueCalled; }
    bool levelloaded() const override { return Gameplay::Instance()->levelloaded; }
    bool isHelpAvailable() const override { return Gameplay::Instance()->hints.isHelpAvailable; }
    void DestroyHelp(bool fromback) override { Gameplay::Instance()->DestroyHelp(fromback); }
    void SetGameplaySound() override { Gameplay::Instance()->SetGameplaySound(); }
    void SetGiftAchieved(bool achieved) override { Gameplay::Instance()->outcome.SetGiftAchieved(achieved); }
};

// Forwards both kinds of crash entry to FirebaseController. It relies on its lookup for the null
// check, so an entry logged while no controller exists has to be dropped by the caller that
// received null.
class FirebaseCrashLog final : public CrashReportLog {
public:
    void LogCrashlyticsLogs(std::string_view logMessage) override {
        FirebaseController::Instance()->LogCrashlyticsLogs(logMessage);
    }
    void LogCrashlyticsCustomKeys(std::string_view key, std::string_view value) override {
        FirebaseController::Instance()->LogCrashlyticsCustomKeys(key, value);
    }
};

// Held for the whole run: the listeners stand for the calls the frame used to make directly.
struct Listeners {
    // Each member owns one listener; destroying or overwriting it ends that listener, so a new
    // event needs its own member here.
    engine::Subscription interfaceVolume;
    engine::Subscription sessionCounted;
    engine::Subscription newPlayDay;
    engine::Subscription sessionResumed;
    engine::Subscription gamePause;
    engine::Subscription screenCapture;
    engine::Subscription playerTypeShown;
};

// A function-local static is built on the first call, not at program load, and then lives until
// the program exits.
Listeners& HeldListeners() {
    static Listeners listeners;
    return listeners;
}

// The adapters are static inside their lookups, so the returned pointer itself stays valid; what
// changes is whether a singleton stands behind it, and null tells the caller that none does.
void SetLookups() {
    ProfileView::SetLookup([]() -> const ProfileView* {
        static const UserProfileView view;
        return UserProfile::Instance() ? &view : nullptr;
    });
    BoardView::SetLookup([]() -> BoardView* {
        static GameplayBoardView view;
        return Gameplay::Instance() ? &view : nullptr;
    });
    CrashReportLog::SetLookup([]() -> CrashReportLog* {
        static FirebaseCrashLog log;
        return FirebaseController::Instance() ? &log : nullptr;
    });
    // Unlike the lookups above, this hands over the function itself, without an adapter or an
    // instance check.
    ClipReplacement::SetLookup(&AudioReplaceManager::Replacement);
    // With the variable unset the flag keeps the value it had. Once set, just the exact text 1
    // turns it on: 0, true or an empty value turn it off.
    if (const char* development = std::getenv("CORRIDORS_DEVELOPMENT_BUILD"))
        AudioReplaceManager::isDebugBuild = std::string_view(development) == "1";
    // Without a profile there is nothing to write. A failed write is logged and goes no further,
    // as the hook returns nothing that could hold up the quit.
    StackManager::SaveBeforeQuit = [] {
        UserProfile* profile = UserProfile::Instance();
        if (!profile) return;
        if (engine::Status saved = profile->Data().UserProfileDataClassToXml(false); !saved)
            engine::Log::Warning("quit: the profile could not be written: " + saved.error());
    };
    Gameplay::CheckForRuntimeLevels = [](GameModes mode) {
        LevelDownloadHandler::Instance().CheckForRuntimeLevels(mode);
    };
    // Profile sync: the profile's side of the cloud row, and what a fetched row asks of the menus.
    DataBaseManager::SetProfileSide(std::make_shared<ProfileCloudSide>());
    // The same call as the Gameplay hook above, set separately because the board and the cloud row
    // each have their own hook.
    DataBaseManager::CheckForRuntimeLevels = [](GameModes mode) {
        LevelDownloadHandler::Instance().CheckForRuntimeLevels(mode);
    };
    // A row can arrive while no main menu exists, and the refresh is then skipped.
    DataBaseManager::UpdateLockStatusOfModes = [] {
        if (MainMenu* menu = MainMenu::Instance()) menu->UpdateLockStatusOfModes();
    };
    // The board stops the bonus round's countdown when the chest opens; the countdown lives above it.
    Gameplay::StopBonusTimerHook = [] {
        // Asking Exists first keeps the hook from reaching for a countdown in rounds that have
        // none.
        if (TimerControllerBonus::Exists()) TimerControllerBonus::Instance().StopTimer();
    };
}

// Assigns every member of the holder, so no listener from an earlier call is left beside the new
// one.
void SubscribeListeners(Listeners& held) {
    // A volume change raised before the controller exists is not stored or sent again from here.
    held.interfaceVolume = AudioManager::OnInterfaceVolumeChangedEvent.Subscribe([](float volume) {
        if (UIAudioController::Exists()) UIAudioController::Instance().SetSoundVolume(volume);
    });
    held.sessionCounted = SessionManager::OnSessionCountedEvent.Subscribe(
        [](int count) { AdsAttemptCounter::OnSessionUpdate(count); });
    held.newPlayDay = SessionManager::OnNewPlayDayEvent.Subscribe([] {
        if (UserProfile* profile = UserProfile::Instance()) profile->UpdateTotalPlayedDays(false);
    });
    held.sessionResumed = SessionManager::OnSessionResumedEvent.Subscribe([] {
        if (RemoteConfig* config = RemoteConfig::instance()) config->FetchDataAsync();
    });
    // Pausing and resuming must reach the banner in pairs: true disables it for the time being and
    // false enables it again. An event raised while there is no banner controller is lost, not
    // passed to one created later.
    held.gamePause = ScreenTest::OnGamePauseChangedEvent.Subscribe([](bool paused) {
        StaticBannerAdsController* banner = StaticBannerAdsController::Instance();
        if (!banner) return;
        if (paused) {
            banner->TemporaryDisableAds();
        } else {
            banner->TemporaryEnableAds();
        }
    });
    held.screenCapture = uiscreen::OnScreenCaptureRequestedEvent.Subscribe(
        [](const std::string& title, const std::string& subject, const std::string& message) {
            ShareScreen::Instance().CaptureAndShareScreen(title, subject, message);
        });
    // The toast needs the profile's canvas as its parent, so nothing is shown without a profile.
    held.playerTypeShown = UserProfileData::OnPlayerTypeShownEvent.Subscribe([](PlayerType type) {
        if (UserProfile* profile = UserProfile::Instance())
            DifficultyChangeToast::Show(profile->MainCanvas.get(), type);
    });
}

}  // namespace

void SubsystemLinks::Wire() {
    SetLookups();
    BoardLinks::Wire();
    AdsLinks::Wire();
    // False stands both for a missing GamePlayUI and for one that declined, so the board cannot
    // tell the two apart.
    Gameplay::ResetWatchVideoPowersHook = [](bool forhelp) {
        GamePlayUI* display = GamePlayUI::Instance();
        return display && display->ResetWatchVideoPowers(forhelp);
    };
    // A popup without an InfoPopup component is left as it is.
    Gameplay::SetInfoPopupDataHook = [](engine::GameObject& popup, GameModes mode) {
        if (auto* info = popup.GetComponent<InfoPopup>()) info->SetPopupData(mode);
    };
    // Replacing a held subscription drops the old one, so a second call leaves one listener each.
    SubscribeListeners(HeldListeners());
    PopupLinks::Wire();
    ConsentLinks::Wire();
    SocialWiring::Wire();
}

}  // namespace game
