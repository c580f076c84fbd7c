#pragma once
// The other player's side of a match: the token's cell, its walk and trail, whether it is moving, and
// the match's start. The board walks the opponent; the online controller says when the match is ready
// and the countdown when its clock started.

#include <string>
#include <vector>

#include "board/model/Cell.h"

namespace game {

struct OpponentState {
    bool MultiplayerGameRedy = false;
    int wordStartTime = 0;  // the online clock's start, in whole seconds of the shared clock
    bool opponentMoveing = false;
    // The other player's latest move that came in while the token still walked; played when it rests.
    std::string waitingMove;
    int meCurrentRoundN = -1;
    int OtherCurrentRoundN = -1;
    GridPos currentOpponentPos{};
    Cell* LastFilledCellOpponent = nullptr;
    std::vector<Cell*> MovePathOpponent;
    std::vector<Cell*> CurruntTraversedPathOpponent;

    void MarkReady() { MultiplayerGameRedy = true; }
    void StartClockAt(int sharedSeconds) { wordStartTime = sharedSeconds; }
};

}  // namespace game
