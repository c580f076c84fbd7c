#pragma once
// The realtime room as the board asks about it. Until the online mode joins rooms, this process is
// always the room's master, which is also what every single-player load assumes.

namespace game {

class NetworkManager {
public:
    static bool IsMasterClient() { return isMasterClient_; }
    // The room service (and tests) say who is master.
    static void SetMasterClient(bool isMaster) { isMasterClient_ = isMaster; }

private:
    static inline bool isMasterClient_ = true;
};

}  // namespace game
