#pragma once
// Two sides of a match in one process: a move text one side sends reaches the other side's receiver at
// once, with no network between them. Local two-board play and tests stand it in for the room service.

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace game {

class MatchLoopback {
public:
    using Receiver = std::function<void(const std::string& moveString)>;

    // Seats a side: 0 for the first, 1 for the second; -1 when both seats are taken.
    int Join(Receiver onMove);
    void Leave(int seat);
    // Both sides are seated: the match can start.
    bool Ready() const;
    // Hands the text to the side that did not send it; nothing when that seat is empty.
    void Send(int fromSeat, std::string_view moveString) const;

private:
    std::array<Receiver, 2> seats_;
};

}  // namespace game
