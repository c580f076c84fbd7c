#pragma once
// The move text the other device sends for each of its moves: the start cell's column and row joined by
// "-", then "@", then the direction's number ("3-8@1"). It is peer input, so it is read strictly.

#include <string>
#include <string_view>

#include "board/model/BoardTypes.h"
#include "engine/core/Result.h"

namespace game {

struct OpponentMoveText {
    GridPos cell;
    Direction direction = Direction::NotDefined;

    // Whole numbers only, a direction from 0 to 7; anything else is refused with its reason.
    static engine::Result<OpponentMoveText> Parse(std::string_view text);
    std::string ToString() const;
};

}  // namespace game
