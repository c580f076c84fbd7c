#pragma once
// What the level countdown and the bonus countdown share: the time left, the once-a-second tick by
// name, the stop and start around the app going to the background, and the stop and start around the
// screens that open and close over the board. Only the last screen change within half a second
// counts, so a popup that opens and closes at once leaves the countdown as it was.

#include <string>

#include "base/ScreenNames.h"
#include "base/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"

namespace game {

// The name of the screen on top of the stack; empty without a stack.
std::string CountdownTopScreen();
// The board exists, is on top and nothing ended the attempt.
bool CountdownBoardRunning();
// A pause or a help on the board holds the tick.
bool CountdownTickHeld();
// The display's tick sound runs while the time is short and pauses otherwise.
void CountdownTickSound(bool shortOfTime);
// The display's answer to the time running out.
void CountdownTimeUp();

template <class T>
class Countdown : public Singleton<T> {
public:
    float RemainingTime = 0;
    std::string localScreenName;
    bool localIsSpawn = true;
    bool isPauseCalled = false;
    float inPauseTime = 0;

    void Awake() override {
        Singleton<T>::Awake();
        this->RegisterMethod("CalculateTime", [this] { CalculateTime(); });
        this->RegisterMethod("StartTimer", [this] { StartTimer(); });
    }

    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
    virtual void CalculateTime() = 0;

    void OnApplicationPauseEvent(bool ispaused) {
        if (ispaused == isPauseCalled) return;
        isPauseCalled = ispaused;
        if (!FollowsPause()) return;
        if (ispaused) {
            StopTimer();
            inPauseTime = RemainingTime;
        } else {
            // The first tick runs at once and takes this second back, so the same second shows again.
            RemainingTime = inPauseTime + 1;
            StartTimer();
        }
    }

    void OnScreenStatusChanged(bool isSpawn, const std::string& screenName, bool /*HideInSomeCondition*/) {
        if (!FollowsScreens()) return;
        localScreenName = screenName;
        localIsSpawn = isSpawn;
        this->StopCoroutine("changeTimerStatus");
        this->StartCoroutine("changeTimerStatus", changeTimerStatus());
    }

protected:
    // Whether the pause and screen events reach this countdown at all.
    virtual bool FollowsPause() const = 0;
    virtual bool FollowsScreens() const = 0;

    void SubscribeEvents() {
        pause_ = OrientationDetector::OnApplicationPauseEvent.Subscribe(
            [this](bool paused) { OnApplicationPauseEvent(paused); });
        screens_ = StackManager::OnScreenStatusChangedEvent.Subscribe(
            [this](bool spawn, const std::string& name, bool hide) {
                OnScreenStatusChanged(spawn, name, hide);
            });
    }
    void UnsubscribeEvents() {
        pause_.Reset();
        screens_.Reset();
    }

    engine::Routine changeTimerStatus() {
        co_await engine::WaitForSeconds{0.5f};
        if (localScreenName.empty()) co_return;
        const std::string name = localIsSpawn ? localScreenName : CountdownTopScreen();
        localScreenName.clear();
        if (name == screen_names::kGameplay) {
            StartTimer();
        } else {
            StopTimer();
        }
    }

    // What a tick shows of the time left, and what it does as ten seconds are left.
    virtual void ShowRemaining() = 0;
    virtual void OnTenSecondsLeft() = 0;

    // One second off: at nought the tick ends and the time is up; at ten the alert.
    void CountOneSecond() {
        RemainingTime -= 1;
        ShowRemaining();
        if (RemainingTime <= 0) {
            RemainingTime = 0;
            this->CancelInvoke("CalculateTime");
            CountdownTimeUp();
        } else if (RemainingTime == 10) {
            OnTenSecondsLeft();
        }
    }

    // Cancels any pending tick and ticks every second from now on.
    void RestartTick() {
        this->CancelInvoke("CalculateTime");
        this->InvokeRepeating("CalculateTime", 0, 1);
    }

private:
    engine::Subscription pause_, screens_;
};

}  // namespace game
