#pragma once
// Counts sessions across launches and per calendar day, measures the previous session and the time
// spent in the background, and starts a new session when the app comes back after two minutes or more.
// A return after an hour or more also tells the ad code that its loaded ads are stale.

#include <string>
#include <string_view>

#include "base/Singleton.h"
#include "engine/core/Event.h"
#include "frame/sessions/SessionInfo.h"

namespace game {

class SessionManager final : public Singleton<SessionManager> {
public:
    static inline engine::Event<const SessionInfo&> OnSessionChangedEvent;
    static inline engine::Event<> OnAdsExpireEvent;
    // Raised while a new session is counted: its number, before anything else of it is stored.
    static inline engine::Event<int> OnSessionCountedEvent;
    // The first session of a calendar day.
    static inline engine::Event<> OnNewPlayDayEvent;
    // A new session that came back from the background rather than a fresh start.
    static inline engine::Event<> OnSessionResumedEvent;

    engine::TimeSpan backgroundSessionTerminationTime = engine::TimeSpan::FromMinutes(2);
    engine::TimeSpan AdsExpirySession = engine::TimeSpan::FromHours(1);
    SessionInfo currentSessionInfo;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    const SessionInfo& GetSessionInfo() const { return currentSessionInfo; }
    engine::TimeSpan GetCurrentSessionLength() const;
    void ReloadAds() { OnAdsExpireEvent.Invoke(); }

    void OnSessionChangedDetected(bool isFreshSession, double backgroundDuration);

    // The per-day counter's key: "SD", the year and the day of the year, in plain decimal.
    static std::string PerDayKey(int year, int dayOfYear);

private:
    void OnApplicationPaused(bool paused);
    void CheckForNewSessionOnResume();

    engine::Subscription pause_;
};

}  // namespace game
