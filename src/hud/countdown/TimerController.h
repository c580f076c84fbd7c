#pragma once
// The level's countdown: the watch face in enemy mode, the gift ring in classic and hard. It runs on
// the time a rewarded video or a rescue granted, ticks once a second by name, raises the ten-second
// alert and, at zero, hands over to the display.

#include <string>

#include "engine/core/Event.h"
#include "hud/countdown/Countdown.h"

namespace game {

// MazeTimer and BonusTimer are one purpose under two names.
enum class TimerFor { None = 0, InGameGift = 1, withTimerMode = 2, MazeTimer = 4, BonusTimer = 4 };

class TimerController final : public Countdown<TimerController> {
public:
    // The time left as "mm:ss", raised only while someone listens.
    static inline engine::Event<std::string> TimerUpdateEvent;

    TimerFor CurrentTimerFor = TimerFor::None;

    void OnEnable() override { SubscribeEvents(); }
    void OnDisable() override { UnsubscribeEvents(); }

    // Shows the time at once; with isStartTimer the tick starts two seconds later.
    void ShowTime(bool isStartTimer);
    void StartTimer() override;
    void CalculateTime() override;
    void UpdateTime();
    void StopTimer() override;
    // Back to no purpose and no time left; the faces stop.
    void ResetAllData();

    // 65 s reads "01:05"; below zero reads "00:00".
    static std::string MinutesAndSeconds(float seconds);

protected:
    bool FollowsPause() const override;
    bool FollowsScreens() const override;
    void ShowRemaining() override { UpdateTime(); }
    void OnTenSecondsLeft() override;

private:
    // A pause popup or a help stopped the tick; once both are gone and the board is on top again the
    // countdown goes on by itself.
    engine::Routine resumeAfterHold();
};

}  // namespace game
