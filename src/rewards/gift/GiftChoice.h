#pragma once
// Which gift the gift popup opens and how its rows are laid out: plain functions of the game mode, the
// stored bar and the remote switches, so every opener's gift can be read off a table.

#include <string>
#include <vector>

#include "base/ProfileEnums.h"

namespace game {

struct RemoteConfigData;

struct GiftChoice {
    int look = 0;         // GiftLook
    std::string rewards;  // the reward text the gift pays
    bool isMultiplayer = false;

    bool operator==(const GiftChoice&) const = default;
};

class GiftChoosing {
public:
    GiftChoosing() = delete;

    // The weekly gift is the same every week.
    static constexpr char kWeeklyRewards[] = "Coin_250,HintPower_2";
    // A bar this full pays the red gift under the tier rule.
    static constexpr float kFullBar = 0.99f;

    // The weekly and two-player gifts are fixed by their mode; a single-player gift follows the tier
    // rule (the blue tier from `tier2` on) when the level-complete update is off or three gifts are on,
    // and is otherwise the one default gift whatever the bar.
    static GiftChoice ChooseGift(GameModes mode, float bar, const RemoteConfigData& config,
                                 float tier2 = 0.67f);

    // For each of `items` items in order, the template row (of three) that shows it: one item takes the
    // third row moved to the front, three items have the second and third rows swapped.
    static std::vector<int> RowsForItems(int items);
};

}  // namespace game
