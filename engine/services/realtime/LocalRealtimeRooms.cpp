/*
 * Plays both sides of a realtime room service in one process, without locks or threads of its own.
 * A client's calls change the server's room state at once, but what listeners hear is queued per
 * client as a report and runs only in that client's Service, which also completes a pending
 * Connect and expires inactive players. A player's seat in a room outlives the link: losing the
 * link empties the seat's client pointer, and entering again with the same user id takes the seat
 * back. Leaving, or the end of the time to live, removes it.
 */
#include "engine/services/realtime/LocalRealtimeRooms.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/realtime/RoomRules.h"

namespace engine::realtime {
namespace {

Player PlayerOf(int actor, const std::string& userId, const std::string& nickName, const PropertyTable& properties,
                bool inactive, bool local) {
    return Player{actor, userId, nickName, properties, inactive, local};
}

}  // namespace

// ---- server ------------------------------------------------------------------------------------------

LocalRealtimeServer::LocalRealtimeServer() : clock_([] { return static_cast<double>(Time::realtimeSinceStartup); }) {}

LocalRealtimeServer::~LocalRealtimeServer() = default;

// The pointer stays valid while other rooms come and go, since std::map nodes do not move, but not
// past the erasure of this room.
LocalRealtimeServer::RoomState* LocalRealtimeServer::Find(const std::string& name) {
    const auto found = rooms_.find(name);
    return found == rooms_.end() ? nullptr : &found->second;
}

// Matches on the live link, so a client that lost its link no longer finds its seat here; Enter
// finds it by user id instead. The pointer goes stale once members are added or removed.
LocalRealtimeServer::Member* LocalRealtimeServer::MemberOf(RoomState& room, const LocalRealtimeRooms* client) {
    for (Member& member : room.members)
        if (member.client == client) return &member;
    return nullptr;
}

// Copies everything, so the result does not follow later changes. With a null viewer no player is
// marked local.
Room LocalRealtimeServer::Snapshot(const RoomState& room, const LocalRealtimeRooms* viewer) const {
    Room snapshot{room.name, room.isOpen, room.options.isVisible, room.options.maxPlayers, room.masterActor,
                  room.properties, {}};
    for (const Member& m : room.members)
        snapshot.players.push_back(PlayerOf(m.actor, m.userId, m.nickName, m.properties, m.client == nullptr,
                                            viewer != nullptr && m.client == viewer));
    return snapshot;
}

// The single way into a room, used for creating, joining, random matching and rejoining. Refusals
// are queued to the client and leave the room as it was.
void LocalRealtimeServer::Enter(RoomState& room, LocalRealtimeRooms& client, bool created) {
    Member* member = nullptr;
    bool rejoined = false;
    for (Member& m : room.members) {
        // Only a seat without a client can be taken back. Whichever call led here, a returning
        // user resumes that seat.
        if (m.userId == client.userId_ && m.client == nullptr) member = &m;
    }
    if (member) {
        if (refuseRejoins_) {
            client.Queue([](RealtimeListener& l) { l.OnJoinRoomFailed(kGameDoesNotExist, "rejoin refused"); });
            return;
        }
        // The seat keeps its actor number, so the master role and the buffered calls tied to that
        // number still fit. The open and full checks are skipped because the seat was counted all
        // along.
        member->client = &client;
        member->nickName = client.nickName_;
        rejoined = true;
    } else {
        if (!room.isOpen) {
            client.Queue([](RealtimeListener& l) { l.OnJoinRoomFailed(kGameClosed, "room closed"); });
            return;
        }
        // Inactive members still count: with maxPlayers 2, one player online and one away, a third
        // player is refused as full.
        if (static_cast<int>(room.members.size()) >= room.options.maxPlayers) {
            client.Queue([](RealtimeListener& l) { l.OnJoinRoomFailed(kGameFull, "room full"); });
            return;
        }
        room.members.push_back(Member{room.nextActor++, &client, client.userId_, client.nickName_,
                                      client.properties_, 0});
        // Taken after push_back, which may move the whole vector.
        member = &room.members.back();
        // 0 means that no master was named yet. Actor numbers start at 1, so the first to enter a
        // new room becomes master as actor 1.
        if (room.masterActor == 0) room.masterActor = member->actor;
    }
    client.inRoom_ = true;
    client.roomName_ = room.name;
    // Reports run in queue order: the listener hears that it is in the room before the first
    // buffered call arrives.
    if (created) client.Queue([](RealtimeListener& l) { l.OnCreatedRoom(); });
    client.Queue([](RealtimeListener& l) { l.OnJoinedRoom(); });
    const int actor = member->actor;
    // Replays what the others buffered. A rejoining player gets the whole buffer again, including
    // calls it had received before the link went.
    for (const Buffered& call : room.buffer) {
        if (call.senderActor == actor) continue;
        Call delivered{call.method, call.argument, call.senderActor, false};
        client.Queue([delivered](RealtimeListener& l) { l.OnCall(delivered); });
    }
    const Player entered = PlayerOf(actor, member->userId, member->nickName, member->properties, false, false);
    for (Member& other : room.members) {
        if (other.actor == actor || other.client == nullptr) continue;
        other.client->Queue([entered](RealtimeListener& l) { l.OnPlayerEnteredRoom(entered); });
    }
    if (rejoined) Log::Info("realtime: player " + std::to_string(actor) + " rejoined " + room.name);
}

// Takes a seat away for good, then tells the others and passes on the master role. Emptied rooms
// are left for the caller to erase, because callers may be iterating over the rooms.
void LocalRealtimeServer::RemoveMember(RoomState& room, int actor, bool inactiveOnly) {
    const auto it = std::find_if(room.members.begin(), room.members.end(), [actor](const Member& m) { return m.actor == actor; });
    if (it == room.members.end()) return;
    // For expiry only: a seat that has a client again is kept.
    if (inactiveOnly && it->client != nullptr) return;
    // Copied before the erase, which invalidates `it`. After an expiry the others hear
    // OnPlayerLeftRoom a second time: LoseLink had already sent it with the player marked
    // inactive.
    const Player gone = PlayerOf(it->actor, it->userId, it->nickName, it->properties, false, false);
    if (it->client) it->client->inRoom_ = false;
    room.members.erase(it);
    // Otherwise later entrants would be sent calls from an actor who is no longer in the room.
    room.buffer.erase(std::remove_if(room.buffer.begin(), room.buffer.end(),
                                     [actor](const Buffered& b) { return b.senderActor == actor; }),
                      room.buffer.end());
    for (Member& other : room.members)
        if (other.client) other.client->Queue([gone](RealtimeListener& l) { l.OnPlayerLeftRoom(gone); });
    // The role moves only when the master's seat is removed, not when its link drops. The first
    // connected member in seat order takes over: if 1 leaves while 2 is away and 3 is online, 3
    // becomes master. An away member gets it only when nobody is connected.
    if (room.masterActor == actor && !room.members.empty()) {
        const auto next = std::find_if(room.members.begin(), room.members.end(), [](const Member& m) { return m.client; });
        const Member& master = next != room.members.end() ? *next : room.members.front();
        room.masterActor = master.actor;
        const Player newMaster = PlayerOf(master.actor, master.userId, master.nickName, master.properties,
                                          master.client == nullptr, false);
        for (Member& other : room.members)
            if (other.client)
                other.client->Queue([newMaster](RealtimeListener& l) { l.OnMasterClientSwitched(newMaster); });
    }
}

void LocalRealtimeServer::Expire(RoomState& room, bool all) {
    const double now = Now();
    // Collected first, since RemoveMember erases from the vector being walked. With a playerTtlMs
    // of 60000, a player inactive since 100.0 s expires once the clock reads 160.0 s.
    std::vector<int> expired;
    for (const Member& m : room.members)
        if (m.client == nullptr && (all || now - m.inactiveSince >= room.options.playerTtlMs / 1000.0))
            expired.push_back(m.actor);
    for (int actor : expired) RemoveMember(room, actor, true);
}

// Runs from every client's Service, so rooms age only while some client is being serviced.
void LocalRealtimeServer::Tick() {
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        Expire(it->second, false);
        // erase returns the next iterator; the erased one must not be advanced.
        it = it->second.members.empty() ? rooms_.erase(it) : std::next(it);
    }
}

// The same walk as Tick with the elapsed time ignored. Connected members are untouched.
void LocalRealtimeServer::EndTimesToLive() {
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        Expire(it->second, true);
        it = it->second.members.empty() ? rooms_.erase(it) : std::next(it);
    }
}

// Takes the same path as Disconnect; only the reported cause differs.
void LocalRealtimeServer::CutLink(LocalRealtimeRooms& client) {
    client.LoseLink("link cut");
}

// ---- client ------------------------------------------------------------------------------------------

LocalRealtimeRooms::LocalRealtimeRooms(LocalRealtimeServer& server)
    : server_(server), userId_("local-" + std::to_string(server.nextUserId_++)) {}

// The seat holds a raw pointer to this client, so it must be cleared before the object goes, or
// the server would queue reports into freed memory. The server itself must outlive its clients.
LocalRealtimeRooms::~LocalRealtimeRooms() {
    if (inRoom_) LoseLink("client gone");
}

void LocalRealtimeRooms::LoseLink(const std::string& cause) {
    // Read before the flags are cleared, so a second loss in a row reports nothing.
    const bool wasConnected = connected_ || connecting_;
    connected_ = false;
    connecting_ = false;
    frozenAckTime_ = LastAckTime();
    if (inRoom_) {
        // roomName_ is kept on purpose: ReconnectAndRejoin needs it to find the room.
        inRoom_ = false;
        if (LocalRealtimeServer::RoomState* room = server_.Find(roomName_)) {
            if (LocalRealtimeServer::Member* me = server_.MemberOf(*room, this)) {
                // The seat stays, marked inactive, and inactiveSince starts its time to live. With
                // the pointer cleared, the loop below also passes over this client.
                me->client = nullptr;
                me->inactiveSince = server_.Now();
                const Player away = PlayerOf(me->actor, me->userId, me->nickName, me->properties, true, false);
                for (auto& other : room->members)
                    if (other.client) other.client->Queue([away](RealtimeListener& l) { l.OnPlayerLeftRoom(away); });
            }
        }
    }
    if (wasConnected) Queue([cause](RealtimeListener& l) { l.OnDisconnected(cause); });
}

void LocalRealtimeRooms::FreezeAcks(bool frozen) {
    // Sampled before the flag is set, because LastAckTime returns the stored value once frozen.
    // Only the first freeze counts: frozen at 12.0 and again at 15.0, it still reads 12.0.
    if (frozen && !acksFrozen_) frozenAckTime_ = LastAckTime();
    acksFrozen_ = frozen;
}

// Only notes the wish; the next Service makes the connection. Until then, joining or creating a
// room is silently ignored.
void LocalRealtimeRooms::Connect() {
    if (connected_) return;
    connecting_ = true;
}

void LocalRealtimeRooms::Disconnect() {
    LoseLink("DisconnectByClientLogic");
}

// Connects at once, without an OnConnectedToMaster report, and stays connected even when the room
// is gone. If the room lives but the seat has expired, Enter treats the client as a newcomer with
// a new actor number. After LeaveRoom there is no name, and nothing happens.
void LocalRealtimeRooms::ReconnectAndRejoin() {
    if (roomName_.empty()) return;
    connecting_ = false;
    connected_ = true;
    LocalRealtimeServer::RoomState* room = server_.Find(roomName_);
    if (!room) {
        Queue([](RealtimeListener& l) { l.OnJoinRoomFailed(kGameDoesNotExist, "room gone"); });
        return;
    }
    server_.Enter(*room, *this, false);
}

void LocalRealtimeRooms::JoinLobby(std::string_view) {
    if (connected_) Queue([](RealtimeListener& l) { l.OnJoinedLobby(); });
}

void LocalRealtimeRooms::JoinRandomRoom(std::string_view lobby, std::string_view sqlFilter, std::uint8_t expectedMaxPlayers) {
    if (!connected_ || inRoom_) return;
    const Result<LobbyFilter> filter = LobbyFilter::Parse(sqlFilter);
    if (!filter) {
        Log::Warning("realtime: " + filter.error());
        Queue([](RealtimeListener& l) { l.OnJoinRandomFailed(kServiceError, "bad filter"); });
        return;
    }
    // Closed and hidden rooms are listed too, with their flags, and inactive members count as
    // players; the choice is left to ChooseRoomToFill.
    std::vector<RoomCandidate> candidates;
    for (const auto& [name, room] : server_.rooms_)
        candidates.push_back(RoomCandidate{name, room.options.lobby, room.isOpen, room.options.isVisible,
                                           room.options.maxPlayers, static_cast<int>(room.members.size()),
                                           room.options.lobbyProperties, room.properties});
    const std::optional<std::string> chosen = ChooseRoomToFill(candidates, lobby, *filter, expectedMaxPlayers);
    if (!chosen) {
        Queue([](RealtimeListener& l) { l.OnJoinRandomFailed(kNoMatchFound, "no match found"); });
        return;
    }
    // Find is dereferenced unchecked, which relies on the chosen name being one of the candidates
    // just listed from rooms_.
    server_.Enter(*server_.Find(*chosen), *this, false);
}

void LocalRealtimeRooms::CreateRoom(std::string_view name, const RoomOptions& options) {
    if (!connected_ || inRoom_) return;
    const std::string roomName(name);
    // A requested refusal comes before the real name check and is used up one per attempt: after
    // RefuseCreations(2), two creations fail and the third is judged by its name.
    if (server_.refusedCreations_ > 0 || server_.Find(roomName)) {
        if (server_.refusedCreations_ > 0) --server_.refusedCreations_;
        Queue([](RealtimeListener& l) { l.OnCreateRoomFailed(kGameIdAlreadyExists, "name taken"); });
        return;
    }
    LocalRealtimeServer::RoomState& room = server_.rooms_[roomName];
    room.name = roomName;
    room.options = options;
    // The room has its own open flag, which SetRoomOpen changes later; the copy in the options
    // keeps its starting value.
    room.isOpen = options.isOpen;
    room.properties = options.initialProperties;
    server_.Enter(room, *this, true);
}

void LocalRealtimeRooms::JoinRoom(std::string_view name) {
    if (!connected_ || inRoom_) return;
    LocalRealtimeServer::RoomState* room = server_.Find(std::string(name));
    if (!room) {
        Queue([](RealtimeListener& l) { l.OnJoinRoomFailed(kGameDoesNotExist, "no such room"); });
        return;
    }
    server_.Enter(*room, *this, false);
}

// Unlike a lost link this gives up the seat, so the player cannot resume it later.
void LocalRealtimeRooms::LeaveRoom() {
    if (!inRoom_) return;
    if (LocalRealtimeServer::RoomState* room = server_.Find(roomName_)) {
        if (LocalRealtimeServer::Member* me = server_.MemberOf(*room, this)) server_.RemoveMember(*room, me->actor, false);
        // Erased right away so the name is free again without waiting for a Tick. A room whose
        // remaining members are all inactive stays until they expire.
        if (room->members.empty()) server_.rooms_.erase(roomName_);
    }
    inRoom_ = false;
    roomName_.clear();
    Queue([](RealtimeListener& l) { l.OnLeftRoom(); });
}

std::optional<Room> LocalRealtimeRooms::CurrentRoom() const {
    if (!inRoom_) return std::nullopt;
    const auto found = server_.rooms_.find(roomName_);
    if (found == server_.rooms_.end()) return std::nullopt;
    return server_.Snapshot(found->second, this);
}

void LocalRealtimeRooms::SetRoomProperties(const PropertyTable& changes) {
    if (!inRoom_) return;
    LocalRealtimeServer::RoomState* room = server_.Find(roomName_);
    if (!room) return;
    // Merges: {a:1, b:2} changed by {b:3} becomes {a:1, b:3}, and listeners are sent only {b:3}.
    // The sender gets the report too.
    for (const auto& [key, value] : changes) room->properties[key] = value;
    for (auto& member : room->members)
        if (member.client) member.client->Queue([changes](RealtimeListener& l) { l.OnRoomPropertiesUpdate(changes); });
}

// Sends no report. Closing stops newcomers, while players with an inactive seat can still return.
void LocalRealtimeRooms::SetRoomOpen(bool isOpen) {
    if (!inRoom_) return;
    if (LocalRealtimeServer::RoomState* room = server_.Find(roomName_)) room->isOpen = isOpen;
}

void LocalRealtimeRooms::SetLocalPlayerProperties(const PropertyTable& changes) {
    // Stored outside a room as well, since Enter copies them into a newly taken seat.
    for (const auto& [key, value] : changes) properties_[key] = value;
    if (!inRoom_) return;
    LocalRealtimeServer::RoomState* room = server_.Find(roomName_);
    if (!room) return;
    LocalRealtimeServer::Member* me = server_.MemberOf(*room, this);
    if (!me) return;
    me->properties = properties_;
    const Player changed = PlayerOf(me->actor, me->userId, me->nickName, me->properties, false, false);
    for (auto& member : room->members) {
        if (!member.client) continue;
        // Each receiver needs its own copy, because isLocal is true only for the client that made
        // the change.
        Player seen = changed;
        seen.isLocal = member.client == this;
        member.client->Queue([seen, changes](RealtimeListener& l) { l.OnPlayerPropertiesUpdate(seen, changes); });
    }
}

// Outside a room it still answers, with actor number 0, which no seated player has.
std::optional<Player> LocalRealtimeRooms::LocalPlayer() const {
    const std::optional<Room> room = CurrentRoom();
    if (room)
        for (const Player& p : room->players)
            if (p.isLocal) return p;
    return Player{0, userId_, nickName_, properties_, false, true};
}

// Copies the room twice, once here and once through LocalPlayer, so avoid calling it in tight
// loops.
bool LocalRealtimeRooms::IsMasterClient() const {
    const std::optional<Room> room = CurrentRoom();
    const std::optional<Player> me = LocalPlayer();
    return room && me && room->masterActor == me->actorNumber;
}

double LocalRealtimeRooms::NetworkTime() const {
    // 0.0 stands for "not connected", not for a time.
    return connected_ ? server_.Now() : 0.0;
}

double LocalRealtimeRooms::LastAckTime() const {
    return acksFrozen_ || !connected_ ? frozenAckTime_ : server_.Now();
}

void LocalRealtimeRooms::Call(std::string_view method, const Value& argument, Delivery delivery) {
    if (!inRoom_ || !connected_) return;
    // Method name and argument count together, and a call of exactly kMaxCallBytes still passes. A
    // refused call is neither buffered nor delivered.
    if (method.size() + ValueSize(argument) > kMaxCallBytes) {
        Log::Warning("realtime: call " + std::string(method) + " refused: larger than the call limit");
        return;
    }
    LocalRealtimeServer::RoomState* room = server_.Find(roomName_);
    if (!room) return;
    LocalRealtimeServer::Member* me = server_.MemberOf(*room, this);
    if (!me) return;
    // Kept for players who enter later, until the sender's seat is removed or it calls
    // RemoveBufferedCalls.
    if (delivery == Delivery::OthersBuffered)
        room->buffer.push_back(LocalRealtimeServer::Buffered{me->actor, std::string(method), argument});
    // Qualified because inside this class plain `Call` names the method.
    const realtime::Call delivered{std::string(method), argument, me->actor, false};
    for (auto& member : room->members)
        if (member.client && member.client != this)
            member.client->Queue([delivered](RealtimeListener& l) { l.OnCall(delivered); });
}

// Affects later entrants only; calls already queued to a client are still delivered.
void LocalRealtimeRooms::RemoveBufferedCalls() {
    if (!inRoom_) return;
    LocalRealtimeServer::RoomState* room = server_.Find(roomName_);
    if (!room) return;
    const LocalRealtimeServer::Member* me = server_.MemberOf(*room, this);
    if (!me) return;
    const int actor = me->actor;
    room->buffer.erase(std::remove_if(room->buffer.begin(), room->buffer.end(),
                                      [actor](const auto& b) { return b.senderActor == actor; }),
                       room->buffer.end());
}

void LocalRealtimeRooms::Service() {
    // Comes first so that departures found now are heard in this same Service.
    server_.Tick();
    if (connecting_) {
        connecting_ = false;
        connected_ = true;
        Queue([](RealtimeListener& l) { l.OnConnectedToMaster(); });
    }
    std::deque<Report> reports;
    // Swapped out because a listener may call back into this client and queue more; those reports
    // wait for the next Service instead of growing the deque being walked.
    reports.swap(reports_);
    for (Report& report : reports)
        if (listener_) report(*listener_);
}

}  // namespace engine::realtime
