#pragma once
// What a two-player match adds to the board screen when the match loads it: the in-match controller,
// the start countdown, the 61-second countdown on the board's connection overlay, and the result
// banners ("youLose" over the board while an opponent's leave is settled, then "multiplayerWinMsg" or
// "multiplayerLoseMsg").

#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

class Gameplay;

class MatchBoardParts {
public:
    static constexpr const char* kYouLose = "youLose";
    static constexpr const char* kWinMsg = "multiplayerWinMsg";
    static constexpr const char* kLoseMsg = "multiplayerLoseMsg";
    static constexpr const char* kCountdown = "GameCountdown";

    // Adds the parts once; a board that has them already is left as it is.
    static void Attach(Gameplay& board);
    // The countdown on the board's connection overlay, added when the overlay has none yet (the
    // in-level display that carries the overlay may come in after the board).
    static void EnsureOverlayCountdown(Gameplay& board);
    // Shows or hides one of the banners of the current board; nothing without a board.
    static void Show(std::string_view banner, bool visible);
    static void PlayResultSound(bool won);
};

}  // namespace game
