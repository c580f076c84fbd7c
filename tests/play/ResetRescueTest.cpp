// Starting over, skipping and rescuing an attempt, and the next level: what each keeps and clears, the
// guards of the two buttons, the stuck-on-ice notice, and the rescue's shield.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PlayFixture.h"
#include "engine/storage/Prefs.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/GamePlayUI.h"
#include "play/hint/HintArrowRules.h"

namespace game::testing {
namespace {

// HintJunctions: one row from (1,1) to (20,1) with side branches at 7, 13 and 19; a move right stops at 7.
class ResetRescueTest : public PlayFixture {
protected:
    // Leaves a board in play with the token at (7,1), seven cells of trail and one counted move,
    // the state the other tests start from. The position is checked with EXPECT because gtest's
    // ASSERT macros need a function that returns void.
    Gameplay& OpenAndMoveRight() {
        profile().gameMode = GameModes::TrapMode;  // a mode whose failures the dynamic difficulty counts
        Gameplay& board = OpenLevel(Fixture("HintJunctions.xml"));
        board.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
        Advance(1);
        EXPECT_EQ(board.board.currentSelectedPos, Pos(7, 1));
        return board;
    }
    // The two seconds let the failure settle before its status is read. An ASSERT inside a helper
    // leaves just the helper, so a test goes on after a failed check here.
    void FailByEnemy(Gameplay& board) {
        board.IndicatorCollided(LevelFailedType::Enemy);
        Advance(2);
        ASSERT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Failed);
    }
    // Tests compare this stored count before and after an action, so its starting value does not
    // matter.
    static int Failures() { return engine::Prefs::GetInt("RescueCounter", 0); }
    std::string Top() const { return StackManager::Instance()->PeekScreenName(); }
    // Walks the cells and looks under each cell's root for a child with one of the arrow names. A
    // cell without a root is passed over, and an arrow counts when its own active flag is set.
    bool AnyArrow(Gameplay& board) const {
        for (Cell* c : board.board.allCells()) {
            engine::GameObject* root = board.CellRoot(*c);
            for (std::string_view name : hint_arrows::kAllArrowNames) {
                engine::GameObject* arrow = root ? root->FindChild(name) : nullptr;
                if (arrow && arrow->activeSelf()) return true;
            }
        }
        return false;
    }
};

enum class Way { ResetButton, Skip, Rescue, NextLevel };

// One way out and the state expected 2.5 s after it. The trail counts cells including the one the
// token stands on: 1 at the start (1,1), 7 at (7,1).
struct Row {
    const char* name;
    Way way;
    GridPos token;
    std::size_t trail;
    int moves;
    float accuracy;
    bool countdownShown;
    bool invincible;
    int failuresCounted;
};

// gtest finds this by argument-dependent lookup and prints the row's name in failure messages in
// place of its raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class KeepsAndClearsTest : public ResetRescueTest, public ::testing::WithParamInterface<Row> {};

// The table of what each way out keeps, one row per way.
TEST_P(KeepsAndClearsTest, EachWayOutKeepsAndClearsWhatItShould) {
    const Row& row = GetParam();
    Gameplay& board = OpenAndMoveRight();
    // A value other than 100, so that keeping it (skip) and setting it back to 100 (the other
    // three) can be told apart.
    board.accuracy.accuracyyy = 80;
    // A level clock standing in the display's countdown slot: kept by a reset, hidden for a new level.
    ASSERT_NE(GamePlayUI::Instance(), nullptr);
    engine::GameObject* countdown = &Make("ExpertModeTimer");
    GamePlayUI::Instance()->ExpertModeTimer = countdown;
    // A rescue needs a failed attempt to start from. The failure is made before the count below is
    // taken, so it does not show up in the row's difference.
    if (row.way == Way::Rescue) FailByEnemy(board);
    const int failuresBefore = Failures();

    switch (row.way) {
        case Way::ResetButton:
            board.OnResetButtonClick();
            // Read before any time passes: the gate must close inside the click itself, not in the
            // delayed part of the reset.
            EXPECT_FALSE(InputController::canInput()) << "the button blocks input while the board resets";
            break;
        case Way::Skip:
            board.OnSkipButtonClick();
            break;
        case Way::Rescue:
            board.NextLevelFromLevelComplete(true);
            break;
        case Way::NextLevel:
            board.NextLevelFromLevelComplete(false);
            break;
    }
    // One wait serves the four ways. It also has to stay shorter than the rescue's shield, since
    // the rescue row expects the token to be still invincible here.
    Advance(2.5);

    EXPECT_EQ(board.board.currentSelectedPos, row.token);
    EXPECT_EQ(board.move.CurruntTraversedPath.size(), row.trail);
    EXPECT_EQ(board.move.MovesCounter, row.moves);
    EXPECT_EQ(board.accuracy.accuracyyy, row.accuracy);
    EXPECT_EQ(countdown->activeSelf(), row.countdownShown);
    EXPECT_EQ(board.hazards.IndicatorInvincible, row.invincible);
    EXPECT_EQ(Failures() - failuresBefore, row.failuresCounted);
    // Skip is the one way that ends on a failed attempt. Its failure type is None, which sets it
    // apart from a failure by an enemy.
    if (row.way == Way::Skip) {
        EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Failed);
        EXPECT_EQ(board.outcome.CurruntLevelFailedType, LevelFailedType::None);
        EXPECT_EQ(Top(), "LevelFailedPopupAB");
    } else {
        EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::NotDefined);
        EXPECT_TRUE(board.levelloaded);
        EXPECT_TRUE(board.indicator->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, KeepsAndClearsTest,
    ::testing::Values(Row{"reset button", Way::ResetButton, Pos(1, 1), 1, 0, 100, true, false, 1},
                      Row{"skip", Way::Skip, Pos(7, 1), 7, 1, 80, true, false, 1},
                      Row{"rescue", Way::Rescue, Pos(7, 1), 7, 0, 100, true, true, 0},
                      Row{"next level or retry", Way::NextLevel, Pos(1, 1), 1, 0, 100, false, false, 0}),
    [](const ::testing::TestParamInfo<Row>& param) {
        // gtest allows letters, digits and underscores in parameter names, so "next level or
        // retry" becomes "next_level_or_retry".
        std::string name = param.param.name;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

TEST_F(ResetRescueTest, ResetBeforeTheFirstMoveOnlyWritesTheLogLine) {
    profile().gameMode = GameModes::TrapMode;
    Gameplay& board = OpenLevel(Fixture("HintJunctions.xml"));
    // Opening the level may log too; clearing here makes the count of one stand for the click
    // alone.
    warnings.clear();
    const int failures = Failures();
    board.OnResetButtonClick();
    ASSERT_EQ(warnings.size(), 1u);
    // The exact text is compared, so a change to the wording or the number of flags in this line
    // fails the test.
    EXPECT_EQ(warnings[0], "True : True : True : True : True");
    EXPECT_TRUE(InputController::canInput()) << "a refused reset leaves the gate open";
    Advance(1.5);
    EXPECT_EQ(Failures(), failures);
    EXPECT_TRUE(board.indicator->activeSelf());
}

TEST_F(ResetRescueTest, ResetWhileTheIceNoticeShowsClosesItAndStartsOver) {
    Gameplay& board = OpenAndMoveRight();
    StackManager::Instance()->SpawnUIScreen("IceStuckPopup", false, true);
    Advance(1);
    ASSERT_EQ(Top(), "IceStuckPopup");
    board.OnResetButtonClick();
    Advance(2);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_EQ(board.board.currentSelectedPos, Pos(1, 1));
    EXPECT_EQ(board.move.MovesCounter, 0);

    // Any other screen on top turns the delayed call away.
    board.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    Advance(1);
    // The popup opens with no time between it and the click, so it is already on top when the
    // delayed part of the reset runs. The token then stays at (7,1).
    board.OnResetButtonClick();
    StackManager::Instance()->SpawnUIScreen("PausePopup");
    Advance(2);
    EXPECT_EQ(board.board.currentSelectedPos, Pos(7, 1));
}

TEST_F(ResetRescueTest, ARescueClearsOldHintArrowsAndShieldsTheTokenForFiveAndAHalfSeconds) {
    Gameplay& board = OpenAndMoveRight();
    board.setArrowPath({board.board.Find(7, 1), board.board.Find(8, 1), board.board.Find(9, 1)}, true, false);
    Advance(0.1);
    ASSERT_TRUE(AnyArrow(board));
    FailByEnemy(board);

    board.NextLevelFromLevelComplete(true);
    // No time passes before this check, so the arrows must be gone when the call returns and not a
    // frame later.
    EXPECT_FALSE(AnyArrow(board));
    Advance(5.0);
    // This hit lands 5.0 s after the rescue and is ignored. The wait that follows brings the clock
    // to 7.0 s, past the shield's end, so the same hit then fails the attempt.
    board.IndicatorCollided(LevelFailedType::Enemy);
    Advance(2);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::NotDefined)
        << "still shielded 5 s after the rescue";
    EXPECT_FALSE(board.hazards.IndicatorInvincible);
    board.IndicatorCollided(LevelFailedType::Enemy);
    Advance(2);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Failed);
}

TEST_F(ResetRescueTest, ARescueOntoTheEndCellCompletesTheLevel) {
    Gameplay& board = OpenAndMoveRight();
    FailByEnemy(board);
    // Written by hand after the failure, so that the rescue has the end cell to go by. Without
    // this line the test would be the table's rescue row, which resumes at (7,1) with the level
    // unfinished.
    board.move.LastFilledCell = board.board.EndCell();
    board.NextLevelFromLevelComplete(true);
    Advance(3);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Completed);
    EXPECT_TRUE(board.outcome.isLevelCompleted);
}

}  // namespace
}  // namespace game::testing
