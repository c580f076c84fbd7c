/*
 * Keeps two receivers in an array where an empty function marks a free seat, so Join takes the
 * lowest free one and Leave empties it again.
 */
#include "online/MatchLoopback.h"

namespace game {

int MatchLoopback::Join(Receiver onMove) {
    for (int seat = 0; seat < 2; ++seat) {
        if (seats_[static_cast<std::size_t>(seat)]) continue;
        seats_[static_cast<std::size_t>(seat)] = std::move(onMove);
        return seat;
    }
    return -1;
}

void MatchLoopback::Leave(int seat) {
    if (seat == 0 || seat == 1) seats_[static_cast<std::size_t>(seat)] = nullptr;
}

bool MatchLoopback::Ready() const {
    return seats_[0] && seats_[1];
}

void MatchLoopback::Send(int fromSeat, std::string_view moveString) const {
    if (fromSeat != 0 && fromSeat != 1) return;
    // 1 - fromSeat turns 0 into 1 and 1 into 0.
    const Receiver& other = seats_[static_cast<std::size_t>(1 - fromSeat)];
    if (other) other(std::string(moveString));
}

}  // namespace game
