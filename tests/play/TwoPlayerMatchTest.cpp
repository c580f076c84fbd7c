// A two-player match on the in-process realtime rooms and the stepped clock: the in-match controller's
// watch on the link and its endings, the countdowns, the matchmaking screen, the match loading and the
// coin unlock. This copy runs the real layers; the other copy is a bare client of the same server.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "base/Constants.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/services/realtime/LocalRealtimeRooms.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"
#include "menus/online/RoundScreenPopup.h"
#include "menus/online/UnlockMultiplayer.h"
#include "menus/online/UpdatePlayerInfo.h"
#include "menus/online/opponentFindScreen.h"
#include "online/ClientCountdownTimer.h"
#include "online/CountTimerManage.h"
#include "online/GameController.h"
#include "online/GameCountdown.h"
#include "online/GamePlayContoller.h"
#include "online/LoadMultiplayerGameplay.h"
#include "online/MatchBoardParts.h"
#include "online/MatchProtocol.h"
#include "online/NetworkManager.h"
#include "profile/lives/LifeController.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "profile/remoteconfig/RemoteConfigData.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game::testing {
namespace {

namespace rt = engine::realtime;
namespace mp = match_protocol;

// Keeps the names of the calls that reached the other copy, in order of arrival and without their
// arguments. Tests run theirs_->Service() before they read the list.
struct FarSide : rt::RealtimeListener {
    std::vector<std::string> methods;
    void OnCall(const rt::Call& call) override { methods.push_back(call.method); }
};

// Both copies live in this process on one server. This copy's client belongs to NetworkManager and
// is borrowed through mine_, so a test can freeze or cut its link; the other copy's client belongs
// to the fixture and is served by hand.
class TwoPlayerMatchTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // Both classes keep static state that would otherwise carry over from the test before.
        GameController::ResetForTests();
        NetworkManager::ResetForTests();
        server_ = std::make_unique<rt::LocalRealtimeServer>();
        // A shared clock that has run a while, as a real service's has.
        server_->SetClock([] { return 5000.0 + engine::Time::realtimeSinceStartup; });
        auto mine = std::make_unique<rt::LocalRealtimeRooms>(*server_);
        // The plain pointer is taken before the ownership moves to NetworkManager; after the move
        // `mine` is empty.
        mine_ = mine.get();
        NetworkManager::UseRooms(std::move(mine));
        theirs_ = std::make_unique<rt::LocalRealtimeRooms>(*server_);
        theirs_->SetListener(&far);
        profile().gameMode = GameModes::MultiplayerMode;
        // The sink captures this fixture, so the subscription is kept and ended in TearDown before
        // `lines` goes away.
        logs_ = engine::Log::AddSink(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // The order matters: both clients were built on the server, so they are let go before it is
    // destroyed. The static search flag and the forced reachability are put back so the next test
    // starts without them.
    void TearDown() override {
        logs_.Reset();
        theirs_.reset();
        NetworkManager::UseRooms(nullptr);
        NetworkManager::searchWithoutScreen = false;
        server_.reset();
        engine::Device::SetReachability(std::nullopt);
        PlayFixture::TearDown();
    }

    // Both copies in one room, this one its master.
    void MeetInARoom() {
        // No matchmaking screen is open in these tests, so the flag is set before connecting.
        NetworkManager::searchWithoutScreen = true;
        NetworkManager::Connect(false);
        Advance(0.1);
        NetworkManager::Instance().StartMatchMaking();
        Advance(0.5);
        theirs_->Connect();
        theirs_->Service();
        // The other copy joins by the name of the room this copy is already in. This copy must
        // therefore be in its room by now, or there is no name to read; being first is also what
        // makes it the master.
        theirs_->JoinRoom(mine_->CurrentRoom()->name);
        theirs_->Service();
        Advance(0.1);
    }
    // The match board with its parts; the start countdown is left out unless asked for.
    Gameplay& OpenMatchBoard(bool withCountdown = false) {
        Gameplay& board = OpenLevel(Fixture("HintJunctions.xml"));
        MatchBoardParts::Attach(board);
        // Switched off before the first frame runs, so the countdown gets no chance to hold the
        // board.
        if (!withCountdown) board.gameObject().FindChild(MatchBoardParts::kCountdown)->SetActive(false);
        Step();
        return board;
    }
    // Needs an open match board with its parts attached, because the instance is dereferenced
    // without a check.
    GamePlayContoller& Controller() { return *GamePlayContoller::Instance(); }
    // Counts lines that contain the text, not occurrences, so a line holding it twice counts once.
    int LinesWith(const std::string& text) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // A child that is not there counts as not active, but the board itself must exist.
    bool Active(const char* child) {
        engine::GameObject* found = Gameplay::Instance()->gameObject().FindChild(child);
        return found && found->activeSelf();
    }
    std::string Top() const { return StackManager::Instance()->PeekScreenName(); }
    RemoteConfigData& Config() {
        // Made on first use and kept, so a second call returns the same data with the test's
        // earlier changes still in it.
        if (!config_) {
            config_ = &Make("RemoteConfig").AddComponent<RemoteConfig>();
            Step();  // its start applies the cached values; changes made after it stay
        }
        return config_->remoteConfigData;
    }

    std::unique_ptr<rt::LocalRealtimeServer> server_;
    rt::LocalRealtimeRooms* mine_ = nullptr;
    std::unique_ptr<rt::LocalRealtimeRooms> theirs_;
    FarSide far;
    std::vector<std::string> lines;
    engine::Subscription logs_;
    RemoteConfig* config_ = nullptr;
};

// ---- the watch on the link ---------------------------------------------------------------------------

TEST_F(TwoPlayerMatchTest, AFrozenStampShowsTheOverlayThenADropReconnectsEverySecondUntilTheRejoin) {
    MeetInARoom();
    Gameplay& board = OpenMatchBoard();
    Controller().InitGamePlay();
    // The acknowledgements run for a while before the freeze, so the stamp has changed at least
    // once. A stamp that never changed is not taken for a stall, as a later test shows.
    Advance(1.5);
    mine_->FreezeAcks(true);
    Advance(6);
    EXPECT_FALSE(board.isShowLoading) << "6 s of a frozen stamp is not a stall yet";
    // The stamp has now stood still for 9.5 s. The two checks place the stall limit between 6 and
    // 9.5 s.
    Advance(3.5);
    EXPECT_TRUE(board.isShowLoading);
    EXPECT_TRUE(Controller().isOwnInternetSlow);

    // Refused rejoins keep the attempts going so they can be counted: none 0.5 s after the cut,
    // one at 1.5 s, two at 2.5 s.
    server_->RefuseRejoins(true);
    server_->CutLink(*mine_);
    Advance(0.5);
    EXPECT_EQ(LinesWith("reconnecting to the room"), 0);
    Advance(1);
    EXPECT_EQ(LinesWith("reconnecting to the room"), 1) << "the first attempt 1 s after the drop";
    Advance(1);
    EXPECT_EQ(LinesWith("reconnecting to the room"), 2) << "then one a second";
    EXPECT_FALSE(Controller().calledGameComplete) << "a drop after a stall is not a loss";

    mine_->FreezeAcks(false);
    server_->RefuseRejoins(false);
    // A little more than the one second between attempts, so at least one falls after the refusals
    // are lifted.
    Advance(1.2);
    EXPECT_FALSE(board.isShowLoading) << "the rejoin hides the overlay";
    const int attempts = LinesWith("reconnecting to the room");
    Advance(3);
    EXPECT_EQ(LinesWith("reconnecting to the room"), attempts) << "and stops the attempts";
}

TEST_F(TwoPlayerMatchTest, AStallThatEndsWithoutADropLiftsTheOverlayAndTheMatchGoesOn) {
    MeetInARoom();
    Gameplay& board = OpenMatchBoard();
    Controller().InitGamePlay();
    Advance(1.5);
    mine_->FreezeAcks(true);
    Advance(9.5);
    ASSERT_TRUE(board.isShowLoading);
    mine_->FreezeAcks(false);
    Advance(1.2);
    EXPECT_FALSE(board.isShowLoading) << "the acknowledgements came back by themselves";
    EXPECT_FALSE(Controller().isOwnInternetSlow);
    // A second stall shows that lifting the overlay did not end the watch. The log then holds two
    // stall lines, one per stall.
    mine_->FreezeAcks(true);
    Advance(9.5);
    EXPECT_TRUE(board.isShowLoading) << "the watch is still on for the next stall";
    EXPECT_EQ(LinesWith("the link stalled"), 2);
    EXPECT_FALSE(Controller().calledGameComplete);
}

TEST_F(TwoPlayerMatchTest, AStampThatNeverChangedCountsOnlyAMissingRoute) {
    MeetInARoom();
    Gameplay& board = OpenMatchBoard();
    mine_->FreezeAcks(true);
    // Frozen acknowledgements and a remembered stamp equal to the current one mean the controller
    // never sees the stamp change.
    Controller().m_LastPhotonACKTime = mine_->LastAckTime();
    Controller().InitGamePlay();
    // More than twice the 9.5 s that bring up the overlay in the tests above, so a stall counted
    // here would have shown.
    Advance(20);
    EXPECT_FALSE(board.isShowLoading);
    // With no route the overlay comes within about a second, even though the stamp still has not
    // changed.
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    Advance(1.1);
    EXPECT_TRUE(board.isShowLoading);
}

TEST_F(TwoPlayerMatchTest, ADropWithoutAStallLosesAndTheWinnerScreenFollows) {
    MeetInARoom();
    OpenMatchBoard();
    Controller().InitGamePlay();
    Advance(1);
    server_->CutLink(*mine_);
    // No stall came before this cut, so the match ends at once as a loss. IMWinner is -1 for a
    // loss, 1 for a win and 0 for a tie.
    Advance(0.2);
    EXPECT_TRUE(Controller().isGameCompleted);
    EXPECT_EQ(Controller().IMWinner, -1);
    Advance(2);
    EXPECT_EQ(Top(), "WinnerScreen");
    EXPECT_EQ(profile().Data()._TotalMultiplayerLost, 1);
}

TEST_F(TwoPlayerMatchTest, TheOpponentLeavingWinsAfterTwoSecondsAndASecondEndingDoesNothing) {
    MeetInARoom();
    OpenMatchBoard();
    Controller().InitGamePlay();
    // Read before the ending, since the win is expected to raise it by exactly one.
    const int rank = profile().Data()._UserRank;
    theirs_->LeaveRoom();
    theirs_->Service();
    Advance(0.2);
    // The part named kYouLose is the notice that shows on this copy when the opponent leaves,
    // although this copy is the winner.
    EXPECT_TRUE(Active(MatchBoardParts::kYouLose));
    EXPECT_EQ(Controller().IMWinner, 1);
    // The local token reaching the end now, and a drop, change nothing.
    GameController::Instance()->OnGameComplete(false, false, 0.5f);
    // The first ending has already settled the match, so neither this cut nor the call above may
    // turn the win into a loss. The counters at the end show one win and no loss.
    server_->CutLink(*mine_);
    // Counted from the opponent's leaving, the checks fall at 1.8 s (still the board), 2.3 s (the
    // win message) and 3.5 s (the winner screen).
    Advance(1.6);
    EXPECT_EQ(Top(), "Gameplay") << "2 s under the notice first";
    Advance(0.5);
    EXPECT_TRUE(Active(MatchBoardParts::kWinMsg));
    Advance(1.2);
    EXPECT_EQ(Top(), "WinnerScreen");
    EXPECT_EQ(profile().Data()._UserRank, rank + 1);
    EXPECT_EQ(profile().Data()._TotalMultiplayerWon, 1);
    EXPECT_EQ(profile().Data()._TotalMultiplayerLost, 0);
}

TEST_F(TwoPlayerMatchTest, ATimeOutFailureTiesWithoutABanner) {
    MeetInARoom();
    OpenMatchBoard();
    // The second argument marks the failure as a time-out. That makes the result a tie, where a
    // plain failure would count for the other side.
    GameController::Instance()->OnGameComplete(false, true, 0.5f);
    Advance(0.3);
    EXPECT_EQ(Controller().IMWinner, 0);
    // Collects what four looks 0.1 s apart saw, so a banner that showed just briefly is caught
    // too.
    std::set<bool> seen;
    for (int i = 0; i < 4; ++i) {
        // The board may already be gone once the winner screen is up, and Active() needs one to
        // look into.
        if (Gameplay::Instance())
            seen.insert(Active(MatchBoardParts::kWinMsg) || Active(MatchBoardParts::kLoseMsg));
        Advance(0.1);
    }
    EXPECT_EQ(seen.count(true), 0u);
    EXPECT_EQ(Top(), "WinnerScreen");
    EXPECT_EQ(profile().Data()._TotalMultiplayerTied, 1);
}

TEST_F(TwoPlayerMatchTest, APauseIsToldToTheOpponentUnlessTheOverlayShows) {
    MeetInARoom();
    Gameplay& board = OpenMatchBoard();
    // The application event is raised directly, so no real pause is needed.
    OrientationDetector::OnApplicationPauseEvent.Invoke(true);
    theirs_->Service();
    EXPECT_EQ(std::count(far.methods.begin(), far.methods.end(), "PauseGame"), 1);
    // With the overlay up, the next event must send nothing, so the count stays at one.
    board.ShowLoading(Gameplay::LoadingType::PlayerInternetCountDown);
    OrientationDetector::OnApplicationPauseEvent.Invoke(false);
    theirs_->Service();
    EXPECT_EQ(std::count(far.methods.begin(), far.methods.end(), "PauseGame"), 1);
}

TEST_F(TwoPlayerMatchTest, ASpeedTimeOutsideTheRaceIsIgnored) {
    MeetInARoom();
    Gameplay& board = OpenMatchBoard();
    const double now = mine_->NetworkTime();
    // The race is made to have begun 5 s ago. A time 30 s ahead lies in the future and one 60 s
    // back lies before the start; a time 1 s back falls inside the race and is kept.
    board.opponent.StartClockAt(static_cast<int>(now) - 5);
    GameController& match = *GameController::Instance();
    const struct {
        float sent;
        bool kept;
    } rows[] = {{static_cast<float>(now + 30), false},
                {static_cast<float>(now - 60), false},
                {static_cast<float>(now - 1), true}};
    for (const auto& row : rows) {
        // Cleared before each call, so a value other than zero afterwards means that this row's
        // time was accepted.
        match.PhotonTimeSpeedMode = 0;
        theirs_->Call("GetSpeedModeTimer", row.sent, rt::Delivery::Others);
        theirs_->Service();
        Advance(0.1);
        EXPECT_EQ(match.PhotonTimeSpeedMode != 0, row.kept) << row.sent - now;
    }
}

// ---- countdowns ----------------------------------------------------------------------------------------

TEST_F(TwoPlayerMatchTest, AStartTimeInThePastOrFarAwayNeverHoldsTheBoard) {
    // A plausible time is rounded up to a whole second, 100.5 to 101. A time too far off or
    // unreadable gives way to now plus the third argument: 98.2 + 5 is 103.2, which gives 103.
    EXPECT_EQ(GameCountdown::TargetSecond("100.5", 98.2, 5), 101);
    EXPECT_EQ(GameCountdown::TargetSecond("90", 98.2, 5), 90) << "in the past: the race starts at once";
    EXPECT_EQ(GameCountdown::TargetSecond("100000", 98.2, 5), 103) << "far ahead: 4 to 6 s from now";
    EXPECT_EQ(GameCountdown::TargetSecond("50", 98.2, 5), 103) << "far behind";
    EXPECT_EQ(GameCountdown::TargetSecond("soon", 98.2, 4), 102);
    // The usual number parsers accept "nan" as a number, so it needs a case apart from plain words
    // such as "soon".
    EXPECT_EQ(GameCountdown::TargetSecond("nan", 98.2, 4), 102);
    EXPECT_EQ(GameCountdown::TargetSecond(nullptr, 98.2, 6), 104);

    MeetInARoom();
    // The start time is in the room before the board opens, so the countdown finds a start already
    // 3 s past.
    mine_->SetRoomProperties({{mp::kStartTimeKey, mine_->NetworkTime() - 3}});
    Advance(0.1);
    Gameplay& board = OpenMatchBoard(true);
    engine::GameObject* countdown = board.gameObject().FindChild(MatchBoardParts::kCountdown);
    auto* timer = countdown->GetComponent<GameCountdown>();
    std::set<std::string> shown;
    // Looks every 0.1 s for at most 3 s and stops when the countdown hides. A countdown that hung
    // would end the loop and fail the check below.
    for (int i = 0; i < 30 && countdown->activeSelf(); ++i) {
        shown.insert(timer->txtTimer->text);
        Advance(0.1);
    }
    EXPECT_FALSE(countdown->activeSelf()) << "1 s of loading, the end at once and the race 1 s later";
    // No digit may have shown: with the start already past there is nothing to count down.
    for (const std::string& text : shown)
        EXPECT_TRUE(text.find_first_of("0123456789") == std::string::npos) << text;
    // A start time above zero means the race clock was really started and the countdown did not
    // just disappear.
    EXPECT_GT(board.opponent.wordStartTime, 0);
}

TEST_F(TwoPlayerMatchTest, TheComputersFiveShowsFourThreeTwoOneAndReady) {
    Constants::isAIPlayer = true;
    engine::GameObject& holder = Make("GameCountdown");
    engine::GameObject& text = engine::GameObject::Create("TimerText", &holder);
    auto& timer = holder.AddComponent<GameCountdown>();
    timer.txtTimer = &text.AddComponent<engine::Text>();
    Step();
    // The routine the component starts by itself is stopped after its first frame, so the two do
    // not write the same text. The one for the computer's match is then run by hand from 5.
    timer.StopCoroutine("StartRoutine");
    timer.countdown = 5;
    timer.StartCoroutine(timer.CountAgainstComputer());
    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i) {
        // The text is read before the second passes, so the first entry is what shows at once: 4,
        // not 5. The ready text is still there one second later, hence twice at the end.
        shown.push_back(timer.txtTimer->text);
        Advance(1);
    }
    const std::string ready = LocalizationExtention::GetTextFromID("txt_ready");
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", ready, ready}));
}

TEST_F(TwoPlayerMatchTest, TwentySecondsInTheBackgroundTakeTwentyOffTheConnectionCountdown) {
    engine::GameObject& overlay = Make("Loadingbar");
    // Kept inactive until the text field is set, so the timer does not start counting without a
    // place to write to.
    overlay.SetActive(false);
    auto& timer = overlay.AddComponent<ClientCountdownTimer>();
    timer.txtTimer = &engine::GameObject::Create("TimerText", &overlay).AddComponent<engine::Text>();
    overlay.SetActive(true);
    Step();
    EXPECT_EQ(timer.txtTimer->text, "60") << "61 s, 60 shown at once";
    Advance(1);
    EXPECT_EQ(timer.txtTimer->text, "59");
    timer.OnAppPause(true);
    // Moving the noted start of the pause back by 20 s stands in for waiting. The text goes from
    // 59 to 39, and the next second gives 38, so the normal pace goes on afterwards.
    timer.pauseStart -= 20;  // the app stood 20 s in the background
    timer.OnAppPause(false);
    Advance(1);
    EXPECT_EQ(timer.txtTimer->text, "39");
    Advance(1);
    EXPECT_EQ(timer.txtTimer->text, "38");
}

TEST_F(TwoPlayerMatchTest, ARushOfThreeShowsThreeTwoOneZeroAndHides) {
    // Set before the countdown is switched on, so that it starts from this value.
    Config().multiplayer_RushTime = 3;
    engine::GameObject& whole = Make("RushCountdown");
    whole.SetActive(false);
    engine::GameObject& ring = engine::GameObject::Create("Ring", &whole);
    engine::GameObject& number = engine::GameObject::Create("TimeNoTxt", &ring);
    auto& rush = ring.AddComponent<CountTimerManage>();
    rush.TimeNoTxt = &number.AddComponent<engine::Text>();
    rush.TimerBg = &ring.AddComponent<engine::Image>();
    whole.SetActive(true);
    std::vector<std::string> shown;
    // The offset puts the readings at 0.6, 1.6, 2.6 and 3.6 s, well away from the moments when the
    // number changes.
    Advance(0.6);
    for (int i = 0; i < 4; ++i) {
        shown.push_back(rush.TimeNoTxt->text);
        Advance(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(rush.tickSounds, 2);
    EXPECT_EQ(rush.zeroSounds, 1);
    // By now 4.6 s have passed and the 0 is still up. The next check, at 5.7 s, lies past the two
    // seconds it is shown for.
    EXPECT_TRUE(whole.activeSelf());
    Advance(1.1);
    EXPECT_FALSE(whole.activeSelf()) << "hidden 2 s after 0 showed";
}

// ---- rounds ---------------------------------------------------------------------------------------------

// Two rounds: the first ends on the rounds popup, which sends this copy's time, takes the other's and
// brings the next level; equal rounds then go by the summed times, never by a time that did not come.
TEST_F(TwoPlayerMatchTest, EachRoundEndsOnTheRoundsPopupAndEqualRoundsGoByBothCopiesTimes) {
    Config().multiplayer_NoOfRound = 2;
    MeetInARoom();
    mine_->SetRoomProperties({{mp::kModeKey, std::string("MultiplayerMode")}, {mp::kLevelKey, std::int32_t{5}}});
    PhotonSingleton<GameController>::Instance().ResetForNewMatch();
    // This number counts the rounds left and goes down: 2 before the first round of two, 1 once
    // the second starts.
    profile().currentRoundNo = 2;
    Gameplay& board = OpenMatchBoard();
    // The race clock is set back 30 s, which is where the 30 in this copy's list of round times
    // comes from.
    board.opponent.StartClockAt(static_cast<int>(mine_->NetworkTime()) - 30);
    Controller().InitGamePlay();
    Advance(0.2);
    // The first argument says whether this copy won the round; the second, the time-out, is off.
    GameController::Instance()->OnGameComplete(true, false, 0.5f);
    Advance(0.2);
    ASSERT_EQ(Top(), "RoundScreenPopup");
    auto* popup = StackManager::Instance()->PeekScreen()->GetComponent<RoundScreenPopup>();
    EXPECT_EQ(popup->LevelNo, 1);
    EXPECT_EQ(popup->Level_No_Next->text, "2");
    EXPECT_FALSE(popup->OnBackButton()) << "the back key waits for the popup's own exit";
    EXPECT_FALSE(Controller().calledGameComplete) << "one round of two decides nothing";
    EXPECT_EQ(GameController::Instance()->meWordCompleteTime, std::vector<int>{30});
    theirs_->Service();
    // The name is enough here: the popup must have sent this copy's time to the other side by
    // itself.
    EXPECT_NE(std::find(far.methods.begin(), far.methods.end(), "RoundTimeInfo"), far.methods.end());
    // The other copy's time comes over the match protocol; a second one for the same round count is refused.
    theirs_->Call("RoundTimeInfo", std::int32_t{-4}, rt::Delivery::OthersBuffered);
    theirs_->Call("RoundTimeInfo", std::int32_t{45}, rt::Delivery::OthersBuffered);
    // Leaves time for the popup to take its exit and for the next round to load. The list then
    // holds 45 alone; the -4 left no trace.
    Advance(4.5);
    EXPECT_EQ(GameController::Instance()->otherWordCompleteTime, std::vector<int>{45});
    EXPECT_EQ(LinesWith("match: round 2 starts"), 1);
    EXPECT_EQ(profile().currentRoundNo, 1);
    // The room named level 5 for the first round, so the second plays 5 + 1 = 6.
    EXPECT_EQ(UserProfile::CurrentLevel(), 6) << "the next round plays the level after the room's";

}

TEST_F(TwoPlayerMatchTest, BeforeAnyRoundThePopupAnnouncesRoundOneAndLeavesAfterAboutThreeSeconds) {
    // No round has been played, so the popup has no result to show; its bluContent stays hidden
    // and the level caption shows instead.
    OpenMatchBoard();
    StackManager::Instance()->SpawnUIScreen("RoundScreenPopup");
    Step();
    auto* popup = StackManager::Instance()->PeekScreen()->GetComponent<RoundScreenPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->LevelNo, 1);
    Advance(0.2);
    EXPECT_EQ(popup->LeagName_text->text.get(), LocalizationExtention::GetTextFromID("txtLevelCaps"));
    EXPECT_FALSE(popup->bluContent->activeSelf());
    // Brings the time since opening to about 2.9 s, just before the exit. The 0.4 s further on
    // passes it.
    Advance(2.7);
    EXPECT_EQ(Top(), "RoundScreenPopup");
    EXPECT_FALSE(popup->OnBackButton()) << "the back key waits for the exit";
    Advance(0.4);
    EXPECT_NE(Top(), "RoundScreenPopup") << "gone about 3.1 s after opening";
}

TEST_F(TwoPlayerMatchTest, TheLastRoundsPopupDecidesEqualRoundsByBothCopiesTimesAndTiesWithoutThem) {
    Config().multiplayer_NoOfRound = 2;
    // This copy's times are 30 and 20, 50 s together. Against 45 + 10 = 55 it is faster and wins;
    // against 20 + 10 = 30 it is slower and loses. With just 45 received, one time is missing, so
    // the match is tied although 45 is less than 50.
    const struct {
        std::vector<int> theirTimes;
        int result;
        const char* verdict;
    } rows[] = {{{45, 10}, 1, "txtYouFaster"}, {{20, 10}, -1, "txtOpponentFaster"}, {{45}, 0, "txtMatchTied"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.result);
        MeetInARoom();
        GameController& match = PhotonSingleton<GameController>::Instance();
        match.ResetForNewMatch();
        // Round one went this copy's way in 30 s; round two goes to the other side.
        match.meRoundsWon = 1;
        match.roundsPlayed = 1;
        // The first round is written straight into the match state instead of being played: one
        // round won, one played, one time kept, one round left.
        match.meWordCompleteTime = {30};
        profile().currentRoundNo = 1;
        Gameplay& board = OpenMatchBoard();
        board.opponent.StartClockAt(static_cast<int>(mine_->NetworkTime()) - 20);
        Controller().InitGamePlay();
        // The other copy's times are sent before this round ends, so they are already there when
        // the popup compares the sums.
        for (int seconds : row.theirTimes) theirs_->Call("RoundTimeInfo", std::int32_t{seconds}, rt::Delivery::OthersBuffered);
        Advance(0.2);
        // Lost by this copy, which makes the rounds one each and leaves the decision to the times.
        GameController::Instance()->OnGameComplete(false, false, 0.5f);
        Advance(0.2);
        ASSERT_EQ(Top(), "RoundScreenPopup");
        auto* popup = StackManager::Instance()->PeekScreen()->GetComponent<RoundScreenPopup>();
        EXPECT_EQ(popup->LevelNo, 2);
        Advance(1.5);
        EXPECT_EQ(popup->txt_yougot->text.get(), LocalizationExtention::GetTextFromID(row.verdict));
        EXPECT_TRUE(popup->TimerTopMe->activeSelf());
        Advance(6);
        EXPECT_EQ(Top(), "WinnerScreen");
        // The result is read from the class and not through Controller(), so no live controller is
        // needed once the winner screen is up.
        EXPECT_EQ(GamePlayContoller::lastIMWinner, row.result);
        // The next row meets in a new room on the same fixture, so the winner screen is closed and
        // both copies leave this one first.
        StackManager::Instance()->CloseScreen(*StackManager::Instance()->PeekScreen());
        Step();
        mine_->LeaveRoom();
        theirs_->LeaveRoom();
        Advance(0.2);
    }
}

// ---- loading -------------------------------------------------------------------------------------------

TEST_F(TwoPlayerMatchTest, ARoomsModeAndLevelDecideTheFolderAndTheNumber) {
    EXPECT_EQ(LoadMultiplayerGameplay::GetModeFromStringName("MultiplayerMode2"),
              GameModes::MultiplayerMode2);
    EXPECT_EQ(LoadMultiplayerGameplay::GetModeFromStringName("MultiplayerMode"), GameModes::MultiplayerMode);
    EXPECT_EQ(LoadMultiplayerGameplay::GetModeFromStringName("HardMode"), GameModes::HardMode);
    // A name that is not known falls back to ClassicMode instead of failing.
    EXPECT_EQ(LoadMultiplayerGameplay::GetModeFromStringName("Chess"), GameModes::ClassicMode);

    MeetInARoom();
    // Written to the room before the loader exists, because the loader takes its mode and level
    // from there.
    mine_->SetRoomProperties(
        {{mp::kModeKey, std::string("MultiplayerMode2")}, {mp::kLevelKey, std::int32_t{17}}});
    Advance(0.1);
    // No frame runs between this and the checks, so the choice is made while the component is
    // being added.
    Make("Loader").AddComponent<LoadMultiplayerGameplay>();
    EXPECT_EQ(profile().curruntMultiplayerMode, GameModes::MultiplayerMode2);
    EXPECT_EQ(UserProfile::CurrentLevel(), 17);
    // rfind with position 0 can match just at the beginning, so this checks that the folder name
    // starts with the prefix.
    EXPECT_EQ(profile().GetModeFolderName(17, true, false).rfind("Levels-Multiplayer2/", 0), 0u);
}

TEST_F(TwoPlayerMatchTest, TheComputersFirstThreeMatchesPlayItsOwnFirstThreeLevels) {
    // With 0, 1 or 2 matches played, below the limit of 3 given as second argument, the computer's
    // own levels 1, 2 and 3 come in order and the other numbers do not count.
    for (int played = 0; played < 3; ++played) {
        const auto choice = LoadMultiplayerGameplay::ComputerChoice(played, 3, 50, 10, 100, 42);
        EXPECT_EQ(choice.mode, GameModes::MultiplayerModeAI);
        EXPECT_EQ(choice.level, played + 1);
    }
    // At three played the choice is drawn. The fourth argument is set against the third: 10
    // against 50 gives MultiplayerMode2, 80 against 50 gives MultiplayerMode. The last argument,
    // 42, becomes the level.
    const auto drawn = LoadMultiplayerGameplay::ComputerChoice(3, 3, 50, 10, 100, 42);
    EXPECT_EQ(drawn.mode, GameModes::MultiplayerMode2);
    EXPECT_EQ(drawn.level, 42);
    EXPECT_EQ(LoadMultiplayerGameplay::ComputerChoice(3, 3, 50, 80, 100, 42).mode,
              GameModes::MultiplayerMode);

    Constants::isAIPlayer = true;
    // One match played, so the loader must pick the computer's second level.
    engine::Prefs::SetInt("multiplayer_isPlayFirstTime", 1);
    Make("Loader").AddComponent<LoadMultiplayerGameplay>();
    EXPECT_EQ(profile().curruntMultiplayerMode, GameModes::MultiplayerModeAI);
    EXPECT_EQ(UserProfile::CurrentLevel(), 2);
    EXPECT_EQ(profile().GetModeFolderName(2, true, false).rfind("Levels-MultiplayerAI/", 0), 0u);
}

TEST_F(TwoPlayerMatchTest, TheDeveloperPanelStoresWholeNumbersInTheLevelPickedAndKeepsTheRest) {
    using F = opponentFindScreen::TuningField;
    RemoteConfigData config;
    // The rows run in order on one config, so a refused row expects the value an earlier row
    // stored: "7x" and "101" leave the 55 in place. Level 5 is treated as level 2, so its 9
    // replaces the 12 stored before.
    const struct {
        int level;
        F field;
        const char* text;
        bool stored;
        int value;
    } rows[] = {{0, F::IQ, "55", true, 55},   {1, F::Min, "2", true, 2},    {2, F::Max, "12", true, 12},
                {0, F::IQ, "", false, 55},    {0, F::IQ, "7x", false, 55},  {0, F::IQ, "101", false, 55},
                {1, F::Min, "-1", false, 2},  {2, F::IQ, "100", true, 100}, {5, F::Max, "9", true, 9}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(opponentFindScreen::StoreTuning(config, row.level, row.field, row.text), row.stored);
        EXPECT_EQ(opponentFindScreen::TuningValue(config, row.level, row.field), row.value);
    }
    EXPECT_EQ(config.multiplayer_HardAI_MaxTime, 9) << "a level past the three is the hardest";
    EXPECT_EQ(config.multiplayer_MediumAI_IQ, 80) << "the other levels keep theirs";

    // On the screen, with the computer editor on: picking Medium shows and edits Medium's values.
    Constants::AIEditor = true;
    // The screen works on the game's shared config and not on the local one above. That is why
    // Medium's minimum is 4 below, not the 2 stored in the table.
    Config();
    StackManager::Instance()->SpawnUIScreen("opponentFindScreen");
    Step();
    opponentFindScreen& screen = *opponentFindScreen::instance();
    ASSERT_TRUE(screen.DeveloperPanel->activeSelf());
    // The handlers are called by hand after the widgets are set, as if the player had picked or
    // typed the value.
    screen.DropdownValueChanged(1);
    EXPECT_EQ(RemoteConfigValues().multiplayer_AI, 1);
    EXPECT_EQ(screen.iqTxt->text(), "80");
    screen.iqTxt->SetText("66");
    screen.ValueChangeCheckIQ();
    EXPECT_EQ(RemoteConfigValues().multiplayer_MediumAI_IQ, 66);
    screen.minTxt->SetText("soon");
    screen.ValueChangeCheckMin();
    EXPECT_EQ(screen.minTxt->text(), "4") << "a refused text shows the kept value again";
    // A static flag, switched off again so that screens opened by later tests come up without the
    // editor.
    Constants::AIEditor = false;
}

// ---- the matchmaking screen ----------------------------------------------------------------------------

class MatchmakingTest : public TwoPlayerMatchTest {
protected:
    opponentFindScreen& OpenScreen() {
        StackManager::Instance()->SpawnUIScreen("opponentFindScreen");
        Advance(0.6);
        return *opponentFindScreen::instance();
    }
    // The play tap, the life flying for a second: the search begins.
    void Play(opponentFindScreen& screen) {
        // The wait covers the one-second flight of the life and a little more, so the search is
        // running when this returns.
        screen.OnPlayButtonClick();
        Advance(1.25);
    }
};

TEST_F(MatchmakingTest, AnAllZeroListOrTooFewLoadedLevelsGiveTheComputerAfterOneToThreeSeconds) {
    for (const bool firstMatches : {false, true}) {
        // The first case ends with this flag set, so it is cleared for the check in the second to
        // mean something.
        Constants::isAIPlayer = false;
        if (firstMatches) {
            // The two cases reach the computer differently: here the list allows people but just
            // two levels have been loaded; below, seven have been loaded and the list is all
            // zeros.
            Config().JoinAIPlayerRatioList = {1, 1, 1};
            engine::Prefs::SetInt("multiplayer_isPlayFirstTime", 2);
        } else {
            Config().JoinAIPlayerRatioList = {0, 0, 0, 0};
            engine::Prefs::SetInt("multiplayer_isPlayFirstTime", 7);
        }
        opponentFindScreen& screen = OpenScreen();
        Play(screen);
        // 0 means that the computer was chosen; a search for a person gives 1, as in the next
        // test.
        EXPECT_EQ(screen.joinPlayerType, 0);
        Advance(0.9);
        EXPECT_FALSE(screen.RotationEffectCalled) << "not before 1 s";
        Advance(2.2);
        EXPECT_TRUE(screen.RotationEffectCalled) << "by 3 s";
        EXPECT_TRUE(Constants::isAIPlayer);
        EXPECT_EQ(Top(), "opponentFindScreen");
        StackManager::Instance()->OnBackButtonPressed(true);
        Step();
        EXPECT_EQ(Top(), "opponentFindScreen") << "the back key is refused during the reveal";
        // Long enough for the whole reveal and the loading of the board that follows it.
        Advance(9);
        ASSERT_EQ(Top(), "Gameplay") << "the reveal hands over to the match board";
        if (firstMatches) {
            EXPECT_EQ(profile().curruntMultiplayerMode, GameModes::MultiplayerModeAI);
            EXPECT_EQ(UserProfile::CurrentLevel(), 3) << "two levels loaded so far: the computer's third";
        }
        // The screen and its board are removed so that the second case does not find the first
        // one's match still open.
        StackManager::Instance()->PopScreeen();
        engine::Destroy(Gameplay::Instance()->gameObject());
        Step();
    }
}

TEST_F(MatchmakingTest, APersonAtTwelveSecondsCancelsTheThirteenSecondFallback) {
    engine::Prefs::SetInt("multiplayer_isPlayFirstTime", 7);
    opponentFindScreen& screen = OpenScreen();
    Play(screen);
    EXPECT_EQ(screen.joinPlayerType, 1);
    // Counted from the play tap, the other copy joins at about 12 s (1.25 + 10.5), just ahead of
    // the computer fallback.
    Advance(10.5);
    ASSERT_TRUE(mine_->CurrentRoom()) << "alone in a room of its own";
    EXPECT_FALSE(screen.RotationEffectCalled) << "one player changes nothing";
    theirs_->Connect();
    theirs_->Service();
    theirs_->JoinRoom(mine_->CurrentRoom()->name);
    theirs_->Service();
    Advance(0.3);
    EXPECT_TRUE(screen.RotationEffectCalled);
    EXPECT_FALSE(Constants::isAIPlayer);
    // From here the screen must refuse to leave the room, since an opponent is in it.
    EXPECT_FALSE(screen.doLeaveRoom());
    // Carries the clock past 14 s from the tap, beyond the moment when the fallback would have
    // run. The stored count of computer matches must still be 0 as well.
    Advance(2);
    EXPECT_FALSE(Constants::isAIPlayer) << "the fallback was cancelled";
    EXPECT_EQ(engine::Prefs::GetInt("AIPlayerCountForFirstTime", 0), 0);
}

TEST_F(MatchmakingTest, NobodyFoundThirtySecondsAfterTheServiceIsReadyOpensTheNotFoundPopup) {
    engine::Prefs::SetInt("multiplayer_isPlayFirstTime", 7);
    opponentFindScreen& screen = OpenScreen();
    Play(screen);
    Advance(0.5);
    // Offline from now on: the computer fallback finds no route and leaves the search going.
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    // About 30.25 s after the tap the search still goes on, because the 30 s start when the
    // service is ready and not at the tap. The popup must be there 1.5 s later.
    Advance(28.5);
    EXPECT_EQ(Top(), "opponentFindScreen");
    Advance(1.5);
    EXPECT_EQ(Top(), "opponentNotFound");
    EXPECT_FALSE(screen.RotationEffectCalled);
}

// ---- the player card and the unlock --------------------------------------------------------------------

TEST_F(TwoPlayerMatchTest, ANameOfTwentyCharactersShowsWholeAndLongerOnesAreCut) {
    // Twenty characters are the limit: the twenty-first is replaced by three dots.
    EXPECT_EQ(UpdatePlayerInfo::ShortName("abcdefghijklmnopqrst"), "abcdefghijklmnopqrst");
    EXPECT_EQ(UpdatePlayerInfo::ShortName("abcdefghijklmnopqrstu"), "abcdefghijklmnopqrst...");
    // Each of these letters takes two bytes in UTF-8. A count of bytes would see 40 and cut the
    // name in half.
    EXPECT_EQ(UpdatePlayerInfo::ShortName("ääääääääääääääääääää"), "ääääääääääääääääääää")
        << "letters, not bytes";
}

TEST_F(TwoPlayerMatchTest, TheCoinUnlockTakesExactlyThePriceAndNeverMore) {
    const int price = RemoteConfigValues().multiplayer_UnlockCoinValue;
    // The first argument is added to the balance and does not replace it: price - 1 minus the
    // present coins brings it to exactly one coin short.
    ASSERT_TRUE(profile().SetTotalCoin(price - 1 - profile().GetTotalCoin(), CoinType::freeCoins, false));
    EXPECT_FALSE(UnlockMultiplayer::BuyUnlock());
    // A refused purchase must leave both the coins and the stored unlock as they were.
    EXPECT_EQ(profile().GetTotalCoin(), price - 1);
    EXPECT_EQ(engine::Prefs::GetInt(UnlockMultiplayer::kUnlockedKey, 0), 0);
    // One more coin makes the exact price, so the purchase succeeds and leaves 0.
    ASSERT_TRUE(profile().SetTotalCoin(1, CoinType::freeCoins, false));
    EXPECT_TRUE(UnlockMultiplayer::BuyUnlock());
    EXPECT_EQ(profile().GetTotalCoin(), 0);
    EXPECT_TRUE(profile().isMultiplayerUnlocked()) << "the bought unlock counts where the lock is checked";
}

}  // namespace
}  // namespace game::testing
