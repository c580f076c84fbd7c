// Reading the weekly picture-puzzle file: the text forms, what a file must hold, and the packaged weeks.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/codec/Xml.h"
#include "engine/storage/Files.h"
#include "weekly/PuzzleGeometry.h"
#include "weekly/WeeklyPuzzleFile.h"

namespace game {
namespace {

// A rows x cols puzzle as the editor writes it, every piece in group 1, day k revealing group k.
std::string PuzzleText(int rows, int cols, const std::string& gridData = {}) {
    // Builds the text by hand instead of through a writer, so the tests pin the file format
    // itself. Ids run row by row from 1, and Day_3 holds two groups so that a list with a comma is
    // read as well.
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Level>\n<Level-Main>\n";
    for (int k = 0; k < rows; ++k) {
        for (int j = 0; j < cols; ++j) {
            // Positions come from the same geometry the board uses; in a 3 x 3 grid piece 1 is at
            // -102,120, which one of the cases below searches for.
            const engine::Vector2 p = PuzzleGeometry::OriginalPosition(k, j, rows, cols);
            const std::string id = std::to_string(k * cols + j + 1);
            text += "<BlockData BlockId=\"" + id + "\" ColorCheck=\"false\" RowId=\"" + std::to_string(k) +
                    "\" ColId=\"" + std::to_string(j) +
                    "\" GroupId=\"1\" ObstacleId=\"0\" IsVisible=\"true\" LeftConnect=\"true\" "
                    "RightConnect=\"true\" TopLeftConnect=\"true\" BottomLeftConnect=\"true\" "
                    "TopRightConnect=\"true\" BottomRightConnect=\"true\" InGroupPosition=\"0,0\" "
                    "GroupSize=\"0,0\" OriginalPosition=\"" +
                    std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) +
                    "\" MatMainTextureScale=\"0.1,0.1\" MatMainTextureOffset=\"0,0\" />\n";
        }
    }
    // An empty gridData selects the default of rows, columns and one group. That is why the case
    // for a blank element passes a single space instead of an empty string.
    text += "<GridData>" +
            (gridData.empty() ? std::to_string(rows) + "," + std::to_string(cols) + ",1" : gridData) +
            "</GridData>\n<ImagePath></ImagePath>\n<IsWeeklyLevel>true</IsWeeklyLevel>\n"
            "<WeeklyLevels Day_1=\"1\" Day_2=\"2\" Day_3=\"3,4\" Day_4=\"5\" Day_5=\"6\" Day_6=\"7\" "
            "Day_7=\"8\" />\n"
            "</Level-Main>\n</Level>\n";
    return text;
}

// Replaces the first `from` after the first `after` (the start when empty).
std::string Edit(std::string text, const std::string& from, const std::string& to,
                 const std::string& after = {}) {
    // When `after` is not found the search starts at the beginning, and when `from` is not found
    // the text comes back unchanged. A refusal case whose edit missed would then read well and
    // fail its test.
    const auto start = after.empty() ? 0 : text.find(after);
    const auto at = text.find(from, start == std::string::npos ? 0 : start);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Reads from memory, without a file. An XML error is passed on as the result's error, so callers
// see one kind of failure for both steps.
engine::Result<WeeklyPuzzle> ReadText(const std::string& text) {
    auto document = engine::XmlDocument::Parse(text);
    if (!document) return engine::Fail(document.error());
    return WeeklyPuzzleFile::Read(*document);
}

const PieceDetails& Piece(const WeeklyPuzzle& puzzle, int id) {
    for (const auto& piece : puzzle.listOfPieces)
        if (piece->pieceId == id) return *piece;
    // A missing piece is reported as a failure and the test goes on with a default piece. It is
    // static because the function returns a reference, which must outlive the call.
    static const PieceDetails none;
    ADD_FAILURE() << "no piece " << id;
    return none;
}

// Each case is a small change to a good file, followed by a check of only what that change should
// affect.
TEST(WeeklyPuzzleFileTest, FilesThatRead) {
    struct Case {
        const char* what;
        std::string text;
        std::function<void(const WeeklyPuzzle&)> check;
    };
    const std::string base = PuzzleText(3, 3);
    const Case cases[] = {
        {"a plain file", base,
         [](const WeeklyPuzzle& p) {
             EXPECT_EQ(p.listOfPieces.size(), 9u);
             EXPECT_TRUE(p.hasGrid);
             EXPECT_EQ(p.currRow, 3);
             EXPECT_EQ(p.currCol, 3);
             EXPECT_EQ(p.totalGeneratedGroup, 1);
             // The size is asserted before the list is indexed. Index 2 is day 3, the one with two
             // groups.
             ASSERT_EQ(p.weeklyLevelsList.size(), 7u);
             EXPECT_EQ(p.weeklyLevelsList[2], (std::vector<int>{3, 4}));
             // The text has no attribute for this, so the reader sets it on its own.
             EXPECT_TRUE(Piece(p, 1).isManuallySet);
         }},
        {"LeftConnect false is the top edge",
         Edit(base, "LeftConnect=\"true\"", "LeftConnect=\"false\"", "BlockId=\"5\""),
         [](const WeeklyPuzzle& p) {
             // The file's LeftConnect ends up in topConnect. The other edges are checked too, to
             // show that the odd name does not also touch a left edge.
             const PieceDetails& piece = Piece(p, 5);
             EXPECT_FALSE(piece.topConnect);
             EXPECT_TRUE(piece.bottomConnect);
             EXPECT_TRUE(piece.topLeftConnect);
             EXPECT_TRUE(piece.bottomLeftConnect);
         }},
        {"RightConnect false is the bottom edge",
         Edit(base, "RightConnect=\"true\"", "RightConnect=\"false\"", "BlockId=\"5\""),
         [](const WeeklyPuzzle& p) {
             // In the same way RightConnect is stored as bottomConnect, and the top edge keeps its
             // own value.
             EXPECT_FALSE(Piece(p, 5).bottomConnect);
             EXPECT_TRUE(Piece(p, 5).topConnect);
         }},
        {"True and  false  read as booleans",
         Edit(Edit(base, "IsVisible=\"true\"", "IsVisible=\"True\"", "BlockId=\"4\""), "IsVisible=\"true\"",
              "IsVisible=\" false \"", "BlockId=\"6\""),
         [](const WeeklyPuzzle& p) {
             EXPECT_TRUE(Piece(p, 4).isVisible);
             EXPECT_FALSE(Piece(p, 6).isVisible);
         }},
        {"-408,540", Edit(base, "OriginalPosition=\"-102,120\"", "OriginalPosition=\"-408,540\""),
         [](const WeeklyPuzzle& p) {
             EXPECT_FLOAT_EQ(Piece(p, 1).originalPosition.x, -408);
             EXPECT_FLOAT_EQ(Piece(p, 1).originalPosition.y, 540);
         }},
        {"1E-05,0", Edit(base, "InGroupPosition=\"0,0\"", "InGroupPosition=\"1E-05,0\""),
         [](const WeeklyPuzzle& p) {
             // Numbers may come with an exponent, in capital or small letters; this case and the
             // next cover both.
             EXPECT_FLOAT_EQ(Piece(p, 1).inGroupPosition.x, 0.00001f);
             EXPECT_FLOAT_EQ(Piece(p, 1).inGroupPosition.y, 0);
         }},
        {"1e-05,0", Edit(base, "GroupSize=\"0,0\"", "GroupSize=\"1e-05,0\""),
         [](const WeeklyPuzzle& p) { EXPECT_FLOAT_EQ(Piece(p, 1).groupSize.x, 0.00001f); }},
        {"IsWeeklyLevel false gives no day lists", Edit(base, "<IsWeeklyLevel>true", "<IsWeeklyLevel>false"),
         [](const WeeklyPuzzle& p) {
             EXPECT_FALSE(p.isWeeklyLevel);
             // The WeeklyLevels element is still in the text, so it is the flag that decides
             // whether the day lists are filled.
             EXPECT_TRUE(p.weeklyLevelsList.empty());
             EXPECT_EQ(p.listOfPieces.size(), 9u);
         }},
        {"an empty GridData keeps the pieces and draws no board", PuzzleText(3, 3, " "),
         [](const WeeklyPuzzle& p) {
             // A blank GridData is accepted, unlike one with wrong numbers, which the next test
             // expects to be refused. Callers must look at hasGrid before they rely on the rows
             // and columns.
             EXPECT_FALSE(p.hasGrid);
             EXPECT_EQ(p.listOfPieces.size(), 9u);
         }},
        {"a single column needs no second piece", PuzzleText(2, 1),
         [](const WeeklyPuzzle& p) { EXPECT_EQ(p.listOfPieces.size(), 2u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto puzzle = ReadText(c.text);
        // Must stop here on an error, because the check reads through the result.
        ASSERT_TRUE(puzzle.ok()) << puzzle.error();
        c.check(*puzzle);
    }
}

// One bad value anywhere must refuse the whole file, so the board never gets half a puzzle. Apart
// from the first, the texts start from a file that would otherwise read.
TEST(WeeklyPuzzleFileTest, FilesThatAreRefusedWhole) {
    const std::string base = PuzzleText(3, 3);
    struct Case {
        const char* what;
        std::string text;
    };
    // The 16-row GridData is paired with a 3 x 3 set of pieces, so it is the stated number that is
    // refused. With "2,3,1" the pieces of row 2 fall outside the grid. Changing the first ColId
    // from 1 to 2 moves piece 2 away and leaves row 0, column 1 empty.
    const Case cases[] = {
        {"no Level-Main", "<Level><Other/></Level>"},
        {"16 x 16", PuzzleText(16, 16)},
        {"GridData 16 rows", PuzzleText(3, 3, "16,3,1")},
        {"GridData 0 columns", PuzzleText(3, 3, "3,0,1")},
        {"GridData not three numbers", PuzzleText(3, 3, "3,3")},
        {"a piece outside GridData", PuzzleText(3, 3, "2,3,1")},
        {"a missing attribute", Edit(base, "ObstacleId=\"0\" ", "", "BlockId=\"7\"")},
        {"a missing colour mode", Edit(base, "ColorCheck=\"false\" ", "", "BlockId=\"9\"")},
        {"a row that is no number", Edit(base, "RowId=\"1\"", "RowId=\"one\"")},
        {"a boolean that is no boolean", Edit(base, "IsVisible=\"true\"", "IsVisible=\"yes\"")},
        {"a vector of one number", Edit(base, "GroupSize=\"0,0\"", "GroupSize=\"7\"")},
        {"a vector that is not finite", Edit(base, "GroupSize=\"0,0\"", "GroupSize=\"NaN,0\"")},
        {"no piece at row 0, column 1", Edit(base, "ColId=\"1\"", "ColId=\"2\"")},
        {"no IsWeeklyLevel", Edit(base, "<IsWeeklyLevel>true</IsWeeklyLevel>", "")},
        {"an empty day", Edit(base, "Day_3=\"3,4\"", "Day_3=\"\"")},
        {"a day that is no list", Edit(base, "Day_3=\"3,4\"", "Day_3=\"3,,4\"")},
        {"a missing day", Edit(base, "Day_7=\"8\"", "")},
    };
    for (const Case& c : cases) {
        auto puzzle = ReadText(c.text);
        EXPECT_FALSE(puzzle.ok()) << c.what;
        // The error may be read only when the result failed, and it must say something, since a
        // caller may log it.
        if (!puzzle.ok()) {
            EXPECT_FALSE(puzzle.error().empty()) << c.what;
        }
    }
}

TEST(WeeklyPuzzleFileTest, TruncatedAndOversizedFilesDoNotLoad) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "corridors-weekly-reader";
    std::filesystem::create_directories(folder);
    const std::string text = PuzzleText(3, 3);
    const auto truncated = folder / "truncated.xml";
    // Half of the text ends before Level-Main is closed, so it is no longer well-formed XML.
    ASSERT_TRUE(engine::Files::WriteAtomic(truncated, text.substr(0, text.size() / 2)).ok());
    EXPECT_FALSE(WeeklyPuzzleFile::Load(truncated.string()).ok());

    std::string big = text;
    // The padding is blank space between two elements, which changes nothing in the content. With
    // the limit's worth of spaces added to the text the file is over the limit, so size is the
    // only reason to refuse it.
    big.insert(big.find("<GridData>"), std::string(WeeklyPuzzleFile::kMaxFileBytes, ' '));
    const auto oversized = folder / "oversized.xml";
    ASSERT_TRUE(engine::Files::WriteAtomic(oversized, big).ok());
    EXPECT_FALSE(WeeklyPuzzleFile::Load(oversized.string()).ok());

    // The same text, neither cut nor padded, must load, which shows that the two refusals above
    // come from the cut and the size.
    const auto whole = folder / "whole.xml";
    ASSERT_TRUE(engine::Files::WriteAtomic(whole, text).ok());
    EXPECT_TRUE(WeeklyPuzzleFile::Load(whole.string()).ok());
    EXPECT_FALSE(WeeklyPuzzleFile::Load("").ok());
    std::filesystem::remove_all(folder);
}

// The packaged weeks are 9 x 9 and keep every rule the board relies on.
TEST(WeeklyPuzzleFileTest, PackagedWeeksKeepTheirGeometry) {
    for (const char* week : {"/WeeklyLevel/1/1.xml", "/WeeklyLevel/2/2.xml"}) {
        SCOPED_TRACE(week);
        auto puzzle = WeeklyPuzzleFile::Load(std::string(CORRIDORS_ASSETS) + week);
        ASSERT_TRUE(puzzle.ok()) << puzzle.error();
        EXPECT_EQ(puzzle->currRow, 9);
        EXPECT_EQ(puzzle->currCol, 9);
        ASSERT_EQ(puzzle->listOfPieces.size(), 81u);
        const PieceDetails& topLeft = Piece(*puzzle, 1);
        EXPECT_FLOAT_EQ(topLeft.originalPosition.x, -408);
        EXPECT_FLOAT_EQ(topLeft.originalPosition.y, 540);
        // The stored window must match the geometry's own piece and picture size: 136 / 952 =
        // 0.142857 across and 120 / 1140 = 0.105263 up.
        EXPECT_NEAR(topLeft.matMainTextureScale.x, 136.0 / 952, 1e-6);
        EXPECT_NEAR(topLeft.matMainTextureScale.y, 120.0 / 1140, 1e-6);
        for (const auto& owned : puzzle->listOfPieces) {
            const PieceDetails& p = *owned;
            // The window is worked out again from the stored position, so a file whose positions
            // and picture offsets disagree fails here with the piece's id.
            const TextureWindow window = PuzzleGeometry::WindowOf(p.originalPosition, 9, 9);
            EXPECT_NEAR(p.matMainTextureOffset.x, window.offset.x, 1e-5) << p.pieceId;
            EXPECT_NEAR(p.matMainTextureOffset.y, window.offset.y, 1e-5) << p.pieceId;
            // An edge is bevelled exactly where it does not join a piece of the same group.
            const auto joins = [&](const PieceDetails* n) { return n && n->groupId == p.groupId; };
            EXPECT_EQ(p.topConnect, !joins(p._UpAdjacentBlock)) << p.pieceId;
            EXPECT_EQ(p.bottomConnect, !joins(p._DownAdjacentBlock)) << p.pieceId;
            EXPECT_EQ(p.topLeftConnect, !joins(p._LeftUpperAdjacentBlock)) << p.pieceId;
            EXPECT_EQ(p.bottomLeftConnect, !joins(p._LeftDownAdjacentBlock)) << p.pieceId;
            EXPECT_EQ(p.topRightConnect, !joins(p._RightUpperAdjacentBlock)) << p.pieceId;
            EXPECT_EQ(p.bottomRightConnect, !joins(p._RightDownAdjacentBlock)) << p.pieceId;
        }
        // Groups count from 1, so slot 0 stays unused and the highest group that fits is 14. A day
        // that names a higher one makes at() throw; a week with more groups needs a longer vector.
        std::vector<bool> revealed(15, false);
        for (const auto& day : puzzle->weeklyLevelsList)
            for (int group : day) revealed.at(static_cast<std::size_t>(group)) = true;
        // Every group must belong to some day, or its part of the picture would stay covered even
        // after all seven days are won.
        for (int group = 1; group <= puzzle->totalGeneratedGroup; ++group)
            EXPECT_TRUE(revealed[group]) << group;
    }
}

}  // namespace
}  // namespace game
