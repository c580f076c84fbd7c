/*
 * Turns the consent record's text stamps into numbers and dates and back, with ParseSeconds as the
 * strict gate for ToDateTime. IsSet looks at the text alone, so a stamp can be set and still yield
 * no date, as "abc" does.
 */
#include "services/consent/ConsentTime.h"

#include <charconv>
#include <cmath>

namespace game::consent_time {

std::optional<std::int64_t> ParseSeconds(std::string_view stamp) {
    // from_chars accepts a minus but no plus, so "+5" must lose its sign first.
    if (!stamp.empty() && stamp.front() == '+') stamp.remove_prefix(1);
    if (stamp.empty()) return std::nullopt;
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), seconds);
    // from_chars stops quietly at the first foreign character; the end check rejects "12x".
    if (error != std::errc() || end != stamp.data() + stamp.size()) return std::nullopt;
    return seconds;
}

bool IsSet(std::string_view stamp) {
    return !stamp.empty() && stamp != kUnset;
}

std::string FromDateTime(engine::DateTime dateTime) {
    // Cuts towards zero: 10.9 gives "10", -1.5 gives "-1".
    return std::to_string(static_cast<std::int64_t>(std::trunc(dateTime.ToUnixSeconds())));
}

std::optional<engine::DateTime> ToDateTime(std::string_view stamp) {
    const auto seconds = ParseSeconds(stamp);
    if (!seconds) return std::nullopt;
    return engine::DateTime::FromUnixSeconds(static_cast<double>(*seconds));
}

}  // namespace game::consent_time
