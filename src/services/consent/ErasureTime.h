#pragma once
// The times of an erasure request: the server's answer read as a date-time, the erasure time as the
// screens show it and as the table of pending erasures keeps it, and the address the server time is
// asked of.

#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace game::erasure_time {

// The server's wall-clock time, white space around it ignored: "2024-12-03 10:15:30" (a "T" between
// date and time also reads, seconds optional) or "12/3/2024 10:15:30 AM" (month first, the AM/PM
// marker optional). None for anything else, or a date that does not exist.
std::optional<engine::DateTime> ParseServerTime(std::string_view text);
// "December 10, 2024 11:59 PM UTC".
std::string ForDisplay(engine::DateTime time);
// "2024-12-10 11:59:00": the hour on the 12-hour clock, with no marker.
std::string ForTable(engine::DateTime time);
// The server-time address on the configured host (CORRIDORS_SERVER_TIME_HOST, an http or https
// address; else the built-in one).
std::string ServerTimeUrl();

}  // namespace game::erasure_time
