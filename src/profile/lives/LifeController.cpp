/*
 * Keeps the number of lives and the countdown to the next one, in memory and in Prefs. Start or a
 * resume turns the time since the stored refill stamp into lives, then a repeating one-second tick
 * takes over until the count is full. Lives are spent through ReduceLife and given back through
 * OnLifeRefilled, and both announce the new count and save it. The stamp is renewed when a life
 * comes from the tick or the count is full, because later offline counting starts from it. An open
 * unlimited window lets a match start without lowering the count.
 */
#include "profile/lives/LifeController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/StoredTime.h"
#include "engine/codec/Numbers.h"
#include "engine/core/Math.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"
#include "frame/orientation/OrientationDetector.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game {

namespace {

constexpr const char* kLivesKey = "livesCount";
constexpr const char* kLastRefillKey = "lastLifeRefilledTime";
constexpr const char* kMaxLivesKey = "maxLivesCount";
constexpr const char* kWindowStateKey = "InfinteEnergyTimerState";
constexpr const char* kWindowPauseKey = "InfinteEnergyPauseTimer";
constexpr const char* kWindowEndKey = "InfinteEnergyEndTimer";

// Text that does not parse gives -1. As a window's end, that lies before any present time, so the
// window counts as closed.
std::int64_t StoredUnixSeconds(const char* key) {
    auto value = engine::Numbers::ParseInt64(engine::Prefs::GetString(key));
    return value ? *value : -1;
}

std::int64_t UnixNow() {
    return static_cast<std::int64_t>(std::floor(engine::Clock::UtcNow().ToUnixSeconds()));
}

}  // namespace

LifeController* LifeController::instance() {
    if (LifeController* registered = instance_.get()) return registered;
    if (LifeController* found = engine::FindObjectOfType<LifeController>(true)) {
        instance_ = found;
        return found;
    }
    return nullptr;
}

// A second controller destroys its own game object and leaves before it registers methods or takes
// over the shared handle, so the first one keeps the count.
void LifeController::Awake() {
    if (LifeController* other = instance_.get(); other && &other->gameObject() != &gameObject()) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    RegisterMethod("StartLifeTimer", &LifeController::StartLifeTimer);
    RegisterMethod("SetGameStart", &LifeController::SetGameStart);
    RefillTime = RefillPeriod();
    engine::DontDestroyOnLoad(gameObject());
}

void LifeController::OnEnable() {
    pause_ = OrientationDetector::OnApplicationPauseEvent.Subscribe([this](bool paused) { OnPause(paused); });
    focus_ =
        OrientationDetector::OnApplicationFocusEvent.Subscribe([this](bool focused) { OnFocus(focused); });
}

void LifeController::OnDisable() {
    pause_.Reset();
    focus_.Reset();
}

void LifeController::OnDestroy() {
    if (instance_.get() == this) instance_.Reset();
}

// A full count has no period running, so only the count and a fresh stamp are stored. Below the
// maximum, offline time must be counted first, because it sets RefillTime and may fill the count,
// in which case no tick is needed.
void LifeController::Start() {
    if (instance_.get() != this) return;
    const int maximum = maxLivesCount();
    const int stored = engine::Prefs::GetInt(kLivesKey, maximum);
    if (stored >= maximum) {
        StoreLivesData();
    } else {
        CalculateLifeTimersData();
        if (!IsFull()) StartTickUnlessRunning();
    }
    // Until this call sets isGameStart, OnPause ignores pause and focus changes.
    Invoke("SetGameStart", 2.0f);
}

int LifeController::livesCount() {
    const int maximum = maxLivesCount();
    if (_livesCount > maximum) _livesCount = maximum;
    return _livesCount;
}

int LifeController::maxLivesCount() const {
    // A maximum below one would make every match impossible; such a value is a bad fetch, not a rule.
    if (const RemoteConfig* config = RemoteConfig::instance()) {
        int remote = config->remoteConfigData.Energy_maxLivesCount;
        if (remote < 1) remote = kDefaultMaxLives;
        // The value in use is saved on each call, so a later call without a RemoteConfig instance
        // still finds the last maximum.
        engine::Prefs::SetInt(kMaxLivesKey, remote);
        return remote;
    }
    const int fallback = _maxLivesCount >= 1 ? _maxLivesCount : kDefaultMaxLives;
    const int stored = engine::Prefs::GetInt(kMaxLivesKey, fallback);
    return stored >= 1 ? stored : fallback;
}

// The result is at least 1, which the division in CountOffline and the clamp of RefillTime rely
// on.
int LifeController::RefillPeriod() const {
    int period = refillDurationSeconds;
    if (const RemoteConfig* config = RemoteConfig::instance())
        period = config->remoteConfigData.Energy_refillDurationSeconds;
    return period >= 1 ? period : kDefaultRefillSeconds;
}

// Splits the elapsed time into whole periods, each worth a life, and the seconds left over. With 2
// lives stored of 5, a period of 1800 and 4000 seconds elapsed, 2 are gained, lives become 4 and
// rest is 400. Zero, negative or non-finite time gains nothing, so a clock set back takes no life
// away.
LifeController::OfflineResult LifeController::CountOffline(int stored, int maximum, int period,
                                                           double elapsedSeconds) {
    OfflineResult result;
    // A remote maximum below zero gives no lives rather than a range that cannot be clamped into.
    maximum = std::max(maximum, 0);
    if (period > 0 && std::isfinite(elapsedSeconds) && elapsedSeconds > 0) {
        const double periods = std::floor(elapsedSeconds / period);
        // A missing stamp reads as year 1: far more periods than any maximum, and more than an int holds.
        result.gained = periods > maximum ? maximum : static_cast<int>(periods);
        result.rest = static_cast<int>(std::lround(std::fmod(elapsedSeconds, period)));
    }
    result.lives = std::clamp(engine::Mathf::SaturatingAdd(stored, result.gained), 0, maximum);
    if (result.lives >= maximum) {
        result.lives = maximum;
        result.rest = 0;
    }
    return result;
}

// Moves the stamp on by the periods granted, not to the present, so the part of a period already
// run is kept. With the stamp at 12:00, a period of 1800 and the time now 13:10, two lives are
// gained, the stamp becomes 13:00 and RefillTime 1200. If that fills the count, the remainder is
// dropped and the stamp becomes the present time.
void LifeController::CalculateLifeTimersData() {
    const int maximum = maxLivesCount();
    const int period = RefillPeriod();
    const int stored = engine::Prefs::GetInt(kLivesKey, maximum);
    const engine::DateTime last =
        StoredTime::ReadBinary(kLastRefillKey).value_or(engine::DateTime::MinValue());
    const double elapsed = (engine::Clock::Now() - last).TotalSeconds();

    const OfflineResult counted = CountOffline(stored, maximum, period, elapsed);
    _livesCount = counted.lives;
    const bool full = counted.lives >= maximum;
    if (!full && counted.gained > 0) {
        if (OnLifeCountUpdatedEvent.HasSubscribers()) OnLifeCountUpdatedEvent.Invoke(_livesCount, false);
        engine::Prefs::SetInt(kLivesKey, _livesCount);
        // The periods just granted are spent: the clock now runs from the end of the last of them.
        StoredTime::WriteBinary(kLastRefillKey, last.AddSeconds(double(counted.gained) * period));
    }
    RefillTime = std::clamp(period - counted.rest, 0, period);
    if (full) StoreLivesData();
}

// Start, a resume and a spent life can all arrive here with the tick already running. The check
// keeps a single repeating call, so RefillTime falls by one a second.
void LifeController::StartTickUnlessRunning() {
    if (!IsInvoking("StartLifeTimer")) InvokeRepeating("StartLifeTimer", 1.0f, 1.0f);
}

void LifeController::StartLifeTimer() {
    if (livesCount() < maxLivesCount()) {
        RefillTime -= 1;
        PublishCountdown();
        if (RefillTime <= 0) {
            // The new period is set before the life is announced, so subscribers already find the
            // full countdown. The stamp is stored afterwards, so this life is not granted again as
            // offline time.
            RefillTime = RefillPeriod();
            OnLifeRefilled(1, false);
            StoreLivesData();
        }
        return;
    }
    CancelInvoke("StartLifeTimer");
    OnLifeCountUpdatedEvent.Invoke(livesCount(), true);
}

// Negative input gives "00:00". Minutes are not folded into hours, so 3600 gives "60:00".
std::string LifeController::CountdownText(int seconds) {
    seconds = std::max(0, seconds);
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void LifeController::PublishCountdown() {
    if (livesCount() >= maxLivesCount() || !OnLifeTimerUpdateEvent.HasSubscribers()) return;
    OnLifeTimerUpdateEvent.Invoke(CountdownText(RefillTime));
}

// Adds at most what fits: 4 of 5 with a count of 3 ends at 5, and a negative count adds nothing.
// Below the maximum the running countdown goes on undisturbed. On reaching it the tick stops,
// RefillTime is reset and the event reports full; a call on an already full count reports that
// too.
void LifeController::OnLifeRefilled(int count, bool /*isAutoRefilled*/) {
    const int maximum = maxLivesCount();
    if (livesCount() < maximum) {
        _livesCount = std::min(_livesCount + std::max(0, count), maximum);
        if (_livesCount < maximum) {
            OnLifeCountUpdatedEvent.Invoke(_livesCount, false);
            engine::Prefs::SetInt(kLivesKey, _livesCount);
            return;
        }
        CancelInvoke("StartLifeTimer");
    }
    RefillTime = RefillPeriod();
    OnLifeCountUpdatedEvent.Invoke(livesCount(), true);
    engine::Prefs::SetInt(kLivesKey, livesCount());
}

bool LifeController::ReduceLife(int /*count*/) {
    if (livesCount() <= 0) return false;
    // While the count is full the stamp grows old. It has to be renewed before the first life is
    // spent, or the time spent at full would count as refill periods. Below the maximum the
    // running period is left alone.
    if (livesCount() >= maxLivesCount()) {
        StoreLivesData();
        RefillTime = RefillPeriod();
        StartTickUnlessRunning();
    }
    // Only -1 means no open window; 0 is its last second and still spares the life.
    if (CheckForInfiniteEnergyTimer() < 0) _livesCount -= 1;
    OnLifeCountUpdatedEvent.Invoke(livesCount(), livesCount() >= maxLivesCount());
    engine::Prefs::SetInt(kLivesKey, livesCount());
    return true;
}

void LifeController::UpdateLivesData() {
    if (!OnLifeCountUpdatedEvent.HasSubscribers()) return;
    OnLifeCountUpdatedEvent.Invoke(livesCount(), livesCount() >= maxLivesCount());
}

// The window is open from the pause stamp to the end stamp, both included. With 1000 and 1600
// stored, a present time of 1500 gives 100. At 990 or 1601 the state is saved as "ended", and
// later calls give -1 until something stores "started" again.
int LifeController::CheckForInfiniteEnergyTimer() {
    if (engine::Prefs::GetString(kWindowStateKey) != "started") return -1;
    const std::int64_t now = UnixNow();
    const std::int64_t pause = StoredUnixSeconds(kWindowPauseKey);
    const std::int64_t end = StoredUnixSeconds(kWindowEndKey);
    if (now >= pause && end >= now) return static_cast<int>(std::min<std::int64_t>(end - now, 0x7fffffff));
    engine::Prefs::SetString(kWindowStateKey, "ended");
    return -1;
}

void LifeController::RefillLifeOnInfiniteEnergy() {
    _livesCount = maxLivesCount();
    OnLifeCountUpdatedEvent.Invoke(_livesCount, true);
    engine::Prefs::SetInt(kLivesKey, _livesCount);
}

// Stamping the present drops any part of a period already run, so this belongs where a period
// begins: at a full count or just after a refill.
void LifeController::StoreLivesData() {
    engine::Prefs::SetInt(kLivesKey, livesCount());
    StoredTime::WriteBinary(kLastRefillKey, engine::Clock::Now());
}

// Losing focus and being paused can both report the same departure. PauseCalled lets the first of
// them through and ignores the repeat, and likewise on return.
void LifeController::OnPause(bool paused) {
    if (!isGameStart) return;
    if (paused && !PauseCalled) {
        PauseCalled = true;
        PauseStep();
    } else if (!paused && PauseCalled) {
        PauseCalled = false;
        ResumeStep();
    }
}

void LifeController::OnFocus(bool focused) {
    OnPause(!focused);
}

void LifeController::PauseStep() {
    if (CheckForInfiniteEnergyTimer() >= 0) {
        // Raises the window's lower bound to ten seconds before now. A clock later set back
        // further than that falls outside the window and ends it.
        engine::Prefs::SetString(kWindowPauseKey, engine::Numbers::Format(UnixNow() - 10));
    }
    engine::Prefs::SetInt(kLivesKey, livesCount());
}

// The lives are counted again from the stored count, which PauseStep saved, and RefillTime is
// recomputed from the stamp, replacing whatever the tick had left.
void LifeController::ResumeStep() {
    CalculateLifeTimersData();
    OnLifeCountUpdatedEvent.Invoke(livesCount(), livesCount() >= maxLivesCount());
    if (!IsFull()) StartTickUnlessRunning();
}

}  // namespace game
