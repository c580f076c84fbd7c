#pragma once
// Which edges of a group's pieces lie inside the group (those lose their bevel), and the box around
// the group with each piece's place in it.

#include "weekly/PieceDetails.h"
#include "weekly/PuzzleGeometry.h"

namespace game {

class GroupBevel {
public:
    GroupBevel() = delete;

    // Clears the facing edge flags of touching pieces of the group and gives its visible pieces their
    // box size and in-box position.
    static void SetBevelEffect(PieceList& pieces, int groupNo, const BoardConstants& c = {});
    // The piece of that id, looked up through the list's id order with a bounds check.
    static PieceDetails* PieceById(const PieceList& pieces, int id);
};

}  // namespace game
