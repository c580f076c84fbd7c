/*
 * Ends levels on a live board and checks what the ending leaves behind. A test prepares the
 * profile, opens the corridor, hands a status to the board's coroutine and then advances the
 * clock, because the results arrive over time and not from the call itself. They are read back
 * from the board's outcome, the profile, the saved prefs, the achievement store and the stack of
 * open windows. A board accepts one outcome, so a test that ends the same board again first sets
 * its status back to NotDefined.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Button.h"
#include "frame/stack/StackManager.h"
#include "online/GameController.h"
#include "rewards/UserDataManager.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Prefs;

class LevelCompletionTest : public PlayFixture {
protected:
    // The classic corridor as level `level` of `mode`, with `lastUnlocked` the mode's last unlocked level.
    Gameplay& Play(GameModes mode, int level, int lastUnlocked) {
        // Mode, unlock and current level are written before the level is opened, so the load
        // already runs with them.
        profile().gameMode = mode;
        profile().SetLastUnlockLevel(lastUnlocked, mode);
        UserProfile::SetCurrentLevel(level, LevelType::Easy);
        return OpenLevel(Fixture("Corridor.xml"));
    }
    // Starts the coroutine without waiting for it. The caller has to advance the clock before
    // checking the results, and two calls in a row leave both endings pending at the same moment.
    void End(Gameplay& board, LevelStatus status, LevelFailedType type = LevelFailedType::None) {
        board.StartCoroutine(board.OnLevelStatusChange(status, type));
    }
    // A window that was told to close can still be on the stack, so one whose destruction has been
    // requested counts as closed, and empty entries are skipped.
    bool Opened(const char* name) const {
        for (const auto& entry : StackManager::Instance()->GameWindowStack) {
            if (entry && entry->name() == name && !entry->destroyRequested()) return true;
        }
        return false;
    }
    // The first target's score of the store's achievement `id`.
    static float Score(const UserDataManager& store, const char* id) {
        // An id the store doesn't hold gives -1, which no test expects, so a missing achievement
        // can't pass for one with a score of 0.
        const int position = store.PositionOf(id);
        return position < 0 ? -1 : store.achDetails[static_cast<std::size_t>(position)].target[0].currentScore;
    }
    PlayerType Type() { return static_cast<PlayerType>(profile().Data()._PlayerType); }
    void SetType(PlayerType type) { profile().Data()._PlayerType = static_cast<int>(type); }
    // Writes a bonus round file for level n of the classic series into the data folder.
    void AddClassicBonusRound(int n) {
        // For n = 5 the copy becomes Levels/Level-5-b.xml. The copy fails if that file already
        // exists, so call this once per level number in the same data folder.
        const auto folder = engine::Paths::DataFolder() / "Levels";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(Fixture("Corridor.xml"),
                                   folder / ("Level-" + std::to_string(n) + "-b.xml"));
    }
};

// Playing level 7 while 7 is the last unlocked level makes this a first completion: 5 coins, an
// unlock of 8 and a recorded maximum of 7.
TEST_F(LevelCompletionTest, ACompletionPaysRaisesTheLevelAndOpensThePopup) {
    Gameplay& board = Play(GameModes::ClassicMode, 7, 7);
    auto& achievements = Make("Achievements").AddComponent<UserDataManager>();
    // The achievement store needs its load delay to pass before the level ends, or Score would
    // have no entries to look at.
    Advance(UserDataManager::kLoadDelay + 0.1);
    const int coins = profile().GetTotalCoin();
    End(board, LevelStatus::Completed);
    Advance(2.5);
    EXPECT_TRUE(board.outcome.isLevelCompleted);
    EXPECT_EQ(profile().GetTotalCoin(), coins + 5);
    EXPECT_EQ(profile().GetLastUnlockLevel(GameModes::ClassicMode), 8);
    EXPECT_EQ(Prefs::GetInt("LastCompletedMaxClassicMode"), 7);
    EXPECT_TRUE(board.outcome.isGiftAchieved);
    EXPECT_EQ(Score(achievements, "1"), 1);
    EXPECT_EQ(Score(achievements, "2"), 1);
    EXPECT_EQ(Score(achievements, "3"), 0) << "the classic mode's own achievement only";
    EXPECT_TRUE(Opened("LevelCompletedPopup"));
}

// Two endings are sent before any time passes, with the pause popup open. The first one keeps the
// outcome, but its effects wait for the popup to close.
TEST_F(LevelCompletionTest, TheFirstOutcomeWinsAndThePausePopupIsWaitedOut) {
    Gameplay& board = Play(GameModes::ClassicMode, 3, 3);
    StackManager::Instance()->SpawnUIScreen("PausePopup");
    Step();
    End(board, LevelStatus::Completed);
    End(board, LevelStatus::Failed, LevelFailedType::Enemy);
    Advance(3);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Completed);
    EXPECT_FALSE(board.outcome.isLevelCompleted) << "nothing happens while the pause popup is open";
    EXPECT_FALSE(Opened("LevelCompletedPopup"));
    // Closing the popup is enough to let the waiting completion go on; no new ending is sent. The
    // unset rescue flag at the end shows that the failure was dropped and not merely delayed.
    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(2.5);
    EXPECT_TRUE(Opened("LevelCompletedPopup"));
    EXPECT_FALSE(board.outcome.isRescueCalled);
}

// The list averages (95 + 92) / 2 = 93.5 after the first level. That would be enough for Expert,
// yet a Beginner rises only to Intermediate.
TEST_F(LevelCompletionTest, AccuracyMovesTheClassOneStepAndMinusOneLeavesTheListAlone) {
    Prefs::SetString("AccuracyList", "95");
    SetType(PlayerType::Beginner);
    Gameplay& board = Play(GameModes::ClassicMode, 3, 3);
    board.accuracy.accuracyyy = 92;
    End(board, LevelStatus::Completed);
    Advance(2.5);
    EXPECT_EQ(Prefs::GetString("AccuracyList"), "95,92");
    EXPECT_EQ(Type(), PlayerType::Intermediate) << "93.5 earns Expert, one step at a time";

    // The stored average is still 93.5, so judging the class again would lift it to Expert.
    // Staying at Intermediate shows that an accuracy of -1 skips the class step as well as the
    // list entry.
    Gameplay& again = Play(GameModes::ClassicMode, 4, 4);
    again.accuracy.accuracyyy = -1;
    End(again, LevelStatus::Completed);
    Advance(2.5);
    EXPECT_EQ(Prefs::GetString("AccuracyList"), "95,92");
    EXPECT_EQ(Type(), PlayerType::Intermediate);
}

// One bad entry discards the whole list, including the readable 95, so the new value 80 ends up
// alone.
TEST_F(LevelCompletionTest, ACorruptedAccuracyListIsReadAsEmptyWithOneLogLine) {
    Prefs::SetString("AccuracyList", "95,,abc");
    Gameplay& board = Play(GameModes::HardMode, 2, 2);
    board.accuracy.accuracyyy = 80;
    // Warnings from opening the level are dropped here, so the count below covers the completion
    // only.
    warnings.clear();
    End(board, LevelStatus::Completed);
    Advance(2.5);
    EXPECT_EQ(Prefs::GetString("AccuracyList"), "80");
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("AccuracyList") != std::string::npos; }),
              1);
}

// The class after each of the three failures is Expert, Intermediate, Beginner: the first one
// lowers nothing and each later one takes a single step.
TEST_F(LevelCompletionTest, TrapFailuresLowerTheClassFromTheSecondOnAndACompletionStopsIt) {
    SetType(PlayerType::Expert);
    Gameplay& board = Play(GameModes::TrapMode, 2, 2);
    std::vector<PlayerType> after;
    for (int i = 0; i < 3; ++i) {
        // Without this reset the board would keep its first failure and ignore the next two.
        board.outcome.CurruntLevelStatus = LevelStatus::NotDefined;
        End(board, LevelStatus::Failed, LevelFailedType::Trap);
        Advance(0.1);
        after.push_back(Type());
    }
    EXPECT_EQ(after,
              (std::vector<PlayerType>{PlayerType::Expert, PlayerType::Intermediate, PlayerType::Beginner}));
    EXPECT_TRUE(board.outcome.isRescueCalled);
    EXPECT_FALSE(board.move.canGamePlayInput);
    EXPECT_EQ(Prefs::GetInt("CompleteWithoutRescue"), 0);

    // A completion sets the rescue counter back to 0, so the failure that follows counts as a
    // first one again.
    Gameplay& next = Play(GameModes::TrapMode, 2, 2);
    End(next, LevelStatus::Completed);
    Advance(2.5);
    EXPECT_EQ(Prefs::GetInt("RescueCounter"), 0);
    Gameplay& after2 = Play(GameModes::TrapMode, 3, 3);
    // The class is raised to Expert again after the earlier drops, so that a wrong step down would
    // show.
    SetType(PlayerType::Expert);
    End(after2, LevelStatus::Failed, LevelFailedType::Trap);
    Advance(0.1);
    EXPECT_EQ(Type(), PlayerType::Expert) << "the first failure after a completion lowers nothing";
}

// The class holds through levels 1 and 2 and rises at level 3. Both counters are then back at 0,
// so a further rise needs a new run of three.
TEST_F(LevelCompletionTest, EnemyCompletionsLiftTheClassOncePerThreeInARow) {
    SetType(PlayerType::Beginner);
    for (int level = 1; level <= 3; ++level) {
        Gameplay& board = Play(GameModes::EnemyMode, level, level);
        End(board, LevelStatus::Completed);
        Advance(2.5);
        EXPECT_EQ(Type(), level < 3 ? PlayerType::Beginner : PlayerType::Intermediate) << "level " << level;
    }
    EXPECT_EQ(Prefs::GetInt("CompleteWithoutRescue"), 0);
    EXPECT_EQ(Prefs::GetInt("RescueCounter"), 0);
}

// With a bonus round file present for level 5, completing that level leaves the unlock at 5 and
// records the bonus round instead. Finishing the bonus round is what moves the unlock to 6.
TEST_F(LevelCompletionTest, TheBonusGateHoldsTheNextLevelUntilTheBonusRound) {
    AddClassicBonusRound(5);
    Gameplay& board = Play(GameModes::ClassicMode, 5, 5);
    End(board, LevelStatus::Completed);
    Advance(2.5);
    EXPECT_EQ(profile().GetLastUnlockLevel(GameModes::ClassicMode), 5);
    EXPECT_EQ(profile().GetLastUnlockLevelBonus(), 5);

    Gameplay& bonus = Play(GameModes::ClassicMode, 5, 5);
    // The corridor opens as an ordinary level, so the flag is set by hand before the round ends.
    bonus.isBonusLevel = true;
    const int coins = profile().GetTotalCoin();
    // In a bonus round a failure of type None still closes the round as a completion: the next
    // level unlocks, the popup opens and no rescue is offered.
    End(bonus, LevelStatus::Failed, LevelFailedType::None);
    Advance(0.2);
    EXPECT_EQ(profile().GetLastUnlockLevel(GameModes::ClassicMode), 6);
    EXPECT_EQ(profile().GetTotalCoin(), coins) << "a bonus round pays per coin, not the level reward";
    EXPECT_TRUE(bonus.outcome.isLevelCompleted);
    EXPECT_TRUE(Opened("LevelCompletedPopup")) << "without the end-cell effect's waits";
    EXPECT_FALSE(bonus.outcome.isRescueCalled);
}

// Level 4 lies below both the unlock of 10 and the recorded maximum of 9, so neither the unlock
// nor the achievements move, while the 5 coins are still paid.
TEST_F(LevelCompletionTest, AReplayPaysTheCoinsOnly) {
    auto& achievements = Make("Achievements").AddComponent<UserDataManager>();
    Advance(UserDataManager::kLoadDelay + 0.1);
    Prefs::SetInt("LastCompletedMaxClassicMode", 9);
    Gameplay& board = Play(GameModes::ClassicMode, 4, 10);
    const int coins = profile().GetTotalCoin();
    End(board, LevelStatus::Completed);
    Advance(2.5);
    EXPECT_EQ(profile().GetTotalCoin(), coins + 5);
    EXPECT_EQ(profile().GetLastUnlockLevel(GameModes::ClassicMode), 10);
    EXPECT_FALSE(board.outcome.isGiftAchieved);
    ASSERT_FALSE(achievements.achDetails.empty());
    EXPECT_EQ(Score(achievements, "1"), 0);
    EXPECT_EQ(Score(achievements, "2"), 0);
}

// The unlock isn't capped at the level just played: finishing 100 records 100 and stores 101.
TEST_F(LevelCompletionTest, TheModesVeryLastLevelIsRecorded) {
    Gameplay& board = Play(GameModes::EnemyMode, 100, 100);
    End(board, LevelStatus::Completed);
    Advance(2.5);
    EXPECT_EQ(Prefs::GetInt("LastCompletedMaxEnemyMode"), 100);
    EXPECT_EQ(profile().GetLastUnlockLevel(GameModes::EnemyMode), 101);
}

// With a match controller present, an ending is reported to it as a match end, and neither the
// popup nor the coins follow.
TEST_F(LevelCompletionTest, OnlineTheBoardEndsTheMatchInsteadOfOpeningPopups) {
    auto& match = Make("GameController").AddComponent<GameController>();
    Gameplay& board = Play(GameModes::MultiplayerMode, 1, 1);
    const int coins = profile().GetTotalCoin();
    End(board, LevelStatus::Completed);
    Advance(2.5);
    ASSERT_EQ(match.matchEnds.size(), 1u);
    EXPECT_TRUE(match.matchEnds[0].isPlayerWon);
    EXPECT_FALSE(Opened("LevelCompletedPopup"));
    EXPECT_EQ(profile().GetTotalCoin(), coins);

    // The same board is used for a second ending, so its first outcome has to be cleared.
    board.outcome.CurruntLevelStatus = LevelStatus::NotDefined;
    // Running out of time is reported as a tie: not won, but tied.
    End(board, LevelStatus::Failed, LevelFailedType::Timer);
    Advance(0.1);
    ASSERT_EQ(match.matchEnds.size(), 2u);
    EXPECT_FALSE(match.matchEnds[1].isPlayerWon);
    EXPECT_TRUE(match.matchEnds[1].isTied);
}

// Goes on from the popup into level 8 and checks that the board is reloaded in place, with its
// outcome cleared and the popup gone.
TEST_F(LevelCompletionTest, ThePopupsNextButtonLoadsTheNextLevelOnTheSameBoard) {
    Gameplay& board = Play(GameModes::ClassicMode, 7, 7);
    End(board, LevelStatus::Completed);
    Advance(2.5);
    GameObject* popup = StackManager::Instance()->PeekScreen();
    ASSERT_NE(popup, nullptr);
    // An earned level offers the doubled reward; declining it leads on like the next-level button.
    GameObject* next = popup->FindChild("MainContent/root/Card/potrailContainerObj/nothanksBtn_P");
    ASSERT_NE(next, nullptr);
    Advance(1.5);
    next->GetComponent<engine::Button>()->Press();
    Advance(1.0);
    EXPECT_EQ(UserProfile::CurrentLevel(), 8);
    EXPECT_FALSE(board.outcome.isLevelCompleted);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::NotDefined);
    EXPECT_FALSE(Opened("LevelCompletedPopup"));
    EXPECT_EQ(StackManager::Instance()->PeekScreenName(), "Gameplay");
    // The same address as before shows that no second gameplay screen was made.
    EXPECT_EQ(Gameplay::Instance(), &board);
}

}  // namespace
}  // namespace game::testing
