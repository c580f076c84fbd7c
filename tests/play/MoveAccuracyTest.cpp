/*
 * Tests the scoring of moves without opening a level: a bare board of two rows, a solution along
 * one of them, and lists of cells the token comes to rest on. Play() hands those cells in order to
 * MoveAccuracy::Score, with one AccuracyTrack carrying the state from move to move, and returns
 * the final score. The remaining tests call the penalty lookup and the rule for which levels are
 * scored directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/model/MazeBoard.h"
#include "play/completion/MoveAccuracy.h"

namespace game {
namespace {

// The solution runs along the bottom row (1,1) to (6,1); row 2 lies off it.
class MoveAccuracyTest : public ::testing::Test {
protected:
    // The solution holds pointers to the board's own cells while more cells are being added, so it
    // relies on AddCell leaving earlier cells where they are.
    void SetUp() override {
        for (int x = 1; x <= 6; ++x) {
            solution.push_back(&board.AddCell(Pos(x, 1)));
            board.AddCell(Pos(x, 2));
        }
    }
    // Each call starts a new track, so no sequence inherits the penalties of another.
    float Play(const std::vector<GridPos>& moves, AccuracyPenalties penalties = {}) {
        AccuracyTrack track;
        for (GridPos p : moves) MoveAccuracy::Score(track, solution, board.Find(p), penalties);
        return track.accuracyyy;
    }
    MazeBoard board;
    std::vector<Cell*> solution;
};

TEST_F(MoveAccuracyTest, MoveSequencesCostWhatTheTableSays) {
    struct Case {
        const char* what;
        std::vector<GridPos> moves;
        float accuracy;
    };
    // The second case loses 5 + 7 + 9 + 9 = 30 and ends at 70. In the third, leaving the solution
    // for (2,2) is a wrong move for 5, then (3,2) and (4,2) cost 3 each, which leaves 89. In the
    // last, the second departure costs 7 after the first cost 5, leaving 88.
    const Case cases[] = {
        {"the solver's way", {Pos(3, 1), Pos(6, 1)}, 100},
        {"wrong moves cost 5, 7, 9 and 9 again",
         {Pos(3, 1), Pos(2, 1), Pos(4, 1), Pos(1, 1), Pos(5, 1), Pos(2, 1), Pos(5, 1), Pos(3, 1)},
         70},
        {"new off-track cells cost 3 each, revisits and the way back nothing",
         {Pos(2, 1), Pos(2, 2), Pos(3, 2), Pos(4, 2), Pos(3, 2), Pos(2, 2), Pos(3, 1)},
         89},
        {"back along the solution is a wrong move", {Pos(4, 1), Pos(2, 1)}, 95},
        {"staying on the same cell is a wrong move", {Pos(4, 1), Pos(4, 1)}, 95},
        {"leaving again after coming back is the next wrong move",
         {Pos(2, 1), Pos(2, 2), Pos(3, 1), Pos(3, 2)},
         88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(Play(c.moves), c.accuracy);
    }
}

TEST_F(MoveAccuracyTest, AccuracyNeverGoesBelowZero) {
    // The two wrong moves cost 60 each, as the last entry repeats: 100, 40, then 0 and not -20.
    // The next line gets there off the track, with 99 for leaving and 50 for a new cell.
    EXPECT_FLOAT_EQ(Play({Pos(3, 1), Pos(2, 1), Pos(4, 1), Pos(1, 1)}, {"60", 3}), 0);
    EXPECT_FLOAT_EQ(Play({Pos(1, 2), Pos(2, 2), Pos(3, 2)}, {"99", 50}), 0);
}

TEST(MoveAccuracy, PenaltyEntriesThatAreNotWholeNumbersOrZeroCostFive) {
    EXPECT_EQ(MoveAccuracy::WrongMovePenalty("5,7,9", 1), 5);
    EXPECT_EQ(MoveAccuracy::WrongMovePenalty("5,7,9", 3), 9);
    // Wrong moves are counted from 1, and those past the end of the list cost its last entry, so
    // the twelfth costs 9.
    EXPECT_EQ(MoveAccuracy::WrongMovePenalty("5,7,9", 12), 9);
    EXPECT_EQ(MoveAccuracy::WrongMovePenalty("4,x,0", 2), 5);
    EXPECT_EQ(MoveAccuracy::WrongMovePenalty("4,x,0", 3), 5);
    EXPECT_EQ(MoveAccuracy::WrongMovePenalty("", 1), 5);
}

TEST(MoveAccuracy, AppliesOnlyToOneWayClassicAndHardLevelsOfTheNormalGame) {
    using M = GameModes;
    // Each refusal below changes a single argument of this accepted call, so each condition is
    // seen to refuse on its own.
    EXPECT_TRUE(MoveAccuracy::Applies(GameType::NormalMode, M::ClassicMode, 100, false, true));
    EXPECT_TRUE(MoveAccuracy::Applies(GameType::NormalMode, M::HardMode, 40, false, true));
    for (M mode : {M::EnemyMode, M::SlipperyMode, M::TrapMode, M::DailyChallangeMode, M::MultiplayerMode})
        EXPECT_FALSE(MoveAccuracy::Applies(GameType::NormalMode, mode, 100, false, true));
    EXPECT_FALSE(MoveAccuracy::Applies(GameType::OwnPuzzleMode, M::ClassicMode, 100, false, true));
    EXPECT_FALSE(MoveAccuracy::Applies(GameType::NormalMode, M::ClassicMode, 100, false, false))
        << "two ways";
    EXPECT_FALSE(MoveAccuracy::Applies(GameType::NormalMode, M::ClassicMode, 100, true, true))
        << "no solution";
    EXPECT_FALSE(MoveAccuracy::Applies(GameType::NormalMode, M::ClassicMode, -1, false, true));
}

}  // namespace
}  // namespace game
