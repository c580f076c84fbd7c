#pragma once
// The in-match controller of the board screen: hands the opponent's moves to the board, watches this
// copy's link to the room service and raises the board's connection overlay when it stalls, reconnects
// and rejoins every second after a drop that followed a stall, tells the opponent when the app goes to
// the background, decides the match when the opponent leaves or the link drops for good, and ends every
// match the same way: the result recorded once, the banner, then the winner screen.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "online/PhotonResponses.h"

namespace game {

class GamePlayContoller final : public engine::Component {
public:
    static GamePlayContoller* Instance() { return instance_.get(); }

    // Seconds the acknowledgement stamp may stay the same before the link counts as stalled.
    static constexpr double kStallSeconds = 7.0;

    bool isGameCompleted = false;
    int PlayerCount = 0;
    int IMWinner = 0;  // 1 won, 0 tie, -1 lost
    bool isOwnInternetSlow = false;
    double m_LastPhotonACKTime = 0;
    double m_LastPhotonACKTimeReceived = 0;  // network time of the last change; 0: never changed
    bool calledGameComplete = false;
    // The result of the last match finished, for the winner screen that follows the board.
    static inline int lastIMWinner = 0;

    int OtherPlayerCount() const { return otherPlayerCount_; }
    void OtherPlayerCount(int value) { otherPlayerCount_ = value; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitGamePlay() { StartCheckingOpponentConnection(); }
    void StartCheckingOpponentConnection();
    // Ends the match once per board: records the result, shows the banner, opens the winner screen.
    engine::Routine OnGameComplete(bool _isPlayerWon, bool matchTie, float delay);
    // Starts OnGameComplete on this component, as every caller does.
    void FinishMatch(bool isPlayerWon, bool matchTie, float delay);
    void GameCompleteWhenOtherPlayerLeft();
    // The end of one round of a match of several: the round is counted, its time recorded and sent,
    // and the rounds popup opens, which announces the next round or decides the match. Once per board.
    void OnRoundComplete(bool won, bool timeUp);
    // Called as the rounds popup leaves: the next round's level replaces this board.
    void onRoundPopupRemove();
    void TryReconnect();
    void OnLeaveGameClick();

    void GameController_OnOtherPlayerCompletedPieceReceived(const std::string& moveString);
    void OnResponse(PhotonResponses response);
    void OnAppPause(bool paused);

private:
    engine::Routine CheckConnection();
    // One look at the link; false when the watch should end.
    bool CheckConnectionOnce();
    static void ShowOverlay();
    static void HideOverlay();

    static inline engine::Handle<GamePlayContoller> instance_;
    int otherPlayerCount_ = 0;
    bool roundEnded_ = false;
    engine::Subscription received_, groups_, completeInfo_, responses_, paused_;
};

}  // namespace game
