/*
 * Checks the editor's layout arithmetic and board building directly, with no scene. The first test
 * pins where cells are placed and how far a board is scaled for each design. The others go through
 * LayOutBoard, which takes an old board and returns a new one with its cells linked to their
 * neighbours. Its flag decides between a fresh board and an update that carries the old cells
 * over.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/geometry/BoardGeometry.h"
#include "board/level/LevelWriter.h"
#include "editor/EditorBoardBuild.h"
#include "editor/EditorPlacement.h"

namespace game::editor {
namespace {

// Keeps each coordinate once, so the 25 cells of a 5 by 5 board shrink to five values. They are
// compared exactly, with no tolerance.
std::set<float> Coordinates(const std::vector<CellSpawn>& spawns, bool rows) {
    std::set<float> out;
    for (const CellSpawn& s : spawns) out.insert(rows ? s.spawn.y : s.spawn.x);
    return out;
}

TEST(EditorPlacement, SpawnPointsAndScalesOfEachDesign) {
    // Cells are 48 apart and centred on 0, so the outermost of five lie at 2 * 48 = 96.
    EXPECT_EQ(Coordinates(CellSpawnPoints(BoardDesign::Square, 5, 5), false),
              (std::set<float>{-96, -48, 0, 48, 96}));
    EXPECT_EQ(Coordinates(CellSpawnPoints(BoardDesign::Square, 5, 5), true),
              (std::set<float>{-96, -48, 0, 48, 96}));
    EXPECT_FLOAT_EQ(MazeScale(BoardDesign::Square, 5, 5), 4.4f);
    // Twice as many cells a side halves the scale, from 4.4 to 2.2.
    EXPECT_FLOAT_EQ(MazeScale(BoardDesign::Square, 10, 10), 2.2f);
    // Rows are 36 apart, so four of them lie at 18 and 54 on both sides of 0. A fifth moves the
    // first row by 24, from -54 to -78; half a row step would give -72.
    EXPECT_EQ(Coordinates(CellSpawnPoints(BoardDesign::Hexa, 4, 4), true),
              (std::set<float>{-54, -18, 18, 54}));
    // An odd row count shifts by half a cell, not by half a row step: the rows are not centred.
    EXPECT_EQ(Coordinates(CellSpawnPoints(BoardDesign::Hexa, 4, 5), true),
              (std::set<float>{-78, -42, -6, 30, 66}));
    // Odd hexagon rows sit half a cell left of their column.
    const auto hexa = CellSpawnPoints(BoardDesign::Hexa, 2, 2);
    // The first two spawns are neighbouring rows of one column, so they differ by half a cell, 24.
    EXPECT_FLOAT_EQ(hexa[0].spawn.x - hexa[1].spawn.x, -24);
    EXPECT_FLOAT_EQ(CellSpawnPoints(BoardDesign::Triangle, 4, 1)[1].spawn.x -
                        CellSpawnPoints(BoardDesign::Triangle, 4, 1)[0].spawn.x,
                    24);
    EXPECT_FLOAT_EQ(MazeScale(BoardDesign::Circle, 12, 3), 0.95f);
    EXPECT_FLOAT_EQ(MazeScale(BoardDesign::Circle, 13, 13), 1.0f);
    EXPECT_FLOAT_EQ(GetCircleElementRotation(3), 30.0f);
    EXPECT_FLOAT_EQ(GetCircleElementRotation(13), 0.0f);
}

TEST(EditorBoardBuild, RingsAreLimitedAndEveryWallIsRecordedOnce) {
    engine::RandomSource random(3);
    // An empty old board, for layouts that have nothing to carry over.
    MazeBoard none;
    EXPECT_EQ(LayOutBoard(none, BoardDesign::Circle, 13, 0, false, random).board.CellCount(),
              6u + 6 + 12 + 72 + 288);
    EXPECT_EQ(LayOutBoard(none, BoardDesign::Circle, 0, 0, false, random).board.CellCount(), 0u);
    const MazeBoard rings = std::move(LayOutBoard(none, BoardDesign::Circle, 3, 0, false, random).board);
    ASSERT_EQ(rings.CellCount(), 24u);
    // Ring 2 has 6 cells and ring 3 has 12, so cell n faces cells 2n - 1 and 2n further out: cell
    // 3 faces 5 and 6.
    EXPECT_EQ(rings.Find(3, 5)->CellD(), rings.Find(2, 3));
    EXPECT_EQ(rings.Find(2, 3)->CellLU(), rings.Find(3, 5));
    EXPECT_EQ(rings.Find(2, 3)->CellUR(), rings.Find(3, 6));
    for (BoardDesign design :
         {BoardDesign::Square, BoardDesign::Hexa, BoardDesign::Triangle, BoardDesign::Circle}) {
        const MazeBoard board = std::move(LayOutBoard(none, design, 4, 4, false, random).board);
        std::set<std::pair<const Cell*, const Cell*>> pairs;
        for (const Wall& w : board.AllWalls) {
            const Cell* a = w.FirstCell;
            const Cell* b = w.SecondCell;
            // The pair is put in a fixed order, so a wall recorded from either of its two cells
            // gives the same key and the second insert fails.
            const std::pair<const Cell*, const Cell*> key = a < b ? std::pair{a, b} : std::pair{b, a};
            EXPECT_TRUE(pairs.insert(key).second) << BoardDesignName(design) << ": a wall recorded twice";
        }
    }
}

TEST(EditorBoardBuild, AnUpdateKeepsTheOldCellsAndClosesTheNewBorder) {
    engine::RandomSource random(5);
    MazeBoard none;
    MazeBoard old = std::move(LayOutBoard(none, BoardDesign::Square, 5, 5, false, random).board);
    // A passage inside and an opened border wall on the column that will no longer be the edge.
    for (WallObject* w : {old.Find(2, 2)->wallR(), old.Find(3, 2)->wallL(), old.Find(5, 3)->wallR()})
        w->SetActive(false);
    old.EnemyCell.push_back(Enemy{});
    old.EnemyCell.back().cCell = old.Find(4, 4);
    // A sixth column on five rows adds 5 cells. The old board is read again below, so the update
    // must leave it as it was.
    EditorLayout wider = LayOutBoard(old, BoardDesign::Square, 6, 5, true, random);
    EXPECT_EQ(wider.newCells.size(), 5u);
    for (const Cell* c : old.allCells()) {
        const Cell* kept = wider.board.Find(c->gridPos);
        ASSERT_NE(kept, nullptr);
        // Column 5 was the edge and now borders column 6, so its walls may change; only columns 1
        // to 4 must keep their codes.
        if (c->gridPos.column() < 5) {
            EXPECT_EQ(CellCode(*kept), CellCode(*c));
        }
    }
    EXPECT_FALSE(wider.board.Find(2, 2)->wallR()->active);
    // The enemy must point at the new board's cell, not at the old one in the same place.
    EXPECT_EQ(wider.board.EnemyCell.at(0).cCell, wider.board.Find(4, 4));
    for (const Cell* c : wider.board.allCells()) {
        for (Side s : kAllSides) {
            // A wall with no cell behind it is on the outer border and has to be closed.
            if (c->neighbour(s) == nullptr && c->wall(s) != nullptr) {
                EXPECT_TRUE(c->wall(s)->active);
            }
        }
    }
    // A narrower fresh board drops what stood on the lost column.
    MazeBoard narrow = std::move(LayOutBoard(old, BoardDesign::Square, 3, 3, false, random).board);
    // The enemy stood at 4,4, which is outside a 3 by 3 board.
    EXPECT_TRUE(narrow.EnemyCell.empty());
    EXPECT_EQ(narrow.lastStartPoint, kNoPos);
}

}  // namespace
}  // namespace game::editor
