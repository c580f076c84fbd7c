#pragma once
// What both room implementations decide the same way: the lobby filter, the choice of a room for a
// random join, and the size bounds on what members send each other.

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/services/realtime/RealtimeRooms.h"

namespace engine::realtime {

// Bounds on what a member may hand the service; larger is refused before it is sent or after it arrives.
inline constexpr std::size_t kMaxCallBytes = 4096;
inline constexpr std::size_t kMaxPropertyBytes = 256 * 1024;
inline constexpr std::size_t kMaxRoomNameBytes = 64;

// A lobby filter: KEY=NUMBER terms joined by AND.
struct LobbyFilter {
    std::vector<std::pair<std::string, double>> terms;

    static Result<LobbyFilter> Parse(std::string_view text);
    // Every term's key is a lobby property of the room and its value equals the number.
    bool Passes(const PropertyTable& properties, const std::vector<std::string>& lobbyKeys) const;
};

// A room a random join may consider.
struct RoomCandidate {
    std::string name;
    std::string lobby;
    bool isOpen = true;
    bool isVisible = true;
    std::uint8_t maxPlayers = 2;
    int playerCount = 0;
    std::vector<std::string> lobbyKeys;
    PropertyTable properties;
};

// The fullest room of the lobby that passes the filter and has a free place; the first by name on a tie.
// An expected capacity of 0 takes any capacity.
std::optional<std::string> ChooseRoomToFill(const std::vector<RoomCandidate>& rooms, std::string_view lobby,
                                            const LobbyFilter& filter, std::uint8_t expectedMaxPlayers);

// Bytes a value takes on the wire, roughly: what the size bounds are checked against.
std::size_t ValueSize(const Value& value);
std::size_t TableSize(const PropertyTable& table);

}  // namespace engine::realtime
