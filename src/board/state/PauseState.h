#pragma once
// What holds the board still from outside: the pause screen, a rewarded video on show and the boost
// offer. The HUD's screens open and close these through the calls; the board reads them.

namespace game {

struct PauseState {
    bool isPauseCalled = false;
    bool IsVideoWatching = false;
    bool isBoostAvailable = false;

    void SetVideoWatching(bool watching) { IsVideoWatching = watching; }
    void SetBoostAvailable(bool available) { isBoostAvailable = available; }
};

}  // namespace game
