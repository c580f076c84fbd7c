#pragma once
// Realtime rooms inside one process, on the engine's stepped clock: a LocalRealtimeServer holds the
// rooms, each LocalRealtimeRooms is one client of it. Tests drive the hard cases through the server:
// cutting a client's link, freezing its acknowledgements, refusing rejoins or room creations, and ending
// the time to live of inactive players at once.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/services/realtime/RealtimeRooms.h"

namespace engine::realtime {

class LocalRealtimeRooms;

class LocalRealtimeServer {
public:
    LocalRealtimeServer();
    ~LocalRealtimeServer();
    LocalRealtimeServer(const LocalRealtimeServer&) = delete;
    LocalRealtimeServer& operator=(const LocalRealtimeServer&) = delete;

    // Seconds the server's clock reads; the engine's real time unless a test sets its own source.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
    double Now() const { return clock_(); }

    // The client drops off the network: it is disconnected and goes inactive in its room.
    void CutLink(LocalRealtimeRooms& client);
    void RefuseRejoins(bool refuse) { refuseRejoins_ = refuse; }
    // The next `count` room creations fail as if the name were taken.
    void RefuseCreations(int count) { refusedCreations_ = count; }
    // Every inactive player's time to live ends now.
    void EndTimesToLive();

    int RoomCount() const { return static_cast<int>(rooms_.size()); }

private:
    friend class LocalRealtimeRooms;
    struct Member {
        int actor = 0;
        LocalRealtimeRooms* client = nullptr;  // null while inactive
        std::string userId;
        std::string nickName;
        PropertyTable properties;
        double inactiveSince = 0;
    };
    struct Buffered {
        int senderActor = 0;
        std::string method;
        Value argument;
    };
    struct RoomState {
        std::string name;
        RoomOptions options;
        bool isOpen = true;
        PropertyTable properties;
        std::vector<Member> members;
        int masterActor = 0;
        int nextActor = 1;
        std::vector<Buffered> buffer;
    };

    void Tick();
    void Expire(RoomState& room, bool all);
    void RemoveMember(RoomState& room, int actor, bool inactiveOnly);
    Room Snapshot(const RoomState& room, const LocalRealtimeRooms* viewer) const;
    RoomState* Find(const std::string& name);
    Member* MemberOf(RoomState& room, const LocalRealtimeRooms* client);
    void Enter(RoomState& room, LocalRealtimeRooms& client, bool created);

    std::function<double()> clock_;
    std::map<std::string, RoomState> rooms_;
    bool refuseRejoins_ = false;
    int refusedCreations_ = 0;
    int nextUserId_ = 1;
};

class LocalRealtimeRooms final : public RealtimeRooms {
public:
    explicit LocalRealtimeRooms(LocalRealtimeServer& server);
    ~LocalRealtimeRooms() override;

    // Acknowledgements stop: LastAckTime keeps the moment of the freeze.
    void FreezeAcks(bool frozen);
    const std::string& userId() const { return userId_; }

    void SetListener(RealtimeListener* listener) override { listener_ = listener; }
    void Connect() override;
    void Disconnect() override;
    void ReconnectAndRejoin() override;
    bool IsConnectedAndReady() const override { return connected_; }
    bool IsDisconnecting() const override { return false; }
    void SetNickName(std::string_view nickName) override { nickName_ = nickName; }
    std::string NickName() const override { return nickName_; }

    void JoinLobby(std::string_view lobby) override;
    void JoinRandomRoom(std::string_view lobby, std::string_view sqlFilter, std::uint8_t expectedMaxPlayers) override;
    void CreateRoom(std::string_view name, const RoomOptions& options) override;
    void JoinRoom(std::string_view name) override;
    void LeaveRoom() override;

    std::optional<Room> CurrentRoom() const override;
    void SetRoomProperties(const PropertyTable& changes) override;
    void SetRoomOpen(bool isOpen) override;
    void SetLocalPlayerProperties(const PropertyTable& changes) override;
    const PropertyTable& LocalPlayerProperties() const override { return properties_; }
    std::optional<Player> LocalPlayer() const override;
    bool IsMasterClient() const override;

    double NetworkTime() const override;
    double LastAckTime() const override;

    void Call(std::string_view method, const Value& argument, Delivery delivery) override;
    void RemoveBufferedCalls() override;
    void Flush() override {}
    void Service() override;

private:
    friend class LocalRealtimeServer;
    using Report = std::function<void(RealtimeListener&)>;
    void Queue(Report report) { reports_.push_back(std::move(report)); }
    void LoseLink(const std::string& cause);

    LocalRealtimeServer& server_;
    RealtimeListener* listener_ = nullptr;
    std::deque<Report> reports_;
    std::string userId_;
    std::string nickName_;
    PropertyTable properties_;
    std::string roomName_;      // the room this client is in, or was in when its link went
    bool inRoom_ = false;
    bool connecting_ = false;
    bool connected_ = false;
    bool acksFrozen_ = false;
    double frozenAckTime_ = 0;
};

}  // namespace engine::realtime
