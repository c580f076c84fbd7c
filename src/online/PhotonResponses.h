#pragma once
// The session layer's reports to the screens and the in-match controller. The numbers are fixed:
// listeners switch on them.

#include <cstdint>

namespace game {

enum class PhotonResponses : std::int32_t {
    OnConnectedToMaster = 0,
    OnDisconnectedFromPhoton = 1,
    OnPhotonRandomJoinFailed = 2,  // not raised
    OnJoinedLobby = 3,
    OnJoinedRoom = 4,
    OnJoinRoomFailed = 5,
    OnRoomLeft = 6,
    OnPhotonPlayerConnected = 7,
    OnPhotonPlayerDisconnected = 8,
    OnWaitingForOtherPlayer = 9,  // not raised
    ShowLoadingbar = 10,          // not raised
    DisableLoadingbar = 11,       // not raised
};

}  // namespace game
