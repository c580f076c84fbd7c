#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "MazeTestBoards.h"
#include "board/geometry/HazardRules.h"
#include "board/solver/EnemyAreaReach.h"

namespace {

using game::BoardDesign;
using game::Cell;
using game::Direction;
using game::Enemy;
using game::MazeBoard;
using game::Pos;
using game::Side;
using game::Trap;
using game::TrapDirection;

Enemy EnemyAt(MazeBoard& board, int x, int y, int left, int right, int up, int down) {
    Enemy e;
    e.cCell = board.Find(x, y);
    e.limitLeft = left;
    e.limitRight = right;
    e.limitUp = up;
    e.limitDown = down;
    return e;
}

void GiveArea(Enemy& e, const std::vector<Cell*>& cells) {
    for (Cell* c : cells) e.availableCell.emplace(c->gridPos, c);
}

TEST(HazardRulesTest, AnEnemysAreaIsItsRectangleLessWhatItCannotReach) {
    MazeBoard board = boardtest::ClosedBoard(BoardDesign::Square, 8, 8);
    Enemy e = EnemyAt(board, 4, 5, 1, 1, 0, 0);
    std::vector<Cell*> area = game::GetEnemyArea(board, e);
    EXPECT_EQ(std::set<Cell*>(area.begin(), area.end()),
              (std::set<Cell*>{board.Find(3, 5), board.Find(4, 5), board.Find(5, 5)}));

    // Only the left pair is open: the right cell is walled off and drops out. The board's last-solve
    // flag, which the accuracy solution of the load sits beside, is left as it was.
    boardtest::Open(board, 3, 5, 4, 5);
    board.SingleSolution = false;
    engine::RandomSource random(3);
    game::PruneEnemyArea(board, *e.cCell, area, random);
    EXPECT_EQ(std::set<Cell*>(area.begin(), area.end()),
              (std::set<Cell*>{board.Find(3, 5), board.Find(4, 5)}));
    EXPECT_FALSE(board.SingleSolution);

    EXPECT_TRUE(game::GetEnemyArea(board, EnemyAt(board, 4, 5, -1, -1, -1, -1)).empty());
    EXPECT_EQ(game::GetEnemyArea(board, EnemyAt(board, 1, 1, 1, 0, 0, 1)).size(), 1u);
}

// Records made by hand or by the editor carry whatever limits they were given: the area still covers
// only the board's own cells, each once, and a bounded enemy keeps at least its own cell.
TEST(HazardRulesTest, HostileLimitsGiveAnAreaOnTheBoardOnly) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int left, right, up, down;
        std::size_t cells;
    };
    MazeBoard board = boardtest::ClosedBoard(BoardDesign::Square, 8, 8);
    for (const Case& c :
         {Case{kMax, kMax, kMax, kMax, 64}, Case{kMin, kMin, kMin, kMin, 1}, Case{kMax, 0, 0, 0, 4},
          Case{-5, 2, 0, 0, 3}, Case{1, 1, kMin, kMax, 3 * 5}, Case{-1, -1, -1, kMin, 8 * 4}}) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.right) + " " + std::to_string(c.up) +
                     " " + std::to_string(c.down));
        const Enemy e = EnemyAt(board, 4, 5, c.left, c.right, c.up, c.down);
        const std::vector<Cell*> area = game::GetEnemyArea(board, e);
        EXPECT_EQ(area.size(), c.cells);
        EXPECT_EQ(std::set<Cell*>(area.begin(), area.end()).size(), area.size());
        EXPECT_NE(std::find(area.begin(), area.end(), e.cCell), area.end());
    }
}

// A ring board counts its rows from its first ring, as every other board does: an enemy bounded on
// three sides and open upwards walks its own ring's places above it, not the whole board.
TEST(HazardRulesTest, ARingEnemyOpenUpwardsStaysNearItsRing) {
    MazeBoard board = boardtest::ClosedBoard(BoardDesign::Circle, 3, 6);
    EXPECT_EQ(board.mazeRows, 6);
    const Enemy e = EnemyAt(board, 1, 2, 0, 0, -1, 0);
    const std::vector<Cell*> area = game::GetEnemyArea(board, e);
    std::set<std::pair<int, int>> places;
    for (const Cell* c : area) places.insert({c->gridPos.column(), c->gridPos.row()});
    EXPECT_EQ(places, (std::set<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}));
}

TEST(HazardRulesTest, RingPlacesWrapFromAnyDistance) {
    struct Case {
        int place, n, wrapped;
    };
    for (const Case& c : std::vector<Case>{{1, 8, 1},
                                           {8, 8, 8},
                                           {9, 8, 1},
                                           {0, 8, 8},
                                           {-1, 8, 7},
                                           {-8, 8, 8},
                                           {-9, 8, 7},
                                           {-16, 8, 8},
                                           {17, 8, 1}})
        EXPECT_EQ(game::WrapRingPlace(c.place, c.n), c.wrapped) << c.place << " on " << c.n;
}

TEST(HazardRulesTest, AnEnemyKeepsToItsCorridorAndTurnsOnlyAtADeadEnd) {
    MazeBoard board = boardtest::ClosedBoard(BoardDesign::Square, 6, 3);
    for (int x = 1; x < 5; ++x) boardtest::Open(board, x, 2, x + 1, 2);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::RandomSource random(seed);
        Enemy e = EnemyAt(board, 3, 2, -1, -1, -1, -1);
        e.dir = Direction::Right;
        EXPECT_EQ(game::ChooseEnemyStep(board, e, random), board.Find(4, 2));
        e.cCell = board.Find(5, 2);
        EXPECT_EQ(game::ChooseEnemyStep(board, e, random), board.Find(4, 2)) << "turns back at the dead end";
    }
}

TEST(HazardRulesTest, AnEnemyWithNoWayOnTurnsBackOnlyThroughAnOpenSideInItsArea) {
    MazeBoard board = boardtest::ClosedBoard(BoardDesign::Square, 6, 3);
    boardtest::Open(board, 1, 2, 2, 2);
    boardtest::Open(board, 2, 2, 3, 2);
    engine::RandomSource random(5);

    // Came from the right through a closed wall (a fresh direction): it waits rather than crossing it.
    Enemy walled = EnemyAt(board, 3, 2, 0, 0, 0, 0);
    GiveArea(walled, {board.Find(3, 2)});
    walled.dir = Direction::Left;
    EXPECT_EQ(game::ChooseEnemyStep(board, walled, random), nullptr);

    // The cell behind is open but outside the area: it waits too.
    Enemy fenced = EnemyAt(board, 2, 2, 0, 1, 0, 0);
    GiveArea(fenced, {board.Find(2, 2), board.Find(3, 2)});
    fenced.dir = Direction::Left;  // behind is (3, 2), in the area and open
    EXPECT_EQ(game::ChooseEnemyStep(board, fenced, random), board.Find(3, 2));
    fenced.dir = Direction::Right;  // behind is (1, 2), open but outside
    fenced.cCell = board.Find(2, 2);
    fenced.availableCell.erase(Pos(3, 2));
    EXPECT_EQ(game::ChooseEnemyStep(board, fenced, random), nullptr);
}

TEST(HazardRulesTest, ACannonsShotStopsAtTheFirstClosedWallOnItsWay) {
    MazeBoard board = boardtest::ClosedBoard(BoardDesign::Square, 6, 8);
    for (int y = 6; y > 2; --y) boardtest::Open(board, 3, y, 3, y - 1);
    Side side{};
    Trap down{board.Find(3, 6), TrapDirection::Up, 1, 1};
    EXPECT_EQ(game::CannonTargetCell(board, down, side), board.Find(3, 2));
    EXPECT_EQ(side, Side::D);

    Trap own{board.Find(5, 5), TrapDirection::Up, 1, 1};
    EXPECT_EQ(game::CannonTargetCell(board, own, side), board.Find(5, 5)) << "a closed wall in its own cell";

    Trap left{board.Find(3, 4), TrapDirection::T_Left_Right, 1, 1};
    EXPECT_EQ(game::CannonTargetCell(board, left, side), board.Find(3, 4));
    EXPECT_EQ(side, Side::R);

    for (TrapDirection never :
         {TrapDirection::NotDefined, TrapDirection::T_Left_Up, TrapDirection::T_Down_Right}) {
        Trap idle{board.Find(3, 6), never, 1, 1};
        EXPECT_EQ(game::CannonTargetCell(board, idle, side), nullptr);
    }
}

}  // namespace
