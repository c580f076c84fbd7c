#pragma once
// Reward texts as remote configuration sends them: items joined by "," without spaces, each a kind and
// a whole amount joined by "_" ("Coin_100,HintPower_2"). The gift popup and the chest cards read them
// through this one parser, so both agree on what a text pays.

#include <string>
#include <string_view>
#include <vector>

namespace game {

// One reward of a text: the kind as written before the first "_" ("Coin", "HintPower", "Energy",
// "SwapPower" or any other word) and its amount.
struct GiftRewardItem {
    std::string kind;
    int amount = 0;

    bool operator==(const GiftRewardItem&) const = default;
};

class RewardString {
public:
    RewardString() = delete;

    // A gift has three reward rows: items past the third are not read.
    static constexpr int kMaxItems = 3;
    // The most one item may pay; a remote text asking more is refused, not trusted.
    static constexpr int kMaxItemAmount = 10000;

    // The items of `text` among its first three. An item without "_", or whose amount is not a whole
    // number from 1 to kMaxItemAmount, is left out with a log line; items past the third get one line.
    // Kinds are kept as written: what an unknown kind pays is the reader's rule.
    static std::vector<GiftRewardItem> Parse(std::string_view text);
    // The text cut at every ",", as written ("Coin_100,HintPower_2" gives two parts); empty for "".
    static std::vector<std::string> Split(std::string_view text);
};

}  // namespace game
