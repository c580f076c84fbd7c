#include <gtest/gtest.h>

#include <set>

#include "EditorFixture.h"
#include "board/geometry/BoardQueries.h"

namespace game::testing {
namespace {

using engine::GameObject;

class EditorPlayTestTest : public EditorFixture {
protected:
    // A closed square board with the listed walls taken down on both of their cells.
    void Board(int columns, int rows, std::initializer_list<std::tuple<int, int, Side>> open) {
        Fresh(BoardDesign::Square, columns, rows);
        for (const auto& [x, y, side] : open) {
            Cell& c = *editor().board.Find(x, y);
            editor().toggleWallOfCell(c, WallId(side));
        }
        editor().RefreshBoardView();
    }
    static int WallId(Side s) {
        switch (s) {
            case Side::L:
                return 1;
            case Side::R:
                return 2;
            case Side::U:
                return 3;
            default:
                return 4;
        }
    }
    void Move(Direction d) {
        editor().StartCoroutine(editor().MoveChain(d));
        Advance(1);
    }
    bool TrailShown(int x, int y, const char* line) {
        GameObject* piece = CellObject(x, y)->FindChild(line);
        return piece && piece->activeSelf();
    }
    int Named(const char* name) {
        int count = 0;
        for (GameObject* child : editor().gameObject().children()) count += child->name() == name ? 1 : 0;
        return count;
    }
};

TEST_F(EditorPlayTestTest, WalkingBackErasesTheTrailAndTheEndCompletesOnce) {
    Board(3, 2, {{1, 1, Side::R}, {2, 1, Side::R}, {2, 1, Side::U}});
    editor().board.lastStartPoint = Pos(1, 1);
    editor().board.lastEndPoint = Pos(3, 1);
    ASSERT_TRUE(editor().StartPlayTest());
    ASSERT_TRUE(editor().isPlaying);
    ASSERT_EQ(Named("IndicatorEditor"), 1);
    editor().board.currentSelectedPos = Pos(1, 1);

    Move(Direction::Right);  // stops at the junction
    EXPECT_EQ(editor().board.currentSelectedPos, Pos(2, 1));
    EXPECT_TRUE(TrailShown(1, 1, "lineR"));
    EXPECT_TRUE(TrailShown(2, 1, "lineL"));
    Move(Direction::Left);
    EXPECT_EQ(editor().board.currentSelectedPos, Pos(1, 1));
    EXPECT_FALSE(TrailShown(1, 1, "lineR"));
    EXPECT_FALSE(TrailShown(2, 1, "lineL"));

    // A drag along the corridor ends on the end cell: completed, and the level opens again idle.
    editor().initialPos = {100, 100};
    editor().isTouch = true;
    Move(Direction::Right);
    editor().StartCoroutine(editor().OnEndDragCoroutine({200, 100}, true));
    Advance(1);
    EXPECT_EQ(editor().lastTestOutcome, LevelStatus::Completed);
    EXPECT_EQ(editor().reloads, 1);
    EXPECT_FALSE(editor().isPlaying);
    EXPECT_EQ(Named("IndicatorEditor"), 0);
    // A touch reported after the reload is the same run's and is not counted.
    editor().OnLevelStatusChange(LevelStatus::Failed);
    EXPECT_EQ(editor().reloads, 1);
    EXPECT_EQ(editor().lastTestOutcome, LevelStatus::Completed);
}

TEST_F(EditorPlayTestTest, EnemiesWalkAndCannonsFireOnlyWhileTheRunLasts) {
    // The token waits in a closed cell beside the corridor, out of every enemy's and shot's way.
    Board(2, 5, {{1, 1, Side::U}, {1, 2, Side::U}, {1, 3, Side::U}, {1, 4, Side::U}});
    editor().board.lastStartPoint = Pos(2, 1);
    editor().board.lastEndPoint = Pos(2, 5);
    editor().PlaceEnemyOnThisCell(*editor().board.Find(1, 3), 1, 0, 0, 1, 0);
    // The cannon stands on the top cell's upper wall and fires down the open corridor to the bottom wall.
    editor().PlaceTrapOnThisCell(*editor().board.Find(1, 5), TrapDirection::Up, 1, 0.2f);
    // Cannons of the turning kinds other than the two straight ones stay quiet.
    editor().PlaceTrapOnThisCell(*editor().board.Find(1, 4), TrapDirection::T_Up_Left, 1, 0.2f);
    editor().RefreshBoardView();
    ASSERT_TRUE(editor().StartPlayTest());
    Advance(0.1);
    ASSERT_EQ(Named("Enemy"), 1);
    GameObject* enemy = nullptr;
    for (GameObject* child : editor().gameObject().children())
        if (child->name() == "Enemy") enemy = child;
    ASSERT_NE(enemy, nullptr);
    const engine::Vector3 from = enemy->transform().position();
    Advance(1.5);
    const engine::Vector3 to = enemy->transform().position();
    EXPECT_TRUE(from.x != to.x || from.y != to.y) << "the enemy walks its corridor";
    // One shot, from the cannon at the top down to the bottom cell's lower wall.
    ASSERT_EQ(Named("TrapShuriken"), 1);
    GameObject* shot = nullptr;
    for (GameObject* child : editor().gameObject().children())
        if (child->name() == "TrapShuriken") shot = child;
    const float bottom = CellObject(1, 1)->transform().position().y;
    float lowest = 1e9f;
    for (int i = 0; i < 240; ++i) {
        Step();
        if (shot->activeSelf()) lowest = std::min(lowest, shot->transform().position().y);
    }
    EXPECT_LT(lowest, bottom) << "the shot reaches the wall below the bottom cell's middle";
    EXPECT_EQ(editor().lastTestOutcome, LevelStatus::NotDefined);

    editor().isPlaying = false;
    Advance(3);
    EXPECT_EQ(Named("Enemy"), 0);
}

TEST_F(EditorPlayTestTest, ARunNeedsAStartAndAnEnd) {
    Board(2, 1, {{1, 1, Side::R}});
    editor().board.lastStartPoint = kNoPos;
    EXPECT_FALSE(editor().StartPlayTest());
    EXPECT_FALSE(editor().isPlaying);
}

TEST_F(EditorPlayTestTest, AnEnemyWithoutLimitsHasNoArea) {
    Board(5, 6, {});
    Enemy free;
    free.cCell = editor().board.Find(3, 4);
    EXPECT_FALSE(editor().GetEnemyArea(free).has_value());
    Enemy sides = free;
    sides.limitLeft = 1;
    sides.limitRight = 1;
    const auto area = editor().GetEnemyArea(sides);
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ(area->size(), 18u);  // columns 2 to 4, every row

    // Rings of 6, 12 and 24 places: from place 12 of the ring of 12, one ring in and out and one place
    // on, wrapped round to the ring's start.
    Fresh(BoardDesign::Circle, 4, 4);
    Enemy ring;
    ring.cCell = editor().board.Find(3, 12);
    ring.limitLeft = ring.limitRight = ring.limitUp = 1;
    ring.limitDown = 0;
    const auto ringArea = editor().GetEnemyArea(ring);
    ASSERT_TRUE(ringArea.has_value());
    std::set<std::pair<int, int>> places;
    for (const Cell* c : *ringArea) places.emplace(c->gridPos.column(), c->gridPos.row());
    EXPECT_EQ(places, (std::set<std::pair<int, int>>{
                          {2, 6}, {2, 1}, {3, 12}, {3, 1}, {4, 24}, {4, 23}, {4, 2}, {4, 1}}));
}

}  // namespace
}  // namespace game::testing
