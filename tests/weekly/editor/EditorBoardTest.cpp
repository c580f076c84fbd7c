// The editor's board numbers, its checks and its group bevels.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "weekly/PuzzleGeometry.h"
#include "weekly/editor/EditorBoard.h"
#include "weekly/editor/EditorChecks.h"
#include "weekly/editor/GroupBevel.h"

namespace game {
namespace {

// The expected sizes fit columns 102 apart and pieces 136 wide and 120 high: 3 * 102 + 136 = 442
// across, and 3 * 120 + 120 plus a half-piece shift of 60 = 540 down.
TEST(EditorBoardTest, BoardSizeScaleAndPictureWindowsMatchTheWeeklyBoard) {
    EXPECT_EQ(EditorBoard::PictureWidth(4), 442);
    EXPECT_EQ(EditorBoard::PictureHeight(4), 540);
    EXPECT_EQ(EditorBoard::BoardRect(4, 4), (engine::Vector2{510, 660}));
    EXPECT_NEAR(EditorBoard::BoardScale(4, 4), 542.0f / 660.0f, 1e-5);
    EXPECT_NEAR(EditorBoard::BoardScale(4, 4), 0.8212f, 1e-4);

    struct Case {
        int size, id;
        engine::Vector2 position, scale, offset;
    };
    // Piece 1 sits at the top left. Its scale is the piece's share of the picture, and its
    // vertical offset is what remains below it: (540 - 120) / 540 for size 4, (1140 - 120) / 1140
    // for size 9. Scale and offset add up to 1, the top edge.
    const std::vector<Case> cases = {
        {4, 1, {-204, 300}, {136.0f / 442, 120.0f / 540}, {0, 420.0f / 540}},
        {9, 1, {-408, 540}, {136.0f / 952, 120.0f / 1140}, {0, 1020.0f / 1140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const PieceList pieces = EditorBoard::CreatePieces(c.size, c.size, false);
        ASSERT_EQ(pieces.size(), static_cast<std::size_t>(c.size * c.size));
        // Ids start at 1 and follow list order, so piece id sits at index id - 1.
        const PieceDetails& piece = *pieces[static_cast<std::size_t>(c.id - 1)];
        EXPECT_EQ(piece.originalPosition, c.position);
        EXPECT_NEAR(piece.matMainTextureScale.x, c.scale.x, 1e-6);
        EXPECT_NEAR(piece.matMainTextureScale.y, c.scale.y, 1e-6);
        EXPECT_NEAR(piece.matMainTextureOffset.x, c.offset.x, 1e-6);
        EXPECT_NEAR(piece.matMainTextureOffset.y, c.offset.y, 1e-6);
        // The same computation the weekly board reads back.
        const TextureWindow window = PuzzleGeometry::WindowOf(piece.originalPosition, c.size, c.size);
        EXPECT_EQ(window.offset, piece.matMainTextureOffset);
    }
    const PieceList five = EditorBoard::CreatePieces(5, 5, true);
    EXPECT_EQ(five.front()->pieceId, 1);
    EXPECT_EQ(five.back()->pieceId, 25);
    // Index 6 is piece 7. Rows and columns count from 0, five to a row, so it lies in row 1,
    // column 1.
    EXPECT_EQ(five[6]->rowId, 1);
    EXPECT_EQ(five[6]->colId, 1);
    EXPECT_EQ(five[6]->matMainTextureOffset, (engine::Vector2{0, 0}));  // colour mode keeps 0,0
}

// Stretches two pixels to 64 x 9. The source has a single row, so the lower output rows have no
// second source row to blend with.
TEST(EditorBoardTest, BilinearResizeKeepsCornersAndBlendsBetween) {
    engine::Bytes rgba = {0, 0, 0, 255, 255, 255, 255, 255};  // 2 x 1: black, white
    const engine::ImageData source(2, 1, rgba);
    const engine::ImageData out = EditorBoard::BilinearResize(source, 64, 9);
    ASSERT_EQ(out.width(), 64);
    ASSERT_EQ(out.height(), 9);
    EXPECT_EQ(out.rgba()[0], 0);
    // Four bytes per pixel: this is the red byte of the last pixel in the top row.
    EXPECT_EQ(out.rgba()[63 * 4], 255);
    // Red byte of column 32 in the bottom row. An even blend would be near 127; the wide range
    // leaves room for where exactly the samples are taken.
    const int middle = out.rgba()[(8 * 64 + 32) * 4];
    EXPECT_GT(middle, 100);
    EXPECT_LT(middle, 160);
}

// Square board on which only the listed ids are visible. An empty list means nothing is hidden,
// not that everything is. Ids must lie within 1 to size * size, because they are used as indexes
// unchecked.
PieceList BoardWithHidden(int size, const std::vector<int>& visibleIds) {
    PieceList pieces = EditorBoard::CreatePieces(size, size, true);
    if (visibleIds.empty()) return pieces;
    for (const auto& piece : pieces) piece->isVisible = false;
    for (const int id : visibleIds) pieces[static_cast<std::size_t>(id - 1)]->isVisible = true;
    return pieces;
}

// Covers the two typed fields, grid size and group count, and the limits a board must meet before
// it is cut into groups.
TEST(EditorChecksTest, GridGroupAndBoardLimits) {
    struct GridCase {
        const char* text;
        const char* message;  // empty: accepted
    };
    for (const GridCase& c : {GridCase{"", "Please input Grid Size for level Create"},
                              {"3", "Please input valid Grid Size for level Create"},
                              {"abc", "Please input valid Grid Size for level Create"},
                              {"4", ""}}) {
        SCOPED_TRACE(c.text);
        const auto size = EditorChecks::GridSize(c.text);
        EXPECT_EQ(size.ok(), std::string(c.message).empty());
        // Only a refused size carries an error to compare.
        if (!size) {
            EXPECT_EQ(size.error(), c.message);
        }
    }

    const PieceList nine = BoardWithHidden(9, {});
    const PieceList ten = BoardWithHidden(10, {});
    // Piece 91 is index 90, and 90 / 10 gives row 9 counted from 0.
    const PieceList rowNine = BoardWithHidden(10, {1, 2, 91});  // piece 91: row 9
    const PieceList empty;
    struct GroupCase {
        const char* count;
        const PieceList* pieces;
        // Handed to the check as its own number rather than counted from the list: a row below
        // passes 88 for a board of 81 pieces.
        int visible;
        const char* message;
    };
    // Each limit is tried on both sides: 2 groups fail and 3 pass, 88 visible pieces pass and 89
    // fail. The 10 x 10 board with 88 meets the piece limit, so its refusal comes from the row
    // alone.
    const std::vector<GroupCase> cases = {
        {"", &nine, 81, "Please input no Of Groups for level Create"},
        {"2", &nine, 81, "Please input more then 2 group for level Create"},
        {"3", &nine, 81, ""},
        {"3", &empty, 0, "There is no grid or level data available"},
        {"3", &ten, 88, "Please Manage grid as per our limit of maximum row <= 8."},
        {"3", &nine, 88, ""},
        {"3", &nine, 89, "Please Manage grid as per our limit of show hexa count <= 88."},
        {"3", &rowNine, 3, "Please Manage grid as per our limit of maximum row <= 8."},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " / " + std::to_string(c.visible));
        const auto count = EditorChecks::GroupRequest(c.count, *c.pieces, c.visible);
        EXPECT_EQ(count.ok(), std::string(c.message).empty());
        if (!count) {
            EXPECT_EQ(count.error(), c.message);
        }
    }
    // Hiding every piece of row 9 lets the same board pass.
    const PieceList topNine = BoardWithHidden(10, {1, 2, 81});
    // Piece 81 is index 80, which is row 8, the last row the limit allows.
    EXPECT_TRUE(EditorChecks::GroupRequest("3", topNine, 3).ok());
}

// The six edges of a piece in one value. The brace lists in the tests depend on this order: top,
// bottom, then left and right pairs.
struct Flags {
    bool top, bottom, topLeft, bottomLeft, topRight, bottomRight;
};

Flags FlagsOf(const PieceDetails& p) {
    return {p.topConnect, p.bottomConnect, p.topLeftConnect, p.bottomLeftConnect, p.topRightConnect,
            p.bottomRightConnect};
}

// Compares edge by edge, so a failure names the edge, and one wrong edge does not hide the others.
void ExpectFlags(const PieceDetails& p, Flags f) {
    const Flags got = FlagsOf(p);
    EXPECT_EQ(got.top, f.top);
    EXPECT_EQ(got.bottom, f.bottom);
    EXPECT_EQ(got.topLeft, f.topLeft);
    EXPECT_EQ(got.bottomLeft, f.bottomLeft);
    EXPECT_EQ(got.topRight, f.topRight);
    EXPECT_EQ(got.bottomRight, f.bottomRight);
}

// Builds bare pieces for the bevel tests, with ids from 1 in the order given. Row, column and
// group travel as floats only to share an array with the positions, and are cut back to int.
PieceList Pieces(const std::vector<std::array<float, 5>>& rows) {  // row, col, group, x, y
    PieceList pieces;
    int id = 1;
    for (const auto& r : rows) {
        auto p = std::make_unique<PieceDetails>();
        p->pieceId = id++;
        p->rowId = static_cast<int>(r[0]);
        p->colId = static_cast<int>(r[1]);
        p->groupId = static_cast<int>(r[2]);
        p->originalPosition = {r[3], r[4]};
        pieces.push_back(std::move(p));
    }
    return pieces;
}

// A flag stays true while its edge is free and turns false where a piece of the same group touches
// it, on both pieces at once.
TEST(GroupBevelTest, TouchingPiecesOfOneGroupLoseTheirFacingEdges) {
    constexpr Flags all{true, true, true, true, true, true};
    {
        SCOPED_TRACE("side by side, the right one higher");
        // The right piece is 60 higher, half a piece, so the left one meets it at its top right
        // and it meets the left one at its bottom left.
        PieceList p = Pieces({{0, 0, 1, 0, 0}, {0, 1, 1, 102, 60}});
        GroupBevel::SetBevelEffect(p, 1);
        ExpectFlags(*p[0], {true, true, true, true, false, true});
        ExpectFlags(*p[1], {true, true, true, false, true, true});
    }
    {
        SCOPED_TRACE("different groups keep every edge");
        PieceList p = Pieces({{0, 0, 1, 0, 0}, {0, 1, 2, 102, 60}});
        // One call handles one group number, so both groups need their own call.
        GroupBevel::SetBevelEffect(p, 1);
        GroupBevel::SetBevelEffect(p, 2);
        ExpectFlags(*p[0], all);
        ExpectFlags(*p[1], all);
    }
    {
        SCOPED_TRACE("above and below");
        // y grows upwards: row 0 at 120 lies directly above row 1 at 0.
        PieceList p = Pieces({{0, 0, 1, 0, 120}, {1, 0, 1, 0, 0}});
        GroupBevel::SetBevelEffect(p, 1);
        ExpectFlags(*p[0], {true, false, true, true, true, true});
        ExpectFlags(*p[1], {false, true, true, true, true, true});
    }
    {
        SCOPED_TRACE("next row and column, 180 apart: not touching");
        // Rows and columns are the same as in the next case; only the distance differs, so
        // neighbouring indexes alone must not count as touching.
        PieceList p = Pieces({{0, 0, 1, 0, 180}, {1, 1, 1, 102, 0}});
        GroupBevel::SetBevelEffect(p, 1);
        ExpectFlags(*p[0], all);
        ExpectFlags(*p[1], all);
    }
    {
        SCOPED_TRACE("next row and column, 60 apart: touching");
        PieceList p = Pieces({{0, 0, 1, 0, 60}, {1, 1, 1, 102, 0}});
        GroupBevel::SetBevelEffect(p, 1);
        ExpectFlags(*p[0], {true, true, true, true, true, false});
        ExpectFlags(*p[1], {true, true, false, true, true, true});
    }
}

// Centres span 0 to 102 across and 0 to 60 up. Adding one piece of 136 x 120 gives a box of 238 x
// 180 centred on (51, 30), so the first piece lies at (0 - 51, 60 - 30) = (-51, 30).
TEST(GroupBevelTest, GroupBoxAndPlacesInIt) {
    PieceList p = Pieces({{0, 0, 4, 0, 60}, {1, 1, 4, 102, 0}, {2, 2, 5, 500, 500}});
    GroupBevel::SetBevelEffect(p, 4);
    EXPECT_EQ(p[0]->groupSize, (engine::Vector2{238, 180}));
    EXPECT_EQ(p[1]->groupSize, (engine::Vector2{238, 180}));
    EXPECT_EQ(p[0]->inGroupPosition, (engine::Vector2{-51, 30}));
    EXPECT_EQ(p[1]->inGroupPosition, (engine::Vector2{51, -30}));
    EXPECT_EQ(p[2]->groupSize, (engine::Vector2{0, 0}));  // another group is left alone
}

}  // namespace
}  // namespace game
