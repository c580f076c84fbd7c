#pragma once
// The online match clock: a ring and a pin over the match's time, measured on the real-time clock, not
// by counting ticks. The side that starts later learns the other's start through the shared network
// time and ends together with it; at zero the match ends as a tie.

#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// What the clock needs of the room: its shared time, the opponent's start stamp as received, whether
// the opponent is away, and sending our own stamp. The room layer points these at its own; tests set
// their own clock.
struct MatchClockLink {
    std::function<double()> networkTime;         // the shared clock, in seconds
    std::function<bool()> againstComputer;       // no person on the other side
    std::function<bool()> opponentInactive;      // the other player is away from the room
    std::function<void(double)> sendStartStamp;  // a buffered message to the other player
    double PhotonTimeSpeedMode = 0;              // the opponent's start stamp; 0 until received
};

class TimerManag final : public engine::Component {
public:
    static TimerManag* Instance();
    static void ResetStatics() { instance_.Reset(); }
    static MatchClockLink& Link();
    static void ResetLink();

    int TotalTime = 120;
    float endTime = 0;
    float timeDifference = 0;
    engine::Handle<engine::Text> TimeText;
    engine::Handle<engine::Image> WatchBg;
    engine::Handle<engine::GameObject> RedPin;
    bool TimeUPCalledFlag = true;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // "mm:ss"; on a bonus level outside an online match the plain number of seconds.
    static std::string FormatSeconds(int elapsed);
    void onTimeUPCalled();

private:
    engine::Routine onTimer();
    void ShowRemaining();

    static inline engine::Handle<TimerManag> instance_;
};

}  // namespace game
