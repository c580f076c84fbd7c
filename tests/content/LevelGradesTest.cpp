/*
 * Checks how many ways lead through a level, as graded by the level tool, on three kinds of input.
 * The generated assets are walked and matched to their recipes, freshly painted and carved boards
 * are tested for being trees, and a stored fixture with a loop must be graded and refused. The
 * tree test supports the grade test: a board without loops has a single route between two cells.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/geometry/BoardBuilder.h"
#include "tools/levelpack/LevelCheck.h"
#include "tools/levelpack/LevelRegions.h"
#include "tools/levelpack/LevelRules.h"

namespace levelpack {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Matches part of a message, so a test can look for one rule among several problems.
bool Reports(const std::vector<std::string>& problems, const std::string& words) {
    for (const std::string& p : problems) {
        if (p.find(words) != std::string::npos) return true;
    }
    return false;
}

TEST(LevelGrades, NoPackagedLevelGradesZeroAndClassicTreesGradeOne) {
    const fs::path root(CORRIDORS_GENERATED_ASSETS);
    int graded = 0;
    int oneWay = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        const fs::path relative = fs::relative(entry.path(), root);
        // A file directly under the root has no parent path and is looked up with an empty folder
        // name.
        const std::string folder = relative.has_parent_path() ? relative.parent_path().string() : "";
        const auto recipe = RecipeFor(folder, entry.path().stem().string());
        // Files without a recipe are passed over before they are counted, so the totals below
        // cover graded levels alone.
        if (!recipe) continue;
        SCOPED_TRACE(relative.string());
        const auto grades = GradeLevel(ReadText(entry.path()));
        ASSERT_TRUE(grades.has_value());
        ++graded;
        EXPECT_NE(grades->player, game::editor::kNotGraded);
        EXPECT_NE(grades->player, game::editor::kNoWay);
        // The opponent may stay ungraded, as levels for one player have none; what is ruled out is
        // an opponent who cannot get through.
        EXPECT_NE(grades->opponent, game::editor::kNoWay);
        const bool classic = recipe->series == Series::Classic || recipe->series == Series::ClassicSquare;
        // The one-way rule is asserted just for classic levels free of ice and teleporters,
        // because both change how a swipe travels.
        if (classic && recipe->iceCells == 0 && recipe->teleporterPairs == 0) {
            EXPECT_EQ(grades->player, game::editor::kOneWay);
            ++oneWay;
        }
    }
    // The lower bounds keep the test from passing on an empty folder or on names that no longer
    // match a recipe.
    EXPECT_GT(graded, 1000);
    EXPECT_GT(oneWay, 100);
}

TEST(LevelGrades, PaintedBlocksNeverTouchSoTheCarvedBoardStaysATree) {
    const std::pair<game::BoardDesign, int> boards[] = {{game::BoardDesign::Square, 12},
                                                        {game::BoardDesign::Hexa, 10},
                                                        {game::BoardDesign::Triangle, 12},
                                                        {game::BoardDesign::Circle, 5}};
    for (const auto& [design, size] : boards) {
        // Four designs with 15 seeds each give 60 boards, and the seed also chooses the carving
        // algorithm.
        for (std::uint32_t seed = 1; seed <= 15; ++seed) {
            SCOPED_TRACE(std::string(game::BoardDesignName(design)) + " seed " + std::to_string(seed));
            engine::RandomSource random(seed);
            game::MazeBoard board;
            ASSERT_TRUE(game::BuildBoardCells(board, design, size, size, random));
            game::editor::EditorMaze maze;
            maze.algoType = AlgorithmFor(static_cast<int>(seed));
            const int painted = PaintRegions(board, maze, random);
            EXPECT_GE(painted, 1);
            EXPECT_LE(painted, 3);
            for (const game::Cell* c : board.allCells()) {
                for (const game::Cell* n : c->AdjecentCells) {
                    // An empty id marks an unpainted cell. Two painted neighbours must share one
                    // id, otherwise two blocks would touch.
                    if (!c->DngnId.empty() && !n->DngnId.empty()) {
                        EXPECT_EQ(c->DngnId, n->DngnId);
                    }
                }
            }
            game::editor::CreateMaze(board, maze, random);
            int open = 0;
            for (const game::Wall& w : board.AllWalls) open += w.IsOpen() ? 1 : 0;
            // A tree over N cells has N - 1 open walls, so 144 cells need 143. More would mean a
            // loop, and fewer would leave a cell cut off.
            EXPECT_EQ(open, static_cast<int>(board.CellCount()) - 1);
        }
    }
}

TEST(LevelGrades, TheCheckRefusesAClassicLevelWithTwoWays) {
    const std::string loop = ReadText(fs::path(CORRIDORS_FIXTURES) / "grading" / "GradeLoop.xml");
    const auto grades = GradeLevel(loop);
    ASSERT_TRUE(grades.has_value());
    EXPECT_EQ(grades->player, game::editor::kSeveralWays);
    EXPECT_EQ(grades->opponent, game::editor::kNotGraded);
    // The text shows several ways as 2 and a missing grade as a dash.
    EXPECT_EQ(GradesText(*grades), "player 2, opponent -");
    // The fixture is held against the recipe of the first classic level, so the second way itself
    // becomes the reported problem.
    const auto recipe = RecipeFor("Levels", "Level-1");
    ASSERT_TRUE(recipe.has_value());
    EXPECT_TRUE(Reports(CheckLevel(loop, *recipe), "the editor's grade from the start is 2"));
    EXPECT_FALSE(GradeLevel("<Level><Maze>").has_value());
}

}  // namespace
}  // namespace levelpack
