#pragma once
// The one object that talks to the realtime room service for the game: it connects, publishes the
// player's properties, finds or creates a room, writes the room's mode and level when it created the
// room, keeps the last changed room properties, and turns each report of the service into one
// PhotonResponses event. Peer calls go on to GameController.
//
// The service is the NATS server named by the setting CORRIDORS_REALTIME_URL; without it there is none
// and the two-player mode reads as unreachable. Tests and the race peer hand in their own with UseRooms.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/PhotonSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/services/realtime/RealtimeRooms.h"
#include "online/PhotonResponses.h"
#include "profile/records/OtherPlayerData.h"

namespace game {

class NetworkManager final : public PhotonSingleton<NetworkManager>, public engine::realtime::RealtimeListener {
public:
    static constexpr const char* kRealtimeUrlSetting = "CORRIDORS_REALTIME_URL";

    std::uint8_t MaxPlayersPerRoom = 2;
    int MaxRetriesToConnect = 3;
    int currentRetryCount = 0;
    int GamePlayCountdown = 10;
    std::vector<std::string> friendList;

    static inline bool isConnecting = false;
    static inline bool isJoiningLobby = false;
    static inline engine::realtime::PropertyTable roomCustomProperties;
    static inline engine::Event<PhotonResponses> OnPhotonResponse;
    static inline engine::Event<const std::string&> OnPhotonDisconnected;
    static inline engine::Event<> OnPhotonFriendsDataFetched;

    // The service: the one handed in, else the NATS one of the setting, else none.
    static engine::realtime::RealtimeRooms* Rooms();
    static void UseRooms(std::unique_ptr<engine::realtime::RealtimeRooms> rooms);
    static bool IsServiceConfigured() { return Rooms() != nullptr; }
    // A copy without menus (the race peer, tests) searches without the matchmaking screen open.
    static inline bool searchWithoutScreen = false;

    static void Connect(bool doForc);
    void StartMatchMaking();
    void JoinRoom(bool joinToAll);
    void JoinLobby();
    void SetUserDataInPhoton();
    void JoinFriendRoom(const std::string& roomName);
    void CreateRoomWithFriend(const std::string& meId, const std::string& friendId, const std::string& gameMode);
    void ClearRoomDataAndDisconnect(bool isDisconnect);
    void FetchRoomsInfo() {}

    static bool IsConnected();
    static engine::realtime::PropertyTable PlayerProps();
    static std::string NewRoomName();

    // The opponent's record from its published properties, each read checked.
    static OtherPlayerData ReadOtherPlayerData(const engine::realtime::Player& player);

    // Who is master: the room's word in a room; outside one the board's loads count this copy as master.
    static bool IsMasterClient();
    static void SetMasterClient(bool isMaster) { isMasterClient_ = isMaster; }
    // Drops this player's buffered messages and leaves the room of a match against a person.
    static void LeaveRoomOfMatch();
    static int roomsLeft() { return roomsLeft_; }
    static void ResetForTests();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Reports of the service.
    void OnConnectedToMaster() override;
    void OnDisconnected(const std::string& cause) override;
    void OnJoinedLobby() override;
    void OnCreatedRoom() override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const engine::realtime::Player& player) override;
    void OnPlayerLeftRoom(const engine::realtime::Player& player) override;
    void OnRoomPropertiesUpdate(const engine::realtime::PropertyTable& changed) override;
    void OnCall(const engine::realtime::Call& call) override;

    int createRetries() const { return createRetries_; }

private:
    static constexpr int kMaxCreateRetries = 5;
    engine::Routine ConnectRoutine();
    engine::Routine MatchMakingRoutine();
    void CreateMatchRoom();
    static void Raise(PhotonResponses response) { OnPhotonResponse.Invoke(response); }

    static inline std::unique_ptr<engine::realtime::RealtimeRooms> rooms_;
    static inline bool roomsLookedUp_ = false;
    static inline bool isMasterClient_ = true;
    static inline int roomsLeft_ = 0;
    int createRetries_ = 0;
};

}  // namespace game
