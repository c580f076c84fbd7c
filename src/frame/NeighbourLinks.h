#pragma once
// The few calls start-up, sessions and orientation make into the profile facade and the remote
// configuration, in one place. Those are grown by their own subsystems; until a member is there, its
// call here does the neutral thing (no native popup, no canvas to match, nothing to count or fetch).

#include <string_view>

namespace game {

class NeighbourLinks {
public:
    // The profile's flag for a platform dialog over the game.
    static bool IsNativePopupOpen();
    // Sets the match value of the profile's main canvas, when there is one.
    static void SetMainCanvasMatch(float match);
    // One more day on which the game was played.
    static void CountPlayedDay();
    // A fetch of the remote configuration, when its component is there.
    static void FetchRemoteConfig();
};

}  // namespace game
