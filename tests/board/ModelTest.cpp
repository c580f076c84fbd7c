/*
 * Checks the board's data records and the ways cells and walls are looked up. It covers the
 * defaults of new records, fixed enumeration numbers, finding cells by position and finding the
 * wall between two neighbours. The builder is held against a slower construction made of separate
 * geometry calls, with cell indices as the common key between the two boards. The last test
 * dirties a board and then builds again, to show that nothing carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "board/geometry/BoardBuilder.h"
#include "board/geometry/BoardGeometry.h"
#include "board/geometry/BoardQueries.h"
#include "board/model/Cell.h"
#include "board/model/Enemy.h"
#include "board/model/Trap.h"
#include "engine/core/Random.h"

namespace game {
namespace {

TEST(MazeModel, NewRecordsStartAtTheirDefaults) {
    const Cell cell;
    EXPECT_TRUE(cell.AdjecentCells.empty());
    EXPECT_TRUE(cell.DngnId.empty());
    for (Side s : kAllSides) {
        EXPECT_EQ(cell.wallIndex(s), 0);
        EXPECT_EQ(cell.neighbour(s), nullptr);
        EXPECT_EQ(cell.wall(s), nullptr);
    }
    EXPECT_EQ(cell.cellType, 0);
    EXPECT_FALSE(cell.isIce);

    const Enemy enemy;
    // A limit of -1 stands apart from 0, so a new enemy does not look as if it were limited to
    // position 0.
    EXPECT_EQ(enemy.limitLeft, -1);
    EXPECT_EQ(enemy.limitRight, -1);
    EXPECT_EQ(enemy.limitUp, -1);
    EXPECT_EQ(enemy.limitDown, -1);
    // The starting value is one past LeftUp, which the next test holds at 7, so a new enemy has
    // none of the directions up to LeftUp.
    EXPECT_EQ(static_cast<int>(enemy.dir), 8);
    EXPECT_FLOAT_EQ(enemy.speed, 1.0f);
    EXPECT_TRUE(enemy.availableCell.empty());

    const Trap trap;
    EXPECT_FLOAT_EQ(trap.speed, 1.0f);
    EXPECT_FLOAT_EQ(trap.delay, 1.0f);
    EXPECT_EQ(trap.dir, TrapDirection::Up);
}

// The numbers are pinned at late entries: putting a new entry before one of them shifts its value
// and fails the test.
TEST(MazeModel, EnumerationsKeepTheirFileValues) {
    EXPECT_EQ(static_cast<int>(Direction::LeftUp), 7);
    EXPECT_EQ(static_cast<int>(BoardDesign::Circle), 3);
    EXPECT_EQ(static_cast<int>(TrapDirection::T_Down_Right), 18);
    EXPECT_EQ(static_cast<int>(MazeDifficulty::MediumPlus), 3);
    EXPECT_EQ(static_cast<int>(TriangleSide::NotDefined), 2);
}

TEST(MazeModel, AMissingWallPieceIsClosedUnlikeASwitchedOffOne) {
    engine::RandomSource random(3);
    MazeBoard board;
    ASSERT_TRUE(BuildBoardCells(board, BoardDesign::Hexa, 2, 2, random));
    Cell& c = *board.Find(1, 1);
    // The upper side of this corner cell has no wall object at all, so IsOpen has to test for null
    // before it reads the active flag.
    EXPECT_EQ(c.wall(Side::U), nullptr);
    EXPECT_FALSE(c.IsOpen(Side::U));
    c.wall(Side::R)->SetActive(false);
    EXPECT_TRUE(c.IsOpen(Side::R));
    EXPECT_FALSE(c.IsOpen(Side::L));
}

// The position lookup answers every position a cell was added at, whatever its kind, and no other; the
// cells come in an order that grows the lookup's table several times, in both directions.
TEST(MazeModel, FindAnswersEveryAddedPositionAndNoOther) {
    MazeBoard board;
    const GridPos added[] = {Pos(1, 1),    Pos(1, 40),      Pos(90, 2),   Pos(3, 3),
                             Pos(0, 0),    Pos(100, 100),   {2.5f, 1.0f}, {-1.0f, 4.0f},
                             Pos(5000, 7), Pos(1023, 1023), Pos(1024, 1), {1.0f, -0.0f}};
    std::vector<Cell*> cells;
    // The addresses are kept while the board goes on growing, so the checks below also rely on
    // AddCell leaving earlier cells where they are.
    for (GridPos p : added) cells.push_back(&board.AddCell(p));
    for (std::size_t i = 0; i < std::size(added); ++i)
        EXPECT_EQ(board.Find(added[i]), cells[i]) << added[i].x << "," << added[i].y;
    EXPECT_EQ(board.Find(1, 0), cells.back());  // -0 is 0, as the positions compare
    // Several of these miss an added position by one coordinate only, such as 1023,1022 beside
    // 1023,1023. NaN equals nothing, itself included, and 1e30 does not fit an int, so a lookup
    // that converts coordinates to integers has to rule both out before converting.
    const GridPos absent[] = {Pos(2, 1),          Pos(1, 2),     {1.5f, 1.0f},  {2.5f, 2.0f},
                              Pos(-1, -1),        Pos(101, 100), Pos(5000, 8),  Pos(1023, 1022),
                              {std::nanf(""), 1}, {1e30f, 1.0f}, Pos(127, 127), Pos(0, 1)};
    for (GridPos p : absent) EXPECT_EQ(board.Find(p), nullptr) << p.x << "," << p.y;

    // A later cell of the same position takes the lookup over; a cleared board finds nothing.
    Cell& again = board.AddCell(Pos(3, 3));
    EXPECT_EQ(board.Find(3, 3), &again);
    // The same takeover is checked for a fractional position, because whole and fractional
    // coordinates could be looked up by different routes.
    Cell& fractionAgain = board.AddCell({2.5f, 1.0f});
    EXPECT_EQ(board.Find({2.5f, 1.0f}), &fractionAgain);
    // From here on only the positions in the list are used again, not the cell pointers gathered
    // above.
    board.ClearCells();
    for (GridPos p : added) EXPECT_EQ(board.Find(p), nullptr);
    Cell& afresh = board.AddCell(Pos(2, 2));
    EXPECT_EQ(board.Find(2, 2), &afresh);

    // The cells go with a moved board; the board left behind finds none.
    MazeBoard moved = std::move(board);
    // The comparison is by address: a move must hand over the cell itself, not a copy of it, or
    // pointers held elsewhere would stop matching.
    EXPECT_EQ(moved.Find(2, 2), &afresh);
    EXPECT_EQ(board.Find(2, 2), nullptr);  // NOLINT(bugprone-use-after-move)
}

// The wall records of a built board pair every pair of neighbours once, whichever of the two is met first.
TEST(MazeModel, EveryNeighbouringPairSharesExactlyOneWallRecord) {
    for (BoardDesign design :
         {BoardDesign::Square, BoardDesign::Hexa, BoardDesign::Triangle, BoardDesign::Circle}) {
        engine::RandomSource random(5);
        MazeBoard board;
        ASSERT_TRUE(BuildBoardCells(board, design, design == BoardDesign::Circle ? 4 : 7, 6, random));
        std::size_t pairs = 0;
        for (const Cell* c : board.allCells()) {
            for (const Cell* n : c->AdjecentCells) {
                const Wall* wall = board.WallBetween(*c, *n);
                ASSERT_NE(wall, nullptr) << BoardDesignName(design);
                // Asking in either order must give the same record, not merely an equal one, so a
                // change made through one cell is seen from the other.
                EXPECT_EQ(wall, board.WallBetween(*n, *c));
                // Each pair turns up twice, once from either cell, and is counted from the lower
                // index only: cells 3 and 7 count at 3 and are passed over at 7.
                if (c->index < n->index) ++pairs;
            }
        }
        // The loop shows that no record is missing; the equal total shows that there are no
        // duplicates or strays.
        EXPECT_EQ(board.AllWalls.size(), pairs) << BoardDesignName(design);
    }
}

// The builder's links by arithmetic and its wall records in order are those of the cell-by-cell path
// through the geometry, on every design.
TEST(MazeModel, BuiltLinksAndWallOrderMatchTheGeometry) {
    for (BoardDesign design :
         {BoardDesign::Square, BoardDesign::Hexa, BoardDesign::Triangle, BoardDesign::Circle}) {
        const int columns = design == BoardDesign::Circle ? 5 : 9;
        engine::RandomSource random(5);
        MazeBoard built;
        ASSERT_TRUE(BuildBoardCells(built, design, columns, 8, random));

        // The same seed gives the second construction the same random sequence, so differences
        // between the boards do not come from the draws.
        engine::RandomSource again(5);
        MazeBoard slow;
        slow.LevelBoardDesign = design;
        for (int c = 1; c <= columns; ++c) {
            // The row count is asked for column by column because it may depend on the column.
            // Cells are added column first with rows rising, and this order fixes the indices
            // compared below.
            for (int r = 1; r <= GetMazeRow(design, 8, c); ++r) GenerateCell(slow, Pos(c, r), again);
        }
        // Linking waits until every cell exists, since a neighbour can have a higher index than
        // the cell that looks for it.
        for (Cell* c : slow.allCells()) SetNeighbours(slow, *c);
        // One record of checked pieces serves all the calls, and it is sized by the finished cell
        // count, so it cannot be made earlier.
        CheckedWallPieces checked(slow.CellCount());
        for (Cell* c : slow.allCells()) {
            for (Cell* n : c->AdjecentCells) AddToWall(slow, *c, *n, checked);
        }

        ASSERT_EQ(built.CellCount(), slow.CellCount());
        for (std::size_t i = 0; i < built.CellCount(); ++i) {
            const Cell& b = *built.CellAt(i);
            const Cell& s = *slow.CellAt(i);
            for (Side side : kAllSides) {
                const auto at = NeighbourPosition(design, b.gridPos, side);
                // A side may have no neighbouring position at all, or one that lies off the board;
                // both must come out as a null link.
                EXPECT_EQ(b.neighbour(side), at ? built.Find(*at) : nullptr) << BoardDesignName(design);
                const Cell* sn = s.neighbour(side);
                // The two boards own different cells, so links are compared by index, with -1
                // standing for no neighbour.
                EXPECT_EQ(b.neighbour(side) ? b.neighbour(side)->index : -1, sn ? sn->index : -1);
                EXPECT_EQ(b.wallIndex(side), s.wallIndex(side));
            }
            ASSERT_EQ(b.AdjecentCells.size(), s.AdjecentCells.size());
        }
        ASSERT_EQ(built.AllWalls.size(), slow.AllWalls.size()) << BoardDesignName(design);
        // Records are compared place by place, first and second cell included, so a builder that
        // made the same walls in another order would fail.
        for (std::size_t w = 0; w < built.AllWalls.size(); ++w) {
            EXPECT_EQ(built.AllWalls[w].FirstCell->index, slow.AllWalls[w].FirstCell->index);
            EXPECT_EQ(built.AllWalls[w].SecondCell->index, slow.AllWalls[w].SecondCell->index);
        }
    }
}

// A board built after another (cleared or destroyed) gets its cells as new, whatever the first one did
// to them.
TEST(MazeModel, ABoardBuiltAfterAnotherStartsFromCleanCells) {
    // Touches flags, a counter, a heap-held string, the wall pieces and the line slots, so a reset
    // that forgets one of these kinds shows up.
    const auto spoil = [](MazeBoard& board) {
        for (Cell* c : board.allCells()) {
            c->isIce = true;
            c->cellType = 1;
            c->DngnId = "a dungeon name long enough to leave the string's own buffer";
            c->AdjacentsOpened = 7;
            for (Side s : kAllSides) {
                if (WallObject* w = c->wall(s)) w->SetActive(false);
                c->lines[SlotIndex(s)].reset();
            }
        }
    };
    // Presence is compared with what the design says a position should have, so a piece that was
    // lost fails just as one that was left over.
    const auto expectClean = [](const MazeBoard& board, BoardDesign design) {
        for (const Cell* c : board.allCells()) {
            EXPECT_FALSE(c->isIce);
            EXPECT_EQ(c->cellType, 0);
            EXPECT_TRUE(c->DngnId.empty());
            EXPECT_EQ(c->AdjacentsOpened, 0);
            for (Side s : kAllSides) {
                EXPECT_EQ(c->wall(s) != nullptr, HasWallSlot(design, c->gridPos, s));
                if (const WallObject* w = c->wall(s)) {
                    EXPECT_TRUE(w->active);
                }
                EXPECT_EQ(c->lines[SlotIndex(s)].has_value(), HasLineSlot(design, c->gridPos, s));
            }
        }
    };
    engine::RandomSource random(9);
    {
        // The inner block destroys this board before the next is built, so the next one may be
        // given the same storage.
        MazeBoard first;
        ASSERT_TRUE(BuildBoardCells(first, BoardDesign::Hexa, 30, 30, random));
        spoil(first);
    }
    MazeBoard second;
    ASSERT_TRUE(BuildBoardCells(second, BoardDesign::Hexa, 30, 30, random));
    expectClean(second, BoardDesign::Hexa);
    spoil(second);
    // Built again over itself: the same board clears its cells first.
    ASSERT_TRUE(BuildBoardCells(second, BoardDesign::Triangle, 20, 20, random));
    // The design has changed as well, so the slots must follow the triangle layout and not the
    // hexagonal one that was there before.
    expectClean(second, BoardDesign::Triangle);
}

}  // namespace
}  // namespace game
