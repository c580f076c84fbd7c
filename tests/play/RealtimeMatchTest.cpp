// A match over the in-process realtime rooms: this copy runs the real session and message layers
// (NetworkManager, GameController) on the board; the other copy is a bare client of the same server.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "base/Constants.h"
#include "engine/device/Device.h"
#include "engine/services/realtime/LocalRealtimeRooms.h"
#include "online/GameController.h"
#include "online/GamePlayContoller.h"
#include "online/MatchProtocol.h"
#include "online/NetworkManager.h"
#include "online/PlayerPicture.h"

namespace game::testing {
namespace {

namespace rt = engine::realtime;
namespace mp = match_protocol;

// The other copy: records what reaches it.
struct FarSide : rt::RealtimeListener {
    // Calls in order of arrival; the tests read arguments by index, so the order matters.
    std::vector<rt::Call> calls;
    void OnCall(const rt::Call& call) override { calls.push_back(call); }
    std::vector<std::string> Methods() const {
        std::vector<std::string> names;
        for (const rt::Call& c : calls) names.push_back(c.method);
        return names;
    }
};

// Both copies are clients of one in-process server. This copy's client belongs to NetworkManager
// once UseRooms has taken it, and mine_ only borrows it; the far copy's client is owned here and
// has to be serviced by hand.
class RealtimeMatchTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        GameController::ResetForTests();
        NetworkManager::ResetForTests();
        NetworkManager::searchWithoutScreen = true;
        server_ = std::make_unique<rt::LocalRealtimeServer>();
        auto mine = std::make_unique<rt::LocalRealtimeRooms>(*server_);
        // The raw pointer is taken before the move below, after which mine is null.
        mine_ = mine.get();
        NetworkManager::UseRooms(std::move(mine));
        // Responses are stored as ints so that a whole sequence can be compared with a plain list
        // of numbers.
        responses_ = NetworkManager::OnPhotonResponse.Subscribe(
            [this](PhotonResponses r) { responses.push_back(static_cast<int>(r)); });
        profile().gameMode = GameModes::MultiplayerMode;
        // The far client exists from here on but stays unconnected until a test calls
        // OpponentJoins.
        theirs_ = std::make_unique<rt::LocalRealtimeRooms>(*server_);
        theirs_->SetListener(&far);
    }
    void TearDown() override {
        responses_.Reset();
        // Both clients were built on a reference to the server, so they are given up first and
        // server_ goes last.
        theirs_.reset();
        NetworkManager::UseRooms(nullptr);
        NetworkManager::searchWithoutScreen = false;
        server_.reset();
        PlayFixture::TearDown();
    }

    // This copy searches through the session layer and ends up master of a room of its own.
    void SearchAlone() {
        NetworkManager::Connect(false);
        Advance(0.1);
        // The half second leaves room for the failed joins and the creation of the own room;
        // callers read CurrentRoom straight afterwards.
        NetworkManager::Instance().StartMatchMaking();
        Advance(0.5);
    }
    // Then the other copy joins that room.
    void OpponentJoins() {
        // Needs SearchAlone to have run, because the room's name is read from this copy's current
        // room. The connect is serviced before the join is asked for.
        theirs_->Connect();
        theirs_->Service();
        theirs_->JoinRoom(mine_->CurrentRoom()->name);
        ServiceBoth();
    }
    // The far client moves on through its own Service call and this copy through the frames of
    // Advance. A message sent by either side before this call has reached the other when it
    // returns.
    void ServiceBoth() {
        theirs_->Service();
        Advance(0.1);
    }
    Gameplay& OpenRace() {
        Gameplay& board = OpenLevel(Fixture("HintJunctions.xml"));
        Make("MatchControl").AddComponent<GamePlayContoller>();
        // While this flag is false, incoming moves are queued in QoxInfoList instead of being
        // walked on the board.
        board.opponent.MultiplayerGameRedy = false;
        return board;
    }
    static GameController& Match() { return PhotonSingleton<GameController>::Instance(); }
    // Counts from the last responses.clear(), which tests use to leave out what the search and the
    // join reported.
    int Count(PhotonResponses r) const {
        return static_cast<int>(std::count(responses.begin(), responses.end(), static_cast<int>(r)));
    }

    // Declared ahead of theirs_, so that member destruction too ends the far client before the
    // server.
    std::unique_ptr<rt::LocalRealtimeServer> server_;
    rt::LocalRealtimeRooms* mine_ = nullptr;
    std::unique_ptr<rt::LocalRealtimeRooms> theirs_;
    FarSide far;
    std::vector<int> responses;
    engine::Subscription responses_;
};

TEST_F(RealtimeMatchTest, AFirstSearchFailsFourJoinsThenCreatesItsOwnRoom) {
    SearchAlone();
    const std::vector<int> expected = {0, 5, 5, 5, 5, 4};
    EXPECT_EQ(responses, expected) << "connected, four failed joins, then in a room of its own";
    const std::optional<rt::Room> room = mine_->CurrentRoom();
    ASSERT_TRUE(room);
    EXPECT_TRUE(std::regex_match(room->name, std::regex("Room_[0-9]{5,6}"))) << room->name;
    EXPECT_TRUE(mine_->IsMasterClient());
    EXPECT_FALSE(Match().isOtherPlayerConnected) << "the creator waits for its opponent";
    EXPECT_TRUE(mp::ReadMode(room->properties).has_value());
    EXPECT_GE(mp::ReadInt(room->properties, mp::kLevelKey, 0), 1);
    // The retry count reads zero once the search has ended in a room, although four joins failed
    // on the way.
    EXPECT_EQ(NetworkManager::Instance().currentRetryCount, 0);

    // The joiner sees its opponent at once, since the creator is already inside.
    OpponentJoins();
    EXPECT_EQ(Count(PhotonResponses::OnPhotonPlayerConnected), 1);
    EXPECT_TRUE(Match().isOtherPlayerConnected);
}

TEST_F(RealtimeMatchTest, ARefusedRoomNameIsRetriedUnderANewOne) {
    // Two creations in a row are refused, so the search has to get past both; a single
    // OnJoinedRoom shows that it ends in one room.
    server_->RefuseCreations(2);
    SearchAlone();
    ASSERT_TRUE(mine_->CurrentRoom()) << "the search ends in a room, not waiting";
    EXPECT_EQ(Count(PhotonResponses::OnJoinedRoom), 1);
}

TEST_F(RealtimeMatchTest, AnOpponentWhoDropsWithoutPausingIsGoneOnlyAfterItsTimeToLive) {
    SearchAlone();
    OpponentJoins();
    responses.clear();
    // Cutting the link is not leaving: the far player turns inactive but keeps its place in the
    // room while its time to live runs.
    server_->CutLink(*theirs_);
    Advance(1);
    EXPECT_FALSE(Match().isOtherPlayerConnected);
    EXPECT_EQ(Count(PhotonResponses::OnPhotonPlayerDisconnected), 0) << "inactive, still in the room";
    // This makes 58 s since the cut, just short of the 60 s limit; the 3 s further down make 61
    // and pass it.
    Advance(57);
    EXPECT_EQ(Count(PhotonResponses::OnPhotonPlayerDisconnected), 0);
    Advance(3);
    EXPECT_EQ(Count(PhotonResponses::OnPhotonPlayerDisconnected), 1) << "gone for good after 60 s";
}

TEST_F(RealtimeMatchTest, AnOpponentWhoPausedAndDropsIsReportedAtOnce) {
    SearchAlone();
    OpponentJoins();
    // The pause must arrive before the cut, since it is what turns the same drop into an immediate
    // report instead of one after 60 s.
    theirs_->Call("PauseGame", true, rt::Delivery::OthersBuffered);
    ServiceBoth();
    responses.clear();
    server_->CutLink(*theirs_);
    Advance(0.5);
    EXPECT_EQ(Count(PhotonResponses::OnPhotonPlayerDisconnected), 1);
}

TEST_F(RealtimeMatchTest, TheOthersTimeToLiveEndedByTheServerLeavesThisCopyAlone) {
    SearchAlone();
    OpponentJoins();
    server_->CutLink(*theirs_);
    Advance(0.5);
    responses.clear();
    // The server ends the time to live itself, so the player is removed without the minute of
    // waiting.
    server_->EndTimesToLive();
    Advance(0.1);
    EXPECT_EQ(Count(PhotonResponses::OnPhotonPlayerDisconnected), 1);
    // One player left means that the far side was really removed and not just marked inactive, and
    // that this copy kept its place.
    EXPECT_EQ(mine_->CurrentRoom()->players.size(), 1u);
}

TEST_F(RealtimeMatchTest, FrozenAcknowledgementsKeepTheirLastStamp) {
    SearchAlone();
    const double before = mine_->LastAckTime();
    mine_->FreezeAcks(true);
    Advance(2);
    EXPECT_EQ(mine_->LastAckTime(), before);
    mine_->FreezeAcks(false);
    // No time passes between the release and this read, so the stamp catches up at once. 2 s went
    // by while frozen, and 1.9 leaves a tenth of slack.
    EXPECT_GT(mine_->LastAckTime(), before + 1.9);
}

TEST_F(RealtimeMatchTest, MovesThatArriveWhileTheBoardLoadsReplayAsOneJump) {
    Gameplay& board = OpenRace();
    SearchAlone();
    OpponentJoins();
    GameController& match = Match();
    // The second 7-1@1 repeats the move before it. The board is not ready yet, so these texts end
    // up in the queue.
    for (const char* move : {"1-1@1", "7-1@1", "7-1@1", "13-1@1"})
        theirs_->Call("QoxInfo", std::string(move), rt::Delivery::OthersBuffered);
    ServiceBoth();
    EXPECT_EQ(match.QoxInfoList, (std::vector<std::string>{"1-1@1", "7-1@1", "13-1@1"}))
        << "a duplicate is queued once";
    EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(1, 1));

    match.ShowLoadingInvok();
    // Stops just short of the one-second settling time; the longer advance below covers the rest
    // of it and the jump.
    Advance(0.9);
    EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(1, 1)) << "the board settles for a second first";
    Advance(2.5);
    EXPECT_EQ(board.board.currentSelectedOpponentPos, Pos(19, 1)) << "straight to the third move's end";
    // The replayed moves pass from QoxInfoList to QoxInfoRPCManaged in their original order, which
    // leaves the queue empty.
    EXPECT_EQ(match.QoxInfoRPCManaged, (std::vector<std::string>{"1-1@1", "7-1@1", "13-1@1"}));
    EXPECT_TRUE(match.QoxInfoList.empty());
    EXPECT_TRUE(board.opponent.MultiplayerGameRedy);

    // Once ready, a move is drawn at once and not queued.
    theirs_->Call("QoxInfo", std::string("19-1@1"), rt::Delivery::OthersBuffered);
    ServiceBoth();
    EXPECT_TRUE(match.QoxInfoList.empty());
    // The position has left (19,1) within the 0.1 s of ServiceBoth, so the move did not go through
    // the one-second wait of a replay.
    EXPECT_NE(board.board.currentSelectedOpponentPos, Pos(19, 1));
}

TEST_F(RealtimeMatchTest, APauseSendsSpeedZeroAndPausedAndTheReturnReplaysASecondLater) {
    Gameplay& board = OpenRace();
    // Set by hand, so that the check after the pause can see it being cleared.
    board.opponent.MultiplayerGameRedy = true;
    SearchAlone();
    OpponentJoins();
    GameController::SendGamePauseStatus(true);
    ServiceBoth();
    // The order is part of the check: the speed time goes out ahead of the pause flag.
    ASSERT_EQ(far.Methods(), (std::vector<std::string>{"GetSpeedModeTimer", "PauseGame"}));
    // std::get throws when the value holds another type, so this line checks the argument's type
    // along with its value.
    EXPECT_EQ(std::get<float>(far.calls[0].argument), 0.0f);
    EXPECT_EQ(std::get<bool>(far.calls[1].argument), true);
    EXPECT_FALSE(board.opponent.MultiplayerGameRedy);

    GameController::SendGamePauseStatus(false);
    ServiceBoth();
    // The return adds a single call, the pause flag set to false; no new speed time goes with it.
    ASSERT_EQ(far.calls.size(), 3u);
    EXPECT_EQ(std::get<bool>(far.calls[2].argument), false);
    // With the 0.1 s of ServiceBoth this makes 0.9 s since the return, still under the second; the
    // next 0.4 s bring it to 1.3.
    Advance(0.8);
    EXPECT_FALSE(board.opponent.MultiplayerGameRedy);
    Advance(0.4);
    EXPECT_TRUE(board.opponent.MultiplayerGameRedy) << "the replay routine has run";
}

TEST_F(RealtimeMatchTest, NothingIsSentAgainstTheComputerOrOutsideTheTwoPlayerMode) {
    SearchAlone();
    OpponentJoins();
    // Each pass closes one gate and leaves the other open: first the computer opponent in the
    // two-player mode, then a human opponent in the classic mode.
    for (const bool ai : {true, false}) {
        Constants::isAIPlayer = ai;
        profile().gameMode = ai ? GameModes::MultiplayerMode : GameModes::ClassicMode;
        GameController::SendQoxInfo("1-1@1");
        GameController::SendChatMessage("3");
        GameController::SendGameCompleteInfo(1);
        GameController::SendGamePauseStatus(true);
        GameController::AskForRematch();
        ServiceBoth();
    }
    Constants::isAIPlayer = false;
    // Searching and joining send the far side no calls of their own, so an empty list covers both
    // passes.
    EXPECT_TRUE(far.calls.empty());
}

TEST_F(RealtimeMatchTest, ARejoinGetsTheBufferedMovesPauseAndSpeedTimeButNoEmoji) {
    SearchAlone();
    OpponentJoins();
    std::vector<std::string> chats;
    auto chat = GameController::OnChatMessageReceived.Subscribe(
        [&chats](const std::string& t) { chats.push_back(t); });
    server_->CutLink(*mine_);
    Advance(0.1);
    EXPECT_EQ(Count(PhotonResponses::OnDisconnectedFromPhoton), 1);
    // Sent while this copy is cut off. Calls marked OthersBuffered are kept for a player who comes
    // back, while the emoji further down goes out as Others and is lost to it.
    theirs_->Call("QoxInfo", std::string("1-1@1"), rt::Delivery::OthersBuffered);
    theirs_->Call("PauseGame", true, rt::Delivery::OthersBuffered);
    // Narrowed to float once and sent in that form, so the comparison after the rejoin can be
    // exact.
    const float speedTime = static_cast<float>(theirs_->NetworkTime());
    theirs_->Call("GetSpeedModeTimer", speedTime, rt::Delivery::OthersBuffered);
    theirs_->Call("ChatMessage", std::string("4"), rt::Delivery::Others);
    ServiceBoth();

    mine_->ReconnectAndRejoin();
    Advance(0.1);
    GameController& match = Match();
    EXPECT_EQ(match.QoxInfoList, std::vector<std::string>{"1-1@1"});
    EXPECT_TRUE(match.isOtherPlayerGamePause);
    EXPECT_EQ(match.PhotonTimeSpeedMode, speedTime);
    EXPECT_TRUE(chats.empty());
    // One for the first room and one for the rejoin.
    EXPECT_EQ(Count(PhotonResponses::OnJoinedRoom), 2);

    // A refused rejoin is reported as a failed join, and the copy is not in the room.
    server_->CutLink(*mine_);
    server_->RefuseRejoins(true);
    mine_->ReconnectAndRejoin();
    Advance(0.1);
    EXPECT_FALSE(mine_->CurrentRoom());
}

TEST_F(RealtimeMatchTest, PeerMessagesOfTheWrongTypeOrValueAreRefusedWithOneLine) {
    SearchAlone();
    OpponentJoins();
    GameController& match = Match();
    // The rows mix wrong types, such as a string for the pause flag, with right types holding
    // refused values, such as 2 as a match result. One row names a method that does not exist.
    const struct {
        const char* method;
        rt::Value argument;
    } refused[] = {
        {"QoxInfo", std::string("3-5@8")},
        {"QoxInfo", std::int32_t{35}},
        {"GameCompleteInfo", std::int32_t{2}},
        {"GameCompleteInfo", std::string("1")},
        {"PauseGame", std::string("True")},
        {"GetSpeedModeTimer", std::string("5")},
        {"RematchStartMessage", std::int32_t{1}},
        {"GroupInfo", std::string("a;maybe;1")},
        {"NoSuchMessage", true},
    };
    for (const auto& call : refused) {
        // Cleared for each row, so the count below belongs to one call and shows exactly one line
        // for it.
        warnings.clear();
        theirs_->Call(call.method, call.argument, rt::Delivery::OthersBuffered);
        ServiceBoth();
        EXPECT_EQ(warnings.size(), 1u) << call.method;
    }
    EXPECT_TRUE(match.QoxInfoList.empty());
    // The value -2 stands for no result received yet; it differs from the -1, 0 and 1 that a
    // finished match sends.
    EXPECT_EQ(match.isOtherPlayerWinnerManage, -2);
    EXPECT_FALSE(match.isOtherPlayerGamePause);
    EXPECT_FALSE(match.doRematchStart);
    EXPECT_EQ(match.PhotonTimeSpeedMode, 0.0f);

    // A valid result over the same path, which shows that the rows above were refused for their
    // content and not because messages failed to arrive.
    theirs_->Call("GameCompleteInfo", std::int32_t{-1}, rt::Delivery::OthersBuffered);
    ServiceBoth();
    EXPECT_EQ(match.isOtherPlayerWinnerManage, -1) << "kept while no board is ready";
    match.ResetForNewMatch();
    EXPECT_EQ(match.isOtherPlayerWinnerManage, -2);
}

TEST_F(RealtimeMatchTest, LeavingOutsideARoomOnlyDisconnectsAndNoRouteMeansNotConnected) {
    NetworkManager::Connect(false);
    Advance(0.1);
    ASSERT_TRUE(NetworkManager::IsConnected());
    // Only the device's route goes away; the client's own state is untouched, so IsConnected and
    // IsConnectedAndReady disagree here.
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(NetworkManager::IsConnected()) << "the client still thinks it is connected";
    EXPECT_TRUE(mine_->IsConnectedAndReady());
    // The route comes back first, so that the final IsConnected can only be false because of the
    // disconnect.
    engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    NetworkManager::Instance().ClearRoomDataAndDisconnect(true);
    Advance(0.1);
    EXPECT_EQ(Count(PhotonResponses::OnDisconnectedFromPhoton), 1);
    EXPECT_EQ(server_->RoomCount(), 0);
    EXPECT_FALSE(NetworkManager::IsConnected());
}

TEST_F(RealtimeMatchTest, LeavingAfterAMatchOverwritesTheRoomsModeAndLevel) {
    SearchAlone();
    OpponentJoins();
    NetworkManager::Instance().ClearRoomDataAndDisconnect(false);
    Advance(0.1);
    const rt::PropertyTable props = mine_->CurrentRoom()->properties;
    // at throws if a key is missing and std::get throws on another type, so both keys must still
    // exist and hold single bytes.
    EXPECT_EQ(std::get<std::uint8_t>(props.at(mp::kLevelKey)), 1);
    EXPECT_EQ(std::get<std::uint8_t>(props.at(mp::kModeKey)), 1);
    // ReadMode gives nothing for the overwritten value, whereas it read a mode from the same key
    // when the room was created.
    EXPECT_FALSE(mp::ReadMode(props)) << "a copy that loads from it keeps the mode it had";
}

TEST_F(RealtimeMatchTest, TheOpponentsPublishedPropertiesAreReadChecked) {
    rt::Player player;
    // One good rank beside entries that cannot be used as they are: a league that is text, a
    // nickname of NA and sixteen bytes that do not decode as a picture. Each falls back on its own
    // without spoiling the rest.
    player.properties = {{mp::kRankKey, std::int32_t{7}},
                         {mp::kLeagueKey, std::string("x")},
                         {mp::kNameKey, std::string("Ann")},
                         {mp::kNickNameKey, std::string("NA")},
                         {mp::kPictureKey, std::vector<std::uint8_t>(16, 7)}};
    OtherPlayerData other = NetworkManager::ReadOtherPlayerData(player);
    EXPECT_EQ(other.UserRank, 7);
    EXPECT_EQ(other.UserLeauge, 1) << "not a number: 1";
    EXPECT_EQ(other.nikName, "Ann") << "NA leaves the user name";
    EXPECT_EQ(other.PlayerDP, "OtherPlayerDefaultImage") << "bytes that are no picture";

    // The user name stays Ann in the table, so a refused nickname has something to fall back to.
    player.properties[mp::kNickNameKey] = std::string("Bo\x07");
    // A real PNG this time: PlayerDP changes to OpponentPicture, and the decoded image is found in
    // PlayerPicture::opponentPicture().
    player.properties[mp::kPictureKey] = PlayerPicture::Png("Avatar_3");
    other = NetworkManager::ReadOtherPlayerData(player);
    EXPECT_EQ(other.nikName, "Ann") << "a name with a control character is refused";
    EXPECT_EQ(other.PlayerDP, "OpponentPicture");
    EXPECT_EQ(PlayerPicture::opponentPicture().width(), 48);

    // One byte over the size limit, in place of the good picture; the default image is named again
    // although a valid one was decoded just before.
    player.properties[mp::kPictureKey] = std::vector<std::uint8_t>(mp::kMaxPictureBytes + 1, 0);
    EXPECT_EQ(NetworkManager::ReadOtherPlayerData(player).PlayerDP, "OtherPlayerDefaultImage");
}

}  // namespace
}  // namespace game::testing
