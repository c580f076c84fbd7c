#pragma once
// The rules around an in-level help that need no scene: whether a request may show, which done keys
// its end writes, and whether a swipe lesson goes on after a step.

#include <string>

namespace game {

struct HelpGateState {
    bool helpsEnabled = true;  // the global switch
    bool boardOnTop = true;    // the game screen is the top of the screen stack
    bool helpShowing = false;  // a help shows, or a request has already passed the gate
    bool levelCompleted = false;
    bool twoPlayer = false;
};

// Empty when the request may show; otherwise the first reason it may not, for the log.
std::string HelpGateRefusal(const HelpGateState& state);

// Writes the done keys of a help that ends; `fromback` is a skip (button or back key).
void StoreHelpDone(int help, bool fromback);

// After the end of a step of the square or hexagon lesson: the lesson goes on with its next step.
bool SwipeLessonGoesOn(int help);

}  // namespace game
