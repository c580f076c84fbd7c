/*
 * Drives the corridor rules on small hand-built boards whose open passages are listed one by one.
 * A layout becomes a board, a swipe or a whole way is played on it, and the cells reached are
 * compared as plain text or as lists of swipes and rests. One test plays single swipes from 1,1 to
 * their next stop; the other splits a given way into the swipes that walk it and checks that a way
 * the swipes cannot follow is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/geometry/BoardBuilder.h"
#include "board/geometry/BoardPlacement.h"
#include "board/level/LevelText.h"
#include "board/solver/MazeGenerator.h"
#include "engine/core/Random.h"
#include "tools/levelpack/CorridorPlay.h"

namespace levelpack {
namespace {

using game::Direction;
using game::MazeBoard;

// A passage joins two neighbouring cells, and what is not listed stays walled. The default end at
// 5,5 has no passage in these cases, so it stops no swipe unless a case moves it.
struct Layout {
    std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> passages;
    std::pair<int, int> end{5, 5};
    std::vector<std::pair<int, int>> ice;
    std::vector<std::pair<int, int>> teleporters;
};

// Coordinates must lie on the 5 by 5 board, since the result of Find is dereferenced without a
// check.
MazeBoard Board(const Layout& layout) {
    MazeBoard board;
    engine::RandomSource random(1);
    EXPECT_TRUE(game::BuildBoardCells(board, game::BoardDesign::Square, 5, 5, random).ok());
    for (const auto& [a, b] : layout.passages)
        game::CompareWalls(board, *board.Find(a.first, a.second), *board.Find(b.first, b.second));
    for (const auto& [x, y] : layout.ice) board.Find(x, y)->isIce = true;
    for (const auto& [x, y] : layout.teleporters) game::PlaceTeleportOnThisCell(board, *board.Find(x, y));
    // Pairing comes after the loop because both partners, such as 2,3 and 4,1, must already stand
    // on the board.
    game::PairTeleporters(board);
    game::PlaceEndPoint(board, game::Pos(layout.end.first, layout.end.second));
    return board;
}

// The cell the swipe starts from is not part of the text, so a swipe into a wall gives an empty
// string.
std::string Cells(const Move& move) {
    std::string text;
    for (const game::Cell* c : move.cells)
        text += (text.empty() ? "" : " ") + game::FormatLevelPoint(c->gridPos);
    return move.loops ? text + " (loops)" : text;
}

TEST(CorridorPlay, ASwipeFollowsItsCorridorToTheNextStop) {
    const auto turn = std::pair{std::pair{1, 1}, std::pair{2, 1}};
    const auto up = std::pair{std::pair{2, 1}, std::pair{2, 2}};
    const auto on = std::pair{std::pair{2, 2}, std::pair{2, 3}};
    const auto right = std::pair{std::pair{2, 1}, std::pair{3, 1}};
    const auto further = std::pair{std::pair{3, 1}, std::pair{4, 1}};
    const auto ringTop = std::pair{std::pair{2, 2}, std::pair{1, 2}};
    const auto ringLeft = std::pair{std::pair{1, 2}, std::pair{1, 1}};
    struct Case {
        const char* name;
        Layout layout;
        Direction swipe;
        const char* cells;
    };
    // A passage to 3,1 beside the one to 2,2 makes 2,1 a junction, so a swipe stops there after
    // one cell. Ice on the same cell carries the swipe straight on to 3,1 and 4,1, yet ice on a
    // plain bend still turns, as there is no way straight ahead. The ring ends with 1,1, the cell
    // it began from.
    const Case cases[] = {
        {"into a wall", {{turn}}, Direction::Up, ""},
        {"round a bend to the dead end", {{turn, up, on}}, Direction::Right, "2,1 2,2 2,3"},
        {"up to a junction", {{turn, up, right}}, Direction::Right, "2,1"},
        {"onto the end in mid corridor", {{turn, up, on}, {2, 2}}, Direction::Right, "2,1 2,2"},
        {"straight over an ice crossing",
         {{turn, up, right, further}, {5, 5}, {{2, 1}}},
         Direction::Right,
         "2,1 3,1 4,1"},
        {"round a bend on ice", {{turn, up, on}, {5, 5}, {{2, 1}}}, Direction::Right, "2,1 2,2 2,3"},
        {"through a teleporter and on",
         {{turn, up, on}, {5, 5}, {}, {{2, 3}, {4, 1}}},
         Direction::Right,
         "2,1 2,2 2,3 4,1"},
        {"round a ring with no junction",
         {{turn, up, ringTop, ringLeft}},
         Direction::Right,
         "2,1 2,2 1,2 1,1 (loops)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MazeBoard board = Board(c.layout);
        EXPECT_EQ(Cells(PlaySwipe(board, *board.Find(1, 1), c.swipe)), c.cells);
    }
}

TEST(CorridorPlay, TheWayIsPlayedFromRestToRest) {
    // The side passage to 3,1 forces a rest at 2,1; without it one swipe to the right would run
    // through to 2,3.
    const Layout layout{{{{1, 1}, {2, 1}}, {{2, 1}, {2, 2}}, {{2, 1}, {3, 1}}, {{2, 2}, {2, 3}}}, {2, 3}};
    MazeBoard board = Board(layout);
    std::vector<game::Cell*> way;
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {2, 2}, {2, 3}}) way.push_back(board.Find(x, y));
    const PlayResult played = PlayAlongWay(board, way);
    EXPECT_EQ(played.problem, "");
    EXPECT_EQ(played.swipes, (std::vector<Direction>{Direction::Right, Direction::Up}));
    // Two swipes give three rests: the start 1,1, the junction 2,1 and the end 2,3. The assertion
    // also guards the index below.
    ASSERT_EQ(played.rests.size(), 3u);
    EXPECT_EQ(played.rests[1], board.Find(2, 1));
    // A way the swipes leave: from the junction a swipe toward (3,1) never comes back to (2,2).
    std::vector<game::Cell*> off{board.Find(1, 1), board.Find(2, 1), board.Find(3, 1), board.Find(2, 2),
                                 board.Find(2, 3)};
    EXPECT_NE(PlayAlongWay(board, off).problem, "");
}

}  // namespace
}  // namespace levelpack
