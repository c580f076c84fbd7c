/*
 * Picks the look and reward text of a gift and the template rows that show its items. Both
 * functions depend on their arguments alone.
 */
#include "rewards/gift/GiftChoice.h"

#include <algorithm>

#include "profile/remoteconfig/RemoteConfigData.h"
#include "rewards/gift/GiftTierLook.h"

namespace game {

GiftChoice GiftChoosing::ChooseGift(GameModes mode, float bar, const RemoteConfigData& config, float tier2) {
    if (mode == GameModes::WeeklyChallengeMode)
        return {static_cast<int>(GiftLook::Weekly), kWeeklyRewards, false};
    if (mode == GameModes::MultiplayerMode)
        return {static_cast<int>(GiftLook::Red), config.multiplayer_GiftReward, true};
    const bool tierRule =
        config.abtest_levelcomplete_ux_update != 1 || config.abtest_levelcomplete_3_gift_on == 1;
    if (!tierRule) return {static_cast<int>(GiftLook::Green), config.GiftReward_Gift1_AB, false};
    // Tested from the top down, as a full bar also passes the blue test. With tier2 at 0.67, a bar
    // of 0.7 gives blue and 0.66 green.
    if (bar >= kFullBar) return {static_cast<int>(GiftLook::Red), config.GiftReward_Gift3, false};
    if (bar >= tier2) return {static_cast<int>(GiftLook::Blue), config.GiftReward_Gift2, false};
    return {static_cast<int>(GiftLook::Green), config.GiftReward_Gift1, false};
}

std::vector<int> GiftChoosing::RowsForItems(int items) {
    std::vector<int> rows{0, 1, 2};
    // Moving a row to a new place among its siblings shifts the ones between.
    if (items == 3) std::rotate(rows.begin() + 1, rows.begin() + 2, rows.end());
    // Three items give 0, 2, 1; two give 0, 1; one gives 2. Other counts are clamped to 0 to 3
    // without reordering.
    if (items == 1) std::rotate(rows.begin(), rows.begin() + 2, rows.end());
    rows.resize(static_cast<std::size_t>(std::clamp(items, 0, 3)));
    return rows;
}

}  // namespace game
