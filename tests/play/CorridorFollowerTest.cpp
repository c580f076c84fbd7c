/*
 * Checks how a token runs along a maze corridor: which cells one move enters, and where it stops.
 * A table of small mazes feeds the first test. Each row becomes a board whose sides all start
 * closed, the listed sides are opened, and the cells returned by GetMovePath are compared with the
 * expected ones. The remaining tests cover a move without direction, coin collection after a
 * teleport, the queries about junctions and teleporters, and a corridor through 10,000 cells.
 * GetMovePath reports through two arguments: the path it fills and the position it moves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../board/MazeTestBoards.h"
#include "play/follow/CorridorFollower.h"

namespace game {
namespace {

using boardtest::Open;

// One opened side between two neighbouring cells, as column and row of each. {1, 1, 2, 1} joins
// columns 1 and 2 of row 1.
struct Link {
    int x1, y1, x2, y2;
};

// The table fills this struct by position, so a new or moved field means changing every row of the
// table in the same order.
struct FollowCase {
    std::string name;
    BoardDesign design;
    // Counted from 1. A Circle board gives its number of rings as columns and passes 0 for rows.
    int columns, rows;
    std::vector<Link> open;
    std::vector<GridPos> ice;
    std::vector<Teleporter> teleporters;
    GridPos end;
    bool bonus;
    GridPos start;
    Direction move;
    // The cells entered, in order, without the start cell. Empty means that the token does not
    // move.
    std::vector<GridPos> expected;
};

// Turns a path into text such as "(2,1)(2,2)", so that a failed comparison prints both routes in a
// readable form.
std::string Describe(const std::vector<GridPos>& path) {
    std::string text;
    for (GridPos p : path) text += "(" + std::to_string(p.column()) + "," + std::to_string(p.row()) + ")";
    return text;
}

MazeBoard Build(const FollowCase& c) {
    MazeBoard board = boardtest::ClosedBoard(c.design, c.columns, c.rows);
    for (const Link& l : c.open) Open(board, l.x1, l.y1, l.x2, l.y2);
    // The result of Find is used without a check, so ice may only be listed for cells that exist
    // on the board.
    for (GridPos p : c.ice) board.Find(p)->isIce = true;
    board.teleporterList = c.teleporters;
    board.lastEndPoint = c.end;
    board.isBonusLevel = c.bonus;
    return board;
}

TEST(CorridorFollower, PathsOfSmallMazes) {
    using D = Direction;
    // Lies outside every board in this table, the widest of which has 5 columns, so the end cell
    // cannot cut a path short.
    const GridPos far = Pos(9, 9);
    // Cell (2,2) is open on all four sides. A token coming from (1,2) therefore has three ways to
    // go on.
    const std::vector<Link> cross = {{1, 2, 2, 2}, {2, 2, 3, 2}, {2, 2, 2, 3}, {2, 2, 2, 1}};
    const std::vector<Link> row = {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 1, 4, 1}};
    // Several rows come in pairs that differ in one detail. The triangle's side cell (3,3) is
    // passed by while it leads nowhere, but one more opening to (4,3) makes (3,2) a stop. In the
    // last row the token enters (2,1), lands on (4,2), walks to (3,2), lands on (4,1) and walks to
    // (3,1). The next cell would be (2,1) again, so the move ends there, which keeps the loop
    // finite.
    const std::vector<FollowCase> cases = {
        {"closed first side",
         BoardDesign::Square,
         3,
         3,
         {{1, 1, 1, 2}},
         {},
         {},
         far,
         false,
         Pos(1, 1),
         D::Right,
         {}},
        {"two turns into a T-junction",
         BoardDesign::Square,
         4,
         3,
         {{1, 1, 2, 1}, {2, 1, 2, 2}, {2, 2, 3, 2}, {3, 2, 3, 3}, {3, 2, 4, 2}},
         {},
         {},
         far,
         false,
         Pos(1, 1),
         D::Right,
         {Pos(2, 1), Pos(2, 2), Pos(3, 2)}},
        {"dead end",
         BoardDesign::Square,
         4,
         1,
         row,
         {},
         {},
         far,
         false,
         Pos(1, 1),
         D::Right,
         {Pos(2, 1), Pos(3, 1), Pos(4, 1)}},
        {"end cell mid-corridor",
         BoardDesign::Square,
         4,
         1,
         row,
         {},
         {},
         Pos(3, 1),
         false,
         Pos(1, 1),
         D::Right,
         {Pos(2, 1), Pos(3, 1)}},
        {"end cell holds a normal level's token",
         BoardDesign::Square,
         4,
         1,
         row,
         {},
         {},
         Pos(3, 1),
         false,
         Pos(3, 1),
         D::Right,
         {}},
        {"bonus level leaves the end cell",
         BoardDesign::Square,
         4,
         1,
         row,
         {},
         {},
         Pos(3, 1),
         true,
         Pos(3, 1),
         D::Right,
         {Pos(4, 1)}},
        {"crossing without ice stops",
         BoardDesign::Square,
         3,
         3,
         cross,
         {},
         {},
         far,
         false,
         Pos(1, 2),
         D::Right,
         {Pos(2, 2)}},
        {"ice at a crossing slides straight on",
         BoardDesign::Square,
         3,
         3,
         cross,
         {Pos(2, 2)},
         {},
         far,
         false,
         Pos(1, 2),
         D::Right,
         {Pos(2, 2), Pos(3, 2)}},
        {"ice at a crossing with the straight side closed",
         BoardDesign::Square,
         3,
         3,
         {{1, 2, 2, 2}, {2, 2, 2, 3}, {2, 2, 2, 1}},
         {Pos(2, 2)},
         {},
         far,
         false,
         Pos(1, 2),
         D::Right,
         {Pos(2, 2)}},
        {"ice in a bend turns",
         BoardDesign::Square,
         3,
         3,
         {{1, 1, 2, 1}, {2, 1, 2, 2}},
         {Pos(2, 1)},
         {},
         far,
         false,
         Pos(1, 1),
         D::Right,
         {Pos(2, 1), Pos(2, 2)}},
        {"hexa ice slides on right-down",
         BoardDesign::Hexa,
         4,
         4,
         {{2, 3, 2, 2}, {2, 2, 3, 1}, {2, 2, 3, 2}},
         {Pos(2, 2)},
         {},
         far,
         false,
         Pos(2, 3),
         D::RightDown,
         {Pos(2, 2), Pos(3, 1)}},
        {"teleporter partner with one way goes on",
         BoardDesign::Square,
         5,
         3,
         {{1, 1, 2, 1}, {4, 3, 5, 3}},
         {},
         {Teleporter(Pos(2, 1), Pos(4, 3))},
         far,
         false,
         Pos(1, 1),
         D::Right,
         {Pos(2, 1), Pos(4, 3), Pos(5, 3)}},
        {"teleporter partner at a junction stops",
         BoardDesign::Square,
         5,
         3,
         {{1, 1, 2, 1}, {4, 3, 5, 3}, {4, 3, 3, 3}},
         {},
         {Teleporter(Pos(2, 1), Pos(4, 3))},
         far,
         false,
         Pos(1, 1),
         D::Right,
         {Pos(2, 1), Pos(4, 3)}},
        {"triangle runs past a one-cell pocket",
         BoardDesign::Triangle,
         5,
         3,
         {{1, 2, 2, 2}, {2, 2, 3, 2}, {3, 2, 4, 2}, {4, 2, 5, 2}, {3, 2, 3, 3}},
         {},
         {},
         far,
         false,
         Pos(1, 2),
         D::Right,
         {Pos(2, 2), Pos(3, 2), Pos(4, 2), Pos(5, 2)}},
        {"triangle stops at a real branch",
         BoardDesign::Triangle,
         5,
         3,
         {{1, 2, 2, 2}, {2, 2, 3, 2}, {3, 2, 4, 2}, {4, 2, 5, 2}, {3, 2, 3, 3}, {3, 3, 4, 3}},
         {},
         {},
         far,
         false,
         Pos(1, 2),
         D::Right,
         {Pos(2, 2), Pos(3, 2)}},
        {"ring board outward on ice turns left-up",
         BoardDesign::Circle,
         4,
         0,
         {{2, 1, 3, 2}, {3, 2, 3, 3}, {3, 2, 4, 3}},
         {Pos(3, 2)},
         {},
         far,
         false,
         Pos(2, 1),
         D::UpRight,
         {Pos(3, 2), Pos(4, 3)}},
        {"a corridor closing into a ring stops on its way round",
         BoardDesign::Square,
         2,
         2,
         {{1, 1, 2, 1}, {2, 1, 2, 2}, {2, 2, 1, 2}, {1, 2, 1, 1}},
         {},
         {},
         far,
         false,
         Pos(1, 1),
         D::Right,
         {Pos(2, 1), Pos(2, 2), Pos(1, 2), Pos(1, 1)}},
        {"teleporters feeding each other stop",
         BoardDesign::Square,
         4,
         2,
         {{1, 1, 2, 1}, {4, 2, 3, 2}, {4, 1, 3, 1}, {3, 1, 2, 1}},
         {},
         {Teleporter(Pos(2, 1), Pos(4, 2)), Teleporter(Pos(3, 2), Pos(4, 1))},
         far,
         false,
         Pos(1, 1),
         D::Right,
         {Pos(2, 1), Pos(4, 2), Pos(3, 2), Pos(4, 1), Pos(3, 1)}},
    };
    for (const FollowCase& c : cases) {
        MazeBoard board = Build(c);
        const CorridorFollower follower(board);
        // Goes in as the start cell and comes back as the last cell entered.
        GridPos position = c.start;
        std::vector<Cell*> path;
        follower.GetMovePath(c.move, position, path, false);
        std::vector<GridPos> got;
        for (const Cell* cell : path) got.push_back(cell->gridPos);
        EXPECT_EQ(Describe(got), Describe(c.expected)) << c.name;
        // Without a step the position must still be the start. The empty check also comes first
        // because back() on an empty vector is undefined.
        EXPECT_EQ(position, c.expected.empty() ? c.start : c.expected.back()) << c.name;
    }
}

TEST(CorridorFollower, NotDefinedAddsNothing) {
    MazeBoard board = boardtest::ClosedBoard(BoardDesign::Square, 2, 1);
    Open(board, 1, 1, 2, 1);
    GridPos position = Pos(1, 1);
    std::vector<Cell*> path;
    CorridorFollower(board).GetMovePath(Direction::NotDefined, position, path, false);
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(position, Pos(1, 1));
}

// The landing cell (4,3) has no open side, so both runs end on it and the coin hook is the only
// difference between them.
TEST(CorridorFollower, TeleportLandingCollectsThePlayersCoinOnly) {
    MazeBoard board = boardtest::ClosedBoard(BoardDesign::Square, 5, 3);
    Open(board, 1, 1, 2, 1);
    board.teleporterList.emplace_back(Pos(2, 1), Pos(4, 3));
    board.isBonusLevel = true;
    std::vector<GridPos> collected;
    CorridorFollower::CoinHooks hooks;
    hooks.HaveBonusCoinInCell = [](const Cell&) { return false; };
    hooks.CheckForCoin = [&](Cell& c) { collected.push_back(c.gridPos); };
    const CorridorFollower follower(board, hooks);
    // The same move runs first for the opponent and then for the player. Both reach (4,3), yet the
    // list must hold that cell once, so a hook call during the opponent's run would show up as a
    // second entry.
    for (bool opponent : {true, false}) {
        GridPos position = Pos(1, 1);
        std::vector<Cell*> path;
        follower.GetMovePath(Direction::Right, position, path, opponent);
        EXPECT_EQ(position, Pos(4, 3));
    }
    EXPECT_EQ(collected, (std::vector{Pos(4, 3)}));
}

TEST(CorridorFollower, CorridorQueries) {
    MazeBoard board = boardtest::ClosedBoard(BoardDesign::Triangle, 5, 3);
    for (const Link& l :
         std::vector<Link>{{1, 2, 2, 2}, {2, 2, 3, 2}, {3, 2, 4, 2}, {4, 2, 5, 2}, {3, 2, 3, 3}})
        Open(board, l.x1, l.y1, l.x2, l.y2);
    board.lastEndPoint = Pos(9, 9);
    const CorridorFollower follower(board);
    // Three ways, one of them a pocket: still a corridor on a triangle board.
    EXPECT_TRUE(follower.IsSinglePath(*board.Find(3, 2)));
    // The only open side of (3,3) leads back to (3,2), while (4,2) also opens to (5,2).
    EXPECT_FALSE(follower.havePathAhead(board.Find(3, 3)));
    EXPECT_TRUE(follower.havePathAhead(board.Find(4, 2)));
    // Making the pocket the end cell turns it into a real destination, so (3,2) now has a genuine
    // choice and is no longer a single path. The follower was built before this change and must
    // still see it, so it has to read the board live and not keep a copy of these values.
    board.lastEndPoint = Pos(3, 3);
    EXPECT_TRUE(follower.havePathAhead(board.Find(3, 3)));
    EXPECT_FALSE(follower.IsSinglePath(*board.Find(3, 2)));

    // Both teleporters use (1,1). From there the later entry wins and leads to (2,3), while (5,3)
    // still finds its way back to (1,1). Swapping the two entries would change the first answer.
    board.teleporterList = {Teleporter(Pos(1, 1), Pos(5, 3)), Teleporter(Pos(1, 1), Pos(2, 3))};
    EXPECT_TRUE(follower.isTeleporterGate(*board.Find(5, 3)));
    EXPECT_FALSE(follower.isTeleporterGate(*board.Find(4, 3)));
    EXPECT_EQ(follower.TeleportMatch(*board.Find(1, 1)), board.Find(2, 3));
    EXPECT_EQ(follower.TeleportMatch(*board.Find(5, 3)), board.Find(1, 1));
}

TEST(CorridorFollower, LongCorridorsOfLargeBoardsDoNotNest) {
    // A serpentine through every cell of a large board: one move follows it all without a call per cell.
    const int columns = 100;
    const int rows = 100;
    MazeBoard board = boardtest::ClosedBoard(BoardDesign::Square, columns, rows);
    for (int y = 1; y <= rows; ++y) {
        for (int x = 1; x < columns; ++x) Open(board, x, y, x + 1, y);
        if (y < rows) {
            // Odd rows are left at the right edge and even rows at the left: row 1 climbs at
            // column 100, row 2 at column 1.
            const int x = y % 2 == 1 ? columns : 1;
            Open(board, x, y, x, y + 1);
        }
    }
    // Pos(9, 9), used by the smaller boards, is a cell of this one and would end the run early.
    board.lastEndPoint = Pos(-1, -1);
    GridPos position = Pos(1, 1);
    std::vector<Cell*> path;
    CorridorFollower(board).GetMovePath(Direction::Right, position, path, false);
    // 100 * 100 - 1 = 9999, as the start cell is not part of the path.
    EXPECT_EQ(path.size(), static_cast<std::size_t>(columns * rows - 1));
    // Row 100 is even and is walked from right to left, so the run ends in column 1.
    EXPECT_EQ(position, Pos(1, rows));
}

}  // namespace
}  // namespace game
