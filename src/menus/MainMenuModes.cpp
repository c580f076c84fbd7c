// The main menu's mode buttons: the routines behind the classic, enemy, slippery, trap, hard,
// multiplayer, own-photo and episode buttons, and the info buttons.

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "menus/levels/LevelDownloadHandler.h"
#include "menus/main/ModeRules.h"
#include "menus/modes/InfoPopup.h"
#include "menus/modes/ModeLockedPopup.h"
#include "online/GameController.h"
#include "online/NetworkManager.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

// Outlasts the longest wait in the routines it guards: 0.6 s on the first-play and own-photo
// paths, leaving 0.4 s to spare. The 0.5001 s used by the multiplayer and info buttons would run
// out before such a wait ended.
constexpr float kModeButtonBlock = 1.0f;

// Null when there is no stack manager, so callers that need the new screen must test the result
// before using it.
engine::GameObject* Open(const char* screen) {
    StackManager* stack = StackManager::Instance();
    return stack ? stack->SpawnUIScreen(screen, false, true) : nullptr;
}

// The board opens over the hidden menu; when it cannot open, the menu comes back instead of leaving
// the player on an empty canvas behind the loading overlay.
void OpenBoard() {
    if (Open(screen_names::kGameplay)) return;
    // Both callers raise the loading overlay before their wait, so the failure path has to take it
    // down here. On success this function leaves the overlay up.
    if (UserProfile* profile = UserProfile::Instance()) profile->HideCommonLoadingScreen();
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(screen_names::kMainMenu, false, true);
}

// The popup opens first and is told its mode afterwards, because the component exists only on the
// spawned object. If either is missing, no mode is set and nothing else happens.
void OpenLockedPopup(GameModes mode) {
    if (engine::GameObject* popup = Open(screen_names::kModeLockedPopup)) {
        if (auto* locked = popup->GetComponent<ModeLockedPopup>()) locked->setMsgForMode(mode);
    }
}

}  // namespace

bool MainMenu::AreOtherModesLocked() {
    UserProfile* profile = UserProfile::Instance();
    // Without a profile there is no progress to judge by, so the answer falls to locked.
    if (!profile) return true;
    return ModeRules::IsOtherModesLocked(profile->GetModeUnlockLevel(),
                                         profile->GetLastUnlockLevel(GameModes::ClassicMode));
}

void MainMenu::GoBack(int times) {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    for (int i = 0; i < times; ++i) stack->OnBackButtonPressed(true);
}

// The caller has already built the routine when the gate is tested, so a tap during the block
// drops it before it reaches StartCoroutine and plays no sound.
void MainMenu::StartModeRoutine(const char* name, engine::Routine routine) {
    if (!InputController::canInput()) return;
    // Longer than a plain button: the routine waits behind the gate and a second tap must not start another.
    InputController::Instance().DisableInputForDelay(kModeButtonBlock);
    UIAudioController::Instance().OnButtonTap();
    StartCoroutine(name, std::move(routine));
}

void MainMenu::OnClassicButtonPressed() {
    StartModeRoutine("OnClassicButton", OnClassicButton());
}
void MainMenu::OnExpertButtonPressed() {
    StartModeRoutine("OnExpertButton", OnExpertButton());
}
void MainMenu::OnTimerButtonPressed() {
    StartModeRoutine("OnTimerButton", OnTimerButton());
}
void MainMenu::OnNightButtonPressed() {
    StartModeRoutine("OnNightButton", OnNightButton());
}
void MainMenu::OnHardButtonPressed() {
    StartModeRoutine("OnHardButton", OnHardButton());
}

// A plain function, not a coroutine itself: it hands on the routine that ModeRoutine builds, so
// all five mode buttons share one set of rules.
engine::Routine MainMenu::OnClassicButton() {
    return ModeRoutine(GameModes::ClassicMode);
}
// The button names differ from the modes they open: Expert leads to EnemyMode, Timer to
// SlipperyMode and Night to TrapMode.
engine::Routine MainMenu::OnExpertButton() {
    return ModeRoutine(GameModes::EnemyMode);
}
engine::Routine MainMenu::OnTimerButton() {
    return ModeRoutine(GameModes::SlipperyMode);
}
engine::Routine MainMenu::OnNightButton() {
    return ModeRoutine(GameModes::TrapMode);
}
engine::Routine MainMenu::OnHardButton() {
    return ModeRoutine(GameModes::HardMode);
}

// Gathers the player's progress into a ModeState, lets ModeRules::Decide pick the route, then acts
// on it. Locked and PackMissing return early; FirstPlay goes straight to the board; whatever
// remains goes to the episode screen.
engine::Routine MainMenu::ModeRoutine(GameModes mode) {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) co_return;
    // The pointer is used again after the 0.6 s wait, so FirstPlayKey must return text that
    // outlives the suspension.
    const char* key = ModeRules::FirstPlayKey(mode);
    ModeState state;
    state.mode = mode;
    state.modeUnlockLevel = profile->GetModeUnlockLevel();
    state.lastUnlockClassic = profile->GetLastUnlockLevel(GameModes::ClassicMode);
    state.lastUnlockMode = profile->GetLastUnlockLevel(mode);
    state.totalLevelsInMode = profile->GetTotalLevelsInMode(mode);
    // A key never written reads as 0. Both routes that open the mode write 1, so later taps are
    // decided with 1.
    state.firstPlayKey = engine::Prefs::GetInt(key, 0);
    state.episodeAvailable = Constants::IsEpisodeAvailable;
    const ModeRoute route = ModeRules::Decide(state);

    if (route == ModeRoute::Locked) {
        co_await engine::WaitForSeconds(0.2f);
        OpenLockedPopup(mode);
        co_return;
    }
    if (route == ModeRoute::PackMissing) {
        // This route returns before the first-play key, the level or the game mode is written, so
        // the next tap is decided afresh.
        LevelDownloadHandler::Instance().CheckForRuntimeLevels(mode);
        // A tap that changes nothing reads as a broken button: say why the mode does not open.
        Open(profile->isInternetAvailable(false) ? screen_names::kMorelevelscommingsoon
                                                 : screen_names::kConnectionLostPopup);
        co_return;
    }
    if (mode == GameModes::ClassicMode) {
        engine::Prefs::SetInt("FirstTimeGameLoaded", 1);
    } else {
        // Classic leaves the level to the episode screen, which sets it on a level tap.
        UserProfile::SetCurrentLevel(state.lastUnlockMode, LevelType::Easy);
    }

    if (route == ModeRoute::FirstPlay) {
        profile->ShowCommonLoadingScreen();
        co_await engine::WaitForSeconds(0.6f);
        // The profile is looked up again because the pointer taken before the wait may no longer
        // be valid.
        if (UserProfile* now = UserProfile::Instance()) {
            now->gameType = GameType::NormalMode;
            now->gameMode = mode;
        }
        // The menu leaves the stack's top before the board opens; OpenBoard brings it back if the
        // board fails.
        GoBack(2);
        engine::Prefs::SetInt(key, 1);
        OpenBoard();
        co_return;
    }
    // Written before the wait, unlike the first-play route, which writes it only once its wait is
    // over.
    engine::Prefs::SetInt(key, 1);
    co_await engine::WaitForSeconds(0.2f);
    GoBack(1);
    if (UserProfile* now = UserProfile::Instance()) {
        now->gameType = GameType::NormalMode;
        now->gameMode = mode;
    }
    Open(screen_names::kEpisodeScreen);
}

// ---- multiplayer, own photo, episodes ---------------------------------------------------------------

void MainMenu::OnMultiplayerButtonPressed() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().OnButtonTap();
    StartCoroutine("OnMultiplayerButton", OnMultiplayerButton());
}

engine::Routine MainMenu::OnMultiplayerButton() {
    return MultiplayerRoutine();
}

// The checks run in the order network, realtime service, lock, so an offline player whose
// multiplayer is still locked sees the connection popup, not the lock popup.
engine::Routine MainMenu::MultiplayerRoutine() {
    co_await engine::WaitForSeconds(0.2f);
    // Fetched after the only wait, so the pointer can be used to the end without a second lookup.
    UserProfile* profile = UserProfile::Instance();
    if (!profile) co_return;
    if (!profile->isInternetAvailable(true)) {
        Open(screen_names::kConnectionLostPopup);
        co_return;
    }
    // Without a realtime server to meet on, two-player play is as out of reach as without a network.
    if (!NetworkManager::IsServiceConfigured()) {
        engine::Log::Info("two-player mode: the realtime service is unreachable");
        Open(screen_names::kConnectionLostPopup);
        co_return;
    }
    // isCreator opens multiplayer even while the profile reports it locked.
    if (!profile->isMultiplayerUnlocked() && !Constants::isCreator) {
        OpenLockedPopup(GameModes::MultiplayerMode);
        co_return;
    }
    // Clears a rematch request left from an earlier match before a new opponent is sought.
    if (GameController* match = GameController::Instance()) match->doRematch = false;
    profile->gameType = GameType::NormalMode;
    profile->gameMode = GameModes::MultiplayerMode;
    Open(screen_names::kOpponentFindScreen);
}

void MainMenu::OnOwnPuzzleButtonPressed() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(kModeButtonBlock);
    UIAudioController::Instance().OnButtonTap();
    StartCoroutine("OnOwnPuzzleButton", OnOwnPuzzleButton());
}

// Own-photo play consults no lock, level pack or first-play key; it goes directly to the board.
engine::Routine MainMenu::OnOwnPuzzleButton() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) co_return;
    profile->ShowCommonLoadingScreen();
    co_await engine::WaitForSeconds(0.6f);
    if (UserProfile* now = UserProfile::Instance()) {
        // The mode is ClassicMode here too, so only gameType tells this play from an ordinary
        // classic one.
        now->gameType = GameType::OwnPuzzleMode;
        now->gameMode = GameModes::ClassicMode;
    }
    GoBack(2);
    OpenBoard();
}

void MainMenu::OnEnemyTrapButtonPressed() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(kModeButtonBlock);
    UIAudioController::Instance().OnButtonTap();
    // The method is called by its name as text, so renaming it means changing this string as well.
    Invoke("OnEnemyTrapButton", Constants::MethodInvokeDelay);
}

// Opens the episode screen in classic mode without asking ModeRules or touching the first-play
// key.
void MainMenu::OnEnemyTrapButton() {
    GoBack(1);
    if (UserProfile* profile = UserProfile::Instance()) {
        profile->gameType = GameType::NormalMode;
        profile->gameMode = GameModes::ClassicMode;
    }
    Open(screen_names::kEpisodeScreen);
}

// ---- info buttons ----------------------------------------------------------------------------------

void MainMenu::OnInfoButtonPressed(int id) {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().OnButtonTap();
    // The order must follow the button ids, which start at 1: id 3 reads index 2,
    // OnSlipperyInfoButton.
    static constexpr const char* kOperations[] = {"OnClassicInfoButton", "OnEnemyInfoButton",
                                                  "OnSlipperyInfoButton", "OnTrapInfoButton",
                                                  "OnMultiplayerInfoButton"};
    // Keeps the index within 0 to 4. The test follows the block and the tap sound, so id 0 or 6
    // still shuts input for about half a second but opens nothing.
    if (id < 1 || id > 5) return;
    Invoke(kOperations[id - 1], Constants::MethodInvokeDelay);
}

void MainMenu::OpenInfoPopup(GameModes mode) {
    if (engine::GameObject* popup = Open(screen_names::kInfoPopup)) {
        if (auto* info = popup->GetComponent<InfoPopup>()) info->SetPopupData(mode);
    }
}

}  // namespace game
