/*
 * Decides when a session begins and keeps its counters and times in Prefs, so they survive the
 * process. Start counts a fresh session; a pause stores the time, and the matching resume checks
 * shortly afterwards whether the absence was long enough for another one. Both paths meet in
 * OnSessionChangedDetected, which updates the stored values, fills currentSessionInfo and raises
 * the events.
 */
#include "frame/sessions/SessionManager.h"

#include <limits>
#include <optional>
#include <string>

#include "base/StoredTime.h"
#include "engine/storage/Prefs.h"
#include "engine/time/DateTime.h"
#include "frame/orientation/OrientationDetector.h"

namespace game {

namespace {

constexpr const char* kCountKey = "currentSessionCount";
constexpr const char* kOpenedKey = "SessionLastOpenedTime";
constexpr const char* kClosedKey = "SessionLastClosedTime";
constexpr const char* kPauseKey = "SessionPauseTime";
constexpr float kResumeCheckDelay = 0.1f;

engine::DateTime Now() {
    return engine::DateTime::Now();
}

void StoreTime(const char* key, const engine::DateTime& time) {
    StoredTime::WriteBinary(key, time);
}

std::optional<engine::DateTime> ReadTime(const char* key) {
    return StoredTime::ReadBinary(key);
}

// Counters stop at the largest value they can hold rather than wrap round to a negative one.
int CountedOnce(int before) {
    return before < std::numeric_limits<int>::max() ? before + 1 : before;
}

}  // namespace

std::string SessionManager::PerDayKey(int year, int dayOfYear) {
    return "SD" + std::to_string(year) + std::to_string(dayOfYear);
}

void SessionManager::Awake() {
    RegisterOrRemove();
    // OnApplicationPaused invokes the check by this name, so the two strings must stay the same.
    RegisterMethod("CheckForNewSessionOnResume", &SessionManager::CheckForNewSessionOnResume);
}

void SessionManager::OnEnable() {
    pause_ = OrientationDetector::OnApplicationPauseEvent.Subscribe(
        [this](bool paused) { OnApplicationPaused(paused); });
}

void SessionManager::Start() {
    // A pause time left by a process that ended in the background would make a later resume check
    // count that absence again.
    engine::Prefs::DeleteKey(kPauseKey);
    OnSessionChangedDetected(true, 0);
}

void SessionManager::OnDisable() {
    pause_.Reset();
    StoreTime(kClosedKey, Now());
}

engine::TimeSpan SessionManager::GetCurrentSessionLength() const {
    const auto opened = ReadTime(kOpenedKey);
    return opened ? Now() - *opened : engine::TimeSpan();
}

void SessionManager::OnSessionChangedDetected(bool isFreshSession, double backgroundDuration) {
    const engine::DateTime now = Now();
    const int count = CountedOnce(engine::Prefs::GetInt(kCountKey, 0));
    OnSessionCountedEvent.Invoke(count);

    engine::TimeSpan lastLength;
    // Both times are read before the opening time is overwritten below. Opened at 10:00 and closed
    // at 10:12 gives 12 minutes; if either is missing, the length keeps its default.
    const auto closed = ReadTime(kClosedKey);
    const auto opened = ReadTime(kOpenedKey);
    if (closed && opened) {
        lastLength = *closed - *opened;
        if (closed->DayOfYear() != now.DayOfYear()) {
            engine::Prefs::DeleteKey(PerDayKey(closed->Year(), closed->DayOfYear()));
        }
    }
    StoreTime(kOpenedKey, now);
    engine::Prefs::SetInt(kCountKey, count);

    const std::string todayKey = PerDayKey(now.Year(), now.DayOfYear());
    const int before = engine::Prefs::GetInt(todayKey, 0);
    const int ofDay = CountedOnce(before);
    engine::Prefs::SetInt(todayKey, ofDay);
    if (before == 0) {
        OnNewPlayDayEvent.Invoke();
    }

    // Filled before the event goes out, so listeners calling GetSessionInfo already see the new
    // session.
    currentSessionInfo = SessionInfo{count, ofDay, lastLength, isFreshSession,
                                     engine::TimeSpan::FromSeconds(backgroundDuration)};
    OnSessionChangedEvent.Invoke(currentSessionInfo);

    if (!isFreshSession) {
        OnSessionResumedEvent.Invoke();
    }
}

void SessionManager::OnApplicationPaused(bool paused) {
    if (paused) {
        const engine::DateTime now = Now();
        StoreTime(kPauseKey, now);
        // Also stored as the closing time, because a process killed in the background never
        // reaches OnDisable.
        StoreTime(kClosedKey, now);
        return;
    }
    Invoke("CheckForNewSessionOnResume", kResumeCheckDelay);
}

void SessionManager::CheckForNewSessionOnResume() {
    if (!engine::Prefs::HasKey(kPauseKey)) return;
    if (const auto pausedAt = ReadTime(kPauseKey)) {
        const engine::TimeSpan away = Now() - *pausedAt;
        // With the default limits, 90 seconds away does nothing, 5 minutes starts a session, and
        // 61 minutes starts one and then expires the ads.
        if (away >= backgroundSessionTerminationTime) OnSessionChangedDetected(false, away.TotalSeconds());
        if (away >= AdsExpirySession) OnAdsExpireEvent.Invoke();
    }
    // Removed even if the time could not be read, so one pause is checked at most once.
    engine::Prefs::DeleteKey(kPauseKey);
}

}  // namespace game
