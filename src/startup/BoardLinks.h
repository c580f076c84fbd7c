#pragma once
// Links the board's lower folders and the board itself to what sits above them: the board for its
// effects, the online match and the editor for the board, and the cell templates for the grid.

namespace game {

class BoardLinks {
public:
    // Sets every lookup and hook; calling it again changes nothing.
    static void Wire();
};

}  // namespace game
