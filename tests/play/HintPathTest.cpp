// The hint's stretch as plain steps over a model: the cells of an ice slide put back, the length rule
// running on through open ice, and loops cut out.

#include <gtest/gtest.h>

#include <vector>

#include "../board/MazeTestBoards.h"
#include "play/hint/HintPath.h"

namespace game::testing {
namespace {

using boardtest::ClosedBoard;
using boardtest::Open;

// One row of eight square cells, every wall between them open.
MazeBoard Row() {
    MazeBoard board = ClosedBoard(BoardDesign::Square, 8, 1);
    // The board starts with its walls standing. Each call opens the wall between x and x + 1, so x
    // ends at 7 for the pair 7 and 8.
    for (int x = 1; x < 8; ++x) Open(board, x, 1, x + 1, 1);
    return board;
}

// The pointers lead into the given board, which must outlive the path. Comparing two such lists
// therefore compares the cells themselves.
std::vector<Cell*> Cells(const MazeBoard& board, std::initializer_list<int> columns) {
    std::vector<Cell*> cells;
    for (int x : columns) cells.push_back(board.Find(x, 1));
    return cells;
}

// Calls no cell a gate, so a gap in the path counts as a slide and gets filled.
const auto kNoGate = [](const Cell&) { return false; };
const auto kNoCorridor = [](const Cell&) { return false; };

TEST(HintPath, ASlideOverIceGetsAnArrowCellOnEveryIceCellItPasses) {
    MazeBoard board = Row();
    std::vector<Cell*> path = Cells(board, {1, 4, 5});  // the solver steps from 1 straight to 4
    // The gap between 1 and 4 takes in 2 and 3. Cells 4 and 5 are neighbours, so nothing goes
    // between them.
    hint_path::FillSlideGaps(path, kNoGate);
    EXPECT_EQ(path, Cells(board, {1, 2, 3, 4, 5}));

    // A teleporter's jump stays a jump.
    path = Cells(board, {1, 6});
    // Column 1 is recognised by its address on this board. As it is a gate, columns 2 to 5 stay
    // out of the path.
    hint_path::FillSlideGaps(path, [&board](const Cell& c) { return &c == board.Find(1, 1); });
    EXPECT_EQ(path, Cells(board, {1, 6}));
}

TEST(HintPath, TheLengthRuleRunsOnThroughIceWhoseSlideGoesOn) {
    struct Case {
        const char* name;
        bool iceAt4;
        bool wallAfter4;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"no ice: the first cell past the minimum ends it", false, false, {1, 2, 3, 4}},
        {"ice whose slide goes on: one more", true, false, {1, 2, 3, 4, 5}},
        {"ice against a wall: the slide stops there", true, true, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MazeBoard board = Row();
        board.Find(4, 1)->isIce = c.iceAt4;
        if (c.wallAfter4) board.Find(4, 1)->wall(Side::R)->SetActive(true);
        std::vector<Cell*> path = Cells(board, {1, 2, 3, 4, 5, 6, 7, 8});
        // The first cell is where the token stands and does not count: 2 and 3 fill the minimum of
        // 2, and 4 is the first past it. Ice on 4 with an open way carries the hint to 5, while a
        // wall after 4 ends it there.
        hint_path::ApplyLengthRule(path, 2, kNoCorridor);
        std::vector<int> shown;
        for (const Cell* cell : path) shown.push_back(cell->gridPos.column());
        EXPECT_EQ(shown, c.shown);
    }
    MazeBoard board = Row();
    std::vector<Cell*> shortPath = Cells(board, {1, 2, 3});
    hint_path::ApplyLengthRule(shortPath, 5, kNoCorridor);
    EXPECT_EQ(shortPath, Cells(board, {1, 2, 3})) << "shorter than the minimum: whole";
}

TEST(HintPath, LoopsAreCutFromTheFirstVisitToTheLast) {
    MazeBoard board = Row();
    struct Case {
        std::vector<int> path;
        std::vector<int> cut;
    };
    const Case cases[] = {
        {{1, 2, 3, 2, 4}, {1, 2, 4}},
        {{1, 2, 1, 3}, {1, 3}},
        {{1, 2, 3, 4, 3, 2, 5}, {1, 2, 5}},
        {{1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<Cell*> path;
        for (int x : c.path) path.push_back(board.Find(x, 1));
        // In 1, 2, 3, 4, 3, 2, 5 the first and last visits to 2 enclose everything from 3 to 3.
        // One 2 remains and the smaller loop around 4 goes with the rest, leaving 1, 2, 5.
        hint_path::CutLoops(path);
        std::vector<int> cut;
        for (const Cell* cell : path) cut.push_back(cell->gridPos.column());
        EXPECT_EQ(cut, c.cut);
    }
}

}  // namespace
}  // namespace game::testing
