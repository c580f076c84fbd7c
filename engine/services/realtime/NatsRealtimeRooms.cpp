/*
 * Keeps multiplayer rooms as JSON records in a NatS key-value bucket, changed by compare-and-set,
 * with no server code of its own. Library callbacks only push copies of messages into a locked
 * inbox. Service, called regularly, drains it, updates the local copy of the record and hands
 * queued reports to the listener at its end. Everything but the inbox is unlocked, so the
 * remaining methods belong on the thread that runs Service. Connect comes first, then a create or
 * join call, which seats the client through Enter. Members show they are alive by rewriting a
 * presence key, and the others remove those who stay silent.
 */
#include "engine/services/realtime/NatsRealtimeRooms.h"

#include <nats/nats.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/realtime/RoomRules.h"

namespace engine::realtime {
namespace {

constexpr const char* kRoomsBucket = "corridors_rooms";
constexpr const char* kPresenceBucket = "corridors_presence";
constexpr const char* kCallsStream = "CORRIDORS_CALLS";
constexpr const char* kClockStream = "CORRIDORS_CLOCK";
constexpr double kPresenceEvery = 1.0;
// Presence is written once a second, so a member has to miss about three writes in a row before
// the others call it inactive.
constexpr double kInactiveAfter = 3.0;  // seconds without presence before a member counts as inactive
constexpr double kClockSyncEvery = 5.0;
constexpr int64_t kRequestWaitMs = 1500;
// Upper bound on read-decide-write rounds in ChangeRecord, so a busy record cannot hold the caller
// forever.
constexpr int kChangeAttempts = 8;
// With the 300 ms pause after each failed round, this adds up to 4.5 s of sleep on top of the
// requests themselves.
constexpr int kStoreAttempts = 15;
// A rejoin is tried every half second while the server comes back with its store, up to ten seconds.
constexpr int kRejoinTries = 20;

// Every timer here runs on this monotonic clock, so a change of the wall clock neither expires
// members nor stalls them. Its zero point differs between machines; clockOffset_ turns it into
// server time.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Gives two characters per byte, so 8 bytes make a 16-character id.
std::string RandomHex(int bytes) {
    static std::random_device device;
    std::ostringstream out;
    for (int i = 0; i < bytes; ++i) {
        // The width applies to the next output only and must be set again for each byte; without
        // it 0x0a would print as "a" and the length would vary.
        out.width(2);
        out.fill('0');
        out << std::hex << (device() & 0xff);
    }
    return out.str();
}

// Room names become subject tokens and keys: letters, digits, '_' and '-' only.
bool IsRoomName(std::string_view name) {
    // A '.' would split the name into two subject tokens, and '*' or '>' would act as wildcards in
    // the subjects built from it. The limit counts bytes.
    if (name.empty() || name.size() > kMaxRoomNameBytes) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// The actor number that ends a subject; 0 (no one) for anything but a plain whole number.
int ActorOf(std::string_view token) {
    int actor = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), actor);
    // The parse has to use up the whole token: "12" gives 12, while "12.3", "12x", an empty token,
    // a number too large for int and "-4" all give 0.
    return ec == std::errc() && end == token.data() + token.size() && actor > 0 ? actor : 0;
}

std::string StatusText(natsStatus status) {
    return natsStatus_GetText(status);
}

void OnRecordMessage(natsConnection*, natsSubscription*, natsMsg* msg, void* closure);
void OnPresenceMessage(natsConnection*, natsSubscription*, natsMsg* msg, void* closure);
void OnLiveCall(natsConnection*, natsSubscription*, natsMsg* msg, void* closure);
void OnBufferedCall(natsConnection*, natsSubscription*, natsMsg* msg, void* closure);

// Runs on a library thread. It copies the subject and payload into strings before the message is
// destroyed, because the pointers the library returns live only as long as the message, which the
// callback owns.
void PostMessage(void* closure, NatsRealtimeRooms::Inbound::Kind kind, natsMsg* msg) {
    auto* rooms = static_cast<NatsRealtimeRooms*>(closure);
    const int length = natsMsg_GetDataLength(msg);
    NatsRealtimeRooms::Inbound inbound{kind, natsMsg_GetSubject(msg),
                                       length > 0 ? std::string(natsMsg_GetData(msg), static_cast<std::size_t>(length)) : ""};
    natsMsg_Destroy(msg);
    rooms->Post(std::move(inbound));
}

void OnRecordMessage(natsConnection*, natsSubscription*, natsMsg* msg, void* closure) {
    PostMessage(closure, NatsRealtimeRooms::Inbound::Kind::Record, msg);
}
void OnPresenceMessage(natsConnection*, natsSubscription*, natsMsg* msg, void* closure) {
    PostMessage(closure, NatsRealtimeRooms::Inbound::Kind::Presence, msg);
}
void OnLiveCall(natsConnection*, natsSubscription*, natsMsg* msg, void* closure) {
    PostMessage(closure, NatsRealtimeRooms::Inbound::Kind::Call, msg);
}
// Does the work of PostMessage but puts '+' before the subject. Service looks for that mark,
// strips it and passes buffered = true to HandleCall, so "+corridors.calls.hall.3" becomes
// "corridors.calls.hall.3" again.
void OnBufferedCall(natsConnection*, natsSubscription*, natsMsg* msg, void* closure) {
    auto* rooms = static_cast<NatsRealtimeRooms*>(closure);
    const int length = natsMsg_GetDataLength(msg);
    // The stream's subject is the original one; the buffered flag travels in the kind's subject prefix.
    NatsRealtimeRooms::Inbound inbound{NatsRealtimeRooms::Inbound::Kind::Call, std::string("+") + natsMsg_GetSubject(msg),
                                       length > 0 ? std::string(natsMsg_GetData(msg), static_cast<std::size_t>(length)) : ""};
    natsMsg_Destroy(msg);
    rooms->Post(std::move(inbound));
}

// The link callbacks change no state themselves; they post a note, so link changes are handled in
// order with the messages around them.
void OnDisconnected(natsConnection*, void* closure) {
    static_cast<NatsRealtimeRooms*>(closure)->Post({NatsRealtimeRooms::Inbound::Kind::Disconnected, "", ""});
}
void OnReconnected(natsConnection*, void* closure) {
    static_cast<NatsRealtimeRooms*>(closure)->Post({NatsRealtimeRooms::Inbound::Kind::Reconnected, "", ""});
}

}  // namespace

// Owns the library objects of one connection; CloseConnection frees them and resets the whole
// struct. A null pointer means not opened. linkUp is the link state as Service has processed it,
// which can lag behind what the library reports.
struct NatsRealtimeRooms::Handles {
    natsConnection* connection = nullptr;
    jsCtx* js = nullptr;
    kvStore* rooms = nullptr;
    kvStore* presence = nullptr;
    natsSubscription* recordSub = nullptr;
    natsSubscription* presenceSub = nullptr;
    natsSubscription* liveSub = nullptr;
    natsSubscription* bufferedSub = nullptr;
    bool linkUp = false;
};

// The user id is drawn once and kept for the life of the object. That is how Enter recognises this
// client's old seat after a lost connection.
NatsRealtimeRooms::NatsRealtimeRooms(std::string urls)
    : urls_(std::move(urls)), nats_(std::make_unique<Handles>()), userId_("u" + RandomHex(8)) {}

NatsRealtimeRooms::~NatsRealtimeRooms() {
    CloseConnection();
}

// The only entry point for library threads. Once 10000 entries wait, further ones are dropped,
// which bounds memory if Service is not called for a while.
void NatsRealtimeRooms::Post(Inbound inbound) {
    std::lock_guard lock(inboxMutex_);
    if (inbox_.size() < 10000) inbox_.push_back(std::move(inbound));
}

// Connects, then opens or creates the two buckets and two streams. It blocks the caller
// throughout. On failure nothing stays open, so it can be called again from the start; with a
// connection already present it returns true at once.
bool NatsRealtimeRooms::OpenConnection() {
    if (nats_->connection) return true;
    natsOptions* options = nullptr;
    natsStatus s = natsOptions_Create(&options);
    std::vector<std::string> servers;
    std::stringstream list(urls_);
    // Splits the comma-separated list and skips empty pieces, so "a,,b" gives two servers.
    for (std::string url; std::getline(list, url, ',');)
        if (!url.empty()) servers.push_back(url);
    std::vector<const char*> serverPtrs;
    // The pointers are taken only after the list is complete, since a growing vector moves its
    // strings and would leave earlier pointers dangling.
    for (const std::string& url : servers) serverPtrs.push_back(url.c_str());
    if (s == NATS_OK) s = natsOptions_SetServers(options, serverPtrs.data(), static_cast<int>(serverPtrs.size()));
    if (s == NATS_OK) s = natsOptions_SetTimeout(options, 2000);
    // -1 means the library never stops trying to reconnect. How long a loss may last before the
    // listener hears of it is decided in Service instead.
    if (s == NATS_OK) s = natsOptions_SetMaxReconnect(options, -1);
    if (s == NATS_OK) s = natsOptions_SetReconnectWait(options, 200);
    if (s == NATS_OK) s = natsOptions_SetDisconnectedCB(options, OnDisconnected, this);
    if (s == NATS_OK) s = natsOptions_SetReconnectedCB(options, OnReconnected, this);
    if (s == NATS_OK) s = natsConnection_Connect(&nats_->connection, options);
    natsOptions_Destroy(options);
    if (s != NATS_OK) {
        Log::Warning("realtime: cannot connect to " + urls_ + ": " + StatusText(s));
        nats_->connection = nullptr;
        return false;
    }
    jsOptions jsOpts;
    jsOptions_Init(&jsOpts);
    jsOpts.Wait = kRequestWaitMs;
    s = natsConnection_JetStream(&nats_->js, nats_->connection, &jsOpts);
    // A cluster that has just come up may not have placed its JetStream store yet: try for a few seconds.
    const auto openStores = [this](natsStatus result) {
        // The room bucket has no expiry, while presence entries vanish after 60 s. The int64_t
        // matters: 60 * 1000000000 does not fit in a 32-bit int.
        for (const auto& [name, ttlNs, target] : {std::tuple{kRoomsBucket, int64_t{0}, &nats_->rooms},
                                                  std::tuple{kPresenceBucket, int64_t{60} * 1000000000, &nats_->presence}}) {
            if (result != NATS_OK) break;
            if (*target) continue;
            result = js_KeyValue(target, nats_->js, name);
            if (result != NATS_OK) {
                kvConfig config;
                kvConfig_Init(&config);
                config.Bucket = name;
                // Only the latest value of a key is kept, as the code reads nothing but the
                // current record or presence.
                config.History = 1;
                config.TTL = ttlNs;  // nanoseconds, whatever the field name suggests
                config.MaxValueSize = static_cast<int32_t>(4 * kMaxPropertyBytes);
                config.StorageType = js_FileStorage;
                result = js_CreateKeyValue(target, nats_->js, &config);
                if (result != NATS_OK) result = js_KeyValue(target, nats_->js, name);  // made by another client meanwhile
            }
        }
        // The call stream keeps any number of messages per subject, so all buffered calls of a
        // member can be replayed. The clock stream keeps one, since only the latest stamp for each
        // client is read.
        for (const auto& [name, subject, perSubject] :
             {std::tuple{kCallsStream, "corridors.calls.>", int64_t{-1}}, std::tuple{kClockStream, "corridors.clock.>", int64_t{1}}}) {
            if (result != NATS_OK) break;
            jsStreamConfig config;
            jsStreamConfig_Init(&config);
            config.Name = name;
            const char* subjects[] = {subject};
            config.Subjects = subjects;
            config.SubjectsLen = 1;
            config.Storage = js_FileStorage;
            config.MaxMsgsPerSubject = perSubject;
            // Buffered calls and clock stamps expire after an hour, given in nanoseconds.
            config.MaxAge = int64_t{3600} * 1000000000;
            // Call measures only the method name and argument against kMaxCallBytes; the encoded
            // text also carries the session, hence the larger limit here.
            config.MaxMsgSize = static_cast<int32_t>(kMaxCallBytes * 2);
            // Made once by whichever client comes first; the others find it.
            jsStreamInfo* info = nullptr;
            if (js_GetStreamInfo(&info, nats_->js, name, nullptr, nullptr) == NATS_OK) {
                jsStreamInfo_Destroy(info);
                continue;
            }
            result = js_AddStream(nullptr, nats_->js, &config, nullptr, nullptr);
            // Adding can fail because another client made the stream between the lookup and this
            // call; if it can be found now, that counts as success.
            if (result != NATS_OK && js_GetStreamInfo(&info, nats_->js, name, nullptr, nullptr) == NATS_OK) {
                jsStreamInfo_Destroy(info);
                result = NATS_OK;
            }
        }
        return result;
    };
    for (int attempt = 0; s == NATS_OK && attempt < kStoreAttempts; ++attempt) {
        const natsStatus opened = openStores(NATS_OK);
        if (opened == NATS_OK) break;
        // s stays NATS_OK until the last round, because the loop condition would otherwise stop
        // the retries after the first failure.
        if (attempt + 1 == kStoreAttempts) s = opened;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    if (s != NATS_OK) {
        const char* detail = nats_GetLastError(nullptr);
        Log::Warning("realtime: the server at " + urls_ + " offers no JetStream store: " + StatusText(s) +
                     (detail ? std::string(" (") + detail + ")" : std::string()));
        CloseConnection();
        return false;
    }
    nats_->linkUp = true;
    return true;
}

// Frees dependants before what they hang on: subscriptions, then buckets, then the JetStream
// context, then the connection. Null handles are skipped, so it also serves a half-finished
// OpenConnection and a second call. Room state is left to the caller.
void NatsRealtimeRooms::CloseConnection() {
    Unsubscribe();
    if (nats_->rooms) kvStore_Destroy(nats_->rooms);
    if (nats_->presence) kvStore_Destroy(nats_->presence);
    if (nats_->js) jsCtx_Destroy(nats_->js);
    if (nats_->connection) {
        natsConnection_Close(nats_->connection);
        natsConnection_Destroy(nats_->connection);
    }
    *nats_ = Handles{};
    ready_ = false;
}

// Blocks until the server is reached or given up on, but the outcome arrives as a queued report
// from Service. The clock is synchronised before that report, so NetworkTime and the presence ages
// in CountLiveMembers normally have an offset by the time a room is sought.
void NatsRealtimeRooms::Connect() {
    if (ready_) return;
    if (!OpenConnection()) {
        Queue([](RealtimeListener& l) { l.OnDisconnected("cannot reach the realtime server"); });
        return;
    }
    ready_ = true;
    SyncClock();
    Queue([](RealtimeListener& l) { l.OnConnectedToMaster(); });
}

// Leaves the seat in the room record and keeps roomName_, so ReconnectAndRejoin can take the same
// seat again before the other members expire it. LeaveRoom is the call that gives the seat up.
void NatsRealtimeRooms::Disconnect() {
    if (!nats_->connection) return;
    // A negative value means no outage is being waited out; zero or more is the time the link was
    // lost.
    linkLostAt_ = -1;
    heldCalls_.clear();
    CloseConnection();
    inRoom_ = false;
    Queue([](RealtimeListener& l) { l.OnDisconnected("DisconnectByClientLogic"); });
}

// Only arms the retry that Service carries out; the zero time makes the first try due on the next
// Service call. After LeaveRoom the room name is empty and this does nothing.
void NatsRealtimeRooms::ReconnectAndRejoin() {
    if (roomName_.empty()) return;
    pendingRejoin_ = true;
    rejoinTries_ = 0;
    nextRejoinTry_ = 0;
}

// Needs both views of the link. The library's status can turn to connected before Service has
// processed the Reconnected note; linkUp keeps this false until then, so the recovery steps run
// before normal work resumes.
bool NatsRealtimeRooms::IsConnectedAndReady() const {
    return ready_ && nats_->connection && nats_->linkUp &&
           natsConnection_Status(nats_->connection) == NATS_CONN_STATUS_CONNECTED;
}

// Publishes a tiny message on a subject of this client's own and reads back the time the server
// stored with it. Blocks for two requests. On failure the previous offset stays in use.
void NatsRealtimeRooms::SyncClock() {
    if (!nats_->js) return;
    const std::string subject = std::string("corridors.clock.") + userId_;
    const double sent = SteadySeconds();
    natsStatus s = js_Publish(nullptr, nats_->js, subject.c_str(), "t", 1, nullptr, nullptr);
    const double acked = SteadySeconds();
    natsMsg* stored = nullptr;
    if (s == NATS_OK) s = js_GetLastMsg(&stored, nats_->js, kClockStream, subject.c_str(), nullptr, nullptr);
    if (s != NATS_OK) {
        Log::Warning("realtime: clock sync failed: " + StatusText(s));
        return;
    }
    // The server stamped the message somewhere inside the publish round trip; take its middle.
    const double serverSeconds = static_cast<double>(natsMsg_GetTime(stored)) / 1e9;
    natsMsg_Destroy(stored);
    // Sent at 100.0, acknowledged at 100.2 and stamped 5000.1: the middle is 100.1, so the offset
    // is 4900.0 and the error at most half the round trip.
    clockOffset_ = serverSeconds - (sent + acked) / 2;
    clockSynced_ = true;
}

// Returns 0 until the first successful sync. Callers comparing two values must allow for the wrap:
// 4294968796 ms comes out as 1.5 s.
double NatsRealtimeRooms::NetworkTime() const {
    if (!clockSynced_) return 0.0;
    // Milliseconds of the server's clock in 32 bits, as seconds: small enough for a float to carry
    // tenths of a second; it wraps every 49.7 days.
    const double ms = std::floor((SteadySeconds() + clockOffset_) * 1000.0);
    return std::fmod(ms, 4294967296.0) / 1000.0;
}

// Returns the record with its revision, which ChangeRecord needs for the compare-and-set. A
// missing room, a failed request and unreadable JSON all give nullopt, so callers cannot tell them
// apart.
std::optional<std::pair<RoomRecord, std::uint64_t>> NatsRealtimeRooms::ReadRecord(const std::string& room) {
    if (!nats_->rooms) return std::nullopt;
    kvEntry* entry = nullptr;
    if (kvStore_Get(&entry, nats_->rooms, room.c_str()) != NATS_OK) return std::nullopt;
    // The length is passed explicitly because the stored value is not promised to end in a zero
    // byte. The copy and the revision are taken before the entry is destroyed.
    const std::string text(static_cast<const char*>(kvEntry_Value(entry)), static_cast<std::size_t>(kvEntry_ValueLen(entry)));
    const std::uint64_t revision = kvEntry_Revision(entry);
    kvEntry_Destroy(entry);
    Result<RoomRecord> record = RoomRecord::FromJson(text);
    if (!record) {
        Log::Warning("realtime: room " + room + " refused: " + record.error());
        return std::nullopt;
    }
    return std::pair{std::move(*record), revision};
}

// Every change to an existing record goes through here. The update succeeds only if the revision
// is still the one read: two clients read revision 7, the first writes, the second is refused,
// reads the new record and decides again. The change function may therefore run several times and
// must judge only the record it is given; returning false abandons the change without writing.
bool NatsRealtimeRooms::ChangeRecord(const std::string& room, const std::function<bool(RoomRecord&)>& change,
                                     bool reportChanges) {
    for (int attempt = 0; attempt < kChangeAttempts; ++attempt) {
        auto read = ReadRecord(room);
        if (!read) return false;
        RoomRecord record = std::move(read->first);
        if (!change(record)) return false;
        const std::string text = record.ToJson();
        std::uint64_t written = 0;
        // A room without players is deleted instead of stored, so the last member to leave removes
        // it.
        const natsStatus s = record.players.empty()
                                 ? kvStore_Delete(nats_->rooms, room.c_str())
                                 : kvStore_Update(&written, nats_->rooms, room.c_str(), text.data(),
                                                  static_cast<int>(text.size()), read->second);
        if (s == NATS_OK) {
            // The local copy is updated straight away instead of waiting for the bucket's own
            // notice. When that notice arrives, the record compares equal and nothing is reported
            // twice.
            if (inRoom_ && room == roomName_) ApplyRecord(std::move(record), reportChanges);
            return true;
        }
        // Another client wrote first: read again and decide again.
    }
    Log::Warning("realtime: room " + room + " kept changing under this client; change dropped");
    return false;
}

// Counts members with a presence entry (known) and those whose entry is younger than
// kInactiveAfter (fresh). At server time 1000.0, an entry written at 998.5 is fresh and one from
// 995.0 is merely known.
NatsRealtimeRooms::LiveMembers NatsRealtimeRooms::CountLiveMembers(const RoomRecord& record) {
    LiveMembers live;
    // Entry times are stamped by the server, so the local clock is shifted to server time before
    // they are compared.
    const double serverNow = SteadySeconds() + clockOffset_;
    for (const RecordPlayer& p : record.players) {
        const std::string key = record.name + "." + std::to_string(p.actor);
        kvEntry* entry = nullptr;
        if (kvStore_Get(&entry, nats_->presence, key.c_str()) != NATS_OK) continue;
        ++live.known;
        if (serverNow - static_cast<double>(kvEntry_Created(entry)) / 1e9 < kInactiveAfter) ++live.fresh;
        kvEntry_Destroy(entry);
    }
    return live;
}

void NatsRealtimeRooms::JoinLobby(std::string_view) {
    if (IsConnectedAndReady()) Queue([](RealtimeListener& l) { l.OnJoinedLobby(); });
}

// Reads every room record and its members' presence one request at a time, so the cost grows with
// the number of rooms and players.
void NatsRealtimeRooms::JoinRandomRoom(std::string_view lobby, std::string_view sqlFilter, std::uint8_t expectedMaxPlayers) {
    if (!IsConnectedAndReady() || inRoom_) return;
    const Result<LobbyFilter> filter = LobbyFilter::Parse(sqlFilter);
    if (!filter) {
        Log::Warning("realtime: " + filter.error());
        Queue([](RealtimeListener& l) { l.OnJoinRandomFailed(kServiceError, "bad filter"); });
        return;
    }
    kvKeysList keys{};
    std::vector<RoomCandidate> candidates;
    // A failure to list keys leaves the candidates empty and ends as "no match found".
    if (kvStore_Keys(&keys, nats_->rooms, nullptr) == NATS_OK) {
        for (int i = 0; i < keys.Count; ++i) {
            const std::string name = keys.Keys[i];
            auto read = ReadRecord(name);
            if (!read) continue;
            const RoomRecord& r = read->first;
            // A room nobody has kept alive lately is a leftover: not offered, and removed once every
            // member's presence has aged out of its bucket.
            const LiveMembers live = CountLiveMembers(r);
            if (live.fresh == 0) {
                // A record with no players yet is spared: it may belong to a client that is
                // between creating the room and taking its seat in CreateRoom.
                if (live.known == 0 && !r.players.empty()) (void)kvStore_Delete(nats_->rooms, name.c_str());
                continue;
            }
            candidates.push_back(RoomCandidate{name, r.lobby, r.isOpen, r.isVisible, r.maxPlayers,
                                               static_cast<int>(r.players.size()), r.lobbyKeys, r.properties});
        }
        kvKeysList_Destroy(&keys);
    }
    const std::optional<std::string> chosen = ChooseRoomToFill(candidates, lobby, *filter, expectedMaxPlayers);
    // The choice rests on records read a moment ago. Enter checks again on the current one, so a
    // room that has filled up or closed since then counts as no match.
    if (!chosen || !Enter(*chosen, false)) {
        Queue([](RealtimeListener& l) { l.OnJoinRandomFailed(kNoMatchFound, "no match found"); });
    }
}

// Stores the record, clears old calls, then enters like any joiner. Success is reported by Enter,
// failures here.
void NatsRealtimeRooms::CreateRoom(std::string_view name, const RoomOptions& options) {
    if (!IsConnectedAndReady() || inRoom_) return;
    const std::string room(name);
    if (!IsRoomName(room)) {
        Log::Warning("realtime: room name refused: " + room);
        Queue([](RealtimeListener& l) { l.OnCreateRoomFailed(kServiceError, "bad room name"); });
        return;
    }
    RoomRecord record;
    record.name = room;
    record.lobby = options.lobby;
    record.isOpen = options.isOpen;
    record.isVisible = options.isVisible;
    record.maxPlayers = options.maxPlayers;
    record.playerTtlMs = options.playerTtlMs;
    record.lobbyKeys = options.lobbyProperties;
    record.properties = options.initialProperties;
    record.nextActor = 1;
    // Created without players; Enter seats this client by the same compare-and-set every joiner uses.
    const std::string text = record.ToJson();
    std::uint64_t revision = 0;
    // Create fails if the key exists, so of two clients choosing the same name only one gets the
    // room. ChangeRecord cannot be used here: it needs an existing record and deletes one without
    // players.
    if (kvStore_Create(&revision, nats_->rooms, room.c_str(), text.data(), static_cast<int>(text.size())) != NATS_OK) {
        Queue([](RealtimeListener& l) { l.OnCreateRoomFailed(kGameIdAlreadyExists, "name taken"); });
        return;
    }
    // Calls left behind by an earlier room of the same name are no one's now.
    jsOptions purge;
    jsOptions_Init(&purge);
    // '>' matches the subjects of all actors. The purge has to come before Enter, whose
    // subscription replays whatever the stream still holds.
    const std::string subject = "corridors.calls." + room + ".>";
    purge.Stream.Purge.Subject = subject.c_str();
    (void)js_PurgeStream(nats_->js, kCallsStream, &purge, nullptr);
    if (!Enter(room, true)) Queue([](RealtimeListener& l) { l.OnCreateRoomFailed(kServiceError, "could not enter"); });
}

void NatsRealtimeRooms::JoinRoom(std::string_view name) {
    if (!IsConnectedAndReady() || inRoom_) return;
    const std::string room(name);
    if (!IsRoomName(room) || !Enter(room, false))
        Queue([](RealtimeListener& l) { l.OnJoinRoomFailed(kGameDoesNotExist, "cannot join"); });
}

// Takes a seat in the record, then sets up the local state, presence and subscriptions. A client
// whose user id is already listed gets its old seat and actor number back under a new session,
// even if the room is now full or closed.
bool NatsRealtimeRooms::Enter(const std::string& room, bool created) {
    const std::string session = RandomHex(12);
    int actor = 0;
    bool rejoined = false;
    const bool written = ChangeRecord(
        room,
        [&](RoomRecord& record) {
            for (RecordPlayer& p : record.players) {
                if (p.userId != userId_) continue;
                // The old session is remembered so that calls buffered under it are still accepted
                // by HandleCall. The list drops its oldest entry once it exceeds kPastSessions.
                p.pastSessions.push_back(p.session);
                if (p.pastSessions.size() > RoomRecord::kPastSessions) p.pastSessions.erase(p.pastSessions.begin());
                p.session = session;
                p.nickName = nickName_;
                actor = p.actor;
                rejoined = true;
                return true;
            }
            // Resets what an earlier attempt may have set, as this function runs again after a
            // refused write.
            rejoined = false;
            if (!record.isOpen || record.players.size() >= record.maxPlayers) return false;
            // Numbers only go up and are not reused: if player 2 leaves a room of two, the next
            // one gets 3. Presence keys and buffered calls of someone who left thus cannot pass to
            // a newcomer.
            actor = record.nextActor++;
            record.players.push_back(RecordPlayer{actor, userId_, session, {}, nickName_, properties_});
            // A new room starts with masterActor 0, so its first player becomes master; the same
            // happens when the recorded master is no longer in the list.
            if (record.masterActor == 0 || !record.PlayerOf(record.masterActor)) record.masterActor = actor;
            return true;
        },
        false);
    if (!written) return false;
    session_ = session;
    actor_ = actor;
    roomName_ = room;
    inRoom_ = true;
    lastSeen_.clear();
    inactive_.clear();
    // inRoom_ was still false during the change, so ChangeRecord did not store the new record
    // locally; it is read here.
    auto read = ReadRecord(room);
    if (!read) return false;
    record_ = std::move(read->first);
    const double now = SteadySeconds();
    // Everyone gets a full period of grace from now. An actor without an entry would read as last
    // seen at 0 and be expired by WatchPresence.
    for (const RecordPlayer& p : record_->players) lastSeen_[p.actor] = now;
    // Zero makes KeepAlive due at once, so the others see this member without waiting a second.
    nextKeepAlive_ = 0;
    KeepAlive();
    // Queued before the subscriptions start, so the listener hears of the join ahead of calls
    // replayed from the stream.
    if (created) Queue([](RealtimeListener& l) { l.OnCreatedRoom(); });
    Queue([](RealtimeListener& l) { l.OnJoinedRoom(); });
    Subscribe(room);
    Log::Info("realtime: " + std::string(rejoined ? "rejoined " : "entered ") + room + " as player " + std::to_string(actor));
    return true;
}

// Listens to the record, presence, live calls and buffered calls of one room. The first three are
// plain subscriptions and carry only what is sent from now on; the last one replays the stream. A
// failure is logged and leaves the later subscriptions unmade.
void NatsRealtimeRooms::Subscribe(const std::string& room) {
    // On a rejoin the handles may still hold the former subscriptions, which would be leaked if
    // overwritten.
    Unsubscribe();
    natsConnection* nc = nats_->connection;
    const std::string recordSubject = std::string("$KV.") + kRoomsBucket + "." + room;
    const std::string presenceSubject = std::string("$KV.") + kPresenceBucket + "." + room + ".*";
    const std::string liveSubject = "corridors.live." + room + ".*";
    const std::string bufferedSubject = "corridors.calls." + room + ".*";
    natsStatus s = natsConnection_Subscribe(&nats_->recordSub, nc, recordSubject.c_str(), OnRecordMessage, this);
    if (s == NATS_OK) s = natsConnection_Subscribe(&nats_->presenceSub, nc, presenceSubject.c_str(), OnPresenceMessage, this);
    if (s == NATS_OK) s = natsConnection_Subscribe(&nats_->liveSub, nc, liveSubject.c_str(), OnLiveCall, this);
    if (s == NATS_OK) {
        jsSubOptions subOptions;
        jsSubOptions_Init(&subOptions);
        // An ordered consumer delivers in stream order, and DeliverAll starts from the oldest
        // stored message, so a late joiner gets the buffered calls in the order they were sent.
        subOptions.Ordered = true;
        subOptions.Config.DeliverPolicy = js_DeliverAll;
        s = js_Subscribe(&nats_->bufferedSub, nats_->js, bufferedSubject.c_str(), OnBufferedCall, this, nullptr,
                         &subOptions, nullptr);
    }
    // Waits for the server's answer, so the subscriptions are known to it before the method
    // returns.
    if (s == NATS_OK) s = natsConnection_FlushTimeout(nc, kRequestWaitMs);
    if (s != NATS_OK) Log::Warning("realtime: cannot listen on room " + room + ": " + StatusText(s));
}

void NatsRealtimeRooms::Unsubscribe() {
    for (natsSubscription** sub : {&nats_->recordSub, &nats_->presenceSub, &nats_->liveSub, &nats_->bufferedSub}) {
        if (!*sub) continue;
        natsSubscription_Unsubscribe(*sub);
        natsSubscription_Destroy(*sub);
        *sub = nullptr;
    }
}

// Gives up the seat for good, unlike Disconnect. The order matters: RemoveBufferedCalls works only
// while inRoom_ is true and needs the room name and actor number, so it comes first.
void NatsRealtimeRooms::LeaveRoom() {
    if (!inRoom_) return;
    RemoveBufferedCalls();
    const std::string room = roomName_;
    const int me = actor_;
    // Cleared before the record changes, so that ChangeRecord does not apply a record that no
    // longer lists this client.
    inRoom_ = false;
    Log::Info("realtime: left " + room);
    ChangeRecord(
        room,
        [me](RoomRecord& record) {
            std::erase_if(record.players, [me](const RecordPlayer& p) { return p.actor == me; });
            // The longest-listed remaining player becomes master. With no one left, ChangeRecord
            // deletes the room instead.
            if (record.masterActor == me && !record.players.empty()) record.masterActor = record.players.front().actor;
            return true;
        },
        false);
    if (nats_->presence) {
        // Removes the presence key now instead of leaving it to expire after 60 s, so the member
        // no longer counts in CountLiveMembers.
        const std::string key = room + "." + std::to_string(me);
        (void)kvStore_Delete(nats_->presence, key.c_str());
    }
    Unsubscribe();
    record_.reset();
    roomName_.clear();
    Queue([](RealtimeListener& l) { l.OnLeftRoom(); });
}

// Combines the shared record with the local view of who is inactive. That view is not stored in
// the record, and this client is never shown as inactive to itself.
Player NatsRealtimeRooms::PlayerFrom(const RecordPlayer& p) const {
    const auto inactive = inactive_.find(p.actor);
    return Player{p.actor, p.userId, p.nickName, p.properties,
                  p.actor != actor_ && inactive != inactive_.end() && inactive->second, p.actor == actor_};
}

// Returns a snapshot; later record changes do not reach it. Empty when not in a room.
std::optional<Room> NatsRealtimeRooms::CurrentRoom() const {
    if (!inRoom_ || !record_) return std::nullopt;
    Room room{record_->name, record_->isOpen, record_->isVisible, record_->maxPlayers, record_->masterActor,
              record_->properties, {}};
    for (const RecordPlayer& p : record_->players) room.players.push_back(PlayerFrom(p));
    return room;
}

void NatsRealtimeRooms::SetRoomProperties(const PropertyTable& changes) {
    if (!inRoom_ || !IsConnectedAndReady()) return;
    if (TableSize(changes) > kMaxPropertyBytes) {
        Log::Warning("realtime: room properties refused: larger than the property limit");
        return;
    }
    // Merges key by key into the record as it stands on each attempt, so another client's change
    // to a different key survives a retry.
    ChangeRecord(
        roomName_,
        [&changes](RoomRecord& record) {
            for (const auto& [key, value] : changes) record.properties[key] = value;
            return true;
        },
        true);
}

void NatsRealtimeRooms::SetRoomOpen(bool isOpen) {
    if (!inRoom_ || !IsConnectedAndReady()) return;
    ChangeRecord(
        roomName_,
        [isOpen](RoomRecord& record) {
            // Returning false skips the write, which saves the other members a notice about
            // nothing.
            if (record.isOpen == isOpen) return false;
            record.isOpen = isOpen;
            return true;
        },
        true);
}

// The table is kept locally even outside a room, and Enter writes it into a newly taken seat.
void NatsRealtimeRooms::SetLocalPlayerProperties(const PropertyTable& changes) {
    PropertyTable merged = properties_;
    for (const auto& [key, value] : changes) merged[key] = value;
    // The limit is checked on the merged table, so a series of small changes cannot grow past it.
    // A refused change leaves properties_ as it was.
    if (TableSize(merged) > kMaxPropertyBytes) {
        Log::Warning("realtime: player properties refused: larger than the property limit");
        return;
    }
    properties_ = std::move(merged);
    if (!inRoom_ || !IsConnectedAndReady()) return;
    const int me = actor_;
    ChangeRecord(
        roomName_,
        [this, me](RoomRecord& record) {
            RecordPlayer* player = record.PlayerOf(me);
            if (!player) return false;
            player->properties = properties_;
            return true;
        },
        true);
}

// Outside a room this gives actor number 0 with the local name and properties, so a result is
// there before joining.
std::optional<Player> NatsRealtimeRooms::LocalPlayer() const {
    if (inRoom_ && record_)
        if (const RecordPlayer* p = record_->PlayerOf(actor_)) return PlayerFrom(*p);
    return Player{0, userId_, nickName_, properties_, false, true};
}

bool NatsRealtimeRooms::IsMasterClient() const {
    return inRoom_ && record_ && record_->masterActor == actor_;
}

// Sends one call to the room. Buffered calls go to the stream, wait for its acknowledgement and
// are replayed to late joiners; others go out as plain messages without one. The subject names the
// sender, for instance corridors.live.hall.3, and the payload carries the session that receivers
// check.
void NatsRealtimeRooms::Call(std::string_view method, const Value& argument, Delivery delivery) {
    if (!inRoom_ || !nats_->connection) return;
    if (method.size() + ValueSize(argument) > kMaxCallBytes) {
        Log::Warning("realtime: call " + std::string(method) + " refused: larger than the call limit");
        return;
    }
    if (linkLostAt_ >= 0) {
        // A publish now would wait out its time-out on the frame; it goes once the link is back.
        if (heldCalls_.size() >= kHeldCallsLimit) heldCalls_.pop_front();
        heldCalls_.push_back(HeldCall{std::string(method), argument, delivery});
        return;
    }
    const std::string text = EncodeCall(WireCall{std::string(method), argument, session_});
    const bool buffered = delivery == Delivery::OthersBuffered;
    const std::string subject =
        std::string(buffered ? "corridors.calls." : "corridors.live.") + roomName_ + "." + std::to_string(actor_);
    natsStatus s = NATS_OK;
    if (buffered) {
        jsErrCode code = static_cast<jsErrCode>(0);
        s = js_Publish(nullptr, nats_->js, subject.c_str(), text.data(), static_cast<int>(text.size()), nullptr, &code);
    } else {
        s = natsConnection_Publish(nats_->connection, subject.c_str(), text.data(), static_cast<int>(text.size()));
    }
    if (s != NATS_OK) Log::Warning("realtime: call " + std::string(method) + " not sent: " + StatusText(s));
}

// Purges only this actor's subject, leaving the other members' buffered calls in place. Members
// who have already received the calls are not affected.
void NatsRealtimeRooms::RemoveBufferedCalls() {
    if (!inRoom_ || !nats_->js) return;
    jsOptions purge;
    jsOptions_Init(&purge);
    const std::string subject = "corridors.calls." + roomName_ + "." + std::to_string(actor_);
    purge.Stream.Purge.Subject = subject.c_str();
    const natsStatus s = js_PurgeStream(nats_->js, kCallsStream, &purge, nullptr);
    if (s != NATS_OK) Log::Warning("realtime: buffered calls not purged: " + StatusText(s));
}

// Waits up to kRequestWaitMs for the server's answer and, on success, notes the time as the last
// sign of it.
void NatsRealtimeRooms::Flush() {
    if (nats_->connection && IsConnectedAndReady() && natsConnection_FlushTimeout(nats_->connection, kRequestWaitMs) == NATS_OK)
        lastAckTime_ = Time::realtimeSinceStartup;
}

// Accepts a call only if the actor in its subject is a member and the session in its payload
// matches that member's record. With sessions A then B, a live call under A is refused after the
// rejoin, while a buffered one under A passes as long as A is among the past sessions.
void NatsRealtimeRooms::HandleCall(const Inbound& inbound, bool buffered) {
    // corridors.<live|calls>.<room>.<actor>
    const std::string prefix = std::string(buffered ? "corridors.calls." : "corridors.live.") + roomName_ + ".";
    // Messages from a room left earlier may still wait in the inbox; their subject does not start
    // with the current room's prefix.
    if (!inRoom_ || inbound.subject.rfind(prefix, 0) != 0) return;
    const int sender = ActorOf(std::string_view(inbound.subject).substr(prefix.size()));
    if (sender == actor_) return;  // our own, delivered back
    Result<WireCall> call = DecodeCall(inbound.data);
    if (!call) {
        Log::Warning("realtime: call on " + inbound.subject + " refused: " + call.error());
        return;
    }
    const RecordPlayer* player = record_ ? record_->PlayerOf(sender) : nullptr;
    if ((!player || player->session != call->session)) {
        // A member who joined or rejoined a moment ago may be newer than our copy of the record.
        if (auto read = ReadRecord(roomName_)) ApplyRecord(std::move(read->first), true);
        // ApplyRecord has replaced record_, so the old pointer is no longer valid and the sender
        // must be looked up again.
        player = record_ ? record_->PlayerOf(sender) : nullptr;
    }
    if (!player || player->session != call->session) {
        // Buffered calls from a member's earlier session are still that member's.
        const bool earlierSession =
            buffered && player != nullptr &&
            std::find(player->pastSessions.begin(), player->pastSessions.end(), call->session) != player->pastSessions.end();
        if (!earlierSession) {
            Log::Warning("realtime: call " + call->method + " on " + inbound.subject + " refused: not from a member of the room");
            return;
        }
    }
    realtime::Call delivered{call->method, std::move(call->argument), sender, false};
    // Captured by value, because the report runs at the end of Service, after the inbound message
    // is gone.
    Queue([delivered](RealtimeListener& l) { l.OnCall(delivered); });
}

// Replaces the local record and, if asked, works out from the difference to the old one what to
// tell the listener: arrivals, returns and property changes, then departures, a new master and
// room properties. Applying an equal record reports nothing, so repeated notices do no harm.
void NatsRealtimeRooms::ApplyRecord(RoomRecord fresh, bool report) {
    std::optional<RoomRecord> old = std::move(record_);
    record_ = std::move(fresh);
    if (!report || !old) return;
    const RoomRecord& now = *record_;
    if (!now.PlayerOf(actor_)) {
        // Removed by the others after our time to live ran out.
        inRoom_ = false;
        Unsubscribe();
        Queue([](RealtimeListener& l) { l.OnLeftRoom(); });
        return;
    }
    for (const RecordPlayer& p : now.players) {
        const RecordPlayer* before = old->PlayerOf(p.actor);
        if (p.actor == actor_ && before) {
            if (before->properties != p.properties) {
                const Player seen = PlayerFrom(p);
                // For this client's own player the whole table is reported; for others, further
                // down, only the keys that are new or different.
                const PropertyTable changed = p.properties;
                Queue([seen, changed](RealtimeListener& l) { l.OnPlayerPropertiesUpdate(seen, changed); });
            }
            continue;
        }
        if (!before) {
            lastSeen_[p.actor] = SteadySeconds();
            inactive_[p.actor] = false;
            const Player entered = PlayerFrom(p);
            Queue([entered](RealtimeListener& l) { l.OnPlayerEnteredRoom(entered); });
        } else if (before->session != p.session) {
            lastSeen_[p.actor] = SteadySeconds();
            if (inactive_[p.actor]) {
                // Cleared before PlayerFrom builds the snapshot, which would otherwise still show
                // the member as inactive.
                inactive_[p.actor] = false;
                const Player back = PlayerFrom(p);
                Queue([back](RealtimeListener& l) { l.OnPlayerEnteredRoom(back); });
            }
        } else if (before->properties != p.properties) {
            PropertyTable changed;
            for (const auto& [key, value] : p.properties) {
                const auto was = before->properties.find(key);
                if (was == before->properties.end() || was->second != value) changed[key] = value;
            }
            const Player seen = PlayerFrom(p);
            Queue([seen, changed](RealtimeListener& l) { l.OnPlayerPropertiesUpdate(seen, changed); });
        }
    }
    for (const RecordPlayer& p : old->players) {
        if (now.PlayerOf(p.actor)) continue;
        Player gone = PlayerFrom(p);
        // Marks a final departure. WatchPresence reports a silent member with the flag set, so one
        // player can be reported as left twice: first inactive, then gone.
        gone.isInactive = false;
        lastSeen_.erase(p.actor);
        inactive_.erase(p.actor);
        Queue([gone](RealtimeListener& l) { l.OnPlayerLeftRoom(gone); });
    }
    if (now.masterActor != old->masterActor)
        if (const RecordPlayer* master = now.PlayerOf(now.masterActor)) {
            const Player newMaster = PlayerFrom(*master);
            Queue([newMaster](RealtimeListener& l) { l.OnMasterClientSwitched(newMaster); });
        }
    // Collects only keys that were added or changed; a value written again unchanged is not
    // reported.
    PropertyTable changed;
    for (const auto& [key, value] : now.properties) {
        const auto was = old->properties.find(key);
        if (was == old->properties.end() || was->second != value) changed[key] = value;
    }
    if (!changed.empty()) Queue([changed](RealtimeListener& l) { l.OnRoomPropertiesUpdate(changed); });
}

// Does its work at most once per kPresenceEvery, however often it is called. The flush shows that
// the server answers, in or out of a room; the presence entry is written only in one. Its value is
// the session, which the others compare with the record.
void NatsRealtimeRooms::KeepAlive() {
    const double now = SteadySeconds();
    if (now < nextKeepAlive_ || !IsConnectedAndReady()) return;
    nextKeepAlive_ = now + kPresenceEvery;
    if (natsConnection_FlushTimeout(nats_->connection, 500) == NATS_OK) lastAckTime_ = Time::realtimeSinceStartup;
    if (!inRoom_) return;
    const std::string key = roomName_ + "." + std::to_string(actor_);
    std::uint64_t revision = 0;
    (void)kvStore_Put(&revision, nats_->presence, key.c_str(), session_.data(), static_cast<int>(session_.size()));
}

// Brings a room back after a short outage without the listener having been told of a loss. The
// record is read before any held call goes out, as the others may have removed this client
// meanwhile.
void NatsRealtimeRooms::ResumeAfterLinkLoss() {
    const double lostFor = SteadySeconds() - linkLostAt_;
    // Must be reset before the held calls are sent, since Call would otherwise put them back in
    // the queue.
    linkLostAt_ = -1;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", lostFor);
    Log::Info(std::string("realtime: link back after ") + seconds + " s");
    // The others could not show themselves while the server was away either: their silence counts from now.
    const double now = SteadySeconds();
    for (auto& [actor, seen] : lastSeen_) seen = std::max(seen, now);
    SyncClock();
    if (auto read = ReadRecord(roomName_)) ApplyRecord(std::move(read->first), true);
    if (!inRoom_) {
        heldCalls_.clear();
        return;
    }
    nextKeepAlive_ = 0;
    std::deque<HeldCall> held;
    held.swap(heldCalls_);
    for (const HeldCall& call : held) Call(call.method, call.argument, call.delivery);
}

// Ends the wait and reports the loss. roomName_ is kept, so ReconnectAndRejoin can still follow.
void NatsRealtimeRooms::ReportLinkLoss() {
    linkLostAt_ = -1;
    heldCalls_.clear();
    ready_ = false;
    inRoom_ = false;
    Log::Info("realtime: the link did not come back");
    Queue([](RealtimeListener& l) { l.OnDisconnected("connection lost"); });
}

// Sorts the other members by how long they have been silent. With a playerTtlMs of 10000, a member
// is reported as dropped after 3 s and taken out of the record after 10 s. Each client does this
// by itself; the compare-and-set in ChangeRecord lets their removals overlap.
void NatsRealtimeRooms::WatchPresence() {
    if (!inRoom_ || !record_) return;
    const double now = SteadySeconds();
    std::vector<int> expired;
    for (const RecordPlayer& p : record_->players) {
        if (p.actor == actor_) continue;
        const double away = now - lastSeen_[p.actor];
        if (away >= record_->playerTtlMs / 1000.0) {
            expired.push_back(p.actor);
        } else if (away >= kInactiveAfter && !inactive_[p.actor]) {
            // Set before the snapshot, so the listener sees isInactive and can tell a drop from a
            // final departure. It also keeps the report from repeating on each pass.
            inactive_[p.actor] = true;
            const Player dropped = PlayerFrom(p);
            Queue([dropped](RealtimeListener& l) { l.OnPlayerLeftRoom(dropped); });
        }
    }
    if (expired.empty()) return;
    // The departure itself is reported by ApplyRecord, which ChangeRecord calls after the write.
    ChangeRecord(
        roomName_,
        [&expired](RoomRecord& record) {
            std::erase_if(record.players, [&expired](const RecordPlayer& p) {
                return std::find(expired.begin(), expired.end(), p.actor) != expired.end();
            });
            if (!record.PlayerOf(record.masterActor) && !record.players.empty())
                record.masterActor = record.players.front().actor;
            return true;
        },
        true);
}

// The heartbeat of the class: inbox first, then the link and rejoin timers, then regular upkeep,
// and last the reports. Requests to the server made on the way block the caller.
void NatsRealtimeRooms::Service() {
    std::deque<Inbound> inbound;
    {
        std::lock_guard lock(inboxMutex_);
        // Taking the whole queue at once keeps the lock short, so library threads can go on
        // posting while the messages are handled.
        inbound.swap(inbox_);
    }
    for (const Inbound& in : inbound) {
        switch (in.kind) {
            case Inbound::Kind::Disconnected:
                // After CloseConnection linkUp is already false, so a late note about that same
                // connection does nothing.
                if (nats_->linkUp) {
                    nats_->linkUp = false;
                    // In a room the loss is kept quiet for now and calls are held back. Outside
                    // one it is reported at once, and ready_ stays false until Connect or a rejoin
                    // sets it.
                    if (ready_ && inRoom_ && linkLostAt_ < 0) {
                        linkLostAt_ = SteadySeconds();
                        Log::Info("realtime: link lost; waiting for it to come back");
                    } else if (ready_ && linkLostAt_ < 0) {
                        ready_ = false;
                        Queue([](RealtimeListener& l) { l.OnDisconnected("connection lost"); });
                    }
                }
                break;
            case Inbound::Kind::Reconnected:
                nats_->linkUp = true;
                if (linkLostAt_ >= 0) ResumeAfterLinkLoss();
                break;
            case Inbound::Kind::Record:
                if (inRoom_) {
                    // The notice serves only as a signal. Reading the current record means that a
                    // burst of notices ends with the newest state, whatever each of them carried.
                    if (auto read = ReadRecord(roomName_)) ApplyRecord(std::move(read->first), true);
                }
                break;
            case Inbound::Kind::Presence: {
                const std::string prefix = std::string("$KV.") + kPresenceBucket + "." + roomName_ + ".";
                if (!inRoom_ || in.subject.rfind(prefix, 0) != 0) break;
                const int actor = ActorOf(std::string_view(in.subject).substr(prefix.size()));
                const RecordPlayer* p = record_ ? record_->PlayerOf(actor) : nullptr;
                // A presence entry from an earlier session does not count, nor does the empty
                // message that deleting a presence key sends.
                if (!p || actor == actor_ || p->session != in.data) break;
                lastSeen_[actor] = SteadySeconds();
                if (inactive_[actor]) {
                    inactive_[actor] = false;
                    const Player back = PlayerFrom(*p);
                    Queue([back](RealtimeListener& l) { l.OnPlayerEnteredRoom(back); });
                }
                break;
            }
            case Inbound::Kind::Call:
                if (!in.subject.empty() && in.subject.front() == '+') {
                    HandleCall(Inbound{in.kind, in.subject.substr(1), in.data}, true);
                } else {
                    HandleCall(in, false);
                }
                break;
        }
    }
    const double now = SteadySeconds();
    // By now a Reconnected note from this pass has already cleared linkLostAt_, so a link that
    // came back in time is not reported as lost.
    if (linkLostAt_ >= 0 && now - linkLostAt_ >= kLinkLossReportAfter) ReportLinkLoss();
    if (pendingRejoin_ && now >= nextRejoinTry_) {
        nextRejoinTry_ = now + 0.5;
        // Without a server, or with the link still down, nothing is counted; only a failed Enter
        // uses up one of the tries.
        if (!nats_->connection && !OpenConnection()) {
            // still away
        } else if (nats_->linkUp) {
            ready_ = true;
            SyncClock();
            if (Enter(roomName_, false)) {
                pendingRejoin_ = false;
            } else if (++rejoinTries_ >= kRejoinTries) {
                pendingRejoin_ = false;
                Queue([](RealtimeListener& l) { l.OnJoinRoomFailed(kGameDoesNotExist, "room gone"); });
            }
        }
    }
    // Silence is judged only while this client is connected itself; otherwise its own outage would
    // look like everyone else's absence.
    if (IsConnectedAndReady()) {
        KeepAlive();
        WatchPresence();
        if (now >= nextClockSync_) {
            nextClockSync_ = now + kClockSyncEvery;
            SyncClock();
        }
    }
    std::deque<Report> reports;
    // Swapped out before running, so a listener may call back into this class: what it queues
    // waits for the next Service call instead of changing the queue being walked.
    reports.swap(reports_);
    for (Report& report : reports)
        if (listener_) report(*listener_);
}

}  // namespace engine::realtime
