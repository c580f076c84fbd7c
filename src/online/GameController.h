#pragma once
// Carries a match between the two copies once both are in a room: sends the peer messages for the board
// and the screens, turns the other copy's messages into events or stored state, holds the opponent's
// moves back while the board is loading or paused and replays them when it is ready, and keeps the
// per-match state several screens share.
//
// Every message is outside input: each receiver takes only its own argument type, moves and groups
// only in their text forms and within their bounds, a result only as 1, 0 or -1. A refusal is one log
// line. Against the computer opponent, or outside the two-player mode, nothing is sent.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/PhotonSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/services/realtime/RealtimeRooms.h"

namespace game {

class MatchLoopback;

class GameController final : public PhotonSingleton<GameController> {
public:
    // The registered one; null outside an online session (PhotonSingleton's Instance makes one).
    static GameController* Instance() { return instance_.get(); }

    static inline engine::Event<const std::string&> OnChatMessageReceived;
    static inline engine::Event<const std::string&> OnRematchMessageReceived;
    static inline engine::Event<int> OnGameCompleteInfoReceived;
    // A move text of the other player ("3-8@1"), live or from the queue; the in-match controller hands
    // it to the board.
    static inline engine::Event<const std::string&> OnOtherPlayerCompletedPieceReceived;
    static inline engine::Event<const std::string&> OnOtherPlayerGroupReceived;
    static inline engine::Event<> OnPlayerDataUpdate;
    static inline engine::Event<bool> OnRematchStartMessageReceived;  // kept for listeners; never raised

    bool isOtherPlayerConnected = false;
    std::optional<engine::realtime::Player> otherPlayer;
    bool doRematch = false;  // a rematch is asked for; a fresh matchmaking clears it
    bool doRematchStart = false;
    bool isOtherPlayerGamePause = false;
    float PhotonTimeSpeedMode = 0;
    std::vector<int> meWordCompleteTime;
    // The other copy's round times, in seconds, as it sent them; one entry per round it finished.
    std::vector<int> otherWordCompleteTime;
    // Rounds of this match won by each side, and rounds played; they outlive each round's board.
    int meRoundsWon = 0, otherRoundsWon = 0, roundsPlayed = 0;
    // How the round just ended on this copy, for the rounds popup it opens.
    struct RoundEnd {
        bool won = false;
        bool timeUp = false;
    } lastRound;
    // A round time longer than this is no time of a race: refused.
    static constexpr int kMaxRoundSeconds = 3600;
    std::vector<std::string> QoxInfoList;
    std::vector<std::string> GroupInfoList;
    int isOtherPlayerWinnerManage = -2;
    // Move texts already handled this match: own moves sent and the opponent's replayed.
    std::vector<std::string> QoxInfoRPCManaged;

    // Senders. Each asks once; the request is kept in its list below, whatever is then sent.
    static void SendChatMessage(std::string_view txtMessage);
    static void SendSpeedModeTimer(float timeValue);
    static void AskForRematch();
    static void StartForRematch(bool flag);
    static void SendGroupInfo(std::string_view piecelistString, bool isPutted);
    static void SendQoxInfo(std::string_view diffrenceName);
    static void SendGamePauseStatus(bool isPaused);
    static void SendGameCompleteInfo(int isWinner);
    // This copy's time on the round just ended, for the other copy's tie-break of equal rounds.
    static void SendRoundTime(int seconds);

    // A call of the other copy, already checked to come from the room's other member.
    void Receive(const engine::realtime::Call& call);

    void InvokPlayerInfoUpdateEvet() { OnPlayerDataUpdate.Invoke(); }
    void ResetForNewMatch();
    void ShowLoadingInvok();
    // Replays the moves that waited: only the latest is drawn, the earlier ones are marked handled,
    // so the opponent's marker reaches its latest move in one step; then the board is ready again.
    engine::Routine onQoxInfoManaged();
    void SetOtherPlayerImage(const std::string& userId);

    // Moves that arrive while the board's connection overlay is up wait here, in order, once each.
    static void QueueQoxInfo(std::string moveString);
    static const std::vector<std::string>& queuedMoves();

    // Carries this side's moves to the other side of an in-process match from `seat`; null: no such match.
    static void UseLoopback(MatchLoopback* room, int seat) {
        loopback_ = room;
        loopbackSeat_ = seat;
    }
    static const std::vector<std::string>& sentChatMessages() { return sent_; }
    static const std::vector<std::string>& sentMoves() { return moves_; }
    static const std::vector<int>& sentGameCompleteInfo() { return sentComplete_; }
    static void ResetForTests();

    // The end of a match as the board reports it, kept for logs and tests and handed to the board's
    // in-match controller, which finishes the match once.
    struct MatchEnd {
        bool isPlayerWon = false;
        bool isTied = false;
        float delay = 0;
    };
    std::vector<MatchEnd> matchEnds;
    void OnGameComplete(bool isPlayerWon, bool isTied, float delay);

    void Awake() override;
    void OnDestroy() override;

private:
    // The one check every sender makes: a person on the other side, in the two-player mode.
    static bool MaySend();
    static void Send(const char* method, const engine::realtime::Value& argument);
    static bool BoardReady();
    static bool SpeedTimeWithinRace(double value);
    void ReceiveMove(const std::string& text);
    void ReceiveGroup(const std::string& text);

    static inline std::vector<std::string> sent_;
    static inline std::vector<std::string> moves_;
    static inline std::vector<int> sentComplete_;
    static inline std::vector<std::string> pendingMoves_;  // before any controller exists
    static inline MatchLoopback* loopback_ = nullptr;
    static inline int loopbackSeat_ = 0;
};

}  // namespace game
