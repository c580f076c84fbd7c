#pragma once
// The count before a race: against a person down to the room's start time on the shared network
// clock, against the computer a few seconds. At zero it lets the opponent's queued moves through and
// stamps the race's start on the board. Outside the two-player mode it hides at once.

#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"

namespace engine {
class Text;
}

namespace game {

class GameCountdown final : public engine::Component {
public:
    // A room start time further than this from the network time is not believed.
    static constexpr double kMaxStartTimeDistance = 15.0;

    int countdown = 0;
    engine::Handle<engine::Text> txtTimer;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The target second of a person's race: the room's start time when it is a number near the network
    // time, else the network time plus 4 to 6 s. `startText` is the room's value as text, if any.
    static int TargetSecond(const char* startText, double networkTime, int fallbackSeconds);

    // The counts: against a person down to `countdown` on the network clock, against the computer
    // `countdown` seconds; both end in the race's start.
    engine::Routine CountAgainstPerson();
    engine::Routine CountAgainstComputer();

private:
    engine::Routine StartRoutine();
    engine::Routine EndSteps();
    void ShowText(const char* txtID);
    void ShowNumber(int value);
    bool inTwoPlayerMode_ = false;
};

}  // namespace game
