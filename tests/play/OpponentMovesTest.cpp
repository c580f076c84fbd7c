// The opponent's token in an online race: move texts received from the other side, refused texts, the
// computer opponent's tries, and the moves carried between the two sides of an in-process match.

#include <gtest/gtest.h>

#include <string>

#include "PlayFixture.h"
#include "base/Constants.h"
#include "online/AIManager.h"
#include "online/GameController.h"
#include "online/GamePlayContoller.h"
#include "online/MatchLoopback.h"

namespace game::testing {
namespace {

// HintJunctions: one row from (1,1) to (20,1), junctions at 7, 13 and 19; both tokens start at (1,1).
class OpponentMovesTest : public PlayFixture {
protected:
    Gameplay& OpenRace() {
        GameController::ResetForTests();
        profile().gameMode = GameModes::MultiplayerMode;
        Gameplay& board = OpenLevel(Fixture("HintJunctions.xml"));
        EXPECT_TRUE(board.indicatorOpponent);
        EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(1, 1));
        return board;
    }
    static bool TokenOn(Gameplay& board, GridPos cell) {
        const engine::Vector3 token = board.indicatorOpponent->transform().position();
        const engine::Vector3 at = board.CellRoot(cell)->transform().position();
        return std::abs(token.x - at.x) < 0.01f && std::abs(token.y - at.y) < 0.01f;
    }
};

TEST_F(OpponentMovesTest, ReceivedMovesWalkTheOpponentsTokenAlongTheCorridor) {
    Gameplay& board = OpenRace();
    struct Step {
        const char* text;
        GridPos lands;
    };
    const Step steps[] = {{"1-1@1", Pos(7, 1)}, {"7-1@1", Pos(13, 1)}, {"13-1@3", Pos(7, 1)}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        board.MoveOpponentIndicator(step.text, false, false);
        EXPECT_TRUE(board.opponent.opponentMoveing);
        Advance(1);
        EXPECT_FALSE(board.opponent.opponentMoveing);
        EXPECT_EQ(board.board.currentSelectedOpponentPos, step.lands);
        EXPECT_TRUE(TokenOn(board, step.lands));
        EXPECT_EQ(board.opponent.CurruntTraversedPathOpponent.back(), board.board.Find(step.lands));
    }
    EXPECT_EQ(board.opponent.CurruntTraversedPathOpponent.size(), 7u) << "the walk back trims the trail";
    EXPECT_EQ(board.board.currentSelectedPos, Pos(1, 1)) << "the player's own token stays";
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::NotDefined);
}

TEST_F(OpponentMovesTest, EveryKindOfBadMoveTextIsDroppedWithALogLineAndChangesNothing) {
    Gameplay& board = OpenRace();
    const char* texts[] = {
        "",      "3-8",   "1-1@",    "1-1@1@1", "@1",   "1-1@9",  "1-1@-1", "1-1@x",
        "a-1@1", "1-b@1", "1.5-1@1", "-1@1",    "1-@1", "99-1@1", "1-99@1", "0-0@1",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        warnings.clear();
        board.MoveOpponentIndicator(text, false, false);
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_FALSE(board.opponent.opponentMoveing);
        EXPECT_TRUE(board.opponent.MovePathOpponent.empty());
        Advance(0.5);
        EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(1, 1));
        EXPECT_TRUE(TokenOn(board, Pos(1, 1)));
    }
}

TEST_F(OpponentMovesTest, AMoveThatArrivesWhileTheTokenWalksIsPlayedWhenItRests) {
    Gameplay& board = OpenRace();
    board.MoveOpponentIndicator("1-1@1", false, false);
    board.MoveOpponentIndicator("7-1@1", false, false);
    Advance(2);
    EXPECT_FALSE(board.opponent.opponentMoveing);
    EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(13, 1));
    EXPECT_TRUE(TokenOn(board, Pos(13, 1)));
    // Of several that come in during one walk only the latest waits; it names its own start cell.
    board.MoveOpponentIndicator("13-1@1", false, false);
    board.MoveOpponentIndicator("19-1@3", false, false);
    board.MoveOpponentIndicator("13-1@1", false, false);
    Advance(2);
    EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(19, 1));
    // The move onto the end cell, sent right behind the one before it, still ends the race here.
    board.MoveOpponentIndicator("19-1@3", false, false);
    board.MoveOpponentIndicator("19-1@1", false, false);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::NotDefined);
    Advance(2);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Failed);
}

TEST_F(OpponentMovesTest, AMoveThatStartsElsewhereResynchronisesOnItsCell) {
    Gameplay& board = OpenRace();
    // The other side's earlier moves never arrived: its token is on (13,1) while this board has it on (1,1).
    // The move is taken from the cell it names, and later moves follow on from there.
    struct Step {
        const char* text;
        GridPos lands;
    };
    const Step steps[] = {{"13-1@1", Pos(19, 1)}, {"19-1@3", Pos(13, 1)}, {"5-1@1", Pos(7, 1)}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        warnings.clear();
        board.MoveOpponentIndicator(step.text, false, false);
        EXPECT_TRUE(warnings.empty());
        Advance(1);
        EXPECT_FALSE(board.opponent.opponentMoveing);
        EXPECT_EQ(board.board.currentSelectedOpponentPos, step.lands);
        EXPECT_TRUE(TokenOn(board, step.lands));
    }
}

TEST_F(OpponentMovesTest, TheComputersRefusedTryLeavesItsCellWhereTheTokenStands) {
    Gameplay& board = OpenRace();
    // From (6,1) a step right stops at once on the junction at 7: one cell, not the end, so not walked.
    board.board.currentSelectedOpponentPos = Pos(6, 1);
    board.dirList = {Direction::Right};
    board.move.wrongDirectionList.clear();
    board.MoveOpponentIndicator("", true, false);
    EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(6, 1));
    EXPECT_EQ(board.move.wrongDirectionList, std::vector<Direction>{Direction::Right});
    EXPECT_TRUE(board.opponent.MovePathOpponent.empty());
    Advance(0.2);
    EXPECT_FALSE(board.opponent.opponentMoveing);

    // A right try follows the solution whatever the list holds; a success clears the refused list.
    board.board.currentSelectedOpponentPos = Pos(1, 1);
    board.dirList = {Direction::Left};
    board.MoveOpponentIndicator("", true, true);
    Advance(1);
    EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(7, 1));
    EXPECT_TRUE(board.move.wrongDirectionList.empty());
}

TEST_F(OpponentMovesTest, TheComputerOpponentRacesToTheEndAndTheLocalPlayerLoses) {
    Gameplay& board = OpenRace();
    engine::GameObject& computer = Make("AIManager");
    AIManager& ai = computer.AddComponent<AIManager>();
    ai.AI_IQ = 100;
    ai.AIFirstMoveDone = true;
    ai.MakeMoveInAI(false);
    Advance(60);
    EXPECT_EQ(board.board.currentSelectedOpponentPos, board.board.lastEndPoint);
    EXPECT_EQ(board.outcome.CurruntLevelStatus, LevelStatus::Failed);
    EXPECT_EQ(board.outcome.CurruntLevelFailedType, LevelFailedType::None);
    EXPECT_EQ(board.board.currentSelectedPos, Pos(1, 1));
}

TEST_F(OpponentMovesTest, AnInProcessMatchCarriesEachSidesMovesToTheOtherBoard) {
    Gameplay& board = OpenRace();
    Make("Match").AddComponent<GamePlayContoller>();
    MatchLoopback room;
    const int mine = room.Join(
        [](const std::string& text) { GameController::OnOtherPlayerCompletedPieceReceived.Invoke(text); });
    std::vector<std::string> farSideGot;
    const int theirs = room.Join([&farSideGot](const std::string& text) { farSideGot.push_back(text); });
    ASSERT_TRUE(room.Ready());
    ASSERT_EQ(room.Join([](const std::string&) {}), -1) << "a match has two seats";
    GameController::UseLoopback(&room, mine);

    // This side's move reaches the far side as its text.
    board.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    Advance(1);
    EXPECT_EQ(board.board.currentSelectedPos, Pos(7, 1));
    EXPECT_EQ(farSideGot, std::vector<std::string>{"1-1@1"});
    EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(1, 1)) << "a side never receives its own move";

    // The far side's moves walk this board's opponent token.
    room.Send(theirs, "1-1@1");
    Advance(1);
    room.Send(theirs, "7-1@1");
    Advance(1);
    EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(13, 1));
    EXPECT_TRUE(TokenOn(board, Pos(13, 1)));
    GameController::UseLoopback(nullptr, 0);
}

// Moves that arrive while the connection overlay is up wait, in order, and walk the token once the
// overlay has gone and the board has settled.
TEST_F(OpponentMovesTest, MovesReceivedBehindTheConnectionOverlayArePlayedWhenItLifts) {
    Gameplay& board = OpenRace();
    Make("Match").AddComponent<GameController>();
    Make("MatchControl").AddComponent<GamePlayContoller>();
    Step();
    board.ShowLoading(Gameplay::LoadingType::PlayerInternetCountDown);
    GameController::OnOtherPlayerCompletedPieceReceived.Invoke("1-1@1");
    GameController::OnOtherPlayerCompletedPieceReceived.Invoke("7-1@1");
    Advance(1);
    EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(1, 1)) << "nothing moves behind the overlay";
    EXPECT_EQ(GameController::queuedMoves().size(), 2u);

    board.DisableLoading();
    Advance(0.5);
    EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(1, 1)) << "the board settles first";
    Advance(0.7);
    Advance(1);
    Advance(1);
    EXPECT_TRUE(GameController::queuedMoves().empty());
    EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(13, 1));
}

// The creator build's result shortcuts end an online match through the match controller.
TEST_F(OpponentMovesTest, TheCreatorsResultShortcutsEndTheMatch) {
    Constants::isCreator = true;
    OpenRace();
    GameController& match = Make("Match").AddComponent<GameController>();
    Step();
    Gameplay& board = *Gameplay::Instance();
    const struct {
        void (Gameplay::*press)();
        bool won, tied;
        int sent;
    } cases[] = {{&Gameplay::onWinnerButtonPressed, true, false, 1},
                 {&Gameplay::onLosersButtonPressed, false, false, -1},
                 {&Gameplay::onMatchTiesButtonPressed, false, true, 0}};
    for (const auto& c : cases) {
        match.matchEnds.clear();
        (board.*c.press)();
        Advance(1.5);
        ASSERT_EQ(match.matchEnds.size(), 1u);
        EXPECT_EQ(match.matchEnds[0].isPlayerWon, c.won);
        EXPECT_EQ(match.matchEnds[0].isTied, c.tied);
        EXPECT_FLOAT_EQ(match.matchEnds[0].delay, 0.5f);
        EXPECT_EQ(GameController::sentGameCompleteInfo().back(), c.sent);
    }
    Constants::isCreator = false;
}

}  // namespace
}  // namespace game::testing
