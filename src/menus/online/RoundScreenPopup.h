#pragma once
// The popup between the rounds of a match of several rounds: it announces the next round and, after the
// last one, compares the players by rounds won and then by their summed round times. The board's
// in-match controller opens it at each round's end, with the round's outcome in GameController.

#include <vector>

#include "base/Screen.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace game {

class RoundScreenPopup final : public Screen {
public:
    int LevelNo = 0;
    int TimeValue = 5;
    int meTotalTime = 0, otherTotalTime = 0;
    bool YouGotIt = false;
    bool isShowTimer = true;
    bool isTimeUP = false;
    bool isButtonClicked = false;
    // The opponent's round times, as its copy sent them; empty until they arrive.
    std::vector<int> otherRoundTimes;
    engine::Handle<engine::Text> LeagName_text, Level_No_Current, Level_No_Next, txt_yougot, txt_Red;
    engine::Handle<engine::Text> TimeNoTxt, TimeNoMeTxt, TimeNoOtherTxt;
    engine::Handle<engine::GameObject> bluContent, RoundImg, GreattextObj, TimerTopMe, TimerTopOther, BlinkMe,
        BlinkOther, RushGroup;
    // The match result the last round decided (1, 0, -1); unset before.
    int decidedResult = -2;

    // The round the popup announces: 1 before any round, else counted from the rounds left.
    static int RoundToAnnounce(int meRound, int otherRound, int rounds, int currentRoundNo);
    // The end of a match of rounds for this copy: 1 won, -1 lost, 0 tied. Equal rounds go by the summed
    // times, and only when the opponent's times reached this copy; equal times tie, so one match never
    // counts as lost on both copies.
    static int MatchResult(int playerCount, int otherPlayerCount, int meTotal, int otherTotal, bool otherTimesKnown);

    void OnEnable() override;
    bool OnBackButton() override { return isButtonClicked; }

private:
    engine::Routine Opening();
    engine::Routine RushCountdown();
    engine::Routine NextRoundStep();
    engine::Routine LastRoundStep();
    engine::Routine CountUp(engine::Handle<engine::Text> text, engine::Handle<engine::GameObject> blink, int total);
    engine::Routine ResultStep();
    engine::Routine Exit();
    bool OtherTimesKnown() const;
    static void Show(engine::GameObject* object, bool on);
};

}  // namespace game
