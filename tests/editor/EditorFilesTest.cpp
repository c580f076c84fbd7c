/*
 * Checks that a level drawn in the editor survives being written to a file and read back, by the
 * editor itself and by the game's own level reader. The tests drive the one MazeGenerator of the
 * scene: a board is laid out, marked by taps, saved, and then compared by its wall codes and
 * positions. The current level in UserProfile is shared state, since it names the file that a save
 * writes and Saved() reads. The remaining tests cover the text format, the grade and message of a
 * save, and stepping between levels.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "board/geometry/BoardBuilder.h"
#include "board/level/LevelLoader.h"
#include "board/level/LevelWriter.h"
#include "editor/EditorLevelText.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/ui/widgets/InputField.h"

namespace game::testing {
namespace {

class EditorFilesTest : public EditorFixture {
protected:
    // Reads the file of whichever level is current, so set the level before calling. If the file
    // can't be read, the failure is recorded and an empty string comes back; the test itself goes
    // on.
    std::string Saved() {
        editor().SaveLevel();
        Step(2);
        auto text =
            engine::Files::ReadText(dataDir() / MazeGenerator::LevelFileName(UserProfile::CurrentLevel()));
        EXPECT_TRUE(text) << (text ? "" : text.error());
        return text ? *text : std::string();
    }
    // The codes follow the order of allCells(), so two snapshots compare equal only if the cells
    // also come in the same order.
    std::vector<std::string> Codes() const {
        std::vector<std::string> out;
        for (const Cell* c : MazeGenerator::Instance()->board.allCells()) out.push_back(CellCode(*c));
        return out;
    }
};

TEST_F(EditorFilesTest, TheColumnCodesReadLeftRightUpDown) {
    MazeBoard board;
    engine::RandomSource random(1);
    ASSERT_TRUE(BuildBoardCells(board, BoardDesign::Square, 1, 3, random));
    const auto set = [&](int row, std::initializer_list<bool> walls) {
        auto it = walls.begin();
        // The iterator moves once per side with no check for the end, so each list must hold four
        // flags.
        for (Side s : {Side::L, Side::R, Side::U, Side::D}) board.Find(1, row)->wall(s)->SetActive(*it++);
    };
    set(1, {true, false, true, true});
    set(2, {true, true, false, false});
    set(3, {false, true, true, false});
    board.lastStartPoint = Pos(1, 1);
    board.lastEndPoint = Pos(1, 3);
    auto text = editor::WriteEditorLevel("<Level><Maze/></Level>", board, {});
    ASSERT_TRUE(text);
    // Row 1 was set to left, up and down closed and right open, which gives 1011; the last four
    // digits are 0 on this square board.
    EXPECT_NE(text->find("<Column>10110000,11000000,01100000</Column>"), std::string::npos) << *text;
    // Optional elements are left out; the others always written.
    for (const char* absent :
         {"<Ice>", "<StartPointOpponent>", "<Timer>", "<LevelAlgoType>", "<MaskedCells>"})
        EXPECT_EQ(text->find(absent), std::string::npos) << absent;
    for (const char* present :
         {"<StartPoint>1,1<", "<EndPoint>1,3<", "<MazeType>0<", "<Difficulty>Easy<", "<Fill>false<"})
        EXPECT_NE(text->find(present), std::string::npos) << present;
    editor::EditorLevelValues values;
    values.timerText = "45";
    values.levelAlgoType = 1;
    EXPECT_NE(editor::WriteEditorLevel("<Level><Maze/></Level>", board, values)->find("<Timer>45</Timer>"),
              std::string::npos);
    // A timer of 45 gets its element, while 0 counts as no timer and writes none.
    values.timerText = "0";
    EXPECT_EQ(editor::WriteEditorLevel("<Level><Maze/></Level>", board, values)->find("<Timer>"),
              std::string::npos);
    // A short item opens only what it holds.
    editor::ApplyColumnCodes(board, {{"0", "1", ""}});
    // Row 1 stood at 1011. The item "0" reaches only the left wall, so the code becomes 0011 and
    // the other three walls keep their state.
    EXPECT_EQ(CellCode(*board.Find(1, 1)), "00110000");
}

TEST_F(EditorFilesTest, EveryDesignSavedLoadsBackAndThroughTheGamesReader) {
    for (BoardDesign design :
         {BoardDesign::Square, BoardDesign::Hexa, BoardDesign::Triangle, BoardDesign::Circle}) {
        Fresh(design, 3, 3);
        editor().CreateMaze();
        // Each tool call decides what the next tap places, so a call and its tap must stay
        // together.
        editor().StartPoint();
        Tap(1, 1);
        editor().EndPoint();
        Tap(3, 2);
        editor().EnemyPlace();
        Tap(2, 2);
        editor().PlaceIceClicked();
        Tap(2, 1);
        const std::vector<std::string> before = Codes();
        const std::string text = Saved();
        ASSERT_FALSE(text.empty());

        // If the maze left this wall open, the live board now differs from the file, and a load
        // that did nothing would be noticed.
        editor().board.Find(1, 1)->wallR()->SetActive(true);
        // A step of 0 stays on the current level and reads again the file just saved.
        editor().LoadLevel(0);
        EXPECT_EQ(Codes(), before) << BoardDesignName(design);
        EXPECT_EQ(editor().board.lastStartPoint, Pos(1, 1));
        EXPECT_EQ(editor().board.lastEndPoint, Pos(3, 2));
        ASSERT_EQ(editor().board.EnemyCell.size(), 1u);
        EXPECT_TRUE(editor().board.Find(2, 1)->isIce);

        engine::RandomSource random(2);
        auto game = LoadLevelText(text, {}, random);
        ASSERT_TRUE(game) << game.error();
        EXPECT_EQ(game->CellCount(), editor().board.CellCount());
        // Cells are matched by grid position, because the two boards hold separate cell objects.
        for (const Cell* c : editor().board.allCells())
            EXPECT_EQ(CellCode(*game->Find(c->gridPos)), CellCode(*c)) << BoardDesignName(design);
        EXPECT_EQ(game->lastEndPoint, Pos(3, 2));
    }
}

TEST_F(EditorFilesTest, TheMessageTellsTheGradeOfTheBoardAsSaved) {
    Fresh(BoardDesign::Square, 3, 3);
    editor().CreateMaze();
    editor().StartPoint();
    Tap(1, 1);
    editor().EndPoint();
    Tap(3, 3);
    ASSERT_EQ(editor().maze.MazeResult, editor::kOneWay);
    // Ice after the grade: the grade no longer tells of this board, so the save grades again.
    editor().PlaceIceClicked();
    Tap(2, 2);
    EXPECT_EQ(editor().maze.MazeResult, editor::kNotGraded);
    Saved();
    EXPECT_NE(editor().maze.MazeResult, editor::kNotGraded);
    // Both sides are yes-or-no values, so this holds whichever grade the ice leads to: "Saved"
    // appears exactly when the board is graded one way.
    EXPECT_EQ(editor().lastMessage == "Saved", editor().maze.MazeResult == editor::kOneWay);

    // Every cell a hole: nothing is written and the message says why.
    Fresh(BoardDesign::Square, 2, 1);
    editor().AddRemoveCell();
    Tap(1, 1);
    Tap(2, 1);
    // The save above already wrote a file for the level then current, so level 9 is used to show
    // that no file appears.
    UserProfile::SetCurrentLevel(9, LevelType::Easy);
    editor().SaveLevel();
    Step();
    EXPECT_EQ(editor().lastMessage, "No Open Cell\nNot Saved");
    EXPECT_FALSE(engine::Files::Exists(dataDir() / "Level-9.xml"));

    // Drawn at random on a board of two open cells, the start and the end are the two.
    Fresh(BoardDesign::Square, 2, 1);
    // Level 9 is still current. With only two open cells, a start and an end that differ must take
    // both.
    Saved();
    EXPECT_NE(editor().board.lastStartPoint, editor().board.lastEndPoint);
}

TEST_F(EditorFilesTest, LevelSteppingStaysAtOneAndAFileKeepsItsValues) {
    // Level 1 is current here, and a step of -1 is held at 1.
    editor().LoadLevel(-1);
    EXPECT_EQ(UserProfile::CurrentLevel(), 1);
    ASSERT_TRUE(engine::Files::WriteAtomic(
        dataDir() / "Level-2.xml",
        std::string_view("<Level><Maze><Column>1111,1111</Column><Column>1111,1111</Column></Maze>"
                         "<MazeType>0</MazeType><Timer>20</Timer><Difficulty>Hard</Difficulty>"
                         "<StartPoint>1,1</StartPoint><EndPoint>2,2</EndPoint></Level>")));
    editor().LoadLevel(1);
    // Two columns of two items each make four cells.
    EXPECT_EQ(editor().board.CellCount(), 4u);
    EXPECT_EQ(editor().timerTxt->text(), "20");
    // The next level names no timer: the entry keeps what the last one showed, and a save writes it.
    editor().LoadLevel(1);
    EXPECT_EQ(editor().timerTxt->text(), "20");
    EXPECT_NE(Saved().find("<Timer>20</Timer>"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
