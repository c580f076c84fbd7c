// The computer opponent: its level draw from the streak and the win ratio, the league it is shown in,
// its think times, its skill, and the long pause that loses a match against it.

#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "base/Constants.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"
#include "online/AIManager.h"
#include "online/GameController.h"
#include "online/GamePlayContoller.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game::testing {
namespace {

TEST(ComputerLevelRules, TheStreakAndTheRuledOutLevelDecideTheDraw) {
    const AILevel E = AILevel::Easy, M = AILevel::Medium, H = AILevel::Hard, N = AILevel::NotDefined;
    // streak, ruled out, draw r -> level
    const struct {
        // An ignored value of -1 rules nothing out. For streaks from -1 to 1 the draw then
        // decides: 0 gives easy, 1 medium, 2 hard. With 0 ruled out, a draw of 0 gives medium
        // instead.
        int streak, ignored, r;
        AILevel expected;
    } rows[] = {
        {4, -1, 0, N},  {3, 0, 1, N},   {2, -1, 0, H}, {2, 0, 0, H},  {1, 1, 0, H},  {-3, 1, 0, H},
        {-2, -1, 2, E}, {-3, -1, 1, E}, {-2, 0, 0, M}, {-2, 0, 2, H}, {1, -1, 0, E}, {0, -1, 1, M},
        {-1, -1, 2, H}, {1, 0, 0, M},   {0, 0, 1, M},  {-1, 0, 2, H},
    };
    for (const auto& row : rows)
        EXPECT_EQ(AIManager::DrawLevel(row.streak, row.ignored, row.r), row.expected)
            << "streak " << row.streak << ", ruled out " << row.ignored << ", draw " << row.r;
}

TEST(ComputerLevelRules, TheWinRatioRulesOutALevelOnlyAfterEnoughDecidedMatches) {
    // Each item is a win percentage and the level it rules out. Of ten matches, 5 won is 50
    // percent and gives 0, 7 won is 70 and gives 1. Nine matches are too few even if all are won,
    // and 49 of 100 stays under the first step.
    const char* rules = "50_0,70_1";
    const struct {
        int won, lost, expected;
    } rows[] = {{5, 4, -1}, {9, 0, -1}, {5, 5, 0},  {6, 4, 0},
                {7, 3, 1},  {10, 0, 1}, {4, 6, -1}, {49, 51, -1}};
    for (const auto& row : rows)
        EXPECT_EQ(AIManager::IgnoredLevel(row.won, row.lost, 10, rules), row.expected)
            << row.won << "/" << row.lost;
    // The items read as 0 percent with level 1 and 50 percent with level 0. A ratio of 50 reaches
    // both, and the higher one decides.
    EXPECT_EQ(AIManager::IgnoredLevel(5, 5, 10, "x_1,50_y"), 0) << "malformed items parse as 0";
}

TEST(ComputerLevelRules, AnEasyOpponentIsShownOneLeagueBelowAndNeverBelowTheFirst) {
    EXPECT_EQ(AIManager::LeagueShown(5, AILevel::Easy, 0), 4);
    EXPECT_EQ(AIManager::LeagueShown(1, AILevel::Easy, 0), 1);
    EXPECT_EQ(AIManager::LeagueShown(5, AILevel::Hard, 0), 5);
    EXPECT_EQ(AIManager::LeagueShown(5, AILevel::Medium, 1), 4);
    // The league shown is also capped at the top: 12 becomes 10.
    EXPECT_EQ(AIManager::LeagueShown(12, AILevel::Hard, 0), 10);
}

// HintJunctions: one row from (1,1) to (20,1) with junctions; both tokens start at (1,1).
class ComputerOpponentTest : public PlayFixture {
protected:
    Gameplay& OpenRace() {
        // State from an earlier race is dropped first, and the computer flag and match mode are
        // set before the level opens, so the board starts as a race.
        GameController::ResetForTests();
        Constants::isAIPlayer = true;
        profile().gameMode = GameModes::MultiplayerMode;
        return OpenLevel(Fixture("HintJunctions.xml"));
    }
    AIManager& Computer() { return Make("AIManager").AddComponent<AIManager>(); }
};

TEST_F(ComputerOpponentTest, ThinkTimesOfTheFirstTheLastAndAFailedDecision) {
    Gameplay& board = OpenRace();
    AIManager& ai = Computer();
    // The delay varies within a range, so it is sampled 20 times. The flag is cleared each time to
    // get the first move's range of 8 to 12 seconds again.
    for (int i = 0; i < 20; ++i) {
        ai.AIFirstMoveDone = false;
        ai.MakeMoveInAI(false);
        EXPECT_GE(ai.lastDelay, 8.0f);
        EXPECT_LE(ai.lastDelay, 12.0f);
        ai.MakeMoveInAI(true);
        EXPECT_EQ(ai.lastDelay, 0.0f) << "a try that led nowhere is followed at once";
    }
    // Walk the computer to one decision before the end: the last one comes within a second.
    board.board.currentSelectedOpponentPos = Pos(19, 1);
    // Both flags are set by hand, because the token was placed at (19,1), one cell before the end,
    // without playing the moves that lead there.
    ai.AIFirstMoveDone = true;
    ai.isAIAhead = true;
    ai.MakeMoveInAI(false);
    EXPECT_GE(ai.lastDelay, 0.0f);
    EXPECT_LE(ai.lastDelay, 1.0f);
}

TEST_F(ComputerOpponentTest, AnIqOfHundredMakesEveryDecisionRightAndZeroNone) {
    RemoteConfigData& config = Make("RemoteConfig").AddComponent<RemoteConfig>().remoteConfigData;
    Step();
    // Both extremes run in one test, each with its own board and computer, which are destroyed at
    // the end of the round so that the second does not meet the first.
    for (const int iq : {100, 0}) {
        // Every level's skill the same, so the level changes of the race keep it.
        config.multiplayer_EasyAI_IQ = config.multiplayer_MediumAI_IQ = config.multiplayer_HardAI_IQ = iq;
        Gameplay& board = OpenRace();
        AIManager& ai = Computer();
        ai.AI_IQ = iq;
        ai.AIFirstMoveDone = true;
        ai.MakeMoveInAI(false);
        Advance(120);
        // Several decisions must have been made, or the zero expected below would hold for a
        // computer that never moved.
        EXPECT_GT(ai.rightDecisions + ai.wrongDecisions, 3) << "IQ " << iq;
        // Picks the count that has to stay empty: wrong decisions at 100, right ones at 0.
        EXPECT_EQ(iq == 100 ? ai.wrongDecisions : ai.rightDecisions, 0) << "IQ " << iq;
        engine::Destroy(ai.gameObject());
        StackManager::Instance()->PopScreeen();
        engine::Destroy(board.gameObject());
        Step();
    }
}

TEST_F(ComputerOpponentTest, ADecisionDueBehindTheOverlayIsMadeOnceItHides) {
    Gameplay& board = OpenRace();
    AIManager& ai = Computer();
    // With full skill the computer takes no wrong turns, so the 90 seconds given after the overlay
    // hides are enough to reach the end.
    ai.AI_IQ = 100;
    ai.AIFirstMoveDone = true;
    board.ShowLoading(Gameplay::LoadingType::PlayerInternetCountDown);
    ai.MakeMoveInAI(false);
    Advance(10);
    EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(1, 1)) << "no move behind the overlay";
    board.DisableLoading();
    Advance(90);
    EXPECT_EQ(board.board.currentSelectedOpponentPos, board.board.lastEndPoint) << "the race goes on";
}

TEST_F(ComputerOpponentTest, APauseOfThirtyOneSecondsLosesAndThirtyDoesNot) {
    OpenRace();
    auto& controller = Gameplay::Instance()->gameObject().AddComponent<GamePlayContoller>();
    Computer();
    OrientationDetector::OnApplicationPauseEvent.Invoke(true);
    // Kept just under 30 seconds, with the frame that follows the return still to come; the second
    // absence, at 31.2, is clearly past 31.
    Advance(29.9);
    OrientationDetector::OnApplicationPauseEvent.Invoke(false);
    Step();
    EXPECT_FALSE(controller.calledGameComplete) << "30 s away";
    OrientationDetector::OnApplicationPauseEvent.Invoke(true);
    Advance(31.2);
    OrientationDetector::OnApplicationPauseEvent.Invoke(false);
    Step();
    EXPECT_TRUE(controller.calledGameComplete) << "31 s away";
    // The loss is recorded as -1 for the local player, who was the one away.
    EXPECT_EQ(controller.IMWinner, -1);
}

}  // namespace
}  // namespace game::testing
