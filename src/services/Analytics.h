#pragma once
// The analytics events of the game, the user properties and the automatic screen view. Every wrapper
// does nothing while the analytics service is not ready (or no service controller exists at all, as in
// the editor scene): reports made early are dropped, never queued.
//
// The screen view follows the screen stack: 0.4 s after the top screen changes to one other than the
// last one scheduled, a screen-view event names it; a further change within those 0.4 s replaces it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ProfileEnums.h"
#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

// The currency of a spend event; its name is sent.
enum class VirtualCurrency { Coin = 0, Ticket = 1 };
std::string_view VirtualCurrencyName(VirtualCurrency currency);

class Analytics final : public engine::Component {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static constexpr float kScreenViewDelay = 0.4f;

    std::string localScreenName;
    bool localIsSpawn = true;
    std::string PreScreenName;

    void OnEnable() override;
    void OnDisable() override;

    // ---- Ad funnel and ad failures
    void LogFirebaseEvent(std::string_view eventName) const;
    // Skipped when the domain or the message is empty.
    void LogVideoAdsFailInfo(std::string_view domainInfo, int errorCode, std::string_view msg) const;
    void LogBannerAdsFailInfo(std::string_view domainInfo, int errorCode, std::string_view msg) const;
    void LogInterstitialAdsFailInfo(std::string_view domainInfo, int errorCode, std::string_view msg) const;

    // ---- Menus and modes
    void LogcustomizeTabOpenEvent(std::string_view Tab) const;
    void LogOrientationEvent(std::string_view orientation) const;
    void LogModePlayedEvent(std::string_view modesPlayed) const;
    void LogABOnBoardThemeSelectedEvent(std::string_view abvalue) const;
    void LogMultiplayerMatchWin() const;
    void LogMultiplayerMatchLoose() const;
    void LogMultiplayerMatch_Rematch() const;
    void LogMultiplayerAIConnectEvent(std::string_view Mode) const;
    void LogMultiplayerActualPlayerConnectEvent(std::string_view Mode) const;

    // ---- Tutorial and levels
    // Once per install each, through the preferences "TutorialBegin" and "TutorialEnd".
    void TutorialStart() const;
    void TutorialEnd() const;
    // Only a number above the highest one reported so far for the mode goes out.
    void LevelStart_Common(int LeveNumber, GameModes mode) const;
    void LevelEnd_Common(int LeveNumber, GameModes mode) const;
    void LogClassicLevelCompleteEvent(int levelNo) const;
    // Logged twice: under the mode's word and under "all".
    void LogLevelCompletedEvent(std::string_view mode, int levelNo) const;
    void LogPowerUsedEvent(std::string_view power, std::string_view mode, int levelNo) const;
    void LogLevelFeedbackEvent(std::string_view difficulty, std::string_view mode, int levelNo) const;
    void LogFirstLevelPlayedEvent() const;

    // ---- Rewarded videos and gifts
    void LogWatchVideoOtherLocationEvent(std::string_view Location) const;
    void LogWatchvideoGameplayComboEvent() const;
    void LogWatchvideoLevelFailedExtratimeEvent() const;
    void LogWatchvideoRescueScreenExtratimeEvent() const;
    void LogGiftClaimEvent(std::string_view screen, std::string_view gift) const;
    void LogGiftInfoClickedEvent() const;
    void LogVirtualCurrencySpent(VirtualCurrency currency, std::string_view item, long value) const;

    // ---- Kept for callers that do not exist yet
    void LogFrequentVideoWatcher(std::string_view eventName) const;
    void LogShareEvent(std::string_view type, int levelNo) const;
    void LogShareLocation(std::string_view shareLocation) const;
    void LogCategoryCompletedEvent(std::string_view categoryId) const;
    // Not gated on readiness.
    void LogEventWithSingleParameter(std::string_view eventName, std::string_view parameterName,
                                     std::string_view value) const;
    void LogEventWithMultipleParameters(std::string_view eventName, const Parameters& parameterList) const;

    // ---- Reported nowhere: their callers keep calling them
    void LogRateus_Display() const {}
    void LogRateus_Click() const {}
    void LogRateusPopupActivity(int /*starValue*/, bool /*iswithClose*/) const {}
    void LogWatchVideo_Rescue(std::string_view /*Mode*/) const {}
    void LevelUpEvent(int /*LeveNumber*/) const {}
    void LogLevelSkipEvent(int /*LevelNumber*/) const {}
    void LogCustomizeEvent(std::string_view /*customizeType*/, int /*id*/) const {}
    void callLogs(std::string_view /*logmsg*/) const {}
    bool iswithGoodbad() const { return true; }

    void SetUserProperty(std::string_view property, std::string_view value) const;

    // ---- Screen view
    // The second name is not used.
    void SetScreenName(std::string_view screenName, std::string_view LastScreenName = {});

    // The mode's name as events and keys carry it ("ClassicMode").
    static std::string_view ModeName(GameModes mode);

private:
    void OnFirebaseInitialized();
    void OnScreenStatusChanged(bool isSpawned, const std::string& screenName);
    engine::Routine LogScreenView(std::string screenName);

    engine::Subscription firebaseReady_;
    engine::Subscription screenStatus_;
};

}  // namespace game
