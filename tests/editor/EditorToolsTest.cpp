/*
 * Picks editor tools and taps cells, then checks both the board data and the objects drawn for the
 * cells. A tool stays selected between taps, so a second tap on the same cell undoes the first for
 * teleporters, cannons and walls. Placing the end while a start exists differs, because it solves
 * the maze and clears the tool. Fresh gives each scenario a new board with its walls closed, which
 * is why the solves here find no way.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "board/level/LevelWriter.h"
#include "board/queries/EditorQueries.h"
#include "engine/ui/widgets/Text.h"

namespace game::testing {
namespace {

using Tool = MazeGenerator::PointerOperation;

class EditorToolsTest : public EditorFixture {};

// A missing cell or marker reads as (none), so a lost teleporter shows up as a failed comparison
// rather than a null access.
std::string TeleporterId(engine::GameObject* cell) {
    engine::GameObject* marker = cell ? cell->FindChild("teleporter/id") : nullptr;
    return marker ? std::string(marker->GetComponent<engine::Text>()->text) : std::string("(none)");
}

TEST_F(EditorToolsTest, TeleporterCellsAreNumberedByTheirPlaceAndPairedInTwos) {
    Fresh(BoardDesign::Square, 4, 4);
    editor().PlaceTeleportClicked();
    Tap(1, 1);
    Tap(2, 2);
    Tap(3, 3);
    EXPECT_EQ(
        TeleporterId(CellObject(1, 1)) + TeleporterId(CellObject(2, 2)) + TeleporterId(CellObject(3, 3)),
        "123");
    // Tapping a teleporter again removes it, and the numbers close up: (3, 3) goes from 3 to 2.
    Tap(2, 2);
    EXPECT_EQ(TeleporterId(CellObject(1, 1)), "1");
    EXPECT_EQ(TeleporterId(CellObject(2, 2)), "(none)");
    EXPECT_EQ(TeleporterId(CellObject(3, 3)), "2");
    // Pairs follow the numbering, 1 with 2, so the two cells left give one pair ending at (3, 3).
    editor::RebuildTeleporters(editor().board);
    ASSERT_EQ(editor().board.teleporterList.size(), 1u);
    EXPECT_EQ(editor().board.teleporterList[0].Cell2, Pos(3, 3));
}

TEST_F(EditorToolsTest, CannonsStandOnlyAgainstClosedWallsAndTurnOnTriangles) {
    struct Case {
        BoardDesign design;
        Tool tool;
        bool openTheWall;
        const char* arrow;  // none: no cannon
        float angle;
    };
    const Case cases[] = {
        {BoardDesign::Square, Tool::PlaceTrapRight, false, "TrapArrowRight", 90},
        {BoardDesign::Square, Tool::PlaceTrapRight, true, nullptr, 0},
        {BoardDesign::Square, Tool::PlaceTrapUp, false, "TrapArrowUp", 180},
        {BoardDesign::Triangle, Tool::PlaceTrapRight, false, "TrapArrowT_Right_Left", 90},
        {BoardDesign::Hexa, Tool::PlaceTrapRightDown, false, "TrapArrowRightDown", 35},
    };
    for (const Case& c : cases) {
        Fresh(c.design, 3, 3);
        Cell& cell = *editor().board.Find(2, 2);
        if (c.openTheWall) {
            // Wall id 2 is the right one, which PlaceTrapRight needs closed. It has to be opened
            // before the cannon tool is chosen, since a click acts with the tool selected at that
            // moment.
            editor().ToggleWall(2);
            editor().OnCellClicked(cell);
            editor().ToggleMenu(true);
        }
        editor().SelectTool(c.tool);
        editor().OnCellClicked(cell);
        engine::GameObject* arrow = c.arrow ? CellObject(2, 2)->FindChild(c.arrow) : nullptr;
        EXPECT_EQ(editor().board.trapList.size(), c.arrow ? 1u : 0u) << c.arrow;
        if (!c.arrow) continue;
        ASSERT_NE(arrow, nullptr) << c.arrow;
        EXPECT_FLOAT_EQ(static_cast<float>(arrow->transform().localEulerAngles.z), c.angle) << c.arrow;
        // The same tool again takes it away; another direction adds a second cannon.
        editor().OnCellClicked(cell);
        EXPECT_TRUE(editor().board.trapList.empty());
    }
}

TEST_F(EditorToolsTest, StartAndEndTapsSolveAndAWallToggleFlipsBothHalves) {
    Fresh(BoardDesign::Square, 3, 3);
    editor().StartPoint();
    Tap(1, 1);
    EXPECT_NE(CellObject(1, 1)->FindChild("StartPoint"), nullptr);
    EXPECT_EQ(editor().pointerOperation, Tool::StartPointSelect) << "no end yet: the tool stays";
    Tap(1, 2);
    EXPECT_EQ(CellObject(1, 1)->FindChild("StartPoint"), nullptr);
    editor().EndPoint();
    Tap(3, 3);
    EXPECT_EQ(editor().maze.MazeResult, editor::kNoWay);
    EXPECT_EQ(editor().pointerOperation, Tool::None) << "the solve takes the tool away";
    // With no tool selected a tap places nothing, so the end stays at (3, 3).
    Tap(2, 2);
    EXPECT_EQ(editor().board.lastEndPoint, Pos(3, 3));

    // The end tool on the end itself places nothing and grades again.
    editor().maze.MazeResult = editor::kNotGraded;
    editor().EndPoint();
    Tap(3, 3);
    // The result was reset before the tap, so kNoWay can only come from a new grading.
    EXPECT_EQ(editor().maze.MazeResult, editor::kNoWay);

    // Id 3 is the upper wall. Rows count upwards, so the other half of the wall above (2, 2) is
    // the lower wall of (2, 3).
    editor().ToggleWall(3);
    Tap(2, 2);
    EXPECT_FALSE(editor().board.Find(2, 2)->wallU()->active);
    EXPECT_FALSE(editor().board.Find(2, 3)->wallD()->active);
    EXPECT_FALSE(CellObject(2, 2)->FindChild("Up")->activeSelf());
    Tap(2, 2);
    EXPECT_TRUE(editor().board.Find(2, 3)->wallD()->active);
}

TEST_F(EditorToolsTest, ACoinAndAnEnemyOnOneCellAreTwoMarkersAndAHoleShowsAtOnce) {
    Fresh(BoardDesign::Square, 3, 3);
    editor().EnemyPlace();
    Tap(2, 2);
    editor().BonusCoinOperation();
    Tap(2, 2);
    // The coin's marker is also an object named Enemy, so counting that name gives 2 for the two
    // placements.
    int markers = 0;
    for (engine::GameObject* child : CellObject(2, 2)->children()) markers += child->name() == "Enemy";
    EXPECT_EQ(markers, 2);
    editor().AddRemoveCell();
    Tap(1, 1);
    EXPECT_TRUE(CellObject(1, 1)->FindChild("close")->activeSelf());
    EXPECT_TRUE(editor().board.Find(1, 1)->wallR()->active) << "walls stay until the next create";
}

TEST_F(EditorToolsTest, AWiderBoardKeepsTheMazeAndCarvesOnlyTheNewColumn) {
    Fresh(BoardDesign::Square, 5, 5);
    editor().CreateMaze();
    std::vector<std::string> before;
    // Both loops walk the cells in the same order, so the lists can be compared entry by entry.
    // Column 5, next to the new one, is not part of the comparison.
    for (int x = 1; x <= 4; ++x) {
        for (int y = 1; y <= 5; ++y) before.push_back(CellCode(*editor().board.Find(x, y)));
    }
    editor().mazeColumns = 6;
    editor().UpdateGrid();
    ASSERT_EQ(editor().board.CellCount(), 30u);
    std::vector<std::string> after;
    for (int x = 1; x <= 4; ++x) {
        for (int y = 1; y <= 5; ++y) after.push_back(CellCode(*editor().board.Find(x, y)));
    }
    EXPECT_EQ(after, before);
    // The five new cells are joined as a tree of their own: four passages between them, none outwards.
    int inside = 0;
    // Looking at upper sides alone counts a passage once. Five cells in a column joined as a tree
    // have 5 - 1 = 4 passages, from rows 1 to 4; an opening above row 5 would lead off the board.
    for (int y = 1; y <= 5; ++y) {
        const Cell& c = *editor().board.Find(6, y);
        inside += c.IsOpen(Side::U) ? 1 : 0;
        EXPECT_FALSE(c.IsOpen(Side::R));
        EXPECT_FALSE(c.IsOpen(Side::L));
    }
    EXPECT_EQ(inside, 4);
    EXPECT_NE(CellObject(6, 5), nullptr);
}

}  // namespace
}  // namespace game::testing
