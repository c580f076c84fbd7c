#include "menus/daily/DailyChallengeRules.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstdio>

namespace game::daily_rules {

namespace {

std::optional<int> ReadInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

DailyRewards ParseRewards(std::string_view text) {
    DailyRewards rewards;
    const auto comma = text.find(',');
    if (auto first = ReadInt(text.substr(0, comma)); first && *first >= 0) rewards.first = *first;
    if (comma != std::string_view::npos)
        if (auto second = ReadInt(text.substr(comma + 1)); second && *second >= 0) rewards.second = *second;
    return rewards;
}

int PriceFromLabel(std::string_view label, int lastPrice) {
    const auto price = ReadInt(label);
    return price && *price >= 0 ? *price : lastPrice;
}

std::string CountdownText(double elapsedSeconds) {
    const double remaining = kWindowSeconds - elapsedSeconds;
    if (!(remaining > 0)) return "00:00:00";
    const auto r = static_cast<long long>(std::trunc(std::min(remaining, kWindowSeconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", r / 3600, r % 3600 / 60, r % 3600 % 60);
    return text;
}

PopupLayout LayoutFor(std::string_view stage, bool coinUsed, bool online) {
    PopupLayout layout;
    if (stage != "Classic") {
        layout.play = true;
        return layout;
    }
    layout.firstReward = false;
    layout.tick = true;
    if (coinUsed)
        layout.play2 = true;
    else if (online)
        layout.video = true;
    else
        layout.coin = true;
    return layout;
}

}  // namespace game::daily_rules
