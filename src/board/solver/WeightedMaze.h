#pragma once
// The editor's third generator: passages grow from a start cell through the lightest cells first, a cell
// joining only while at most one passage cell touches it. Nothing in the editor's buttons starts it; a
// batch run goes from SetStart to the end without the scene's scheduled calls.

#include <array>
#include <vector>

#include "board/model/MazeBoard.h"
#include "engine/core/Random.h"

namespace game::editor {

class WeightedMaze {
public:
    static constexpr int kWeights = 10;  // cell weights run from 0 to 9

    explicit WeightedMaze(MazeBoard& board) : board_(board) {}

    // Draws the start among the unmasked cells and takes it; false when every cell is masked.
    bool SetStart(engine::RandomSource& random);
    void AddToSet(Cell& toAdd);
    // Takes the next passage cell; false once every candidate list is empty, after the passages between
    // neighbouring passage cells are opened.
    bool FindNext();
    // SetStart, then FindNext until it is done.
    void Run(engine::RandomSource& random);

    const std::vector<Cell*>& whiteCells() const { return whiteCells_; }

private:
    void OpenBetweenWhiteCells();

    MazeBoard& board_;
    std::vector<Cell*> Set_;
    std::array<std::vector<Cell*>, kWeights> AdjSet_{};
    std::vector<Cell*> whiteCells_;
    std::vector<unsigned char> inSet_;
    std::vector<unsigned char> white_;
};

}  // namespace game::editor
