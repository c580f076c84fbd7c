/*
 * Turns a comma-joined reward text into kinds and amounts, giving up on a bad item but not on the
 * text around it. Parse walks a view over the text, cuts each item at its first "_" and keeps only
 * what passes its checks; Shown shortens items for its warnings. Split only cuts and checks
 * nothing.
 */
#include "rewards/gift/RewardString.h"

#include <charconv>

#include "engine/core/Log.h"

namespace game {

namespace {

// The item as the log shows it: a remote text may be any length.
std::string Shown(std::string_view item) {
    constexpr std::size_t kMostShown = 40;
    return item.size() > kMostShown ? std::string(item.substr(0, kMostShown)) + "..." : std::string(item);
}

}  // namespace

std::vector<std::string> RewardString::Split(std::string_view text) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        parts.emplace_back(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        // A trailing comma leaves nothing more to cut, so "a," gives one part, while "a,,b" gives
        // three with an empty one in the middle.
        text.remove_prefix(comma + 1);
    }
    return parts;
}

std::vector<GiftRewardItem> RewardString::Parse(std::string_view text) {
    std::vector<GiftRewardItem> items;
    std::string_view rest = text;
    int read = 0;
    while (!rest.empty() && read < kMaxItems) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // Counted before the checks, so a skipped item still uses up one of the three places.
        ++read;
        const std::size_t cut = item.find('_');
        if (cut == std::string_view::npos || cut == 0) {
            engine::Log::Warning("Reward item \"" + Shown(item) +
                                 "\" skipped: it needs a kind, \"_\" and an amount");
            continue;
        }
        GiftRewardItem reward;
        reward.kind = std::string(item.substr(0, cut));
        const std::string_view amount = item.substr(cut + 1);
        const auto [end, error] =
            std::from_chars(amount.data(), amount.data() + amount.size(), reward.amount);
        // A parse without an error isn't enough: "5x" gives 5 but stops before the end. A number
        // too big for int shows only in the error, as the amount then stays 0.
        const bool whole = !amount.empty() && error == std::errc{} && end == amount.data() + amount.size();
        if (!whole || reward.amount < 1 || reward.amount > kMaxItemAmount) {
            engine::Log::Warning("Reward item \"" + Shown(item) +
                                 "\" skipped: its amount must be a whole number from 1 to " +
                                 std::to_string(kMaxItemAmount));
            continue;
        }
        items.push_back(std::move(reward));
    }
    if (!rest.empty())
        engine::Log::Warning("Reward text holds more than " + std::to_string(kMaxItems) +
                             " items; only the first " + std::to_string(kMaxItems) + " are read");
    return items;
}

}  // namespace game
