/*
 * Checks the board's layout arithmetic with plain numbers and without a scene, apart from the last
 * test, which loads small levels. The cases follow the order in which the values build on each
 * other: canvas scale, usable screen areas, board extents with margins, and the scale that fits
 * one into the other. Further tests cover growing a board to fill the screen, placing it, keeping
 * it inside the free area and recentring it when edge cells are masked. Expected values are worked
 * out by hand, mostly from a square cell of 208 units.
 */
#include <gtest/gtest.h>

#include "BoardTestUtil.h"
#include "board/geometry/BoardLayout.h"

namespace game {
namespace {

TEST(BoardLayout, CanvasScaleAgainstHandValues) {
    // 1080 x 1920 against 1080 x 1920: 1 whatever the match.
    EXPECT_FLOAT_EQ(CanvasScale(1080, 1920, 1080, 1920, 0.3f), 1.0f);
    // Twice as wide, same height: width match 2, height match 1, halfway sqrt(2).
    EXPECT_FLOAT_EQ(CanvasScale(2160, 1920, 1080, 1920, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(CanvasScale(2160, 1920, 1080, 1920, 1.0f), 1.0f);
    // The match blends the logarithms of the two ratios, not the ratios themselves: 2^(0.5 * 1 +
    // 0.5 * 0) is 1.414, where a plain average would give 1.5.
    EXPECT_NEAR(CanvasScale(2160, 1920, 1080, 1920, 0.5f), 1.41421356f, 1e-5f);
    // 720 x 1280 against 1080 x 1920 is 2/3 at any match.
    EXPECT_NEAR(CanvasScale(720, 1280, 1080, 1920, 0.7f), 2.0f / 3.0f, 1e-6f);
    // 1920 x 1080 against 1080 x 1920, match 0.7: 2^(0.3 log2(16/9) + 0.7 log2(9/16)) = (16/9)^-0.4.
    EXPECT_NEAR(CanvasScale(1920, 1080, 1080, 1920, 0.7f), std::pow(16.0f / 9.0f, -0.4f), 1e-5f);
}

TEST(BoardLayout, ScreenAreasPerOrientation) {
    // A portrait phone at the reference size: the portrait area is the screen itself.
    const ScreenAreas a = ComputeScreenAreas(1080, 1920, 1080, 1920, false);
    EXPECT_FLOAT_EQ(a.Wp, 1080.0f);
    EXPECT_FLOAT_EQ(a.Hp, 1920.0f);
    // An area is the screen size divided by the canvas scale. For the sideways screen the scale is
    // about 0.794, so 1920 x 1080 pixels become roughly 2417 x 1359 units.
    const float s = std::pow(16.0f / 9.0f, -0.4f);
    EXPECT_NEAR(a.Wl, 1920.0f / s, 0.01f);
    EXPECT_NEAR(a.Hl, 1080.0f / s, 0.01f);
    // The same screen held sideways gives the same areas.
    const ScreenAreas b = ComputeScreenAreas(1920, 1080, 1080, 1920, false);
    EXPECT_FLOAT_EQ(b.Wp, a.Wp);
    EXPECT_FLOAT_EQ(b.Hl, a.Hl);
    // An extra-tall phone matches width in portrait.
    const ScreenAreas tall = ComputeScreenAreas(1080, 2400, 1080, 1920, true);
    // With width alone deciding, the scale is 1080 / 1080 = 1 and the extra height stays usable.
    // Any share of the height ratio 2400 / 1920 would raise the scale and push the width below
    // 1080.
    EXPECT_FLOAT_EQ(tall.Wp, 1080.0f);
    EXPECT_FLOAT_EQ(tall.Hp, 2400.0f);
}

TEST(BoardLayout, ExtentsMarginsAndScales) {
    const CellMetrics square = CellMetricsFor(BoardDesign::Square, 0);
    BoardExtents e = RawExtents(BoardDesign::Square, square, 3, 4);
    // 3 columns and 4 rows of 208 give 624 x 832; the landscape pair is the same board turned, so
    // its width and height are swapped.
    EXPECT_FLOAT_EQ(e.totalMazeWidth, 624.0f);
    EXPECT_FLOAT_EQ(e.totalMazeHeight, 832.0f);
    EXPECT_FLOAT_EQ(e.totalMazeWidthL, 832.0f);
    EXPECT_FLOAT_EQ(e.totalMazeHeightL, 624.0f);
    AddMargins(e, BoardDesign::Square, square, false);
    // In parts of a 208 cell, the margins are 0.3 on the portrait width (62.4), 0.5 on the
    // portrait height (104) and -0.2 on the landscape height (-41.6).
    EXPECT_FLOAT_EQ(e.totalMazeWidth, 624.0f + 62.4f);
    EXPECT_FLOAT_EQ(e.totalMazeHeight, 936.0f);
    EXPECT_FLOAT_EQ(e.totalMazeHeightL, 624.0f - 41.6f);

    // Circle of n rings: 96n + 24, 96n + 60, 96n + 48, 96n + 12.
    const CellMetrics circle = CellMetricsFor(BoardDesign::Circle, 0);
    // For a circle the first count is the number of rings and the row count is 0. With 5 rings, 96
    // * 5 = 480 before the margins.
    BoardExtents c = RawExtents(BoardDesign::Circle, circle, 5, 0);
    AddMargins(c, BoardDesign::Circle, circle, false);
    EXPECT_FLOAT_EQ(c.totalMazeWidth, 504.0f);
    EXPECT_FLOAT_EQ(c.totalMazeHeight, 540.0f);
    EXPECT_FLOAT_EQ(c.totalMazeHeightL, 528.0f);
    EXPECT_FLOAT_EQ(c.totalMazeWidthL, 492.0f);

    ScreenAreas areas;
    areas.Wp = 1080;
    areas.Hp = 1920;
    areas.Wl = 2000;
    areas.Hl = 1100;
    const BoardScales s = FitScales(BoardDesign::Square, e, areas, 4, false, false);
    // The tighter direction decides. In portrait the width gives 1.573 and the height 1.709, so
    // the width wins; in landscape the height wins with 1.545 against 1.947. The bounds are
    // smaller than the areas, for example 1600 of 1920, and 0.98 leaves a little air.
    EXPECT_FLOAT_EQ(s.portrait, std::min(1080.0f / 686.4f, 1600.0f / 936.0f) * 0.98f);
    EXPECT_FLOAT_EQ(s.landscape, std::min(1620.0f / 832.0f, 900.0f / 582.4f) * 0.98f);
    const BoardScales match = FitScales(BoardDesign::Square, e, areas, 4, true, false);
    // The flag lowers the height bound by 0.95, from 1.709 to 1.624. That is still above 1.573, so
    // the width goes on deciding here.
    EXPECT_FLOAT_EQ(match.portrait, std::min(1080.0f / 686.4f, 1600.0f / 936.0f * 0.95f) * 0.98f);

    // Even hexagon rows shrink by 0.96.
    const CellMetrics hexa = CellMetricsFor(BoardDesign::Hexa, 0);
    BoardExtents h = RawExtents(BoardDesign::Hexa, hexa, 4, 4);
    AddMargins(h, BoardDesign::Hexa, hexa, false);
    // Both calls use the same extents, so only the parity of the row count passed in can make the
    // results differ.
    const float even = FitScales(BoardDesign::Hexa, h, areas, 4, false, false).portrait;
    const float odd = FitScales(BoardDesign::Hexa, h, areas, 5, false, false).portrait;
    EXPECT_FLOAT_EQ(even, odd * 0.96f);
}

TEST(BoardLayout, FillLevelsGrowByWholeColumnsOnly) {
    const CellMetrics square = CellMetricsFor(BoardDesign::Square, 0);
    ScreenAreas areas;
    areas.Wp = 1080;
    areas.Hp = 1920;  // 1600 left for the board
    // 3 x 8 cells (624 x 1664): the aspect asks for 1123.2 wide, 499.2 more: two whole columns.
    EXPECT_EQ(FillGrowth(BoardDesign::Square, square, 3, 8, areas), (std::pair<int, int>{2, 0}));
    // Already wider than the area: no shrinking, but rows grow.
    const auto wide = FillGrowth(BoardDesign::Square, square, 10, 3, areas);
    EXPECT_EQ(wide.first, 0);
    // 10 columns are 2080 wide, so the aspect asks for a height of about 3081. That is 2457 more
    // than the present 624, or 11.8 rows, and the cast cuts it to 11.
    EXPECT_EQ(wide.second, static_cast<int>((1600.0f * 2080.0f / 1080.0f - 624.0f) / 208.0f));
    EXPECT_EQ(FillGrowth(BoardDesign::Circle, CellMetricsFor(BoardDesign::Circle, 0), 3, 0, areas),
              (std::pair<int, int>{0, 0}));
}

TEST(BoardLayout, PositionsPerDesignAndOrientation) {
    // The same 94 is the height at which BoardGridTest finds a square board laid out in portrait.
    EXPECT_FLOAT_EQ(BoardPositionsFor(BoardDesign::Square, 5, false).portrait.y, 94.0f);
    EXPECT_FLOAT_EQ(BoardPositionsFor(BoardDesign::Triangle, 5, false).landscape.y, 82.0f);
    EXPECT_FLOAT_EQ(BoardPositionsFor(BoardDesign::Triangle, 6, false).landscape.y, 70.0f);
    EXPECT_FLOAT_EQ(BoardPositionsFor(BoardDesign::Circle, 6, false).portrait.y, 120.0f);
    EXPECT_FLOAT_EQ(BoardPositionsFor(BoardDesign::Circle, 6, true).landscape.y, 35.0f);
    EXPECT_FLOAT_EQ(BoardPositionsFor(BoardDesign::Hexa, 6, true).landscape.y, 0.0f);
}

TEST(BoardLayout, DrawnReachCoversTheOutermostCellsAndTheirWalls) {
    struct Case {
        BoardDesign design;
        int columns, rows;
        float shift;
        float x, y;  // before the walls' half thickness
    };
    // Reach is measured from the board's middle, so it is half the drawn size: 3 square columns
    // give 3 * 208 / 2 = 312. Hexagon rows stand 312 apart and are 416 high, so 8 rows span 312 *
    // 7 + 416 = 2600 and reach 1300. The quarter cell sideways counts even for a single row.
    const Case cases[] = {
        {BoardDesign::Square, 3, 4, 0, 312, 416},
        // Rows alternate by half a cell; the first and last rows' points stand a quarter cell out.
        {BoardDesign::Hexa, 6, 8, 0, 6 * 180 + 90, (312 * 7 + 416) / 2.0f},
        {BoardDesign::Hexa, 4, 1, 0, 4 * 180 + 90, 208},
        {BoardDesign::Triangle, 5, 3, 0, 52 * 6, 270},
        {BoardDesign::Circle, 5, 0, 0, 240, 240},
        {BoardDesign::Square, 4, 4, 104, 416 + 104, 416},  // a recentred board reaches further sideways
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.design));
        const BoardReach r = DrawnReach(c.design, CellMetricsFor(c.design, 0), c.columns, c.rows, c.shift);
        // Half a wall's thickness, 11, is added on both axes because walls are centred on the cell
        // edges.
        EXPECT_FLOAT_EQ(r.x, c.x + 11);
        EXPECT_FLOAT_EQ(r.y, c.y + 11);
    }
}

TEST(BoardLayout, KeepInsideShrinksAndMovesOnlyAsFarAsTheFreeAreaAsks) {
    // The reserve is given as top, bottom and the two sides: 500 - 150 = 350 and -500 + 250 =
    // -250. That leaves 580 x 600 with its middle at y 50.
    const FreeArea free = FreeAreaFor(600, 1000, BoardReserve{150, 250, 10, 10});  // x -290..290, y -250..350
    struct Case {
        const char* name;
        BoardReach reach;
        float scale;
        LocalPoint position;
        bool turned;
        LocalPoint offset;
        float expectScale;
        LocalPoint expectPosition;
    };
    const BoardReach tall{200, 300};
    // In the dropped case the board is 600 high at scale 1 and fits only with its middle at 50;
    // the offset of -65 is added to the position, so the position must be 50 + 65 = 115. In the
    // turned case the 300 reach lies sideways, and 600 units of width must shrink to 580.
    const Case cases[] = {
        {"fits: untouched", tall, 0.5f, {0, 50}, false, {0, 0}, 0.5f, {0, 50}},
        {"too wide: narrowed to the width",
         {400, 100},
         1.0f,
         {0, 50},
         false,
         {0, 0},
         580.0f / 800.0f,
         {0, 50}},
        {"too tall: lowered to the height, middle moved in",
         tall,
         2.0f,
         {0, 0},
         false,
         {0, 0},
         1.0f,
         {0, 50}},
        {"too high: moved down", tall, 1.0f, {0, 200}, false, {0, 0}, 1.0f, {0, 50}},
        {"the root's drop counts", tall, 1.0f, {0, 0}, false, {0, -65}, 1.0f, {0, 115}},
        {"turned: the reach swaps axes", tall, 2.0f, {0, 0}, true, {0, 0}, 580.0f / 600.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float scale = c.scale;
        LocalPoint at = c.position;
        // Scale and position are changed in place, so each case works on its own copies.
        KeepInside(scale, at, c.reach, c.turned, free, c.offset);
        EXPECT_FLOAT_EQ(scale, c.expectScale);
        EXPECT_NEAR(at.x, c.expectPosition.x, 1e-3f);
        EXPECT_NEAR(at.y, c.expectPosition.y, 1e-3f);
    }
}

TEST(BoardLayout, FullyMaskedEdgeColumnsRecentreTheBoard) {
    using boardtest::ClosedLevel;
    using boardtest::StartEnd;
    struct Case {
        int mazeType;
        const char* masked;
        float expected;  // in cell widths
    };
    // Masks are written as column,row, and the shift is half the width that the masked edge frees.
    // A whole square column frees one cell, hence 0.5; masking both edges cancels out, and three
    // of four rows free nothing. In type 1 the even rows stand half a cell further right, so
    // masking just their last cells frees half a cell and gives 0.25.
    const Case cases[] = {
        {0, "4,1;4,2;4,3;4,4", 0.5f},  {0, "1,1;1,2;1,3;1,4;4,1;4,2;4,3;4,4", 0.0f},
        {0, "1,1;1,2;1,3;1,4", -0.5f}, {0, "4,1;4,2;4,3", 0.0f},
        {2, "4,1;4,2;4,3;4,4", 0.25f}, {1, "4,2;4,4", 0.25f},  // the even rows' last cells
        {1, "4,1;4,3", 0.0f},                                  // odd rows' last cells do not count
        {1, "1,1;1,3", -0.25f},        {3, "1,1;1,2;1,3;1,4;1,5;1,6", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.masked) + " on design " + std::to_string(c.mazeType));
        // In type 3 the first number of a cell is its ring, so the masked list there is the whole
        // of ring 1, and the board stays centred.
        const int columns = c.mazeType == 3 ? 3 : 4;
        auto board = boardtest::Load(ClosedLevel(
            columns, 4, StartEnd("2,2", "3,2") + "<MaskedCells>" + c.masked + "</MaskedCells>", c.mazeType));
        ASSERT_TRUE(board) << board.error();
        const CellMetrics m = CellMetricsFor(board->LevelBoardDesign, 0);
        // For square cells a shift of 0.5 is 104 units, the same value the DrawnReach case above
        // uses for a recentred board.
        EXPECT_FLOAT_EQ(RecentringShift(*board, m), c.expected * m.cellSizeX);
    }
}

}  // namespace
}  // namespace game
