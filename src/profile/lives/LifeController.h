#pragma once
// Lives gate the two-player mode: a match spends one, and they come back one at a time on a refill
// clock, also while the app is closed. The controller keeps the count and the clock and announces
// every change through its two static events; the panel and the refill popup only show and sell.
//
// The refill clock is the wall clock (engine::Clock), stored as the 64-bit binary date text that the
// sessions use too. Offline time is counted once: whenever lives are gained from it, the stored time
// moves forward by exactly the periods gained, so a restart or a resume never grants them again.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

class LifeController final : public engine::Component {
public:
    // The controller of the scene, found once and cached; null when there is none.
    static LifeController* instance();

    static inline engine::Event<const std::string&> OnLifeTimerUpdateEvent;  // "MM:SS" to the next life
    static inline engine::Event<int, bool> OnLifeCountUpdatedEvent;          // count, isFull

    static constexpr int kDefaultMaxLives = 5;
    static constexpr int kDefaultRefillSeconds = 1800;

    int _livesCount = kDefaultMaxLives;
    int _maxLivesCount = kDefaultMaxLives;
    int refillDurationSeconds = kDefaultRefillSeconds;
    int RefillTime = kDefaultRefillSeconds;
    bool isGameStart = false;
    bool PauseCalled = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Lives held, first lowered to the maximum when the maximum went down.
    int livesCount();
    void livesCount(int value) { _livesCount = value; }
    int maxLivesCount() const;
    int RefillPeriod() const;
    bool IsFull() { return livesCount() >= maxLivesCount(); }

    void OnLifeRefilled(int count, bool isAutoRefilled);
    // False, changing nothing, when no life is left; the caller does not start the match.
    [[nodiscard]] bool ReduceLife(int count);
    void UpdateLivesData();
    // Seconds left in an unlimited-lives window, or -1 when none is open.
    int CheckForInfiniteEnergyTimer();
    void RefillLifeOnInfiniteEnergy();
    void StoreLivesData();
    void StartLifeTimer();
    void CalculateLifeTimersData();

    bool IsTicking() const { return IsInvoking("StartLifeTimer"); }
    // Whole minutes and seconds, each at least two digits: 1800 gives "30:00", 59 gives "00:59".
    static std::string CountdownText(int seconds);

    // What counting offline time gives: the lives after it, how many were gained and the seconds of
    // the period already run (zero at the maximum).
    struct OfflineResult {
        int lives = 0;
        int gained = 0;
        int rest = 0;
    };
    static OfflineResult CountOffline(int stored, int maximum, int period, double elapsedSeconds);

    static void ResetStatics() { instance_.Reset(); }

private:
    void SetGameStart() { isGameStart = true; }
    void StartTickUnlessRunning();
    void PublishCountdown();
    void OnPause(bool paused);
    void OnFocus(bool focused);
    void PauseStep();
    void ResumeStep();

    static inline engine::Handle<LifeController> instance_;
    engine::Subscription pause_;
    engine::Subscription focus_;
};

}  // namespace game
