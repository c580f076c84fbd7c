#include <gtest/gtest.h>

#include "MazeTestBoards.h"
#include "editor/MazeGenerator.h"
#include "engine/testing/AppFixture.h"

namespace game {
namespace {

class EditorSceneTest : public engine::testing::AppFixture {
protected:
    MazeGenerator& Editor() {
        MazeGenerator& editor = Make("GameEditor").AddComponent<MazeGenerator>();
        // Its start opens the current level; the board below replaces it.
        Step();
        engine::RandomSource random(4);
        EXPECT_TRUE(BuildBoardCells(editor.board, BoardDesign::Square, 4, 4, random));
        editor.rand.Seed(9);
        editor.board.lastStartPoint = Pos(1, 1);
        editor.board.lastEndPoint = Pos(4, 4);
        return editor;
    }
};

TEST_F(EditorSceneTest, TheWaysShowAfterTheRegionPauseAndTheGradeIsThereAtOnce) {
    MazeGenerator& editor = Editor();
    editor.CreateMaze();
    EXPECT_EQ(editor.maze.MazeResult, editor::kOneWay);
    Step();
    EXPECT_TRUE(editor.shownMarkers.empty());
    Advance(0.9);
    EXPECT_TRUE(editor.shownMarkers.empty()) << "still in the region's second";
    Advance(0.4);
    EXPECT_EQ(editor.shownMarkers, editor.maze.lastSolve.markers);
    EXPECT_FALSE(editor.findingPath);
}

TEST_F(EditorSceneTest, ANewRunStopsTheOneStillBeingShown) {
    MazeGenerator& editor = Editor();
    editor.CreateMaze();
    Advance(0.5);
    // The start walled in: the new grade is 0 and nothing may be painted any more, not even late by the
    // run before.
    for (Side s : kAllSides) {
        if (WallObject* w = editor.board.Find(1, 1)->wall(s)) w->SetActive(true);
        if (Cell* n = editor.board.Find(1, 1)->neighbour(s)) {
            for (Side t : kAllSides) {
                if (n->neighbour(t) == editor.board.Find(1, 1) && n->wall(t) != nullptr)
                    n->wall(t)->SetActive(true);
            }
        }
    }
    editor.RestartSolver();
    EXPECT_EQ(editor.maze.MazeResult, editor::kNoWay);
    Advance(2.0);
    EXPECT_TRUE(editor.shownMarkers.empty());
}

}  // namespace
}  // namespace game
