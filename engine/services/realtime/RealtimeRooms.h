#pragma once
// Realtime rooms, as the game's online mode uses them: connect, find or make a room in a lobby, share
// room and player properties, call named methods on the other members, and a network clock all members
// agree on. Two implementations: LocalRealtimeRooms (in-process, on the stepped clock, for tests) and
// NatsRealtimeRooms (a NATS server with JetStream). Reports come back through the listener, only from
// inside Service(), which the owner calls once per frame on the main thread.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::realtime {

// The value kinds a property or a call argument may hold.
using Value = std::variant<std::int32_t, std::uint8_t, double, float, bool, std::string, std::vector<std::uint8_t>>;
using PropertyTable = std::map<std::string, Value>;

// Text of a value, as the game parses numbers it reads from a room ("2", "12.5", "True").
std::string ValueText(const Value& value);

struct Player {
    int actorNumber = 0;
    std::string userId;
    std::string nickName;
    PropertyTable properties;
    bool isInactive = false;  // dropped, still in the room until its time to live ends
    bool isLocal = false;
};

struct RoomOptions {
    bool isOpen = true;
    bool isVisible = true;
    bool publishUserId = true;
    int playerTtlMs = 60000;
    int emptyRoomTtlMs = 0;
    std::uint8_t maxPlayers = 2;
    std::vector<std::string> lobbyProperties;  // keys the lobby filter may read
    PropertyTable initialProperties;
    std::string lobby;  // empty: the default lobby
};

struct Room {
    std::string name;
    bool isOpen = true;
    bool isVisible = true;
    std::uint8_t maxPlayers = 2;
    int masterActor = 0;
    PropertyTable properties;
    std::vector<Player> players;  // inactive members included
};

// Who gets a call: the other members now, or also those who join or rejoin later.
enum class Delivery { Others, OthersBuffered };

struct Call {
    std::string method;
    Value argument;
    int senderActor = 0;
    bool fromLocal = false;
};

class RealtimeListener {
public:
    virtual ~RealtimeListener() = default;
    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(const std::string& /*cause*/) {}
    virtual void OnJoinedLobby() {}
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const Player& /*player*/) {}
    // Left for good, or went inactive (then player.isInactive is set and it stays in the player list).
    virtual void OnPlayerLeftRoom(const Player& /*player*/) {}
    virtual void OnMasterClientSwitched(const Player& /*newMaster*/) {}
    virtual void OnRoomPropertiesUpdate(const PropertyTable& /*changed*/) {}
    virtual void OnPlayerPropertiesUpdate(const Player& /*player*/, const PropertyTable& /*changed*/) {}
    virtual void OnCall(const Call& /*call*/) {}
};

// Failure codes passed to the listener.
enum FailCode : int { kNoMatchFound = 32760, kGameFull = 32765, kGameClosed = 32764, kGameDoesNotExist = 32758,
                      kGameIdAlreadyExists = 32766, kServiceError = -1 };

class RealtimeRooms {
public:
    virtual ~RealtimeRooms() = default;

    virtual void SetListener(RealtimeListener* listener) = 0;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    // Reconnects and takes back this player's place in the last room, inactive until then.
    virtual void ReconnectAndRejoin() = 0;
    virtual bool IsConnectedAndReady() const = 0;
    virtual bool IsDisconnecting() const = 0;
    virtual void SetNickName(std::string_view nickName) = 0;
    virtual std::string NickName() const = 0;

    virtual void JoinLobby(std::string_view lobby) = 0;
    // The fullest open, visible room of the lobby whose lobby properties pass the filter
    // ("C0=0 AND C1=2"), with room for one more.
    virtual void JoinRandomRoom(std::string_view lobby, std::string_view sqlFilter, std::uint8_t expectedMaxPlayers) = 0;
    virtual void CreateRoom(std::string_view name, const RoomOptions& options) = 0;
    virtual void JoinRoom(std::string_view name) = 0;
    virtual void LeaveRoom() = 0;

    virtual std::optional<Room> CurrentRoom() const = 0;
    virtual void SetRoomProperties(const PropertyTable& changes) = 0;
    virtual void SetRoomOpen(bool isOpen) = 0;
    virtual void SetLocalPlayerProperties(const PropertyTable& changes) = 0;
    virtual const PropertyTable& LocalPlayerProperties() const = 0;
    virtual std::optional<Player> LocalPlayer() const = 0;
    virtual bool IsMasterClient() const = 0;

    // Seconds on the clock every member of the service shares.
    virtual double NetworkTime() const = 0;
    // Local real seconds at which the last round trip with the service completed.
    virtual double LastAckTime() const = 0;

    virtual void Call(std::string_view method, const Value& argument, Delivery delivery) = 0;
    // Drops the calls this player left in the room's buffer.
    virtual void RemoveBufferedCalls() = 0;
    // Sends what is queued now rather than on the next service tick.
    virtual void Flush() = 0;
    // Delivers the reports that arrived since the last call, in order.
    virtual void Service() = 0;
};

}  // namespace engine::realtime
