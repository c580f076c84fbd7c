#pragma once
// Script steps for two-player flows, where the other copy decides when things happen:
//
//   await SCREEN        waits (up to a minute) until SCREEN is the top screen
//   play-solution       once the board takes input, walks the token along the solver's path to the end
//   expect-result NAME  the match that just ended was a win, a loss or a tie (NAME: win, loss, tie)
//   await-overlay STATE waits (up to a minute) until the board's connection overlay is shown or hidden
//                       (STATE: shown, hidden)

namespace game {

class MatchScriptSteps {
public:
    static void Register();
};

}  // namespace game
