/*
 * Stands between the game and the realtime room service: it starts connections and searches, and
 * turns the service's reports into raised responses and changes on GameController. A search
 * publishes the player's properties, waits for the connection, then asks for a random match room;
 * after enough failures it creates one, and the creator draws mode and level into the room's
 * properties. Reports arrive through the listener set in OnEnable or UseRooms, and Update services
 * the client each frame. Peer calls pass through OnCall, which hands on only those of the room's
 * other member.
 */
#include "online/NetworkManager.h"

#include <cstdlib>

#include "base/ScreenNames.h"
#include "engine/codec/ImageData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/services/realtime/NatsRealtimeRooms.h"
#include "frame/stack/StackManager.h"
#include "online/GameController.h"
#include "online/MatchProtocol.h"
#include "online/PlayerPicture.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

namespace mp = match_protocol;
using engine::realtime::PropertyTable;

engine::realtime::RealtimeRooms* NetworkManager::Rooms() {
    if (!rooms_ && !roomsLookedUp_) {
        // Set before the lookup, so a missing setting is logged once and not tried again; later
        // calls return null, and callers have to test for it. UseRooms sets the same flag, so a
        // client handed in, even a null one, is not replaced from the environment.
        roomsLookedUp_ = true;
        const char* url = std::getenv(kRealtimeUrlSetting);
        if (url != nullptr && *url != '\0') {
            rooms_ = std::make_unique<engine::realtime::NatsRealtimeRooms>(url);
            engine::Log::Info(std::string("realtime rooms at ") + url);
        } else {
            engine::Log::Info(std::string("realtime rooms unreachable: ") + kRealtimeUrlSetting + " is not set");
        }
    }
    return rooms_.get();
}

void NetworkManager::UseRooms(std::unique_ptr<engine::realtime::RealtimeRooms> rooms) {
    rooms_ = std::move(rooms);
    roomsLookedUp_ = true;
    if (Exists() && rooms_) rooms_->SetListener(&Instance());
}

void NetworkManager::ResetForTests() {
    roomsLeft_ = 0;
    isMasterClient_ = true;
    isConnecting = false;
    isJoiningLobby = false;
    roomCustomProperties.clear();
}

bool NetworkManager::IsMasterClient() {
    if (rooms_ && rooms_->CurrentRoom()) return rooms_->IsMasterClient();
    return isMasterClient_;
}

void NetworkManager::LeaveRoomOfMatch() {
    ++roomsLeft_;
    if (rooms_ && rooms_->CurrentRoom()) {
        // Buffered calls are removed while still in the room, before LeaveRoom. The counter above
        // goes up even when there was no room to leave.
        rooms_->RemoveBufferedCalls();
        rooms_->LeaveRoom();
    }
}

void NetworkManager::Awake() {
    PhotonSingleton<NetworkManager>::Awake();
}

void NetworkManager::OnEnable() {
    if (engine::realtime::RealtimeRooms* rooms = Rooms()) rooms->SetListener(this);
}

void NetworkManager::OnDisable() {
    // Uses rooms_ rather than Rooms(), so that switching off does not create a client just to
    // clear its listener.
    if (rooms_) rooms_->SetListener(nullptr);
}

void NetworkManager::Update() {
    if (rooms_) rooms_->Service();
}

// ---- connecting -----------------------------------------------------------------------------------

void NetworkManager::Connect(bool /*doForc*/) {
    NetworkManager& self = Instance();
    self.StartCoroutine("ConnectRoutine", self.ConnectRoutine());
}

engine::Routine NetworkManager::ConnectRoutine() {
    engine::realtime::RealtimeRooms* rooms = Rooms();
    if (!rooms) {
        engine::Log::Warning("realtime rooms unreachable: no server address");
        co_return;
    }
    while (rooms->IsDisconnecting()) co_await engine::NextFrame{};
    // The client may be ready already, and then nothing is started. isConnecting is not cleared in
    // this routine but in OnConnectedToMaster or OnDisconnected.
    if (!rooms->IsConnectedAndReady()) {
        isConnecting = true;
        rooms->Connect();
    }
    while (!rooms->IsConnectedAndReady()) co_await engine::NextFrame{};
}

bool NetworkManager::IsConnected() {
    if (engine::Device::InternetReachability() == engine::NetworkReachability::NotReachable) return false;
    if (!rooms_ || !rooms_->IsConnectedAndReady()) return false;
    const std::optional<engine::realtime::Player> me = rooms_->LocalPlayer();
    return !me || !me->isInactive;
}

PropertyTable NetworkManager::PlayerProps() {
    return rooms_ ? rooms_->LocalPlayerProperties() : PropertyTable{};
}

std::string NetworkManager::NewRoomName() {
    return mp::NewRoomName(engine::Random::Shared());
}

// ---- matchmaking ----------------------------------------------------------------------------------

void NetworkManager::SetUserDataInPhoton() {
    engine::realtime::RealtimeRooms* rooms = Rooms();
    UserProfile* profile = UserProfile::Instance();
    if (!rooms || !profile) return;
    UserProfileData& data = profile->Data();
    const std::string name = mp::DisplayName(data._UserNickName, data._UserName);
    // Both name keys get the same display name, so ReadOtherPlayerData on the other side ends with
    // it whichever key it takes. Searches and friend rooms call this before joining or creating,
    // so that the record is there for the opponent to read.
    rooms->SetLocalPlayerProperties({
        {mp::kRankKey, std::int32_t{data._UserRank}},
        {mp::kLeagueKey, std::int32_t{profile->GetUserLeague(data._UserRank)}},
        {mp::kNameKey, name},
        {mp::kNickNameKey, name},
        {mp::kPictureKey, PlayerPicture::Png(profile->getPlayerProfileForRed())},
    });
}

void NetworkManager::StartMatchMaking() {
    StartCoroutine("MatchMakingRoutine", MatchMakingRoutine());
}

engine::Routine NetworkManager::MatchMakingRoutine() {
    engine::realtime::RealtimeRooms* rooms = Rooms();
    if (!rooms) co_return;
    SetUserDataInPhoton();
    if (rooms->NickName().empty()) {
        if (UserProfile* profile = UserProfile::Instance()) {
            const UserProfileData& data = profile->Data();
            rooms->SetNickName(data._UserNickName.empty() ? data._UserName : data._UserNickName);
        }
    }
    while (!rooms->IsConnectedAndReady()) co_await engine::NextFrame{};
    // Checked only after the wait, which can last many frames: a player who has closed the search
    // screen by then must not be put into a match. searchWithoutScreen lifts this check.
    const StackManager* stack = StackManager::Instance();
    const bool screenOpen = stack && stack->PeekScreenName() == screen_names::kOpponentFindScreen;
    if (screenOpen || searchWithoutScreen) JoinRoom(false);
}

void NetworkManager::JoinRoom(bool /*joinToAll*/) {
    // The capacity goes in twice, as filter text and as player count; it has to equal the
    // kMaxPlayers that MatchRoomOptions writes into C1.
    if (engine::realtime::RealtimeRooms* rooms = Rooms())
        rooms->JoinRandomRoom(mp::kLobbyName, mp::LobbyFilterText(MaxPlayersPerRoom), MaxPlayersPerRoom);
}

void NetworkManager::JoinLobby() {
    isJoiningLobby = true;
    if (engine::realtime::RealtimeRooms* rooms = Rooms()) rooms->JoinLobby(mp::kLobbyName);
}

void NetworkManager::JoinFriendRoom(const std::string& roomName) {
    SetUserDataInPhoton();
    if (engine::realtime::RealtimeRooms* rooms = Rooms()) rooms->JoinRoom(roomName);
}

void NetworkManager::CreateRoomWithFriend(const std::string& meId, const std::string& friendId, const std::string&) {
    SetUserDataInPhoton();
    // The name is the two ids in this order, "a" and "b" giving "ab" and not "ba". The room is not
    // visible in the lobby, so the friend needs exactly this name for JoinFriendRoom.
    if (engine::realtime::RealtimeRooms* rooms = Rooms()) rooms->CreateRoom(meId + friendId, mp::FriendRoomOptions());
}

void NetworkManager::CreateMatchRoom() {
    if (engine::realtime::RealtimeRooms* rooms = Rooms()) rooms->CreateRoom(NewRoomName(), mp::MatchRoomOptions());
}

void NetworkManager::ClearRoomDataAndDisconnect(bool isDisconnect) {
    engine::realtime::RealtimeRooms* rooms = Rooms();
    if (!rooms) return;
    if (rooms->CurrentRoom()) {
        if (UserProfile* profile = UserProfile::Instance()) profile->MultiPlayerCsvFileParameterbytesList.clear();
        // Works on a copy of the whole table, so the other properties go back unchanged. This has
        // to come before Disconnect, while there is still a room to write to.
        PropertyTable table = rooms->CurrentRoom()->properties;
        table[mp::kLevelKey] = std::uint8_t{1};
        table[mp::kModeKey] = std::uint8_t{1};
        rooms->SetRoomProperties(table);
    }
    if (isDisconnect) rooms->Disconnect();
}

// ---- reports of the service -----------------------------------------------------------------------

void NetworkManager::OnConnectedToMaster() {
    if (UserProfile* profile = UserProfile::Instance()) {
        const UserProfileData& data = profile->Data();
        if (rooms_) rooms_->SetNickName(data._UserNickName.empty() ? data._UserName : data._UserNickName);
    }
    Raise(PhotonResponses::OnConnectedToMaster);
    isConnecting = false;
}

void NetworkManager::OnDisconnected(const std::string& cause) {
    isConnecting = false;
    engine::Log::Info("realtime: disconnected (" + cause + ")");
    OnPhotonDisconnected.Invoke(cause);
    Raise(PhotonResponses::OnDisconnectedFromPhoton);
}

void NetworkManager::OnJoinedLobby() {
    Raise(PhotonResponses::OnJoinedLobby);
    isJoiningLobby = false;
}

void NetworkManager::OnCreatedRoom() {
    engine::realtime::RealtimeRooms* rooms = Rooms();
    if (!rooms || !rooms->CurrentRoom()) return;
    createRetries_ = 0;
    // Starting from the present properties keeps C0 and C1, which the lobby filter needs. The mode
    // is drawn first because the level count depends on it; without a profile the count is 1 and
    // so is the level.
    PropertyTable table = rooms->CurrentRoom()->properties;
    const float probability = RemoteConfigValues().multiplayerDoubleStartPointProbablity;
    const GameModes mode = mp::DrawMode(probability, engine::Random::Shared());
    int levels = 1;
    if (UserProfile* profile = UserProfile::Instance()) levels = profile->GetTotalLevelsInMode(mode);
    table[mp::kLevelKey] = std::int32_t{mp::DrawLevel(levels, engine::Random::Shared())};
    table[mp::kModeKey] = std::string(mp::ModeName(mode));
    rooms->SetRoomProperties(table);
}

void NetworkManager::OnCreateRoomFailed(int code, const std::string& message) {
    // A name someone else holds: draw another rather than leave the search waiting.
    if (++createRetries_ > kMaxCreateRetries) {
        engine::Log::Warning("realtime: no room could be created (" + message + "); search given up");
        // With a limit of 3, three refusals lead to new names and the fourth ends here; the reset
        // gives the next search its full count.
        createRetries_ = 0;
        Raise(PhotonResponses::OnJoinRoomFailed);
        return;
    }
    engine::Log::Info("realtime: room creation refused (" + std::to_string(code) + " " + message + "); new name");
    CreateMatchRoom();
}

void NetworkManager::OnJoinedRoom() {
    currentRetryCount = 0;
    // A player who is not the master has entered a room that already has one, so the opponent is
    // there; the master waits for OnPlayerEnteredRoom instead.
    if (!IsMasterClient()) PhotonSingleton<GameController>::Instance().isOtherPlayerConnected = true;
    Raise(PhotonResponses::OnJoinedRoom);
}

void NetworkManager::OnJoinRandomFailed(int, const std::string&) {
    ++currentRetryCount;
    // With MaxRetriesToConnect at 3, failures one to three search again and the fourth creates a
    // room. OnJoinedRoom sets the count back to 0.
    if (currentRetryCount == MaxRetriesToConnect) {
        JoinRoom(true);
    } else if (currentRetryCount < MaxRetriesToConnect) {
        JoinRoom(false);
    } else {
        CreateMatchRoom();
    }
    // Raised on each failed try, also while the search goes on, so a receiver cannot take it as
    // the end of the search.
    Raise(PhotonResponses::OnJoinRoomFailed);
}

void NetworkManager::OnJoinRoomFailed(int code, const std::string& message) {
    engine::Log::Info("realtime: join refused (" + std::to_string(code) + " " + message + ")");
}

void NetworkManager::OnLeftRoom() {
    Raise(PhotonResponses::OnRoomLeft);
}

void NetworkManager::OnPlayerEnteredRoom(const engine::realtime::Player& player) {
    GameController& match = PhotonSingleton<GameController>::Instance();
    match.isOtherPlayerConnected = true;
    match.otherPlayer = player;
    Raise(PhotonResponses::OnPhotonPlayerConnected);
}

void NetworkManager::OnPlayerLeftRoom(const engine::realtime::Player&) {
    GameController& match = PhotonSingleton<GameController>::Instance();
    match.isOtherPlayerConnected = false;
    const std::optional<engine::realtime::Room> room = rooms_ ? rooms_->CurrentRoom() : std::nullopt;
    const std::size_t players = room ? room->players.size() : 0;
    // A player may keep a place in the room for a while (kPlayerTtlMs), so a leave is not raised
    // while two are still listed, unless the opponent had paused. Having no room counts as zero
    // players and is raised.
    if (players < 2 || match.isOtherPlayerGamePause) Raise(PhotonResponses::OnPhotonPlayerDisconnected);
}

void NetworkManager::OnRoomPropertiesUpdate(const PropertyTable& changed) {
    roomCustomProperties.clear();
    // Holds only the latest set of changes; a key that did not change is absent here, and the full
    // table is in the current room's properties.
    roomCustomProperties = changed;
}

void NetworkManager::OnCall(const engine::realtime::Call& call) {
    // Only the room's other member speaks to us.
    const std::optional<engine::realtime::Room> room = rooms_ ? rooms_->CurrentRoom() : std::nullopt;
    bool fromOther = false;
    // The sender must be listed under its actor number and must not be the local player; without a
    // room nothing passes.
    if (room)
        for (const engine::realtime::Player& p : room->players)
            if (p.actorNumber == call.senderActor && !p.isLocal) fromOther = true;
    if (!fromOther) {
        engine::Log::Warning("realtime: call " + call.method + " refused: not from the other member of the room");
        return;
    }
    PhotonSingleton<GameController>::Instance().Receive(call);
}

// ---- the opponent's record ------------------------------------------------------------------------

OtherPlayerData NetworkManager::ReadOtherPlayerData(const engine::realtime::Player& player) {
    OtherPlayerData other;
    other.userId = player.userId;
    const PropertyTable& props = player.properties;
    other.UserRank = mp::ReadInt(props, mp::kRankKey, 1);
    other.UserLeauge = mp::ReadInt(props, mp::kLeagueKey, 1);
    if (const auto shape = mp::ReadName(props, mp::kShapeKey)) other.ShapeAndColor = *shape;
    const std::optional<std::string> name = mp::ReadName(props, mp::kNameKey);
    if (name) other.nikName = *name;
    const std::optional<std::string> nick = mp::ReadName(props, mp::kNickNameKey);
    // The nickname is read second so that it wins over the name; "NA", an empty or a refused one
    // leaves the name in place.
    if (nick && *nick != "NA" && !nick->empty()) other.nikName = *nick;
    for (const char* key : {mp::kNameKey, mp::kNickNameKey})
        if (props.count(key) && !mp::ReadName(props, key)) engine::Log::Warning(std::string("opponent's ") + key + " refused");
    other.PlayerDP = PlayerPicture::Accept(props);
    return other;
}

}  // namespace game
