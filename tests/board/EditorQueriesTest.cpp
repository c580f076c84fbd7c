/*
 * Pins the answers of the editor's board queries on small boards built by hand. Each test starts
 * from a board with its walls closed, opens walls or sets cell fields where the case needs it, and
 * compares the neighbour list, direction or wall record with an exact expectation. The neighbour
 * tests share one helper that reduces cells to grid positions, so the order of the result is
 * checked as well as its content.
 */
#include <gtest/gtest.h>

#include "MazeTestBoards.h"
#include "board/queries/EditorQueries.h"

namespace game::editor {
namespace {

using namespace boardtest;

// The position must name a cell of the board, because the result of Find is dereferenced here. The
// order of the query's output is kept.
std::vector<GridPos> Neighbours(const MazeBoard& board, GridPos at, bool sortList, bool forMazeCreation) {
    std::vector<Cell*> out;
    GetNeighbours(board, *board.Find(at), nullptr, nullptr, sortList, forMazeCreation, out);
    std::vector<GridPos> positions;
    for (const Cell* c : out) positions.push_back(c->gridPos);
    return positions;
}

TEST(EditorQueries, AnIceNeighbourIsWhereTheSlideStopsOutsideMazeCreation) {
    // (1,1) - (2,1) ice - (3,1) ice | (4,1): the slide stops on the last ice cell before the wall.
    MazeBoard board = ClosedBoard(BoardDesign::Square, 4, 1);
    Open(board, 1, 1, 2, 1);
    Open(board, 2, 1, 3, 1);
    board.Find(2, 1)->isIce = true;
    board.Find(3, 1)->isIce = true;
    // The last flag alone separates the two answers: off, the move runs over the ice to (3,1); on,
    // it ends at the adjacent (2,1).
    EXPECT_EQ(Neighbours(board, Pos(1, 1), false, false), (std::vector<GridPos>{Pos(3, 1)}));
    EXPECT_EQ(Neighbours(board, Pos(1, 1), false, true), (std::vector<GridPos>{Pos(2, 1)}));
    // With the wall straight between the cell and the ice the slide never leaves the cell.
    MazeBoard walled = ClosedBoard(BoardDesign::Square, 3, 1);
    walled.Find(2, 1)->isIce = true;
    // A blocked slide yields the starting cell itself, not an empty list, so callers have to
    // expect a cell among its own neighbours.
    EXPECT_EQ(Neighbours(walled, Pos(1, 1), false, false), (std::vector<GridPos>{Pos(1, 1)}));
}

TEST(EditorQueries, NeighboursComePartnerFirstAndSortByWeight) {
    MazeBoard board = ClosedBoard(BoardDesign::Square, 3, 3);
    board.Find(2, 1)->Weight = 7;
    board.Find(1, 2)->Weight = 2;
    board.Find(3, 1)->Weight = 0;
    // (1,1) is the first end of one pair and the second end of the other, so the match has to look
    // at both ends.
    board.teleporterList = {Teleporter(Pos(1, 1), Pos(3, 3)), Teleporter(Pos(3, 1), Pos(1, 1))};
    // The last pair that lists a cell gives its partner.
    ASSERT_EQ(board.TeleportMatch(*board.Find(1, 1)), board.Find(3, 1));
    const std::vector<GridPos> plain = Neighbours(board, Pos(1, 1), false, true);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain.front(), Pos(3, 1));
    const std::vector<GridPos> sorted = Neighbours(board, Pos(1, 1), true, true);
    // Weights 0, 2 and 7 come out ascending. The partner also weighs least, so only the unsorted
    // list above proves that it is placed first.
    EXPECT_EQ(sorted, (std::vector<GridPos>{Pos(3, 1), Pos(1, 2), Pos(2, 1)}));
    EXPECT_EQ(board.TeleportMatch(*board.Find(2, 2)), nullptr);
}

TEST(EditorQueries, DirectionsComeFromTheSlotsAlone) {
    MazeBoard board = ClosedBoard(BoardDesign::Square, 3, 1);
    const Cell& first = *board.Find(1, 1);
    EXPECT_EQ(editor::GetDirectionOfNextCell(first, *board.Find(2, 1)), Direction::Right);
    // Two cells along the row: the game's rays find it, the editor's slots do not.
    EXPECT_EQ(editor::GetDirectionOfNextCell(first, *board.Find(3, 1)), Direction::NotDefined);
    EXPECT_EQ(game::GetDirectionOfNextCell(first, *board.Find(3, 1)), Direction::Right);
    EXPECT_EQ(editor::GetDirectionOfNextCell(first, first), Direction::NotDefined);
    MazeBoard circle = ClosedBoard(BoardDesign::Circle, 2, 0);
    const Cell& ringCell = *circle.Find(2, 1);
    EXPECT_EQ(editor::GetDirectionOfNextCell(ringCell, ringCell), Direction::NotDefined);
}

TEST(EditorQueries, ASideWithoutARecordIsNotTheRecordAtIndexZero) {
    MazeBoard board = ClosedBoard(BoardDesign::Square, 2, 2);
    const Cell& corner = *board.Find(1, 1);
    const Cell& far = *board.Find(2, 2);
    int withRecord = 0;
    for (Side s : kAllSides) {
        const Wall* w = WallRecordOfSide(board, corner, s);
        if (corner.neighbour(s) == nullptr) {
            EXPECT_EQ(w, nullptr) << SideName(s);
        } else {
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->Joins(&corner, corner.neighbour(s)));
            ++withRecord;
        }
        if (far.neighbour(s) == nullptr) {
            EXPECT_EQ(WallRecordOfSide(board, far, s), nullptr) << SideName(s);
        }
    }
    // The corner of a 2 by 2 board has two neighbours, which shows that the branch with a record
    // really ran.
    EXPECT_EQ(withRecord, 2);
}

}  // namespace
}  // namespace game::editor
