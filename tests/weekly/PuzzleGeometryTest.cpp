// The numbers of the hexagon picture board: frame, fit and shift, picture windows, links, open edges,
// the day's box and its preview.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "weekly/HexaPictureBoard.h"
#include "weekly/PuzzleGeometry.h"

namespace game {
namespace {

using engine::Vector2;

// Follows the order the board needs: the grid size gives the frame, the frame gives the scale, and
// the row count with the scale gives the shift.
TEST(PuzzleGeometryTest, FrameScaleAndShift) {
    struct Case {
        int rows, cols;
        Vector2 frame;
        float scale;
        Vector2 shift;
    };
    // The frames follow 102 * (cols + 1) by 120 * rows + 180, so 9 x 9 gives 1020 x 1260. Odd row
    // counts shift only down, by 60 times the scale. With 8 rows the scale is 470 / 1140 =
    // 0.412281, and the shift is 102 * 0.412281 = 42.053 across and -60 - 60 * 0.412281 = -84.737
    // down.
    const Case cases[] = {
        {9, 9, {1020, 1260}, 0.373016f, {0, -22.381f}},
        {8, 8, {918, 1140}, 0.412281f, {42.053f, -84.737f}},
        {15, 15, {1632, 1980}, 470.0f / 1980, {0, -60 * 470.0f / 1980}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        const Vector2 frame = PuzzleGeometry::BoardFrame(c.rows, c.cols);
        EXPECT_FLOAT_EQ(frame.x, c.frame.x);
        EXPECT_FLOAT_EQ(frame.y, c.frame.y);
        const float s = PuzzleGeometry::BoardScale(frame);
        EXPECT_NEAR(s, c.scale, 1e-6);
        const Vector2 shift = PuzzleGeometry::PieceShift(c.rows, s);
        EXPECT_NEAR(shift.x, c.shift.x, 1e-3);
        EXPECT_NEAR(shift.y, c.shift.y, 1e-3);
    }
    // Another screen's own numbers go through the same functions.
    BoardConstants editor;
    // Only the fit area differs from the defaults. Of 1000 a side 940 is usable, and the smaller
    // ratio wins: 940 / 1260 = 0.746 against 940 / 1020 = 0.922.
    editor.fitArea = {1000, 1000};
    EXPECT_NEAR(PuzzleGeometry::BoardScale(PuzzleGeometry::BoardFrame(9, 9), editor), 940.0f / 1260, 1e-6);
}

// The level-complete screen's shorter frame, fitted into its smaller room.
TEST(PuzzleGeometryTest, LevelCompleteFrameAndScale) {
    // The numbers are taken from the look itself, so the test covers what that screen really
    // passes on.
    const HexaPictureBoard::Look look = HexaPictureBoard::LevelCompleteLook();
    BoardConstants c;
    c.fitArea = look.fitArea;
    c.frameRowExtra = look.frameRowExtra;
    const struct {
        int rows, cols;
        Vector2 frame;
        float scale;
    } cases[] = {{9, 9, {1020, 900}, 0.457778f}, {8, 8, {918, 780}, 0.528205f}};
    // Here the height is 120 * rows - 180, so 9 rows give 900, and the scale is 412 / 900 =
    // 0.457778. Height decides even though these frames are wider than they are high.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.rows);
        const Vector2 frame = PuzzleGeometry::BoardFrame(k.rows, k.cols, c);
        EXPECT_FLOAT_EQ(frame.x, k.frame.x);
        EXPECT_FLOAT_EQ(frame.y, k.frame.y);
        EXPECT_NEAR(PuzzleGeometry::BoardScale(frame, c), k.scale, 1e-6);
    }
}

TEST(PuzzleGeometryTest, PositionsAndPictureWindowsOfANineByNineGrid) {
    // Columns are 102 apart and rows 120, and odd columns sit 60 lower. So (0, 1) is at 540 - 60 =
    // 480, and (4, 4) is at 540 - 4 * 120 = 60.
    const Vector2 topLeft = PuzzleGeometry::OriginalPosition(0, 0, 9, 9);
    EXPECT_FLOAT_EQ(topLeft.x, -408);
    EXPECT_FLOAT_EQ(topLeft.y, 540);
    EXPECT_FLOAT_EQ(PuzzleGeometry::OriginalPosition(0, 1, 9, 9).y, 480);
    EXPECT_FLOAT_EQ(PuzzleGeometry::OriginalPosition(4, 4, 9, 9).y, 60);

    // A piece is 136 x 120, and the picture spans the whole grid: 8 * 102 + 136 = 952 wide and 8 *
    // 120 + 60 + 120 = 1140 high.
    const TextureWindow window = PuzzleGeometry::WindowOf(topLeft, 9, 9);
    EXPECT_FLOAT_EQ(window.scale.x, 136.0f / 952);
    EXPECT_FLOAT_EQ(window.scale.y, 120.0f / 1140);
    // The top-left piece's window touches the picture's left and top edges.
    EXPECT_NEAR(window.offset.x, 0, 1e-6);
    // Offsets count from the bottom of the picture, so the top edge is where offset plus scale
    // reaches 1.
    EXPECT_NEAR(window.offset.y + window.scale.y, 1, 1e-6);
    // Only the right edge is checked, because column 8 is even and sits 60 above the odd columns,
    // which are the ones that reach the bottom.
    const TextureWindow bottomRight =
        PuzzleGeometry::WindowOf(PuzzleGeometry::OriginalPosition(8, 8, 9, 9), 9, 9);
    EXPECT_NEAR(bottomRight.offset.x + bottomRight.scale.x, 1, 1e-6);
    // An even grid moves the window by its own corner numbers.
    const TextureWindow even = PuzzleGeometry::WindowOf({0, 0}, 8, 8);
    // The picture is now 7 * 102 + 136 = 850 wide and 7 * 120 + 60 + 120 = 1020 high, so a piece
    // at the origin starts at 408 / 850 = 0.48 across and 360 / 1020 = 0.353 up.
    EXPECT_NEAR(even.offset.x, (0 + 425 - 17) / 850.0f, 1e-6);
    EXPECT_NEAR(even.offset.y, (0 + 510 - 150) / 1020.0f, 1e-6);
}

// A grid of pieces with even columns lower (yA < yB) or higher than odd ones.
PieceList Grid(int rows, int cols, bool evenLower) {
    PieceList pieces;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            auto piece = std::make_unique<PieceDetails>();
            piece->pieceId = r * cols + c + 1;
            piece->rowId = r;
            piece->colId = c;
            const bool even = c % 2 == 0;
            // The raised columns gain 60: the odd ones when evenLower is true, the even ones when
            // it is false. Nothing else differs between the two grids, so LinkNeighbours can tell
            // the layouts apart only by these heights.
            piece->originalPosition = {102.0f * c, -120.0f * r + ((even != evenLower) ? 60.0f : 0.0f)};
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

// A negative row stands for "no link expected".
struct At {
    int row, col;
};
::testing::AssertionResult LinksTo(const PieceDetails* link, At at) {
    // The null checks come before any use of the link, and a failure names the piece that was
    // linked instead of just reporting false.
    if (at.row < 0) {
        if (!link) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "linked to (" << link->rowId << ", " << link->colId << ")";
    }
    if (!link) return ::testing::AssertionFailure() << "no link";
    if (link->rowId == at.row && link->colId == at.col) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "linked to (" << link->rowId << ", " << link->colId << ")";
}

TEST(PuzzleGeometryTest, NeighboursForBothColumnLayouts) {
    constexpr At none{-1, -1};
    {
        // Piece (0, 0) is at height 0 and column 1 is raised, so (0, 1) at 60 is its upper right
        // and (1, 1) at -60 its lower right.
        PieceList pieces = Grid(3, 3, true);
        PuzzleGeometry::LinkNeighbours(pieces);
        const PieceDetails& first = *PuzzleGeometry::PieceAt(pieces, 0, 0);
        EXPECT_TRUE(LinksTo(first._RightDownAdjacentBlock, {1, 1}));
        EXPECT_TRUE(LinksTo(first._RightUpperAdjacentBlock, {0, 1}));
        EXPECT_TRUE(LinksTo(first._DownAdjacentBlock, {1, 0}));
        EXPECT_TRUE(LinksTo(first._UpAdjacentBlock, none));
        EXPECT_TRUE(LinksTo(first._LeftDownAdjacentBlock, none));
        // Only links whose bounds hold are set: lower-right, upper-right and down.
        EXPECT_EQ(first._AllAdjacentBlocks.size(), 3u);
    }
    {
        PieceList pieces = Grid(3, 3, false);  // the editor's layout
        PuzzleGeometry::LinkNeighbours(pieces);
        const PieceDetails& first = *PuzzleGeometry::PieceAt(pieces, 0, 0);
        EXPECT_TRUE(LinksTo(first._RightDownAdjacentBlock, {0, 1}));
        EXPECT_TRUE(LinksTo(first._RightUpperAdjacentBlock, none));
        // The middle piece is at -120, between (1, 0) at -60 and (2, 0) at -180, so its side
        // neighbours come from its own row and the one below.
        const PieceDetails& middle = *PuzzleGeometry::PieceAt(pieces, 1, 1);
        EXPECT_TRUE(LinksTo(middle._LeftUpperAdjacentBlock, {1, 0}));
        EXPECT_TRUE(LinksTo(middle._LeftDownAdjacentBlock, {2, 0}));
        EXPECT_TRUE(LinksTo(middle._RightUpperAdjacentBlock, {1, 2}));
        EXPECT_TRUE(LinksTo(middle._RightDownAdjacentBlock, {2, 2}));
        EXPECT_TRUE(LinksTo(middle._UpAdjacentBlock, {0, 1}));
        EXPECT_TRUE(LinksTo(middle._DownAdjacentBlock, {2, 1}));
    }
}

TEST(PuzzleGeometryTest, BorderLinesShowOnOpenAndHiddenEdges) {
    PieceList pieces = Grid(4, 4, false);
    PuzzleGeometry::LinkNeighbours(pieces);
    using E = PieceEdge;
    const auto shows = [](const std::array<bool, kPieceEdges>& lines, E edge) {
        return lines[static_cast<std::size_t>(edge)];
    };
    // A top-row piece always shows its top line.
    const auto top = PuzzleGeometry::BorderLines(*PuzzleGeometry::PieceAt(pieces, 0, 1));
    EXPECT_TRUE(shows(top, E::Up));
    EXPECT_FALSE(shows(top, E::Down));
    EXPECT_FALSE(shows(top, E::LowerLeft));
    // An enclosed piece shows none, until a neighbour is hidden.
    PieceDetails& inner = *PuzzleGeometry::PieceAt(pieces, 1, 1);
    for (bool line : PuzzleGeometry::BorderLines(inner)) EXPECT_FALSE(line);
    // Hiding a piece leaves its links in place. BorderLines reads the visibility on each call, so
    // no new linking is needed.
    PuzzleGeometry::PieceAt(pieces, 2, 1)->isVisible = false;
    const auto hidden = PuzzleGeometry::BorderLines(inner);
    EXPECT_TRUE(shows(hidden, E::Down));
    // Only the edge shared with the hidden piece opens up.
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), true), 1);
}

TEST(PuzzleGeometryTest, DayBoxAndPreview) {
    PieceList pieces;
    for (const Vector2 p : {Vector2{-408, 540}, Vector2{204, -60}, Vector2{0, 120}}) {
        pieces.push_back(std::make_unique<PieceDetails>());
        pieces.back()->originalPosition = p;
    }
    std::vector<PieceDetails*> day{pieces[0].get(), pieces[1].get(), pieces[2].get()};
    PuzzleGeometry::SetDayBox(day);
    // The box runs over the piece centres plus one piece size: 204 + 408 + 136 = 748 wide and 540
    // + 60 + 120 = 720 high. Every piece of the day gets the same size.
    for (const PieceDetails* piece : day) {
        EXPECT_FLOAT_EQ(piece->groupSize.x, 748);
        EXPECT_FLOAT_EQ(piece->groupSize.y, 720);
    }
    // Positions are relative to the middle of the box, here (-102, 240): -408 + 102 = -306 and 540
    // - 240 = 300.
    EXPECT_FLOAT_EQ(day[0]->inGroupPosition.x, -306);
    EXPECT_FLOAT_EQ(day[0]->inGroupPosition.y, 300);
    EXPECT_FLOAT_EQ(day[2]->inGroupPosition.x, 102);
    EXPECT_FLOAT_EQ(day[2]->inGroupPosition.y, -120);
    // The preview scale is 130 over the box width, which is the longer side in both cases.
    EXPECT_FLOAT_EQ(PuzzleGeometry::PreviewScale(day[0]->groupSize), 130.0f / 748);
    EXPECT_FLOAT_EQ(PuzzleGeometry::PreviewScale({136, 120}), 130.0f / 136);

    PuzzleGeometry::SetDayBox({});  // nothing to box, nothing changes
}

}  // namespace
}  // namespace game
