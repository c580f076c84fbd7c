#pragma once
// How a player of a two-player match is shown: names, marker shape and colour, score, rank and league,
// and the picture.

#include <string>

namespace game {

struct OtherPlayerData {
    std::string userId;
    std::string nikName;
    std::string ShapeAndColor;
    int score = 0;
    int aiLevel = 0;
    int UserRank = 0;
    int UserLeauge = 0;
    std::string PlayerDP;  // the picture's name
};

}  // namespace game
