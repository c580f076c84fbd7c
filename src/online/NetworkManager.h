#pragma once
// The realtime room as the board asks about it. Until the online mode joins rooms, this process is
// always the room's master, which is also what every single-player load assumes.

namespace game {

class NetworkManager {
public:
    static bool IsMasterClient() { return isMasterClient_; }
    // The room service (and tests) say who is master.
    static void SetMasterClient(bool isMaster) { isMasterClient_ = isMaster; }

    // Drops this player's buffered messages and leaves the room of a match against a person.
    static void LeaveRoomOfMatch() { ++roomsLeft_; }
    static int roomsLeft() { return roomsLeft_; }
    static void ResetForTests() { roomsLeft_ = 0; }

private:
    static inline bool isMasterClient_ = true;
    static inline int roomsLeft_ = 0;
};

}  // namespace game
