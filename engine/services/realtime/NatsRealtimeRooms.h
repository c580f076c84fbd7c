#pragma once
// Realtime rooms on a NATS server with JetStream (nats-server 2.9, the libnats C client).
//
// - A room is a JSON record (NatsRoomRecord) under its name in the key-value bucket "corridors_rooms".
//   Joining, leaving, closing, property changes and the master client are compare-and-set writes on
//   the record's revision, so of two clients racing for the last place exactly one gets it.
// - Presence: every member puts its key in the bucket "corridors_presence" once a second. A member
//   unseen for a few seconds is inactive; one unseen for the room's player time to live is removed by
//   whichever member notices. The bucket's own age limit drops keys after 60 s.
// - Calls go to "corridors.live.<room>.<actor>" (not kept) or "corridors.calls.<room>.<actor>", which the
//   stream "CORRIDORS_CALLS" keeps; a joiner reads that stream from its start, so buffered calls reach it
//   in order. Purging a member's buffered calls purges its subject.
// - Network time: the stream "CORRIDORS_CLOCK" stamps each stored message; a client stores one, reads the
//   stamp back and takes the offset at the middle of that round trip.
//
// A lost link is not reported at once: for kLinkLossReportAfter seconds the client waits for its
// connection to come back by itself, with its acknowledgements frozen (so the game sees a stall first)
// and the calls it makes kept to be sent then. Only a link still gone after that is reported.
//
// Every call is checked on arrival: the subject's room and actor, the sender's current session in the
// room record, its size and shape. Anything else is dropped with one log line.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/services/realtime/NatsRoomRecord.h"
#include "engine/services/realtime/RealtimeRooms.h"

namespace engine::realtime {

class NatsRealtimeRooms final : public RealtimeRooms {
public:
    // `urls`: one server address or several separated by commas (the servers of one cluster).
    explicit NatsRealtimeRooms(std::string urls);
    ~NatsRealtimeRooms() override;
    NatsRealtimeRooms(const NatsRealtimeRooms&) = delete;
    NatsRealtimeRooms& operator=(const NatsRealtimeRooms&) = delete;

    void SetListener(RealtimeListener* listener) override { listener_ = listener; }
    void Connect() override;
    void Disconnect() override;
    void ReconnectAndRejoin() override;
    bool IsConnectedAndReady() const override;
    bool IsDisconnecting() const override { return false; }
    // Seconds a lost link may take to come back before OnDisconnected is reported.
    static constexpr double kLinkLossReportAfter = 10.0;
    // Calls kept while the link is away; older ones are dropped beyond this.
    static constexpr std::size_t kHeldCallsLimit = 256;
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
    double LastAckTime() const override { return lastAckTime_; }

    void Call(std::string_view method, const Value& argument, Delivery delivery) override;
    void RemoveBufferedCalls() override;
    void Flush() override;
    void Service() override;

    // What arrives on the client's threads and waits for Service(). Public for the C callbacks only.
    struct Inbound {
        enum class Kind { Record, Presence, Call, Disconnected, Reconnected } kind;
        std::string subject;
        std::string data;
    };
    void Post(Inbound inbound);

private:
    struct Handles;
    using Report = std::function<void(RealtimeListener&)>;
    void Queue(Report report) { reports_.push_back(std::move(report)); }

    bool OpenConnection();
    void CloseConnection();
    void SyncClock();
    // The link is back within the waiting time: catch up on the room and send what was held.
    void ResumeAfterLinkLoss();
    // The waiting time ran out: from here the loss is the game's to handle.
    void ReportLinkLoss();
    void KeepAlive();
    // Reads the record, lets `change` edit it (false: nothing to write) and writes it back on its revision,
    // again from a fresh read when another client wrote first. The written record becomes the current one.
    bool ChangeRecord(const std::string& room, const std::function<bool(RoomRecord&)>& change, bool reportChanges);
    std::optional<std::pair<RoomRecord, std::uint64_t>> ReadRecord(const std::string& room);
    bool Enter(const std::string& room, bool created);
    void Subscribe(const std::string& room);
    void Unsubscribe();
    void ApplyRecord(RoomRecord fresh, bool report);
    void HandleCall(const Inbound& inbound, bool buffered);
    void WatchPresence();
    Player PlayerFrom(const RecordPlayer& p) const;
    struct LiveMembers {
        int known = 0;  // members with a presence key still in its bucket
        int fresh = 0;  // of those, seen in the last few seconds
    };
    LiveMembers CountLiveMembers(const RoomRecord& record);

    std::string urls_;
    std::unique_ptr<Handles> nats_;
    RealtimeListener* listener_ = nullptr;
    std::deque<Report> reports_;
    std::mutex inboxMutex_;
    std::deque<Inbound> inbox_;

    std::string userId_;
    std::string session_;
    std::string nickName_;
    PropertyTable properties_;
    bool ready_ = false;
    bool pendingRejoin_ = false;
    bool inRoom_ = false;
    std::string roomName_;  // the room this client is in, or was in when its link went
    int actor_ = 0;
    std::optional<RoomRecord> record_;
    std::map<int, double> lastSeen_;  // other members' last presence, local real seconds
    std::map<int, bool> inactive_;
    double clockOffset_ = 0;  // server seconds minus local seconds
    bool clockSynced_ = false;
    double nextClockSync_ = 0;
    double nextKeepAlive_ = 0;
    double nextRejoinTry_ = 0;
    int rejoinTries_ = 0;
    double lastAckTime_ = 0;
    double linkLostAt_ = -1;  // steady seconds the link went while in a room; -1: not waiting for it
    struct HeldCall {
        std::string method;
        Value argument;
        Delivery delivery;
    };
    std::deque<HeldCall> heldCalls_;
};

}  // namespace engine::realtime
