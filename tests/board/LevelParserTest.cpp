/*
 * Checks how level XML becomes a board: which values are carried over, defaulted or refused, and
 * what listed cells, enemies, traps and Fill levels turn into. Most tests build a small XML text,
 * load it through the shared Load helper, then inspect the board or look for the culprit's name in
 * the error. Some count limits go to ParseLevelFile directly, to show that parsing alone refuses
 * them. Load options supply what the file does not hold: the previous level's values, the playing
 * side, a speed factor and the growth of a Fill level.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardTestUtil.h"
#include "MazeTestBoards.h"
#include "board/geometry/BoardQueries.h"
#include "board/level/LevelParser.h"

namespace game {
namespace {

using boardtest::ClosedLevel;
using boardtest::Load;
using boardtest::StartEnd;

// A board loaded after a hexagon level that had its own values.
LevelLoadOptions AfterAnotherLevel() {
    LevelLoadOptions options;
    // Design, algorithm and timer differ from what a fresh load gives (Square, -1, -1), so a
    // carried value can be told from a defaulted one.
    options.previous = {BoardDesign::Hexa, 1, 30, MazeDifficulty::Hard};
    return options;
}

// Wraps the values in a closed maze of two columns with two cells each, so a table row needs to
// hold only the elements it is about.
std::string ValuesLevel(const std::string& values) {
    return "<L>" + values +
           "<Maze><Column>11111111,11111111</Column><Column>11111111,11111111</Column></Maze>" + StartEnd() +
           "</L>";
}

TEST(LevelFile, SingleValuedElementsMissingUnparsableOrCarriedOver) {
    struct Case {
        const char* values;
        BoardDesign design;
        int algo;
        int timer;
        MazeDifficulty difficulty;
        bool fill;
    };
    // An absent element keeps the previous level's value, while one that is present but unusable
    // falls back to a fixed value: Square for the design, 0 for the algorithm, -1 for the timer. A
    // timer of zero or less counts as unusable too. Of two Difficulty elements the first wins.
    // Fill accepts "true" in mixed case with blanks around it, but neither "1" nor "yes".
    const Case cases[] = {
        {"", BoardDesign::Hexa, 1, 30, MazeDifficulty::Hard, false},  // everything kept
        {"<MazeType>x</MazeType>", BoardDesign::Square, 1, 30, MazeDifficulty::Hard, false},
        {"<MazeType>9</MazeType>", BoardDesign::Square, 1, 30, MazeDifficulty::Hard, false},
        {"<MazeType> 2 </MazeType>", BoardDesign::Triangle, 1, 30, MazeDifficulty::Hard, false},
        {"<LevelAlgoType>?</LevelAlgoType>", BoardDesign::Hexa, 0, 30, MazeDifficulty::Hard, false},
        {"<Timer>0</Timer>", BoardDesign::Hexa, 1, -1, MazeDifficulty::Hard, false},
        {"<Timer>-5</Timer>", BoardDesign::Hexa, 1, -1, MazeDifficulty::Hard, false},
        {"<Timer>45</Timer>", BoardDesign::Hexa, 1, 45, MazeDifficulty::Hard, false},
        {"<Timer>soon</Timer>", BoardDesign::Hexa, 1, -1, MazeDifficulty::Hard, false},
        {"<Difficulty>hard</Difficulty>", BoardDesign::Hexa, 1, 30, MazeDifficulty::Hard, false},
        {"<Difficulty>Medium</Difficulty>", BoardDesign::Hexa, 1, 30, MazeDifficulty::Medium, false},
        {"<Difficulty>Easy</Difficulty><Difficulty>Medium</Difficulty>", BoardDesign::Hexa, 1, 30,
         MazeDifficulty::Easy, false},
        {"<Fill> tRUe </Fill>", BoardDesign::Hexa, 1, 30, MazeDifficulty::Hard, true},
        {"<Fill>1</Fill>", BoardDesign::Hexa, 1, 30, MazeDifficulty::Hard, false},
        {"<Fill>yes</Fill>", BoardDesign::Hexa, 1, 30, MazeDifficulty::Hard, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        auto board = Load(ValuesLevel(c.values), AfterAnotherLevel());
        ASSERT_TRUE(board) << board.error();
        EXPECT_EQ(board->LevelBoardDesign, c.design);
        EXPECT_EQ(board->CurruntMazeTimer, c.timer);
        EXPECT_EQ(board->CurruntMazeDifficulty, c.difficulty);
        EXPECT_EQ(board->FillLevel, c.fill);
        // A Fill level's generation records the algorithm it drew instead.
        if (!c.fill) {
            EXPECT_EQ(board->LevelAlgoType, c.algo);
        } else {
            EXPECT_TRUE(board->LevelAlgoType == 0 || board->LevelAlgoType == 1);
        }
    }
    // With no previous level there is nothing to carry over. An absent algorithm then gives -1,
    // unlike the unreadable one in the table, which gives 0.
    auto fresh = Load(ValuesLevel(""));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->LevelBoardDesign, BoardDesign::Square);
    EXPECT_EQ(fresh->LevelAlgoType, -1);
    EXPECT_EQ(fresh->CurruntMazeTimer, -1);
}

TEST(LevelFile, MalformedElementsFailNamingTheElement) {
    struct Case {
        std::string xml;
        const char* named;
    };
    const std::string two =
        "<Maze><Column>11111111,11111111</Column><Column>11111111,11111111</Column></Maze>";
    // The named text must appear in the error, so a level designer can find the element. Points
    // must lie on the board: 9,9 and 5,5 are outside this maze of two by two. A trailing semicolon
    // or an empty MaskedCells element is an error, although leaving the element out is fine. A
    // second column of three items fails after a first column of two, and in the ring case 23
    // commas make 24 items.
    const Case cases[] = {
        {"<L>" + two + "<StartPoint>1,1</StartPoint></L>", "EndPoint"},
        {"<L>" + two + "<EndPoint>1,1</EndPoint></L>", "StartPoint"},
        {"<L>" + two + "<StartPoint>1;1</StartPoint><EndPoint>2,1</EndPoint></L>", "StartPoint"},
        {"<L>" + two + "<StartPoint>1,1</StartPoint><EndPoint>9,9</EndPoint></L>", "EndPoint"},
        {"<L>" + two + StartEnd() + "<StartPointOpponent>a,b</StartPointOpponent></L>", "StartPointOpponent"},
        {"<L>" + two + StartEnd() + "<MaskedCells>1,2;</MaskedCells></L>", "MaskedCells"},
        {"<L>" + two + StartEnd() + "<MaskedCells></MaskedCells></L>", "MaskedCells"},
        {"<L>" + two + StartEnd() + "<TeleportCells>1,2;5,5</TeleportCells></L>", "TeleportCells"},
        {"<L>" + two + StartEnd() + "<BonusCells>1,2</BonusCells></L>", "BonusCells"},
        {"<L>" + two + StartEnd() + "<Ice>1,x</Ice></L>", "Ice"},
        {"<L>" + two + StartEnd() + "<MazeSolution>1,1;2,q</MazeSolution></L>", "MazeSolution"},
        {"<L>" + two + StartEnd() +
             "<Enemy><Point>1,1</Point><Speed>1</Speed><Left>1</Left><Right>1</Right><Up>1</Up></Enemy></L>",
         "Down"},
        {"<L>" + two + StartEnd() + "<Enemy><Speed>1</Speed></Enemy></L>", "Enemy 1 Point"},
        {"<L>" + two + StartEnd() + "<Trap><Point>1,1</Point><Speed>1</Speed><Dir>0</Dir></Trap></L>",
         "Delay"},
        {"<L>" + StartEnd() + "</L>", "Column"},
        {"<L><Maze><Column>1,1</Column><Column>1,1,1</Column></Maze>" + StartEnd() + "</L>", "Column"},
        {"<L><MazeType>3</MazeType><Maze><Column>1</Column><Column>" + std::string(12 * 2 - 1, ',') +
             "</Column></Maze>" + StartEnd() + "</L>",
         "Column"},
        {"<L><Maze>", "XML"},
        {"", "XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        auto board = Load(c.xml);
        // This has to be an ASSERT, because the next line reads the error, which exists only when
        // loading failed.
        ASSERT_FALSE(board);
        EXPECT_NE(board.error().find(c.named), std::string::npos) << board.error();
    }
}

TEST(LevelFile, CountsAreBoundedBeforeAnythingIsBuilt) {
    std::string manyColumns = "<L><Maze>";
    for (int c = 0; c < 101; ++c) manyColumns += "<Column>0</Column>";
    // Parsing is called without the loader here, so the refusal of 101 columns cannot come from
    // building a board.
    EXPECT_FALSE(ParseLevelFile(manyColumns + "</Maze></L>"));
    std::string rings = "<L><MazeType>3</MazeType><Maze>";
    for (int c = 0; c < 13; ++c) rings += "<Column>0</Column>";
    EXPECT_FALSE(ParseLevelFile(rings + "</Maze></L>"));
    // A circle board picked up from the previous level is bounded at layout.
    LevelLoadOptions afterCircle;
    // The file itself names no MazeType, so the ring limit cannot be applied while parsing. Only
    // when the carried design is known to be Circle do 13 columns turn out to be 13 rings, and the
    // error speaks of rings.
    afterCircle.previous.design = BoardDesign::Circle;
    auto carried = Load(
        "<L><Maze>" + std::string(13, ' ') +
            [] {
                std::string s;
                for (int c = 0; c < 13; ++c) s += "<Column>0</Column>";
                return s;
            }() +
            "</Maze>" + StartEnd() + "</L>",
        afterCircle);
    ASSERT_FALSE(carried);
    EXPECT_NE(carried.error().find("rings"), std::string::npos);
    // 101 commas separate 102 items in a single column, so the number of cells per column is
    // bounded while parsing as well.
    EXPECT_FALSE(ParseLevelFile("<L><Maze><Column>" + std::string(101, ',') + "</Column></Maze></L>"));
    std::string enemies = "<L><Maze><Column>0</Column></Maze>";
    for (int e = 0; e < 101; ++e) enemies += "<Enemy/>";
    auto tooMany = ParseLevelFile(enemies + "</L>");
    ASSERT_FALSE(tooMany);
    EXPECT_NE(tooMany.error().find("Enemy"), std::string::npos);
}

// The first column fixes the number of rows. With five items there, a second column of seven fails
// at item 6, the first one beyond the board. A shorter column is accepted: one item in the second
// column still leaves a board of 2 by 5.
TEST(LevelFile, ColumnsSizeTheBoardFromTheFirstColumn) {
    const std::string five = "11111111,11111111,11111111,11111111,11111111";
    auto board = Load("<L><Maze><Column>" + five + "</Column><Column>" + five +
                      ",11111111,11111111</Column></Maze>" + StartEnd() + "</L>");
    ASSERT_FALSE(board);
    EXPECT_NE(board.error().find("item 6"), std::string::npos) << board.error();
    auto ok =
        Load("<L><Maze><Column>" + five + "</Column><Column>11111111</Column></Maze>" + StartEnd() + "</L>");
    ASSERT_TRUE(ok) << ok.error();
    EXPECT_EQ(ok->mazeColumns, 2);
    EXPECT_EQ(ok->mazeRows, 5);
}

TEST(LevelFile, CellCodesActOnTheSlotsEachDesignHas) {
    struct Case {
        int mazeType;
        const char* code;
        std::vector<Side> open;
    };
    // A '0' opens the side at its position and a missing character leaves the side closed. On
    // square boards the first four positions stand for L, R, U and D, and the rest are ignored: in
    // "1101xxxx000" the only zero among those four is the third, so just U opens. Hexagons also
    // use the last four positions, for their slanted sides.
    const Case cases[] = {
        {1, "01111111", {Side::L}},
        {1, "11110000", {Side::UR, Side::RD, Side::DL, Side::LU}},
        {0, "0", {Side::L}},
        {0, "", {}},
        {0, "00000000", {Side::L, Side::R, Side::U, Side::D}},
        {0, "1101xxxx000", {Side::U}},
        {2, "00000000", {Side::L, Side::R, Side::D}},   // (1,1) points up: no upper side
        {3, "00000000", {Side::L, Side::R, Side::LU}},  // ring 1 has no inner side nor a second outer one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mazeType) + " " + c.code);
        // The cell in the second column is fully closed, yet (1,1) must still report its own side
        // towards it as open. A code therefore acts on the cell's own wall pieces and does not
        // need the neighbour's code to agree.
        std::string xml = "<L><MazeType>" + std::to_string(c.mazeType) + "</MazeType><Maze><Column>" +
                          c.code +
                          "</Column><Column>11111111</Column></Maze><StartPoint>1,1</StartPoint>"
                          "<EndPoint>2,1</EndPoint></L>";
        auto board = Load(xml);
        ASSERT_TRUE(board) << board.error();
        const Cell& cell = *board->Find(1, 1);
        // Going through every side also covers those the design lacks, which have to answer closed
        // even when the code is all zeros.
        for (Side s : kAllSides) {
            const bool expected = std::find(c.open.begin(), c.open.end(), s) != c.open.end();
            EXPECT_EQ(cell.IsOpen(s), expected) << SideName(s);
        }
    }
}

TEST(LevelFile, MaskedCellsLoseEveryWallAndStayBlocked) {
    auto board = Load(ClosedLevel(3, 1, StartEnd("1,1", "3,1") + "<MaskedCells>2,1</MaskedCells>"));
    ASSERT_TRUE(board) << board.error();
    const Cell& masked = *board->Find(2, 1);
    EXPECT_TRUE(masked.IsMasked());
    // An open side does not mean the cell can be entered. The masked cell has no walls left, so
    // IsBlockedCells has to take the mask into account; a check of the walls alone would let a
    // move through.
    EXPECT_TRUE(masked.IsOpen(Side::L));
    EXPECT_TRUE(IsBlockedCells(*board, masked, *board->Find(1, 1)));
    ASSERT_EQ(board->MaskedCellsss.size(), 1u);
}

TEST(LevelFile, TeleporterCellsPairAndToggle) {
    struct Case {
        const char* cells;
        std::size_t marks;
        std::size_t pairs;
    };
    // Cells pair up in the order they are listed, first with second, third with fourth. An odd one
    // at the end keeps its mark but gets no pair, so three cells give 3 marks and 1 pair. Listing
    // a cell twice takes its mark away again, which leaves "1,1;1,1" with nothing.
    const Case cases[] = {{"1,1;4,4;6,2", 3, 1}, {"1,1;1,1", 0, 0}, {"1,1;2,2;3,3;4,4", 4, 2}, {"5,5", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        auto board = Load(ClosedLevel(6, 6, StartEnd() + "<TeleportCells>" + c.cells + "</TeleportCells>"));
        ASSERT_TRUE(board) << board.error();
        EXPECT_EQ(board->teleportCells.size(), c.marks);
        EXPECT_EQ(board->teleporterList.size(), c.pairs);
    }
    auto board = Load(ClosedLevel(6, 6, StartEnd() + "<TeleportCells>1,1;4,4;6,2</TeleportCells>"));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->TeleportMatch(*board->Find(1, 1)), board->Find(4, 4));
    // An unpaired mark has no partner, so callers of TeleportMatch must expect a null pointer even
    // for a cell that is a teleporter.
    EXPECT_EQ(board->TeleportMatch(*board->Find(6, 2)), nullptr);
    // Partners are never blocked from each other, whatever the walls.
    EXPECT_FALSE(IsBlockedCells(*board, *board->Find(4, 4), *board->Find(1, 1)));
}

TEST(LevelFile, BonusTopUpFillsTheShortfallWithFreeCells) {
    // Bonus cells are written with a dash between column and row and a comma between cells, unlike
    // the other cell lists.
    const std::string base = StartEnd("1,1", "3,3") + "<BonusCells>2-1,2-2</BonusCells>";
    auto topped = Load(ClosedLevel(3, 3, base + "<BonusCellsCount>5</BonusCellsCount>"), {}, 77);
    ASSERT_TRUE(topped) << topped.error();
    // The two listed cells come first and in file order, and 5 - 2 = 3 more are drawn. The draw
    // excludes the start, the end and cells already listed, which leaves 9 - 4 = 5 candidates on
    // this board of nine.
    ASSERT_EQ(topped->BonusCells.size(), 5u);
    EXPECT_EQ(topped->BonusCells[0]->gridPos, Pos(2, 1));
    EXPECT_EQ(topped->BonusCells[1]->gridPos, Pos(2, 2));
    for (const Cell* c : topped->BonusCells) {
        EXPECT_NE(c->gridPos, Pos(1, 1));
        EXPECT_NE(c->gridPos, Pos(3, 3));
        EXPECT_EQ(std::count(topped->BonusCells.begin(), topped->BonusCells.end(), c), 1);
    }
    EXPECT_TRUE(topped->isBonusLevel);
    // The same seed picks the same cells.
    auto again = Load(ClosedLevel(3, 3, base + "<BonusCellsCount>5</BonusCellsCount>"), {}, 77);
    ASSERT_TRUE(again);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(again->BonusCells[i]->gridPos, topped->BonusCells[i]->gridPos);

    // The count is a minimum and not a limit: with two cells listed and a count of 1, both stay.
    auto enough = Load(ClosedLevel(3, 3, base + "<BonusCellsCount>1</BonusCellsCount>"));
    ASSERT_TRUE(enough);
    EXPECT_EQ(enough->BonusCells.size(), 2u);
    // More wanted than there are free cells: every free cell, no more.
    auto all = Load(ClosedLevel(2, 2, StartEnd("1,1", "2,2") + "<BonusCellsCount>99</BonusCellsCount>"));
    ASSERT_TRUE(all);
    // Four cells less the start and the end leave two, so a count of 99 ends there instead of
    // searching on for cells that do not exist.
    EXPECT_EQ(all->BonusCells.size(), 2u);
    // An unreadable count does not refuse the level; with no cells listed either, it is simply no
    // bonus level.
    auto none = Load(ClosedLevel(2, 2, StartEnd("1,1", "2,2") + "<BonusCellsCount>x</BonusCellsCount>"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->isBonusLevel);
}

TEST(LevelFile, ListedSolutionIsDroppedWhenAPointNamesNoCell) {
    // The point 99,99 is well formed but lies off the board, so the whole list is discarded,
    // including the good points around it, and the level still loads. A point that cannot be read,
    // such as "2,q", refuses the level instead.
    auto dropped = Load(ClosedLevel(3, 3, StartEnd() + "<MazeSolution>1,1;2,1;99,99;3,1</MazeSolution>"));
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(dropped->MazeSolution.empty());
    auto kept = Load(ClosedLevel(3, 3, StartEnd() + "<MazeSolution>1,1;2,1</MazeSolution>"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->MazeSolution.size(), 2u);
}

TEST(LevelFile, EnemiesAndCannons) {
    // The unreadable speed and right limit are expected to become 0 rather than refuse the level.
    // Leaving one of these elements out altogether is an error.
    const std::string enemy =
        "<Enemy><Point>2,2</Point><Speed>fast</Speed><Left>1</Left><Right>x</Right><Up>3</Up><Down>-1</"
        "Down></Enemy>";
    const std::string traps =
        "<Trap><Point>1,1</Point><Speed>2</Speed><Delay>0.5</Delay><Dir>2</Dir></Trap>"
        "<Trap><Point>1,1</Point><Speed>2</Speed><Delay>0.5</Delay><Dir>13</Dir></Trap>"
        "<Trap><Point>1,1</Point><Speed>2</Speed><Delay>0.5</Delay><Dir>0</Dir></Trap>"
        "<Trap><Point>1,1</Point><Speed>2</Speed><Delay>0.5</Delay><Dir>0</Dir></Trap>"
        "<Trap><Point>1,1</Point><Speed>2</Speed><Delay>0.5</Delay><Dir>99</Dir></Trap>";
    LevelLoadOptions options;
    // The factor works out at 1, so the trap speed of 2 is expected back unchanged.
    options.speedScale = 2.0f * 0.5f;
    // The enemy sits inside another element to show that enemies are found at a deeper level than
    // the root's own children.
    auto board = Load(ClosedLevel(3, 3, StartEnd() + "<Nested>" + enemy + "</Nested>" + traps), options);
    ASSERT_TRUE(board) << board.error();
    ASSERT_EQ(board->EnemyCell.size(), 1u);
    const Enemy& e = board->EnemyCell[0];
    EXPECT_EQ(e.cCell, board->Find(2, 2));
    EXPECT_FLOAT_EQ(e.speed, 0.0f);
    EXPECT_EQ(e.limitLeft, 1);
    EXPECT_EQ(e.limitRight, 0);
    EXPECT_EQ(e.limitUp, 3);
    EXPECT_EQ(e.limitDown, -1);
    // Down fires, T_Right_Up never places, Up placed twice toggles away, 99 is no direction.
    ASSERT_EQ(board->trapList.size(), 1u);
    EXPECT_EQ(board->trapList[0].dir, TrapDirection::Down);
    EXPECT_FLOAT_EQ(board->trapList[0].speed, 2.0f);
    EXPECT_FLOAT_EQ(board->trapList[0].delay, 0.5f);

    // Placing an enemy on a cell that already has one removes it, so the same element twice leaves
    // no enemy.
    auto toggled = Load(ClosedLevel(3, 3, StartEnd() + enemy + enemy));
    ASSERT_TRUE(toggled);
    EXPECT_TRUE(toggled->EnemyCell.empty());
    // A trap needs a closed wall on the side it fires from. The fourth character of "11100000" is
    // a zero, which opens D on a square board, so a trap with Dir 2 (Down) has nothing to sit on
    // and is left out without an error.
    auto openWall = Load(
        "<L><Maze><Column>11100000,11111111</Column></Maze><StartPoint>1,1</StartPoint><EndPoint>1,2</"
        "EndPoint>"
        "<Trap><Point>1,1</Point><Speed>1</Speed><Delay>1</Delay><Dir>2</Dir></Trap></L>");
    ASSERT_TRUE(openWall);
    EXPECT_TRUE(openWall->trapList.empty());
}

// Limits from a file (or a downloaded pack) are brought onto the board as it is read, so no later walk
// over the enemy's rectangle goes past the board or round an endless range.
TEST(LevelFile, EnemyLimitsAreClampedToTheBoard) {
    struct Case {
        const char *left, *right, *up, *down;
        int wantLeft, wantRight, wantUp, wantDown;
    };
    // The board has 4 columns and 3 rows, so large limits come down to 4 for Left and Right and to
    // 3 for Up and Down. Values below the range become 0, for example -7 or -2, but -1 is kept for
    // Up and Down. The last case lies within the range and must pass through unchanged. The first
    // also uses both ends of a 32-bit int, so the clamping must not overflow.
    for (const Case& c : {Case{"2147483647", "-2147483648", "99999", "-1", 4, 0, 3, -1},
                          Case{"-7", "4", "3", "-2", 0, 4, 3, 0}, Case{"1", "0", "-1", "2", 1, 0, -1, 2}}) {
        SCOPED_TRACE(c.left);
        const std::string enemy = std::string("<Enemy><Point>2,2</Point><Speed>1</Speed><Left>") + c.left +
                                  "</Left><Right>" + c.right + "</Right><Up>" + c.up + "</Up><Down>" +
                                  c.down + "</Down></Enemy>";
        auto board = Load(ClosedLevel(4, 3, StartEnd() + enemy));
        ASSERT_TRUE(board) << board.error();
        ASSERT_EQ(board->EnemyCell.size(), 1u);
        const Enemy& e = board->EnemyCell[0];
        EXPECT_EQ(e.limitLeft, c.wantLeft);
        EXPECT_EQ(e.limitRight, c.wantRight);
        EXPECT_EQ(e.limitUp, c.wantUp);
        EXPECT_EQ(e.limitDown, c.wantDown);
    }
}

// Such a level would start the token on a hole or leave it nowhere to go: it falls back like any
// broken file.
TEST(LevelFile, LevelsThatLoadButCannotBePlayedAreRefused) {
    struct Case {
        std::string extra;
        const char* named;
    };
    // These rows rely on StartEnd() without arguments putting the start at 1,1 and the end at 2,1.
    // That is why masking 2,1 is reported as EndPoint, and why an opponent starting at 2,1 is
    // refused for standing on the end. When all nine cells are masked, the error is about the
    // masking as a whole.
    const Case cases[] = {
        {StartEnd() + "<MaskedCells>2,1</MaskedCells>", "EndPoint"},
        {StartEnd() + "<MaskedCells>1,1</MaskedCells>", "StartPoint"},
        {StartEnd() + "<StartPointOpponent>3,3</StartPointOpponent><MaskedCells>3,3</MaskedCells>",
         "StartPointOpponent"},
        {StartEnd() + "<MaskedCells>1,1;2,1;3,1;1,2;2,2;3,2;1,3;2,3;3,3</MaskedCells>", "masked"},
        {StartEnd("2,2", "2,2"), "same cell"},
        {StartEnd() + "<StartPointOpponent>2,1</StartPointOpponent>", "StartPointOpponent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        auto board = Load(ClosedLevel(3, 3, c.extra));
        ASSERT_FALSE(board);
        EXPECT_NE(board.error().find(c.named), std::string::npos) << board.error();
    }
    // Masking a cell that is neither a start nor the end still loads, so the refusals above come
    // from where the mask lies and not from having one.
    EXPECT_TRUE(Load(ClosedLevel(3, 3, StartEnd() + "<MaskedCells>3,3</MaskedCells>")));
}

TEST(LevelFile, StartsByHostAndGuest) {
    const std::string both = StartEnd("1,1", "3,3") + "<StartPointOpponent>2,2</StartPointOpponent>";
    auto host = Load(ClosedLevel(3, 3, both));
    ASSERT_TRUE(host);
    EXPECT_EQ(host->lastStartPoint, Pos(1, 1));
    EXPECT_EQ(host->lastStartPoint2, Pos(2, 2));
    LevelLoadOptions guestOptions;
    // On the guest's side the two starts change places: lastStartPoint is always the local
    // player's own start and lastStartPoint2 the other one. The selected position follows the
    // local start, here 2,2.
    guestOptions.hostingSide = false;
    auto guest = Load(ClosedLevel(3, 3, both), guestOptions);
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->lastStartPoint, Pos(2, 2));
    EXPECT_EQ(guest->lastStartPoint2, Pos(1, 1));
    EXPECT_EQ(guest->currentSelectedPos, Pos(2, 2));
    // A guest's start may come from the second start alone.
    auto onlySecond =
        Load(ClosedLevel(3, 3, "<EndPoint>3,3</EndPoint><StartPointOpponent>2,2</StartPointOpponent>"),
             guestOptions);
    ASSERT_TRUE(onlySecond) << onlySecond.error();
    EXPECT_EQ(onlySecond->lastStartPoint, Pos(2, 2));
}

TEST(LevelFile, IceMarksCellsAndTheLevel) {
    auto board = Load(ClosedLevel(3, 3, StartEnd() + "<Ice>2,2;3,3</Ice>"));
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->isIceUsedInLevel);
    EXPECT_TRUE(board->Find(2, 2)->isIce);
    // A cell that is not listed must stay plain, since the level-wide flag says only that there is
    // ice somewhere.
    EXPECT_FALSE(board->Find(1, 2)->isIce);
    auto none = Load(ClosedLevel(3, 3, StartEnd()));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->isIceUsedInLevel);
}

TEST(LevelFile, FillLevelCarvesTheUnlistedCellsAndJoinsThemOnce) {
    // Column 1 listed (closed); the rest generated.
    LevelLoadOptions grow;
    // The pair holds the extra columns and rows: one listed column plus 2 makes a board of 3 by 3.
    // Fixing the growth keeps the passage count below predictable.
    grow.fillGrowth = [](BoardDesign, int, int) { return std::pair{2, 0}; };
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        auto board = Load("<L><Fill>true</Fill><Maze><Column>11111111,11111111,11111111</Column></Maze>" +
                              StartEnd("2,1", "3,3") + "</L>",
                          grow, seed);
        ASSERT_TRUE(board) << board.error();
        EXPECT_EQ(board->mazeColumns, 3);
        // Six generated cells form a tree (5 passages) and one gate joins the listed column.
        EXPECT_EQ(boardtest::OpenPassages(*board), 6);
        EXPECT_FALSE(board->MazeSolutionForThisLevelFix.empty());
    }
}

TEST(LevelFile, AMaskedCellThatNoColumnListsStaysAHoleInAFillLevel) {
    // Column 1 listed, three generated columns round a masked middle cell: the carving must go round the
    // hole, so every other generated cell is still reachable and the way never crosses it.
    LevelLoadOptions grow;
    // One listed column plus three grown ones gives 4 by 3. The nine grown cells less the masked
    // one are the eight counted below.
    grow.fillGrowth = [](BoardDesign, int, int) { return std::pair{3, 0}; };
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        auto board = Load("<L><Fill>true</Fill><Maze><Column>11111111,11111111,11111111</Column></Maze>" +
                              StartEnd("2,1", "4,3") + "<MaskedCells>3,2</MaskedCells></L>",
                          grow, seed);
        ASSERT_TRUE(board) << board.error();
        ASSERT_EQ(board->mazeColumns, 4);
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Eight generated cells and the one listed cell the gate opens to.
        EXPECT_EQ(boardtest::ReachableCount(*board, board->Find(2, 1)), 9u);
        const auto& path = board->MazeSolutionForThisLevelFix;
        // An empty way would pass the count below without proving anything, so it is ruled out
        // first.
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(std::count(path.begin(), path.end(), board->Find(3, 2)), 0);
    }
}

}  // namespace
}  // namespace game
