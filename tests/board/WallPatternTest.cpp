/*
 * Checks how the walls around a maze cell are turned into a line drawing. The board tests start
 * from a closed three by three board, open walls one after another and read the name
 * PatternDesignName gives the middle cell. The table tests hand such names to GenericLineSprite,
 * which answers a base drawing with the rotation and scale that orient it. The last test applies a
 * name to a Transform.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MazeTestBoards.h"
#include "board/render/WallPatternNames.h"
#include "engine/core/objects/Transform.h"
#include "engine/testing/AppFixture.h"

namespace game {
namespace {

using boardtest::ClosedBoard;
using boardtest::Open;

TEST(WallPatternTest, CellNamesFollowClosedWallsAndLineEnds) {
    MazeBoard board = ClosedBoard(BoardDesign::Square, 3, 3);
    Cell& middle = *board.Find(2, 2);
    EXPECT_EQ(PatternDesignName(middle), "Square");
    // Open takes the two cells that share the wall, and (2, 3) lies above (2, 2). With three walls
    // left the name gives the open side, here up; One and Two names give the walls that remain.
    Open(board, 2, 2, 2, 3);
    EXPECT_EQ(PatternDesignName(middle), "Three_U");
    Open(board, 2, 2, 2, 1);
    EXPECT_EQ(PatternDesignName(middle), "Two_LR");
    // The upper neighbour's left wall open: the middle's left line ends at its top.
    Open(board, 2, 3, 1, 3);
    EXPECT_EQ(PatternDesignName(middle), "Two_LR_CLU");
    // This is the lower neighbour's right wall, so the middle's right line now ends at its bottom
    // and CRD follows CLU.
    Open(board, 2, 1, 3, 1);
    EXPECT_EQ(PatternDesignName(middle), "Two_LR_CLU_CRD");
    Open(board, 2, 2, 1, 2);
    // Only the right wall is left; the line along it ends below.
    EXPECT_EQ(PatternDesignName(middle), "One_R_CD");
    Open(board, 2, 2, 3, 2);
    EXPECT_EQ(PatternDesignName(middle), "");
}

// The down and left lines meet in the lower left corner. CD says the down line stops at its right
// end, CL that the left line stops at its top.
TEST(WallPatternTest, CornerMarksNameTheWallWhoseFarEndStops) {
    MazeBoard board = ClosedBoard(BoardDesign::Square, 3, 3);
    Cell& middle = *board.Find(2, 2);
    Open(board, 2, 2, 2, 3);
    Open(board, 2, 2, 3, 2);
    EXPECT_EQ(PatternDesignName(middle), "Two_DL");
    Open(board, 2, 1, 3, 1);  // the right neighbour's down wall... of the cell below: no effect
    EXPECT_EQ(PatternDesignName(middle), "Two_DL");
    Open(board, 3, 2, 3, 1);  // the right neighbour's down wall
    Open(board, 2, 3, 1, 3);  // the upper neighbour's left wall
    EXPECT_EQ(PatternDesignName(middle), "Two_DL_CD_CL");
}

struct Case {
    const char* name;
    const char* drawing;
    float rotation, scaleX, scaleY;
};

TEST(WallPatternTest, GenericNamesTurnOneDrawingIntoEveryOrientation) {
    // One_R is the resting drawing, and One_D is the same one turned by -90 degrees.
    // Two_UD_CUL_CDR also needs a mirrored x scale. An empty or unknown name comes back as it is,
    // unturned.
    const Case cases[] = {
        {"Two_LR", "Two_P", 0, 1, 1},
        {"One_D", "One", -90, 1, 1},
        {"One_R", "One", 0, 1, 1},
        {"One_L", "One", 180, 1, 1},
        {"Two_UD_CUL_CDR", "Two_P_T_C_C2", 90, -1, 1},
        {"Two_LR_CLU_CLD", "Two_P_O_C2", 0, 1, 1},
        {"Two_LR_CLU_CLD_CRU_CRD", "Two_P_C4", 0, 1, 1},
        {"Three_L_CU_CD", "Three_C2", 0, 1, 1},
        {"Two_UR", "Two", 0, 1, 1},
        {"Square", "Square", 0, 1, 1},
        {"", "", 0, 1, 1},
        {"Nonsense_X", "Nonsense_X", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LinePatternSprite s = GenericLineSprite(c.name);
        EXPECT_EQ(s.name, c.drawing);
        EXPECT_EQ(s.rotation, c.rotation);
        EXPECT_EQ(s.scaleX, c.scaleX);
        EXPECT_EQ(s.scaleY, c.scaleY);
    }
}

TEST(WallPatternTest, AllEightyNamesMapToADrawingWithTheirMarkCount) {
    std::vector<std::pair<std::string, std::vector<std::string>>> bases = {
        {"One_U", {"_CL", "_CR"}},
        {"One_D", {"_CL", "_CR"}},
        {"One_L", {"_CU", "_CD"}},
        {"One_R", {"_CU", "_CD"}},
        {"Two_DL", {"_CD", "_CL"}},
        {"Two_LU", {"_CL", "_CU"}},
        {"Two_UR", {"_CU", "_CR"}},
        {"Two_RD", {"_CR", "_CD"}},
        {"Three_L", {"_CU", "_CD"}},
        {"Three_R", {"_CU", "_CD"}},
        {"Three_U", {"_CL", "_CR"}},
        {"Three_D", {"_CL", "_CR"}},
        {"Two_LR", {"_CLU", "_CLD", "_CRU", "_CRD"}},
        {"Two_UD", {"_CUL", "_CUR", "_CDL", "_CDR"}},
    };
    std::set<std::string> names, drawings;
    for (const auto& [base, marks] : bases) {
        // Each bit of subset picks one mark, so marks join in list order: for Two_LR, subset 5
        // gives Two_LR_CLU_CRU with count 2. Twelve bases with 4 subsets and two with 16 make the
        // 80 names.
        for (unsigned subset = 0; subset < (1u << marks.size()); ++subset) {
            std::string name = base;
            int count = 0;
            for (std::size_t i = 0; i < marks.size(); ++i) {
                if (subset & (1u << i)) {
                    name += marks[i];
                    ++count;
                }
            }
            names.insert(name);
            const LinePatternSprite s = GenericLineSprite(name);
            SCOPED_TRACE(name);
            // An unknown name is answered unchanged, so an equal name would mean that no drawing
            // was found.
            ASSERT_NE(s.name, name);
            drawings.insert(s.name);
            const auto c = s.name.find("_C");
            // The last digit of a marked drawing is its mark count; an unmarked one ends in a
            // letter and is not read.
            const int suffix = count == 0 ? 0 : s.name.back() - '0';
            EXPECT_EQ(suffix, count);
            EXPECT_EQ(c == std::string::npos, count == 0);
        }
    }
    EXPECT_EQ(names.size(), 80u);
    EXPECT_EQ(drawings.size(), 16u);
}

class WallPatternObjectTest : public engine::testing::AppFixture {};

TEST_F(WallPatternObjectTest, ApplyingAGenericNameResetsThePatternFirst) {
    engine::Transform& pattern = Make("Pattern").transform();
    pattern.localScale = {3, 3, 3};
    pattern.localEulerAngles = {0, 0, 45};
    EXPECT_EQ(GetGenericLineSpriteName("Two_UR", pattern), "Two");
    EXPECT_EQ(pattern.localScale, engine::Vector3(1, 1, 1));
    EXPECT_EQ(pattern.localEulerAngles.z, 0);
}

}  // namespace
}  // namespace game
