/*
 * Turns things that happen in the game into named analytics events, user properties and a delayed
 * screen view. The plain wrappers choose a name and parameters and pass them to Send, which drops
 * them while the service is not ready. Level and tutorial reports also keep marks in the
 * preferences, so that repeats stay silent across runs. OnEnable subscribes to two events: service
 * start sets up collection and the user properties, and screen changes lead through SetScreenName
 * to LogScreenView. Event names and preference keys are joined from literals and mode names, so a
 * changed text starts a new event or a fresh mark.
 */
#include "services/Analytics.h"

#include <string>

#include "engine/services/AnalyticsNames.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/storage/Prefs.h"
#include "frame/stack/StackManager.h"
#include "services/FirebaseController.h"
#include "services/consent/GDPRController.h"

namespace game {

namespace names = engine::analytics_names;
using engine::AnalyticsRecorder;

namespace {

// Stopping and starting under one name keeps at most one screen view waiting.
constexpr const char* kScreenViewRoutine = "ScreenView";

// Every report waits for the service: without a controller (the editor scene) or before it is ready,
// nothing goes out.
bool Ready() {
    return FirebaseController::IsServiceReady();
}

void Send(std::string_view eventName, const AnalyticsRecorder::Parameters& params = {}) {
    if (!Ready()) return;
    AnalyticsRecorder::LogEvent(eventName, params);
}

// The prefix brings its own separator: "level-" and 12 give "level-12", "classic_level_" and 12
// give "classic_level_12".
std::string LevelValue(std::string_view prefix, int levelNo) {
    return std::string(prefix) + std::to_string(levelNo);
}

void SendFailInfo(const char* eventName, std::string_view domainInfo, int errorCode, std::string_view msg) {
    // The error code is not tested, so a code of 0 is sent like any other.
    if (!Ready() || domainInfo.empty() || msg.empty()) return;
    AnalyticsRecorder::LogEvent(eventName, {{"domain", std::string(domainInfo)},
                                            {"code", std::to_string(errorCode)},
                                            {"message", std::string(msg)}});
}

// A level goes out once per mode and only above the highest number reported so far; the mark is
// raised before the event is sent.
void SendLevelOnce(std::string_view keyPrefix, std::string_view eventPrefix, int levelNumber,
                   GameModes mode) {
    // Readiness comes before the mark. The other way round, a level played too early would be
    // marked as reported without having been sent.
    if (!Ready()) return;
    const std::string modeName(Analytics::ModeName(mode));
    // For "ClassicMode" the keys are "LevelStart_CommonClassicMode" and
    // "LevelEnd_CommonClassicMode", so starts and completions have separate marks in each mode.
    const std::string key = std::string(keyPrefix) + modeName;
    // With a mark of 5, level 5 is skipped and level 7 is sent and becomes the mark, after which
    // level 6 is no longer reported. The default of 0 means that level 0 and negative numbers do
    // not go out.
    if (levelNumber <= engine::Prefs::GetInt(key, 0)) return;
    engine::Prefs::SetInt(key, levelNumber);
    AnalyticsRecorder::LogEvent(std::string(eventPrefix) + modeName,
                                {{names::kParameterLevelName, LevelValue("Level-", levelNumber)}});
}

void SendOncePerInstall(const char* key, const char* eventName) {
    // An attempt before the service is ready leaves the key unset, so a later call can still send
    // the event.
    if (!Ready() || engine::Prefs::GetInt(key, 0) != 0) return;
    engine::Prefs::SetInt(key, 1);
    AnalyticsRecorder::LogEvent(eventName);
}

}  // namespace

std::string_view VirtualCurrencyName(VirtualCurrency currency) {
    // Any value other than Ticket is named "Coin".
    return currency == VirtualCurrency::Ticket ? "Ticket" : "Coin";
}

std::string_view Analytics::ModeName(GameModes mode) {
    // This name is part of both the event names and the stored level keys, so a renamed mode would
    // report its levels again from the start.
    return GameModesName(mode);
}

// ---- Life cycle and the screen view

void Analytics::OnEnable() {
    // The callbacks capture this; the subscriptions are kept in members so that OnDisable can end
    // them.
    firebaseReady_ =
        FirebaseController::OnFirebaseInitializedEvent.Subscribe([this] { OnFirebaseInitialized(); });
    screenStatus_ = StackManager::OnScreenStatusChangedEvent.Subscribe(
        [this](bool isSpawned, const std::string& screenName, bool) {
            OnScreenStatusChanged(isSpawned, screenName);
        });
    // Before the service is ready this sends nothing; it only leaves "MainMenu" as the last name.
    SetScreenName("MainMenu");
}

void Analytics::OnDisable() {
    firebaseReady_.Reset();
    screenStatus_.Reset();
}

void Analytics::OnFirebaseInitialized() {
    // Collection is switched on before the checks, so it does not depend on a controller being
    // there.
    AnalyticsRecorder::SetAnalyticsCollectionEnabled(true);
    FirebaseController* controller = FirebaseController::Instance();
    if (!controller || !FirebaseController::analytics.get()) return;
    // Screen changes before the service was ready went unreported, so the current screen is read
    // from the stack itself.
    if (const StackManager* stack = StackManager::Instance()) {
        const std::string top = stack->PeekScreenName();
        if (!top.empty()) controller->LogCrashlyticsCustomKeys("CurrentScreen", top);
    }
    // Sends the consent record as it stands at this moment. Both calls pass through
    // SetUserProperty, which asks for readiness again, so IsServiceReady must already answer true
    // while this event is raised.
    const GDPRController::GDPR_Data& record = GDPRController::UserGDPR_Data;
    SetUserProperty("Ads_UserType", record.ads_personalized_status ? "Personalize" : "NonPersonalize");
    SetUserProperty("GDPR_UserType", record.GDPR_user ? "GDPRUser" : "NonGDPRUser");
}

// localScreenName only holds a value during the call and is emptied at the end, while localIsSpawn
// keeps the last direction. An event with an empty name changes these two fields and reports
// nothing.
void Analytics::OnScreenStatusChanged(bool isSpawned, const std::string& screenName) {
    localScreenName = screenName;
    localIsSpawn = isSpawned;
    if (localScreenName.empty()) return;
    std::string shown = localScreenName;
    if (!localIsSpawn) {
        // A closing reports the screen that is on top now.
        const StackManager* stack = StackManager::Instance();
        // Closing "Shop" above "MainMenu" reports "MainMenu", provided the stack has dropped the
        // closed screen before it raises the event. An empty stack gives an empty name, which
        // SetScreenName ignores.
        shown = stack ? stack->PeekScreenName() : std::string();
    }
    // Without this check PreScreenName would move on while nothing can be sent, and the screen
    // would later be taken for a repeat.
    if (Ready()) SetScreenName(shown);
    localScreenName.clear();
}

void Analytics::SetScreenName(std::string_view screenName, std::string_view /*LastScreenName*/) {
    if (screenName.empty() || screenName == PreScreenName) return;
    // Leaves before PreScreenName changes: no routine is started on an inactive object, and the
    // same name can be tried again later.
    if (!attached() || !gameObject().activeInHierarchy()) return;
    PreScreenName = std::string(screenName);
    // Opening "Shop" from "MainMenu" and closing it 0.2 s later schedules "Shop", then cancels it
    // for "MainMenu", so only "MainMenu" is sent, although it was also the name before.
    StopCoroutine(kScreenViewRoutine);
    StartCoroutine(kScreenViewRoutine, LogScreenView(PreScreenName));
}

// The name is taken by value so that the routine owns its text during the wait; PreScreenName may
// be overwritten in the meantime.
engine::Routine Analytics::LogScreenView(std::string screenName) {
    co_await engine::WaitForSeconds{kScreenViewDelay};
    // Readiness is tested after the delay. If the service is not ready then, this view is lost,
    // and the name still counts as the last one.
    Send(names::kEventScreenView, {{names::kParameterScreenName, screenName}});
}

// ---- Ad funnel and failures

void Analytics::LogFirebaseEvent(std::string_view eventName) const {
    Send(eventName);
}

void Analytics::LogVideoAdsFailInfo(std::string_view domainInfo, int errorCode, std::string_view msg) const {
    SendFailInfo("adfailinfo_video", domainInfo, errorCode, msg);
}

void Analytics::LogBannerAdsFailInfo(std::string_view domainInfo, int errorCode, std::string_view msg) const {
    SendFailInfo("adfailinfo_banner", domainInfo, errorCode, msg);
}

void Analytics::LogInterstitialAdsFailInfo(std::string_view domainInfo, int errorCode,
                                           std::string_view msg) const {
    SendFailInfo("adfailinfo_interstitial", domainInfo, errorCode, msg);
}

// ---- Menus and modes

void Analytics::LogcustomizeTabOpenEvent(std::string_view Tab) const {
    Send("customizeTab_Open", {{"Tab", std::string(Tab)}});
}

void Analytics::LogOrientationEvent(std::string_view orientation) const {
    Send("gameplay_orientation", {{"orientation", std::string(orientation)}});
}

void Analytics::LogModePlayedEvent(std::string_view modesPlayed) const {
    Send("mode_played", {{"mode", std::string(modesPlayed)}});
}

void Analytics::LogABOnBoardThemeSelectedEvent(std::string_view abvalue) const {
    Send("theme_used_onboard", {{"ABvalue", std::string(abvalue)}});
}

void Analytics::LogMultiplayerMatchWin() const {
    Send("multiplayer_match_win");
}

void Analytics::LogMultiplayerMatchLoose() const {
    Send("multiplayer_match_loose");
}

void Analytics::LogMultiplayerMatch_Rematch() const {
    Send("multiplayer_rematch");
}

void Analytics::LogMultiplayerAIConnectEvent(std::string_view Mode) const {
    Send("multiplayer_ai_played", {{"mode", std::string(Mode)}});
}

void Analytics::LogMultiplayerActualPlayerConnectEvent(std::string_view Mode) const {
    Send("multiplayer_actual_match", {{"mode", std::string(Mode)}});
}

// ---- Tutorial and levels

void Analytics::TutorialStart() const {
    SendOncePerInstall("TutorialBegin", names::kEventTutorialBegin);
}

void Analytics::TutorialEnd() const {
    SendOncePerInstall("TutorialEnd", names::kEventTutorialComplete);
}

void Analytics::LevelStart_Common(int LeveNumber, GameModes mode) const {
    // Level 3 in "ClassicMode" goes out as "level_start_ClassicMode" with the level name
    // "Level-3".
    SendLevelOnce("LevelStart_Common", "level_start_", LeveNumber, mode);
}

void Analytics::LevelEnd_Common(int LeveNumber, GameModes mode) const {
    SendLevelOnce("LevelEnd_Common", "level_complete_", LeveNumber, mode);
}

void Analytics::LogClassicLevelCompleteEvent(int levelNo) const {
    // The number is part of the event name, so each level has an event of its own, such as
    // "classic_level_12_completed". No mark is kept, so finishing a level again sends it again.
    Send(LevelValue("classic_level_", levelNo) + "_completed");
}

void Analytics::LogLevelCompletedEvent(std::string_view mode, int levelNo) const {
    const std::string value = LevelValue("level-", levelNo);
    // The mode is the parameter's name, not its value: "classic" and level 12 give classic =
    // "level-12". The second event repeats the value under "all", so levels can be counted across
    // modes.
    Send("level_completed", {{std::string(mode), value}});
    Send("level_completed", {{"all", value}});
}

void Analytics::LogPowerUsedEvent(std::string_view power, std::string_view mode, int levelNo) const {
    // The power goes into the event name and the mode becomes the parameter name: "hint" in
    // "classic" at level 4 sends "power_used_hint" with classic = "level-4".
    Send("power_used_" + std::string(power), {{std::string(mode), LevelValue("level-", levelNo)}});
}

void Analytics::LogLevelFeedbackEvent(std::string_view difficulty, std::string_view mode, int levelNo) const {
    Send("level_feedback_" + std::string(difficulty), {{std::string(mode), LevelValue("level-", levelNo)}});
}

void Analytics::LogFirstLevelPlayedEvent() const {
    Send("first_level_finished");
}

// ---- Rewarded videos and gifts

void Analytics::LogWatchVideoOtherLocationEvent(std::string_view Location) const {
    Send("watchvideo_other_location", {{"location", std::string(Location)}});
}

void Analytics::LogWatchvideoGameplayComboEvent() const {
    Send("watchvideo_gameplay_combo");
}

void Analytics::LogWatchvideoLevelFailedExtratimeEvent() const {
    Send("watchvideo_levelfailed_extratime");
}

void Analytics::LogWatchvideoRescueScreenExtratimeEvent() const {
    Send("watchvideo_rescuescreen_extratime");
}

void Analytics::LogGiftClaimEvent(std::string_view screen, std::string_view gift) const {
    // The screen is the parameter's name and the gift its value, so each screen adds a parameter
    // of its own to this one event.
    Send("gift_claim", {{std::string(screen), std::string(gift)}});
}

void Analytics::LogGiftInfoClickedEvent() const {
    Send("gift_info_clicked");
}

void Analytics::LogVirtualCurrencySpent(VirtualCurrency currency, std::string_view item, long value) const {
    Send(names::kEventSpendVirtualCurrency,
         {{names::kParameterVirtualCurrencyName, std::string(VirtualCurrencyName(currency))},
          {names::kParameterItemName, std::string(item)},
          {names::kParameterValue, std::to_string(value)}});
}

// ---- Kept for callers that do not exist yet (the last two wait for a controller, not for readiness)

void Analytics::LogFrequentVideoWatcher(std::string_view eventName) const {
    Send(eventName);
}

void Analytics::LogShareEvent(std::string_view type, int levelNo) const {
    Send("gameplay_share_" + std::string(type), {{"level", LevelValue("level-", levelNo)}});
}

void Analytics::LogShareLocation(std::string_view shareLocation) const {
    // The location follows the prefix directly, so "Home" gives "custom_shareHome"; a separator
    // has to come from the caller.
    Send("custom_share" + std::string(shareLocation));
}

void Analytics::LogCategoryCompletedEvent(std::string_view categoryId) const {
    Send("category_completed", {{"chapter", "chapter-" + std::string(categoryId)}});
}

void Analytics::LogEventWithSingleParameter(std::string_view eventName, std::string_view parameterName,
                                            std::string_view value) const {
    if (!FirebaseController::Instance()) return;
    AnalyticsRecorder::LogEvent(eventName, {{std::string(parameterName), std::string(value)}});
}

void Analytics::LogEventWithMultipleParameters(std::string_view eventName,
                                               const Parameters& parameterList) const {
    if (!FirebaseController::Instance()) return;
    AnalyticsRecorder::LogEvent(eventName, parameterList);
}

void Analytics::SetUserProperty(std::string_view property, std::string_view value) const {
    // A property set too early is dropped, not kept for later, so the caller has to set it again
    // once the service is ready.
    if (!Ready()) return;
    AnalyticsRecorder::SetUserProperty(property, value);
}

}  // namespace game
