/*
 * Turns match events, service responses and a repeated look at the link into actions on the board.
 * The watch sets isOwnInternetSlow, and the disconnect case in OnResponse reads it to choose
 * between reconnecting and ending the match. A round ends through OnRoundComplete, the popup and
 * onRoundPopupRemove, which loads the next level; a match ends through FinishMatch and
 * OnGameComplete. isGameCompleted stops the watch and turns later events away, while roundEnded_
 * and calledGameComplete keep each ending from running twice. The watch begins with InitGamePlay
 * and begins again on each join of a room.
 */
#include "online/GamePlayContoller.h"

#include <algorithm>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "online/GameController.h"
#include "online/LoadMultiplayerGameplay.h"
#include "online/MatchBoardParts.h"
#include "online/NetworkManager.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

namespace {

bool InTwoPlayerMode() {
    const UserProfile* profile = UserProfile::Instance();
    return profile && profile->gameMode == GameModes::MultiplayerMode;
}

// Without a profile the answer is false, so the watch treats that case like a lost route.
bool HasRoute() {
    const UserProfile* profile = UserProfile::Instance();
    return profile && profile->isInternetAvailable(true);
}

// Gives 0.0 without the room service. In OnRoundComplete a start stamp above zero then makes the
// difference negative, and the clamp turns it into 0 s.
double NetworkTime() {
    engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms();
    return rooms ? rooms->NetworkTime() : 0.0;
}

}  // namespace

void GamePlayContoller::Awake() {
    // The first controller keeps the slot; a second one alive at the same time does not replace
    // it.
    if (!instance_) instance_ = this;
    // The name must stay equal to the one given to InvokeRepeating and CancelInvoke in OnResponse.
    RegisterMethod("TryReconnect", &GamePlayContoller::TryReconnect);
}

void GamePlayContoller::OnEnable() {
    paused_ =
        OrientationDetector::OnApplicationPauseEvent.Subscribe([this](bool paused) { OnAppPause(paused); });
    completeInfo_ = GameController::OnGameCompleteInfoReceived.Subscribe([](int) {});
    received_ =
        GameController::OnOtherPlayerCompletedPieceReceived.Subscribe([this](const std::string& moveString) {
            GameController_OnOtherPlayerCompletedPieceReceived(moveString);
        });
    // The group text is read and nothing more: this board has no groups to place.
    groups_ = GameController::OnOtherPlayerGroupReceived.Subscribe([](const std::string&) {});
    // Against the computer no service report is listened to, so a drop of the link cannot end that
    // match through OnResponse.
    if (!Constants::isAIPlayer)
        responses_ = NetworkManager::OnPhotonResponse.Subscribe([this](PhotonResponses r) { OnResponse(r); });
    // The rounds won so far belong to the match, not to this round's board.
    const GameController* match = GameController::Instance();
    PlayerCount = match ? match->meRoundsWon : 0;
    otherPlayerCount_ = match ? match->otherRoundsWon : 0;
    roundEnded_ = false;
    isGameCompleted = false;
}

void GamePlayContoller::OnDisable() {
    // The handlers capture this, so none may stay subscribed past the component; OnEnable
    // subscribes afresh.
    received_.Reset();
    groups_.Reset();
    completeInfo_.Reset();
    responses_.Reset();
    paused_.Reset();
}

void GamePlayContoller::OnDestroy() {
    // Only the holder clears the slot, so a controller that never got it cannot wipe out the one
    // in use.
    if (instance_.get() == this) instance_.Reset();
}

void GamePlayContoller::GameController_OnOtherPlayerCompletedPieceReceived(const std::string& moveString) {
    Gameplay* board = Gameplay::Instance();
    if (!board) return;
    // Behind the connection overlay the board is not played; the move waits until it is lifted.
    if (board->isShowLoading) {
        GameController::QueueQoxInfo(moveString);
        return;
    }
    // The text goes on unchecked: MoveOpponentIndicator parses it and drops what the board cannot
    // play.
    board->MoveOpponentIndicator(moveString, false, false);
}

// ---- the connection watch --------------------------------------------------------------------------

void GamePlayContoller::ShowOverlay() {
    if (Gameplay* board = Gameplay::Instance())
        board->ShowLoading(Gameplay::LoadingType::PlayerInternetCountDown);
}

void GamePlayContoller::HideOverlay() {
    if (Gameplay* board = Gameplay::Instance()) board->DisableLoading();
}

// Reached from InitGamePlay and from every OnJoinedRoom. Stopping by name first keeps a single
// watch running, so the coroutine must be started under that same name.
void GamePlayContoller::StartCheckingOpponentConnection() {
    StopCoroutine("CheckConnection");
    StartCoroutine("CheckConnection", CheckConnection());
}

bool GamePlayContoller::CheckConnectionOnce() {
    if (isGameCompleted) return false;
    if (Constants::isAIPlayer) {
        // There is no acknowledgement to follow here, so the route alone decides, and the overlay
        // is set again on each look.
        isOwnInternetSlow = !HasRoute();
        if (isOwnInternetSlow) {
            ShowOverlay();
        } else {
            HideOverlay();
        }
        return true;
    }
    engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms();
    const double stamp = rooms ? rooms->LastAckTime() : 0.0;
    // Any change of the stamp counts as a sign of life. The moment it was noticed is kept in
    // network time, and the stall is measured from there.
    if (stamp != m_LastPhotonACKTime) {
        m_LastPhotonACKTime = stamp;
        m_LastPhotonACKTimeReceived = NetworkTime();
        isOwnInternetSlow = false;
        HideOverlay();
        return true;
    }
    // A stamp last seen to change at network time 100 is still accepted at 107 and counts as
    // frozen at 107.5. The zero test is needed because before the first change the difference
    // would be the whole network time, a stall at once.
    const bool frozen =
        m_LastPhotonACKTimeReceived != 0 && NetworkTime() - m_LastPhotonACKTimeReceived > kStallSeconds;
    if (frozen || !HasRoute()) {
        // Acts only on the change from good to slow, so a long stall is logged and shown once. The
        // flag is cleared above when the stamp moves again, not merely when the route returns.
        if (!isOwnInternetSlow) {
            engine::Log::Info(frozen ? "match: the link stalled" : "match: no network route");
            isOwnInternetSlow = true;
            ShowOverlay();
        }
        // The watch goes on: a link that comes back by itself, without a drop, lifts the overlay too.
    }
    return true;
}

// The first look comes before any wait. After it the link is looked at every 3 s against the
// computer (2 + 1) and every second against a person, until CheckConnectionOnce returns false.
engine::Routine GamePlayContoller::CheckConnection() {
    while (CheckConnectionOnce()) {
        if (Constants::isAIPlayer) {
            co_await engine::WaitForSeconds{2};
            co_await engine::WaitForSeconds{1};
        } else {
            co_await engine::WaitForSeconds{1};
        }
    }
}

// ---- service reports -------------------------------------------------------------------------------

void GamePlayContoller::OnResponse(PhotonResponses response) {
    if (!InTwoPlayerMode()) return;
    switch (response) {
        case PhotonResponses::OnDisconnectedFromPhoton:
            // Cancelled before it may be scheduled again, so repeated drop reports do not stack up
            // several retries.
            CancelInvoke("TryReconnect");
            // A drop after a noticed stall is retried, first after one second. A drop without one
            // ends the match as a loss: not won and not a tie gives -1 in OnGameComplete.
            if (isOwnInternetSlow) {
                InvokeRepeating("TryReconnect", 1, 1);
            } else if (!isGameCompleted) {
                if (GameController* match = GameController::Instance()) match->isOtherPlayerConnected = false;
                // Set before FinishMatch, so the watch and further reports stop at once and not
                // only after the delay.
                isGameCompleted = true;
                FinishMatch(false, false, 0.5f);
            }
            break;
        case PhotonResponses::OnJoinedRoom:
            CancelInvoke("TryReconnect");
            HideOverlay();
            StartCheckingOpponentConnection();
            break;
        case PhotonResponses::OnPhotonPlayerConnected:
            CancelInvoke("TryReconnect");
            break;
        case PhotonResponses::OnPhotonPlayerDisconnected:
            CancelInvoke("TryReconnect");
            GameCompleteWhenOtherPlayerLeft();
            break;
        default:
            break;
    }
}

void GamePlayContoller::TryReconnect() {
    // The repeating call may still be scheduled when the match is decided; it then does nothing.
    if (isGameCompleted) return;
    if (engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms()) {
        engine::Log::Info("match: reconnecting to the room");
        rooms->ReconnectAndRejoin();
    }
}

void GamePlayContoller::GameCompleteWhenOtherPlayerLeft() {
    if (isGameCompleted) return;
    if (GameController* match = GameController::Instance()) match->isOtherPlayerConnected = false;
    isGameCompleted = true;
    // This part stays up for the 2 s delay given below; OnGameComplete hides it before the banner
    // appears.
    MatchBoardParts::Show(MatchBoardParts::kYouLose, true);
    FinishMatch(true, false, 2);
}

// A win gives this player the round and a plain loss gives it to the opponent; running out of time
// gives it to nobody, so 1-1 stays 1-1. If both flags are set, the win counts.
void GamePlayContoller::OnRoundComplete(bool won, bool timeUp) {
    if (isGameCompleted || roundEnded_) return;
    roundEnded_ = true;
    GameController& match = PhotonSingleton<GameController>::Instance();
    if (won) {
        ++match.meRoundsWon;
    } else if (!timeUp) {
        ++match.otherRoundsWon;
    }
    PlayerCount = match.meRoundsWon;
    otherPlayerCount_ = match.otherRoundsWon;
    Gameplay* board = Gameplay::Instance();
    const double started = board ? board->opponent.wordStartTime : 0;
    // The time is cut to whole seconds: a start at 100.0 and an end at 142.7 give 42. Without a
    // board the start is 0, and the upper bound keeps the whole network time from being recorded.
    const int seconds = static_cast<int>(std::clamp(NetworkTime() - started, 0.0, double{GameController::kMaxRoundSeconds}));
    match.meWordCompleteTime.push_back(seconds);
    GameController::SendRoundTime(seconds);
    if (board) {
        board->opponent.meCurrentRoundN = match.meRoundsWon;
        board->opponent.OtherCurrentRoundN = match.otherRoundsWon;
    }
    // roundsPlayed grows only when the popup leaves, hence the + 1 for the round just ended.
    engine::Log::Info("match: round " + std::to_string(match.roundsPlayed + 1) + (won ? " won" : timeUp ? " timed out" : " lost") +
                      " in " + std::to_string(seconds) + " s, rounds " + std::to_string(PlayerCount) + "-" +
                      std::to_string(otherPlayerCount_));
    InputController::Instance().DisableInput(true);
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // Stored before the popup is spawned, so the result is already there when the popup opens.
    match.lastRound = {won, timeUp};
    stack->SpawnUIScreen(screen_names::kRoundScreenPopup);
}

void GamePlayContoller::onRoundPopupRemove() {
    if (isGameCompleted) return;
    GameController& match = PhotonSingleton<GameController>::Instance();
    // Must come before the loader is added, because LoadMultiplayerGameplay picks the level from
    // roundsPlayed. After the first round it becomes 1 and the log says round 2.
    ++match.roundsPlayed;
    if (UserProfile* profile = UserProfile::Instance()) profile->currentRoundNo = std::max(0, profile->currentRoundNo - 1);
    engine::Log::Info("match: round " + std::to_string(match.roundsPlayed + 1) + " starts");
    engine::GameObject* canvas = nullptr;
    if (UserProfile* profile = UserProfile::Instance()) canvas = profile->MainCanvas.get();
    if (canvas == nullptr) canvas = &engine::GameObject::Create("MatchLoading");
    // Adding the component is enough to start the load; its own OnEnable and Start do the rest.
    canvas->AddComponent<LoadMultiplayerGameplay>();
}

void GamePlayContoller::OnLeaveGameClick() {
    if (engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms()) rooms->Disconnect();
}

void GamePlayContoller::OnAppPause(bool paused) {
    if (isGameCompleted || Constants::isAIPlayer) return;
    const Gameplay* board = Gameplay::Instance();
    // With the overlay up the link is already in doubt, so no pause status is sent.
    if (board && board->isShowLoading) return;
    GameController::SendGamePauseStatus(paused);
    // The message has to leave before the app stops.
    if (!Constants::isCreator)
        if (engine::realtime::RealtimeRooms* rooms = NetworkManager::Rooms()) rooms->Flush();
}

// ---- the end of the match --------------------------------------------------------------------------

void GamePlayContoller::FinishMatch(bool isPlayerWon, bool matchTie, float delay) {
    StartCoroutine(OnGameComplete(isPlayerWon, matchTie, delay));
}

engine::Routine GamePlayContoller::OnGameComplete(bool _isPlayerWon, bool matchTie, float delay) {
    if (calledGameComplete) co_return;
    // The match clock of the in-level display stops showing.
    if (engine::GameObject* clock = engine::GameObject::Find("MultiPlayerTimer")) clock->SetActive(false);
    GameController::SendSpeedModeTimer(0);
    if (GameController* match = GameController::Instance()) match->PhotonTimeSpeedMode = 0;
    calledGameComplete = true;
    // The win flag comes before the tie flag: won gives 1 whatever matchTie says, otherwise a tie
    // gives 0 and the rest -1.
    IMWinner = _isPlayerWon ? 1 : (matchTie ? 0 : -1);
    lastIMWinner = IMWinner;
    // A single round is the match: its winner has the one round won.
    if (RemoteConfigValues().multiplayer_NoOfRound <= 1) {
        PlayerCount = IMWinner == 1 ? 1 : 0;
        otherPlayerCount_ = IMWinner == -1 ? 1 : 0;
    }
    if (UserProfile* profile = UserProfile::Instance()) {
        const int rankBefore = profile->Data()._UserRank;
        // Recorded before the first wait, so the result does not depend on this coroutine living
        // through the delay and the banner.
        profile->Data().setMultiplayerMatchResult(IMWinner);
        engine::Log::Info("match: result " + std::to_string(IMWinner) + ", rank " +
                          std::to_string(rankBefore) + " -> " + std::to_string(profile->Data()._UserRank));
    }
    InputController::Instance().DisableInputForDelay(4);
    co_await engine::WaitForSeconds{delay};
    MatchBoardParts::Show(MatchBoardParts::kYouLose, false);
    // A tie has neither banner nor sound and goes straight to the winner screen.
    if (IMWinner != 0) {
        const char* banner = IMWinner == 1 ? MatchBoardParts::kWinMsg : MatchBoardParts::kLoseMsg;
        MatchBoardParts::Show(banner, true);
        MatchBoardParts::PlayResultSound(IMWinner == 1);
        co_await engine::WaitForSeconds{1};
        MatchBoardParts::Show(banner, false);
    }
    StackManager* stack = StackManager::Instance();
    if (!stack) co_return;
    if (Gameplay* board = Gameplay::Instance()) board->DestroyOtherScreen();
    // The popped screen is destroyed before the winner screen is spawned, so it does not stay
    // underneath.
    if (engine::GameObject* top = stack->PopScreeen()) engine::Destroy(*top);
    stack->SpawnUIScreen(screen_names::kWinnerScreen);
}

}  // namespace game
