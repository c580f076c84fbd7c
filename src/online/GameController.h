#pragma once
// The online match's message controller, as far as the board and the menu reach it: the chat event the
// board joins during a match, the chat text it sends, and the rematch flag the menu clears. The room
// service behind it comes with the online mode.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"

namespace game {

class MatchLoopback;

class GameController final : public engine::Component {
public:
    // Set when it wakes; null outside an online session.
    static GameController* Instance() { return instance_.get(); }

    // A chat text from the other player.
    static inline engine::Event<const std::string&> OnChatMessageReceived;
    // A move text from the other player ("3-8@1"); the in-match controller hands it to the board.
    static inline engine::Event<const std::string&> OnOtherPlayerCompletedPieceReceived;
    // Carries this side's moves to the other side of an in-process match from `seat`; null: no such match.
    static void UseLoopback(MatchLoopback* room, int seat) {
        loopback_ = room;
        loopbackSeat_ = seat;
    }

    // Sends a chat text to the other player; kept in sentChatMessages until a room carries it.
    static void SendChatMessage(std::string_view txtMessage);
    static const std::vector<std::string>& sentChatMessages() { return sent_; }
    // Sends a move to the other player: the name of the move's first cell, "@" and the direction's
    // number ("3-8@1"); kept in sentMoves until a room carries it.
    static void SendQoxInfo(std::string_view text);
    static const std::vector<std::string>& sentMoves() { return moves_; }
    // The match result as this side saw it (1, -1 or 0), kept for the other side; it takes no action.
    static void SendGameCompleteInfo(int value);
    static const std::vector<int>& sentGameCompleteInfo() { return sentComplete_; }
    static void ResetForTests() {
        sent_.clear();
        moves_.clear();
        sentComplete_.clear();
        queuedMoves_.clear();
        loopback_ = nullptr;
    }

    // The other player's moves that arrive while the board's connection overlay is up wait here, in
    // order, and reach the board once the overlay has gone.
    static void QueueQoxInfo(std::string moveString) { queuedMoves_.push_back(std::move(moveString)); }
    static const std::vector<std::string>& queuedMoves() { return queuedMoves_; }
    // Hands the waiting moves to the board, oldest first, each once the one before has been walked.
    engine::Routine onQoxInfoManaged();

    bool doRematch = false;  // a rematch is asked for; a fresh matchmaking clears it

    // The end of a match as the board reports it; the winner screen comes with the online mode.
    struct MatchEnd {
        bool isPlayerWon = false;
        bool isTied = false;
        float delay = 0;
    };
    std::vector<MatchEnd> matchEnds;
    void OnGameComplete(bool isPlayerWon, bool isTied, float delay) {
        matchEnds.push_back({isPlayerWon, isTied, delay});
    }

    void Awake() override { instance_ = this; }

private:
    static inline engine::Handle<GameController> instance_;
    static inline std::vector<std::string> sent_;
    static inline std::vector<std::string> moves_;
    static inline std::vector<int> sentComplete_;
    static inline std::vector<std::string> queuedMoves_;
    static inline MatchLoopback* loopback_ = nullptr;
    static inline int loopbackSeat_ = 0;
};

}  // namespace game
