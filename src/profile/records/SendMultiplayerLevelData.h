#pragma once
// One level of a two-player match as it is sent to the other player: its category, number and kind.

#include <string>

namespace game {

struct SendMultiplayerLevelData {
    std::string CategoryName;
    int LevelNo = 0;
    std::string LevelType;
};

}  // namespace game
