#pragma once
// The attempt's move accuracy, as the board keeps it: the score, how far along the level's fixed
// solution the token has come, and the cells it has visited while off it. The rules that change it live
// with the completion rules (MoveAccuracy).

#include <vector>

#include "board/model/Cell.h"

namespace game {

struct AccuracyTrack {
    float accuracyyy = 100;
    int curruntMaxIndexInSolution = -1;
    bool offtrack = false;
    std::vector<const Cell*> offtrackcells;
    int wrongMoveCounter = 0;
};

}  // namespace game
