/*
 * Moves match messages out to the room and in from it, with a gate each way. A sender passes
 * MaySend before Send hands the call to the room, and Receive checks an argument's type and bounds
 * before it touches any state. Incoming moves and groups go straight to subscribers when the board
 * is ready, otherwise into lists that onQoxInfoManaged later empties, setting the ready flag last.
 * Pausing drops that flag, so they queue again. Moves queued before an instance exists wait in a
 * static list that Awake takes over.
 */
#include "online/GameController.h"

#include <algorithm>
#include <cmath>

#include "base/Constants.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "online/GamePlayContoller.h"
#include "online/MatchLoopback.h"
#include "online/MatchProtocol.h"
#include "online/NetworkManager.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

namespace mp = match_protocol;
using engine::realtime::Delivery;
using engine::realtime::Value;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Which messages the room keeps for a copy that joins or rejoins later.
Delivery DeliveryOf(std::string_view method) {
    return method == "ChatMessage" ? Delivery::Others : Delivery::OthersBuffered;
}

}  // namespace

void GameController::Awake() {
    PhotonSingleton<GameController>::Awake();
    // A second instance leaves here, before it can take the waiting moves away from the registered
    // one.
    if (instance_.get() != this) return;
    for (std::string& move : pendingMoves_)
        if (!Contains(QoxInfoList, move)) QoxInfoList.push_back(std::move(move));
    pendingMoves_.clear();
}

void GameController::OnDestroy() {
    // The check keeps a duplicate's destruction from unregistering the live instance.
    if (instance_.get() == this) instance_.Reset();
}

void GameController::ResetForTests() {
    // These statics outlive an instance, so they are cleared even when none is registered.
    sent_.clear();
    moves_.clear();
    sentComplete_.clear();
    pendingMoves_.clear();
    loopback_ = nullptr;
    if (GameController* match = Instance()) {
        match->QoxInfoList.clear();
        match->GroupInfoList.clear();
        match->QoxInfoRPCManaged.clear();
    }
}

// ---- senders -------------------------------------------------------------------------------------

bool GameController::MaySend() {
    if (Constants::isAIPlayer) return false;
    const UserProfile* profile = UserProfile::Instance();
    // A missing profile counts as not being in the two-player mode.
    return profile && profile->gameMode == GameModes::MultiplayerMode;
}

void GameController::Send(const char* method, const Value& argument) {
    engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms();
    // Without a current room the call is dropped, not kept for later.
    if (!rooms || !rooms->CurrentRoom()) return;
    rooms->Call(method, argument, DeliveryOf(method));
}

void GameController::SendChatMessage(std::string_view txtMessage) {
    sent_.emplace_back(txtMessage);
    if (!MaySend()) return;
    engine::Log::Info("chat message sent: " + std::string(txtMessage));
    Send("ChatMessage", std::string(txtMessage));
}

void GameController::SendSpeedModeTimer(float timeValue) {
    if (!MaySend()) return;
    Send("GetSpeedModeTimer", timeValue);
}

void GameController::AskForRematch() {
    if (!MaySend()) return;
    const engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms();
    engine::Log::Info(std::string("rematch message sent") + (rooms && rooms->CurrentRoom() ? "" : " to no room"));
    Send("RematchMessage", std::string("txtPlayAgain"));
}

void GameController::StartForRematch(bool flag) {
    if (!MaySend()) return;
    Send("RematchStartMessage", flag);
}

void GameController::SendGroupInfo(std::string_view piecelistString, bool isPutted) {
    if (!MaySend()) return;
    int roundsLeft = RemoteConfigValues().multiplayer_NoOfRound;
    // Counts the rounds after the current one: with 3 configured and round 1 in play, 2 is sent.
    if (const UserProfile* profile = UserProfile::Instance()) roundsLeft -= profile->currentRoundNo;
    Send("GroupInfo", mp::GroupInfoText({std::string(piecelistString), isPutted, roundsLeft}));
}

void GameController::SendQoxInfo(std::string_view diffrenceName) {
    const std::string text(diffrenceName);
    moves_.push_back(text);
    // The in-process match gets the move ahead of the gate, so it works even where MaySend
    // refuses.
    if (loopback_ != nullptr) loopback_->Send(loopbackSeat_, text);
    if (!MaySend()) return;
    // Marking an own move as handled makes onQoxInfoManaged pass over the same text if it turns up
    // in the queue.
    if (GameController* match = Instance())
        if (!Contains(match->QoxInfoRPCManaged, text)) match->QoxInfoRPCManaged.push_back(text);
    engine::Log::Info("move sent: " + text);
    Send("QoxInfo", text);
}

void GameController::SendGamePauseStatus(bool isPaused) {
    Gameplay* board = Gameplay::Instance();
    if (isPaused) {
        // A time of 0 clears the other copy's PhotonTimeSpeedMode. The ready flag is then dropped
        // even when MaySend refuses the messages, so a paused board gets no live moves or groups.
        SendSpeedModeTimer(0);
        if (board) board->opponent.MultiplayerGameRedy = false;
    } else if (board) {
        // Readiness is not restored at this point; onQoxInfoManaged sets the flag once it has gone
        // through the queues.
        board->Invoke("ShowLoadingInvok", 1);
    }
    if (!MaySend()) return;
    Send("PauseGame", isPaused);
}

void GameController::SendRoundTime(int seconds) {
    if (!MaySend()) return;
    engine::Log::Info("round time sent: " + std::to_string(seconds));
    // The argument has to be exactly a 32-bit integer, since the receiver asks for that
    // alternative and refuses the rest.
    Send("RoundTimeInfo", std::int32_t{seconds});
}

void GameController::SendGameCompleteInfo(int isWinner) {
    sentComplete_.push_back(isWinner);
    if (!MaySend()) return;
    engine::Log::Info("game complete info sent: " + std::to_string(isWinner));
    Send("GameCompleteInfo", std::int32_t{isWinner});
}

// ---- receivers -----------------------------------------------------------------------------------

bool GameController::BoardReady() {
    const Gameplay* board = Gameplay::Instance();
    return board && board->opponent.MultiplayerGameRedy;
}

void GameController::Receive(const engine::realtime::Call& call) {
    // Calls made by this copy are ignored, so it does not react to its own messages.
    if (call.fromLocal) return;
    const std::string& method = call.method;
    // Returns nothing, so a branch can log and leave in one statement, before it has changed any
    // state.
    const auto refuse = [&method](const std::string& why) {
        engine::Log::Warning("peer message " + method + " refused: " + why);
    };
    const auto* text = std::get_if<std::string>(&call.argument);
    if (method == "ChatMessage") {
        // The limit counts bytes, not characters.
        if (!text || text->size() > 8) return refuse("not an emoji id text");
        OnChatMessageReceived.Invoke(*text);
    } else if (method == "GetSpeedModeTimer") {
        const auto* value = std::get_if<float>(&call.argument);
        // NaN is not below 0, so without the finite test it would get past this line.
        if (!value || !std::isfinite(*value) || *value < 0) return refuse("not a network time");
        // 0 clears the clock; any other time must lie within the race so far, or a peer could end
        // this copy's clock at will.
        if (*value != 0 && !SpeedTimeWithinRace(*value)) return refuse("outside the race");
        PhotonTimeSpeedMode = *value;
    } else if (method == "RematchMessage") {
        if (!text || *text != "txtPlayAgain") return refuse("not the rematch text");
        OnRematchMessageReceived.Invoke(*text);
    } else if (method == "RematchStartMessage") {
        const auto* flag = std::get_if<bool>(&call.argument);
        if (!flag) return refuse("not a flag");
        doRematchStart = *flag;
    } else if (method == "QoxInfo") {
        if (!text) return refuse("not a move text");
        // Parsing only validates here; the original text is what gets passed on, and it also
        // serves as the key for spotting duplicates in the queue.
        const engine::Result<mp::Move> move = mp::ParseMoveText(*text);
        if (!move) return refuse(move.error());
        ReceiveMove(*text);
    } else if (method == "GroupInfo") {
        if (!text) return refuse("not a group text");
        const engine::Result<mp::GroupInfo> group = mp::ParseGroupInfo(*text);
        if (!group) return refuse(group.error());
        ReceiveGroup(*text);
    } else if (method == "PauseGame") {
        const auto* flag = std::get_if<bool>(&call.argument);
        if (!flag) return refuse("not a flag");
        isOtherPlayerGamePause = *flag;
    } else if (method == "RoundTimeInfo") {
        const auto* seconds = std::get_if<std::int32_t>(&call.argument);
        if (!seconds || *seconds < 0 || *seconds > kMaxRoundSeconds) return refuse("not a round time");
        // One time a round: more entries than rounds would let the other copy weigh the sums.
        if (static_cast<int>(otherWordCompleteTime.size()) >= std::max(1, RemoteConfigValues().multiplayer_NoOfRound))
            return refuse("more round times than rounds");
        otherWordCompleteTime.push_back(*seconds);
    } else if (method == "GameCompleteInfo") {
        const std::optional<int> result = mp::ReadGameComplete(call.argument);
        if (!result) return refuse("not 1, 0 or -1");
        // Without a listener or a ready board the result is stored instead. The field's starting
        // value of -2 cannot be mistaken for a result, as a valid one is 1, 0 or -1.
        if (OnGameCompleteInfoReceived.HasSubscribers() && BoardReady()) {
            OnGameCompleteInfoReceived.Invoke(*result);
        } else {
            isOtherPlayerWinnerManage = *result;
        }
    } else {
        refuse("no such message");
    }
}

// Live delivery needs both a subscriber and a ready board; failing either, the text is queued
// once, in order of arrival. ReceiveGroup follows the same rule with its own list.
void GameController::ReceiveMove(const std::string& text) {
    if (OnOtherPlayerCompletedPieceReceived.HasSubscribers() && BoardReady()) {
        OnOtherPlayerCompletedPieceReceived.Invoke(text);
    } else if (!Contains(QoxInfoList, text)) {
        QoxInfoList.push_back(text);
    }
}

void GameController::ReceiveGroup(const std::string& text) {
    if (OnOtherPlayerGroupReceived.HasSubscribers() && BoardReady()) {
        OnOtherPlayerGroupReceived.Invoke(text);
    } else if (!Contains(GroupInfoList, text)) {
        GroupInfoList.push_back(text);
    }
}

void GameController::QueueQoxInfo(std::string moveString) {
    // queuedMoves makes the same choice of list, so it reads back what was queued here.
    std::vector<std::string>& queue = Instance() ? Instance()->QoxInfoList : pendingMoves_;
    if (!Contains(queue, moveString)) queue.push_back(std::move(moveString));
}

const std::vector<std::string>& GameController::queuedMoves() {
    return Instance() ? Instance()->QoxInfoList : pendingMoves_;
}

// ---- per match -----------------------------------------------------------------------------------

void GameController::ResetForNewMatch() {
    PhotonTimeSpeedMode = 0;
    if (UserProfile* profile = UserProfile::Instance()) {
        profile->otherPlayerProfileData.score = 0;
        profile->MePlayerProfileData.score = 0;
        profile->currentRoundNo = 1;
    }
    isOtherPlayerWinnerManage = -2;
    isOtherPlayerGamePause = false;
    meWordCompleteTime.clear();
    otherWordCompleteTime.clear();
    meRoundsWon = otherRoundsWon = roundsPlayed = 0;
    QoxInfoList.clear();
    GroupInfoList.clear();
    // The handled list has to go along with the queues: a text left from the last match would make
    // the same move be skipped in this one's replay.
    QoxInfoRPCManaged.clear();
}

// Bounds a peer's time by the shared clock and the race's start: with a start of 100 and a clock
// at 130, 115 passes while 90 and 140 do not. With no board or no start time set, only the upper
// bound applies; with no rooms object the time is refused.
bool GameController::SpeedTimeWithinRace(double value) {
    engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms();
    if (!rooms || value > rooms->NetworkTime()) return false;
    const Gameplay* board = Gameplay::Instance();
    return !board || board->opponent.wordStartTime <= 0 || value >= board->opponent.wordStartTime;
}

void GameController::OnGameComplete(bool isPlayerWon, bool isTied, float delay) {
    // In a match of several rounds this gains an entry for each round's end, and the delay is
    // recorded here but not passed to the controller.
    matchEnds.push_back({isPlayerWon, isTied, delay});
    // A match of several rounds: the board's end is a round's end; the rounds popup decides the match.
    if (RemoteConfigValues().multiplayer_NoOfRound > 1) {
        if (GamePlayContoller* controller = GamePlayContoller::Instance()) controller->OnRoundComplete(isPlayerWon, isTied);
        return;
    }
    if (GamePlayContoller* controller = GamePlayContoller::Instance())
        controller->FinishMatch(isPlayerWon, isTied, delay);
}

void GameController::ShowLoadingInvok() {
    StartCoroutine("onQoxInfoManaged", onQoxInfoManaged());
}

void GameController::SetOtherPlayerImage(const std::string& userId) {
    engine::Log::Info("opponent picture asked of the social network for " + userId);
}

// Waits out the loading overlay, then handles the moves, then the groups, and only then marks the
// board ready, so live messages cannot overtake queued ones. The board is fetched afresh after
// waits because it may be gone by then.
engine::Routine GameController::onQoxInfoManaged() {
    bool waited = false;
    while (Gameplay::Instance() && Gameplay::Instance()->isShowLoading) {
        co_await engine::NextFrame{};
        waited = true;
    }
    if (waited) co_await engine::WaitForSeconds{2.5f};
    // With the board gone, this leaves both queues as they are and the ready flag unset.
    if (!Gameplay::Instance()) co_return;
    bool replayed = false;
    if (!QoxInfoList.empty()) {
        replayed = true;
        // The 2.5 s above already served as the lead-in when there was an overlay; this shorter
        // pause covers the case without one.
        if (!waited) co_await engine::WaitForSeconds{1.0f};
        if (Gameplay::Instance()) {
            // A copy is walked because a subscriber called inside the loop could change the list.
            const std::vector<std::string> moves = QoxInfoList;
            for (std::size_t i = 0; i < moves.size(); ++i) {
                if (Contains(QoxInfoRPCManaged, moves[i])) continue;
                QoxInfoRPCManaged.push_back(moves[i]);
                // With A, B and C waiting, all three are marked but only C is raised. If C was
                // already marked, the loop skips it and nothing is raised.
                if (i + 1 == moves.size()) OnOtherPlayerCompletedPieceReceived.Invoke(moves[i]);
            }
        }
        QoxInfoList.clear();
        co_await engine::WaitForSeconds{1.0f};
    }
    if (!GroupInfoList.empty()) {
        // After queued moves the first group comes 5.5 s later: the 1 s above plus this 4.5 s.
        // With no moves it comes without this delay.
        if (replayed) co_await engine::WaitForSeconds{4.5f};
        const std::vector<std::string> groups = GroupInfoList;
        for (const std::string& group : groups) {
            // Losing the listener or the board ends the replay, and the groups not yet raised are
            // dropped by the clear below.
            if (!OnOtherPlayerGroupReceived.HasSubscribers() || !Gameplay::Instance()) break;
            OnOtherPlayerGroupReceived.Invoke(group);
        }
        GroupInfoList.clear();
        co_await engine::WaitForSeconds{1.0f};
    }
    if (Gameplay* board = Gameplay::Instance()) board->opponent.MultiplayerGameRedy = true;
}

}  // namespace game
