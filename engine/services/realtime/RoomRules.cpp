/*
 * Holds the rules for matching rooms and measuring values, as functions without shared state. A
 * filter text is parsed once into key and number terms, and ChooseRoomToFill then tests each
 * candidate that passes its cheaper checks against those terms. The size functions give the byte
 * counts that limits are compared with, and ValueText gives a value's readable form.
 */
#include "engine/services/realtime/RoomRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine::realtime {
namespace {

// Strips spaces only, not tabs or line ends. The result views the caller's characters, so it must
// not outlive them.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Bools, strings and bytes have no number here, so a property holding the text "2" does not
// satisfy C0=2.
std::optional<double> NumberOf(const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* b = std::get_if<std::uint8_t>(&value)) return *b;
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* f = std::get_if<float>(&value)) return *f;
    return std::nullopt;
}

}  // namespace

std::string ValueText(const Value& value) {
    struct Visitor {
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::uint8_t v) const { return std::to_string(static_cast<int>(v)); }
        std::string operator()(double v) const { return Real(v); }
        std::string operator()(float v) const { return Real(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const std::vector<std::uint8_t>&) const { return "System.Byte[]"; }
        static std::string Real(double v) {
            std::ostringstream out;
            // The classic locale keeps the decimal point a '.', whatever locale the process has
            // set.
            out.imbue(std::locale::classic());
            // 17 significant digits are enough to read the same double back. 12.5 stays "12.5",
            // but 0.1 prints as 0.10000000000000001.
            out.precision(17);
            out << v;
            return out.str();
        }
    };
    return std::visit(Visitor{}, value);
}

// Blank text gives a filter without terms, which passes every room. "C0=0 AND C1=2" splits at
// index 4 into C0=0, and the rest resumes at index 9 with C1=2. The separator is matched exactly,
// in capitals with a space on both sides.
Result<LobbyFilter> LobbyFilter::Parse(std::string_view text) {
    LobbyFilter filter;
    std::string_view rest = Trim(text);
    if (rest.empty()) return filter;
    while (true) {
        const std::size_t andAt = rest.find(" AND ");
        const std::string_view term = Trim(rest.substr(0, andAt));
        const std::size_t eq = term.find('=');
        if (eq == std::string_view::npos) return Fail("lobby filter term without '=': " + std::string(term));
        const std::string_view key = Trim(term.substr(0, eq));
        const std::string_view number = Trim(term.substr(eq + 1));
        double parsed = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), parsed);
        // The number must use up the whole text after the first '=', so "C0=2x" and "C0=1=2" are
        // refused.
        if (key.empty() || ec != std::errc() || end != number.data() + number.size())
            return Fail("lobby filter term is not KEY=NUMBER: " + std::string(term));
        filter.terms.emplace_back(std::string(key), parsed);
        if (andAt == std::string_view::npos) break;
        rest = rest.substr(andAt + 5);
    }
    return filter;
}

bool LobbyFilter::Passes(const PropertyTable& properties, const std::vector<std::string>& lobbyKeys) const {
    for (const auto& [key, number] : terms) {
        // A key the room does not list for the lobby fails the filter even if the property exists
        // and has the right value.
        if (std::find(lobbyKeys.begin(), lobbyKeys.end(), key) == lobbyKeys.end()) return false;
        const auto found = properties.find(key);
        if (found == properties.end()) return false;
        const std::optional<double> value = NumberOf(found->second);
        // Compared as doubles, so a 2 stored as int32, byte, float or double matches C0=2 alike.
        if (!value || std::abs(*value - number) > 1e-9) return false;
    }
    return true;
}

std::optional<std::string> ChooseRoomToFill(const std::vector<RoomCandidate>& rooms, std::string_view lobby,
                                            const LobbyFilter& filter, std::uint8_t expectedMaxPlayers) {
    const RoomCandidate* best = nullptr;
    for (const RoomCandidate& room : rooms) {
        if (room.lobby != lobby || !room.isOpen || !room.isVisible) continue;
        if (room.playerCount >= room.maxPlayers) continue;
        // An expected capacity of 0 accepts rooms of any capacity.
        if (expectedMaxPlayers != 0 && room.maxPlayers != expectedMaxPlayers) continue;
        if (!filter.Passes(room.properties, room.lobbyKeys)) continue;
        // Of rooms holding 1, 3 and 4 of 4 players, the full one was skipped above and the one
        // with 3 wins. Equal counts go to the smaller name, so the choice does not depend on the
        // order of the list.
        if (!best || room.playerCount > best->playerCount ||
            (room.playerCount == best->playerCount && room.name < best->name))
            best = &room;
    }
    if (!best) return std::nullopt;
    return best->name;
}

// Strings and byte arrays count their length; other kinds count a flat 8, even a bool.
std::size_t ValueSize(const Value& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return s->size();
    if (const auto* b = std::get_if<std::vector<std::uint8_t>>(&value)) return b->size();
    return 8;
}

// Keys count too: a table holding just "C0" with an int32 measures 2 + 8 = 10.
std::size_t TableSize(const PropertyTable& table) {
    std::size_t total = 0;
    for (const auto& [key, value] : table) total += key.size() + ValueSize(value);
    return total;
}

}  // namespace engine::realtime
