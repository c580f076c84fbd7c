#pragma once
// What the NATS rooms keep on the server, as text: a room is one JSON record in the rooms bucket, a call
// is one JSON message on the room's subjects. Both are read back strictly: anything of the wrong shape,
// type or size is refused with its reason.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/services/realtime/RealtimeRooms.h"

namespace engine::realtime {

struct RecordPlayer {
    int actor = 0;
    std::string userId;
    std::string session;  // changes at every (re)join; a call must carry one of its sender's
    std::vector<std::string> pastSessions;  // the last few before it, for calls still in the buffer
    std::string nickName;
    PropertyTable properties;
};

struct RoomRecord {
    std::string name;
    std::string lobby;
    bool isOpen = true;
    bool isVisible = true;
    std::uint8_t maxPlayers = 2;
    int playerTtlMs = 60000;
    std::vector<std::string> lobbyKeys;
    PropertyTable properties;
    int masterActor = 0;
    int nextActor = 1;
    std::vector<RecordPlayer> players;

    static constexpr std::size_t kPastSessions = 8;

    const RecordPlayer* PlayerOf(int actor) const;
    RecordPlayer* PlayerOf(int actor);
    std::string ToJson() const;
    static Result<RoomRecord> FromJson(std::string_view text);
};

struct WireCall {
    std::string method;
    Value argument;
    std::string session;
};

std::string EncodeCall(const WireCall& call);
Result<WireCall> DecodeCall(std::string_view text);

}  // namespace engine::realtime
