/*
 * Reads the server's wall-clock answer into a DateTime, writes a DateTime out in two text forms,
 * and builds the address the time is asked of. Parsing eats its text from the front: Number and
 * Take remove what they accept from the view they are given, and the next step judges what is
 * left, so stray text at the end makes the whole parse fail. No state is kept between calls and no
 * time zone is converted.
 */
#include "services/consent/ErasureTime.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace game::erasure_time {

namespace {

constexpr std::string_view kDefaultHost = "https://corridors.example.org";
constexpr std::string_view kServerTimePath = "/revedav2/frostbellow/ulv_api/GetServerTime.php";

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Reads digits (at least `least`, at most `most`) from the front of `text`.
std::optional<int> Number(std::string_view& text, std::size_t least, std::size_t most) {
    // The callers ask for four digits at most, so the value cannot overflow. Digits beyond `most`
    // stay in the text: "12345" read with a limit of 4 gives 1234 and leaves "5" for the next step
    // to refuse. With too few digits the text is left untouched.
    std::size_t n = 0;
    int value = 0;
    while (n < text.size() && n < most && std::isdigit(static_cast<unsigned char>(text[n]))) {
        value = value * 10 + (text[n] - '0');
        ++n;
    }
    if (n < least) return std::nullopt;
    text.remove_prefix(n);
    return value;
}

bool Take(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

struct Clock {
    int hour = 0, minute = 0, second = 0;
};

// "HH:mm[:ss]" then, for the US form, an optional " AM"/" PM".
std::optional<Clock> ReadClock(std::string_view& text, bool allowMarker) {
    Clock clock;
    const auto hour = Number(text, 1, 2);
    if (!hour || !Take(text, ':')) return std::nullopt;
    const auto minute = Number(text, 2, 2);
    if (!minute) return std::nullopt;
    clock.hour = *hour;
    clock.minute = *minute;
    if (Take(text, ':')) {
        const auto second = Number(text, 2, 2);
        if (!second) return std::nullopt;
        clock.second = *second;
    }
    if (allowMarker) {
        std::string_view rest = Trim(text);
        if (rest == "AM" || rest == "PM") {
            if (clock.hour < 1 || clock.hour > 12) return std::nullopt;
            // Taking the hour modulo 12 first puts midnight and noon right: 12:05 AM becomes 0,
            // 12:05 PM becomes 0 + 12 = 12, and 1:30 PM becomes 13. Without a marker the hour
            // stands as read, on the 24-hour clock.
            clock.hour %= 12;
            if (rest == "PM") clock.hour += 12;
            text = {};
        }
    }
    // Also turns down an AM/PM marker after the year-first form, for which allowMarker is false.
    if (!text.empty()) return std::nullopt;
    return clock;
}

}  // namespace

std::optional<engine::DateTime> ParseServerTime(std::string_view raw) {
    std::string_view text = Trim(raw);
    int year = 0, month = 0, day = 0;
    bool us = false;
    std::string_view probe = text;
    // The first separator picks the form. Once a slash has been seen there is no way back to the
    // year-first form, so "2024/12/03" fails at the four-digit year.
    if (const auto first = Number(probe, 1, 4); first && Take(probe, '/')) {
        const auto d = Number(probe, 1, 2);
        if (!d || !Take(probe, '/')) return std::nullopt;
        const auto y = Number(probe, 4, 4);
        if (!y) return std::nullopt;
        month = *first;
        day = *d;
        year = *y;
        us = true;
    } else {
        // The attempt above may already have eaten the year's digits, so reading starts again from
        // the whole text.
        probe = text;
        const auto y = Number(probe, 4, 4);
        if (!y || !Take(probe, '-')) return std::nullopt;
        const auto m = Number(probe, 2, 2);
        if (!m || !Take(probe, '-')) return std::nullopt;
        const auto d = Number(probe, 2, 2);
        if (!d) return std::nullopt;
        year = *y;
        month = *m;
        day = *d;
    }
    Clock clock;
    if (!probe.empty()) {
        if (!Take(probe, ' ') && !(!us && Take(probe, 'T'))) return std::nullopt;
        const auto read = ReadClock(probe, us);
        if (!read) return std::nullopt;
        clock = *read;
    }
    // Number limits how many digits are read, not their value, so "2024-02-30" gets this far and
    // is refused here.
    auto time = engine::DateTime::FromParts(year, month, day, clock.hour, clock.minute, clock.second);
    if (!time.ok()) return std::nullopt;
    return *time;
}

std::string ForDisplay(engine::DateTime time) {
    static constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                            "May",       "June",     "July",     "August",
                                                            "September", "October",  "November", "December"};
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = time.Hour() % 12 == 0 ? 12 : time.Hour() % 12;
    char text[64];
    // Month() must be 1 to 12 to index the names. The longest result for a four-digit year, such
    // as "September 30, 2024 11:59 PM UTC", has 31 characters and fits the buffer.
    std::snprintf(text, sizeof text, "%s %d, %04d %02d:%02d %s UTC", kMonths[time.Month() - 1], time.Day(),
                  time.Year(), hour12, time.Minute(), time.Hour() < 12 ? "AM" : "PM");
    return text;
}

std::string ForTable(engine::DateTime time) {
    const int hour12 = time.Hour() % 12 == 0 ? 12 : time.Hour() % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                  hour12, time.Minute(), time.Second());
    return text;
}

std::string ServerTimeUrl() {
    std::string host(kDefaultHost);
    if (const char* configured = std::getenv("CORRIDORS_SERVER_TIME_HOST"); configured && *configured) {
        const std::string_view value(configured);
        if (value.starts_with("http://") || value.starts_with("https://")) {
            host = value;
        } else {
            engine::Log::Warning("erasure: the server-time host is not an http address, ignored");
        }
    }
    while (!host.empty() && host.back() == '/') host.pop_back();
    // The path begins with a slash, which is why those at the end of the host were dropped first.
    return host + std::string(kServerTimePath);
}

}  // namespace game::erasure_time
