#pragma once
// The reward text of the review plan ("Coin_50,HintPower_1"): items joined by ",", each a kind and a
// decimal amount joined by "_". "Coin" and "HintPower" pay; "SwapPower" only changes the picture;
// other kinds are ignored; a repeated kind keeps its last amount. An item without "_" or with an
// amount that is not a whole number is skipped with a log line.

#include <string_view>

namespace game {

struct ReviewReward {
    int coins = 0;
    int hints = 0;
    bool swapPicture = false;
    int skipped = 0;  // malformed items

    static ReviewReward Parse(std::string_view text);
};

}  // namespace game
