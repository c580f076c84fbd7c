// The bonus round: coins taken on the way, the chest at the end cell paying its amount and gathering the
// rest, and the countdown's end closing the round with what was collected.

#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game::testing {
namespace {

// BonusRow: (1,1) to the end at (8,1), junctions at 4 and 6 with a coin down each branch; coins on the way
// at 2, 3 and 5. Moves right stop at 4, then 6, then the end.
class BonusRoundTest : public PlayFixture {
protected:
    Gameplay& OpenRound() {
        Gameplay& board = OpenLevel(Fixture("BonusRow.xml"));
        EXPECT_TRUE(board.isBonusLevel);
        EXPECT_EQ(board.BonusCoinObjList.size(), 5u);
        // Changes of the balance; the level-complete popup's refresh that credits nothing is not one.
        lastTotal_ = profile().GetTotalCoin();
        coinChanges_ = UserProfile::OnGameDataUpdatedEvent.Subscribe([this](GameDataType type, int total) {
            if (type != GameDataType::Coin || total == lastTotal_) return;
            lastTotal_ = total;
            ++coinChanges;
        });
        return board;
    }
    void MoveRight(Gameplay& board) {
        board.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
        Advance(1);
    }
    int coinChanges = 0;

private:
    int lastTotal_ = 0;
    engine::Subscription coinChanges_;
};

TEST_F(BonusRoundTest, TheChestPaysItsAmountAndTheCoinsLeftInOneCreditAndTheRoundEndsAsACompletion) {
    Gameplay& board = OpenRound();
    const int coins = profile().GetTotalCoin();
    MoveRight(board);
    MoveRight(board);
    EXPECT_EQ(board.bonuscoinscollected, 3);
    EXPECT_EQ(profile().GetTotalCoin(), coins + 3) << "each coin on the way pays one at once";
    EXPECT_EQ(board.BonusCoinObjList.size(), 2u);

    coinChanges = 0;
    MoveRight(board);
    EXPECT_TRUE(board.bonusChestBoxCollected);
    EXPECT_NE(board.gameObject().FindChild("treasure_box"), nullptr);
    Advance(4);
    EXPECT_EQ(coinChanges, 1) << "the chest's amount and the two coins it gathers are one change, one save";
    EXPECT_EQ(profile().GetTotalCoin(), coins + 3 + 25 + 2);
    EXPECT_EQ(board.bonuscoinscollected, 30);
    EXPECT_TRUE(board.BonusCoinObjList.empty());
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Failed)
        << "the round closes through the failure entry";
    EXPECT_TRUE(board.outcome.isLevelCompleted);
    Advance(4);
    EXPECT_EQ(StackManager::Instance()->PeekScreenName(), "LevelCompletedPopup");

    // A countdown running out after the chest finds the outcome recorded.
    board.BonusModeTimerComplete();
    Advance(2);
    EXPECT_EQ(profile().GetTotalCoin(), coins + 30);
    // A second arrival at the chest does nothing.
    board.StartCoroutine(board.BonusChestBoxOpen());
    Advance(4);
    EXPECT_EQ(profile().GetTotalCoin(), coins + 30);
}

TEST_F(BonusRoundTest, TheCountdownsEndClosesTheRoundWithTheCoinsCollectedSoFar) {
    Gameplay& board = OpenRound();
    const int coins = profile().GetTotalCoin();
    MoveRight(board);
    MoveRight(board);
    ASSERT_EQ(board.bonuscoinscollected, 3);

    board.BonusModeTimerComplete();
    Advance(0.5);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::NotDefined)
        << "a second passes before the round ends";
    Advance(3);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Failed);
    EXPECT_TRUE(board.outcome.isLevelCompleted);
    EXPECT_FALSE(board.bonusChestBoxCollected);
    EXPECT_EQ(profile().GetTotalCoin(), coins + 3) << "the coins left on the board stay unpaid";
    EXPECT_EQ(board.BonusCoinObjList.size(), 2u);
    Advance(4);
    EXPECT_EQ(StackManager::Instance()->PeekScreenName(), "LevelCompletedPopup")
        << "the round ends as a completion";
}

}  // namespace
}  // namespace game::testing
