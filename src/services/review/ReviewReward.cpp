/*
 * Reads a reward text such as "Coin_50,HintPower_1" item by item, where a later item of the same
 * kind replaces the earlier amount. Unreadable items are logged and counted, and the others still
 * apply.
 */
#include "services/review/ReviewReward.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"

namespace game {

ReviewReward ReviewReward::Parse(std::string_view text) {
    ReviewReward reward;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (item.empty()) continue;
        const std::size_t underscore = item.find('_');
        int amount = 0;
        bool readable = underscore != std::string_view::npos;
        if (readable) {
            const std::string_view digits = item.substr(underscore + 1);
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
            // from_chars stops at the first character that is no digit, so the end check is what
            // refuses "Coin_50x"; a number too large for int comes back as an error.
            readable = error == std::errc{} && end == digits.data() + digits.size() && !digits.empty();
        }
        if (!readable) {
            ++reward.skipped;
            engine::Log::Warning("review reward: item \"" + std::string(item) +
                                 "\" is not kind_amount, skipped");
            continue;
        }
        const std::string_view kind = item.substr(0, underscore);
        if (kind == "Coin") {
            reward.coins = amount;
        } else if (kind == "HintPower") {
            reward.hints = amount;
            // The later of HintPower and SwapPower decides the picture. The amount of SwapPower
            // must be readable but is not kept.
            reward.swapPicture = false;
        } else if (kind == "SwapPower") {
            reward.swapPicture = true;
        }
    }
    return reward;
}

}  // namespace game
