/*
 * Opens, stacks and closes the game's screens. SpawnUIScreen shows a prespawned object or
 * instantiates a template, raises the status event, pushes the screen and moves pointer input to
 * it. OnBackButtonPressed undoes this for the top entry, after asking its Screen for a veto and
 * sending level screens through HandleGamePlayFlow. GameWindowStack is the state they share; its
 * handles go empty when other code destroys a screen, so it is pruned before its top is relied on.
 * On closing, prespawned objects are hidden and template-made ones destroyed.
 */
#include "frame/stack/StackManager.h"

#include <algorithm>

#include "base/Constants.h"
#include "base/CrashReportLog.h"
#include "base/ExtentionMenthods.h"
#include "base/Screen.h"
#include "base/ScreenNames.h"
#include "base/views/BoardView.h"
#include "base/views/ProfileView.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Templates.h"
#include "engine/storage/Prefs.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"

namespace game {

using engine::GameObject;

namespace {

// Screens whose closing leads somewhere else depending on the game mode, so back hands them to
// HandleGamePlayFlow instead of simply popping them.
bool IsLevelScreen(const std::string& name) {
    return name == screen_names::kGameplay || name == screen_names::kLevelCompletedPopup ||
           name == screen_names::kLevelFailedPopup || name == screen_names::kEpisodeScreen ||
           name == "WeeklyScreen";
}

}  // namespace

void StackManager::Awake() {
    // A second manager destroys its own object and leaves the first in charge, so the stack
    // survives a scene that brings another one.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    RegisterMethod("QuitThisGame", &StackManager::QuitThisGame);
    // Looks the instance up on each call instead of capturing this, so it yields an empty name
    // once the manager is gone.
    UIAudioController::openScreenName = [] {
        const StackManager* stack = Instance();
        return stack ? stack->PeekScreenName() : std::string();
    };
}

// The subscriptions last only while the component is enabled; OnDisable drops them, so neither
// lambda is called with a dead this.
void StackManager::OnEnable() {
    backKey_ = InputController::OnBackButtonPressedEvent.Subscribe(
        [this](bool ignore) { OnBackButtonPressed(ignore); });
    screenStatus_ =
        OnScreenStatusChangedEvent.Subscribe([this](bool spawned, const std::string& name, bool hide) {
            OnScreenStatusUpdated(spawned, name, hide);
        });
}

void StackManager::OnDisable() {
    backKey_.Reset();
    screenStatus_.Reset();
}

// ---- lookups ---------------------------------------------------------------------------------------

const PrespawedScreen* StackManager::FindPrespawned(const GameObject& screen) const {
    for (const auto& record : prespawedScreens) {
        if (record.screenObject.get() == &screen) return &record;
    }
    return nullptr;
}

const PrespawedScreen* StackManager::FindPrespawned(std::string_view name) const {
    for (const auto& record : prespawedScreens) {
        // The handle is tested first, because a record whose object is gone reports an empty name
        // and would match an empty request.
        if (record.screenObject && record.screenName() == name) return &record;
    }
    return nullptr;
}

bool StackManager::Holds(const GameObject& screen) const {
    return std::any_of(GameWindowStack.begin(), GameWindowStack.end(),
                       [&](const auto& entry) { return entry.get() == &screen; });
}

// An entry whose destruction was merely requested counts as gone too, although its handle still
// resolves.
void StackManager::PruneStack() {
    // Screens destroyed by other code read as absent and leave the stack.
    std::erase_if(GameWindowStack, [](const auto& entry) { return !entry || entry->destroyRequested(); });
}

// ---- opening ---------------------------------------------------------------------------------------

GameObject* StackManager::SpawnUIScreen(std::string_view name, bool doRequireLoading, float loadTime,
                                        bool setUIParent, bool SetPositionOnZero) {
    ExtentionMenthods::ClearSelection();
    PruneStack();
    const std::string screenName(name);
    if (const PrespawedScreen* record = FindPrespawned(name)) {
        GameObject& screen = *record->screenObject;
        if (doRequireLoading) InputController::Instance().DisableInputForDelay(loadTime);
        screen.SetActive(true);
        ExtentionMenthods::OnWindowSpawned(screen);
        OnScreenStatusChangedEvent.Invoke(true, screenName, false);
        // Only a full screen hides the one below; a popup leaves it visible. This must come before
        // PushScreen, after which PeekScreen would return the new screen itself.
        if (record->isScreen && !Holds(screen)) {
            if (GameObject* top = PeekScreen()) top->SetActive(false);
        }
        PushScreen(screen);
        ManageUIInput(true);
        return &screen;
    }
    GameObject* screen = GetUIScreen(name);
    if (!screen) return nullptr;
    // Routing, lookups and the status event go by object name, so the instance takes the exact
    // name it was asked for.
    screen->SetName(screenName);
    if (setUIParent && UICanvas) screen->SetParent(UICanvas.get());
    if (SetPositionOnZero) {
        ExtentionMenthods::ResetRectTransform(*screen);
    } else {
        screen->transform().localScale = engine::Vector3::one();
        ExtentionMenthods::ResetSizeDelta(*screen);
    }
    screen->SetActive(true);
    screen->SetAsLastSibling();
    ExtentionMenthods::OnWindowSpawned(*screen);
    OnScreenStatusChangedEvent.Invoke(true, screenName, false);
    PushScreen(*screen);
    ManageUIInput(true);
    return screen;
}

void StackManager::PushScreen(GameObject& screen) {
    // A screen already held keeps its place. ReopenScreen relies on this when it goes through
    // SpawnUIScreen for a screen that never left the stack.
    if (Holds(screen)) return;
    if (CrashReportLog* crash = CrashReportLog::Current()) {
        crash->LogCrashlyticsCustomKeys("CurrentScreen", screen.name());
    }
    GameWindowStack.emplace_back(&screen);
}

GameObject* StackManager::DespawnLastScreenAndSpawningNewScreen(std::string_view name, float despawnDelay) {
    // The gate stays shut half a second beyond the caller's delay: 0.3 gives 0.8 s. The delay
    // affects input only; the swap below happens at once.
    InputController::Instance().DisableInputForDelay(despawnDelay + 0.5f);
    DeSpawnUIScreen();
    return SpawnUIScreen(name, false, 0, true, true);
}

GameObject* StackManager::GetUIScreen(std::string_view name) {
    return engine::Templates::Instantiate(name, UICanvas.get());
}

GameObject* StackManager::SpawnPrefabFromResources(std::string_view path, bool SpawnIfDuplicate) {
    const auto slash = path.rfind('/');
    // The object is named after the last path segment: "UI/Popups/Info" gives "Info", and a path
    // without a slash is used whole. The duplicate check looks for that short name, not the path.
    const std::string shortName(slash == std::string_view::npos ? path : path.substr(slash + 1));
    if (!SpawnIfDuplicate && GameObject::Find(shortName)) return nullptr;
    GameObject* made = engine::Templates::Instantiate(path);
    if (made) made->SetName(shortName);
    return made;
}

GameObject* StackManager::LoadResolutionPauseScreen() {
    GameObject* alert = engine::Templates::Instantiate("ResolutionAlert");
    if (!alert) return nullptr;
    alert->SetName("ResolutionAlert");
    if (UICanvas) alert->SetParent(UICanvas.get());
    ExtentionMenthods::ResetRectTransform(*alert);
    return alert;
}

void StackManager::ShowMessage(std::string_view, std::string_view, bool doSetAsLastSibling) {
    GameObject* popup = SpawnUIScreen("CommonPopup", false, 0, true, true);
    if (popup && doSetAsLastSibling) popup->SetAsLastSibling();
}

// ---- reading and closing ---------------------------------------------------------------------------

GameObject* StackManager::PeekScreen() const {
    // Skips empty handles from the top down instead of erasing them, which keeps this usable from
    // const code. Null means no live screen is left.
    for (auto it = GameWindowStack.rbegin(); it != GameWindowStack.rend(); ++it) {
        if (*it) return it->get();
    }
    return nullptr;
}

std::string StackManager::PeekScreenName() const {
    const GameObject* top = PeekScreen();
    return top ? top->name() : std::string();
}

// Only takes the entry off the stack. Hiding or destroying the object is left to the caller, which
// must deal with the returned pointer or the screen stays as it was.
GameObject* StackManager::PopScreeen() {
    PruneStack();
    if (GameWindowStack.empty()) return nullptr;
    GameObject* top = GameWindowStack.back().get();
    GameWindowStack.pop_back();
    return top;
}

void StackManager::ReopenScreen(GameObject& screen) {
    if (FindPrespawned(screen)) {
        SpawnUIScreen(screen.name(), false, 0, true, true);
        return;
    }
    // A screen made from a template is shown again as it is; opening it by name would make a copy.
    screen.SetActive(true);
    ExtentionMenthods::OnWindowSpawned(screen);
    OnScreenStatusChangedEvent.Invoke(true, screen.name(), false);
    ManageUIInput(true);
}

// Does not touch the stack, so the entry has to be taken out separately, as PopAndDestroy does.
void StackManager::RemoveWindow(GameObject& window) {
    if (FindPrespawned(window)) {
        window.SetActive(false);
    } else {
        engine::Destroy(window);
    }
}

void StackManager::PopAndDestroy(GameObject& screen) {
    std::erase_if(GameWindowStack, [&](const auto& entry) { return entry.get() == &screen; });
    RemoveWindow(screen);
}

void StackManager::OnBackButtonPressed(bool ignoreInput) {
    // Forced calls pass a closed gate, which popup buttons need because their own tap has shut it.
    // The block below then drops unforced back events for 0.7 s.
    if (!ignoreInput && !InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    PruneStack();
    GameObject* window = PeekScreen();
    if (!window) return;
    // The veto, the routing and the listeners run code that may destroy the window. The handle
    // shows whether it still exists, and the copied name stays valid for the closed notice.
    engine::Handle<GameObject> windowHandle(window);
    const std::string windowName = window->name();
    const PrespawedScreen* record = FindPrespawned(*window);
    bool removeWindow = false;

    if (record && record->isScreen) {
        if (windowName == screen_names::kMainMenu) {
            // The menu stays the bottom entry; going back from it only hides it for the screen that follows.
            window->SetActive(false);
            return;
        }
        PopScreeen();
        ExtentionMenthods::OnWindowDespawned(*window, false);
        // The screen below is shown again before the closed notice goes out, so listeners that ask
        // for the top screen already get the reopened one.
        if (GameObject* top = PeekScreen()) ReopenScreen(*top);
        OnScreenStatusChangedEvent.Invoke(false, windowName, false);
        removeWindow = true;
    } else {
        // A screen that refuses stays on the stack. Pointer input is still refreshed, and no
        // closed notice is raised.
        if (!doAllowPerformBackForPopups(*window)) {
            ManageUIInput(false);
            return;
        }
        if (!windowHandle) {
            ManageUIInput(false);
            return;
        }
        if (IsLevelScreen(windowName)) {
            // For level screens the routing does its own popping and tells whether the window must
            // still be removed here. With the board open and home not pressed it returns false:
            // the board stays and the pause popup may lie above it.
            removeWindow = HandleGamePlayFlow(*window, true);
        } else {
            PopScreeen();
            ExtentionMenthods::OnWindowDespawned(*window, !record);
            removeWindow = true;
        }
        // Listeners rely on the closed notice even when the routing kept the board (the pause popup).
        OnScreenStatusChangedEvent.Invoke(false, windowName, false);
    }
    ManageUIInput(false);
    // Removal comes last so that listeners still find the object, and is skipped if it has been
    // destroyed meanwhile.
    if (removeWindow && windowHandle) RemoveWindow(*windowHandle);
}

// A screen that is not on the stack is left alone. One below the top is erased in place, since
// PopScreeen would take the wrong entry, and nothing is reopened because the screens above it
// remain.
void StackManager::CloseScreen(GameObject& screen) {
    PruneStack();
    if (PeekScreen() == &screen) {
        OnBackButtonPressed(true);
        return;
    }
    if (!Holds(screen)) return;
    const std::string name = screen.name();
    const bool prespawned = FindPrespawned(screen) != nullptr;
    std::erase_if(GameWindowStack, [&](const auto& entry) { return entry.get() == &screen; });
    ExtentionMenthods::OnWindowDespawned(screen, !prespawned);
    OnScreenStatusChangedEvent.Invoke(false, name, false);
    RemoveWindow(screen);
}

bool StackManager::doAllowPerformBackForPopups(GameObject& window) {
    auto* screen = window.GetComponent<Screen>();
    // A window without a Screen component has no veto and may close.
    return !screen || screen->OnBackButton();
}

// Decides what follows when a level screen closes. True asks the caller to remove the window;
// false means it stays or has already been removed here.
bool StackManager::HandleGamePlayFlow(GameObject& window, bool doRemoveScreen) {
    const std::string name = window.name();
    BoardView* board = BoardView::Current();
    const ProfileView* profile = ProfileView::Current();
    // Without a profile the level counts as classic and normal, so leaving it leads to the episode
    // screen if episodes are available, else to the main menu.
    const GameModes mode = profile ? profile->gameMode() : GameModes::ClassicMode;
    const GameType type = profile ? profile->gameType() : GameType::NormalMode;
    const bool viaEpisode = type != GameType::OwnPuzzleMode && Constants::IsEpisodeAvailable;

    if (name == screen_names::kGameplay) {
        // Unless home was pressed, back does not leave the level. It is ignored while the level is
        // completed, in rescue or not loaded; otherwise it closes an open help or opens the pause
        // popup.
        if (!board || !board->isHomeButtonPressed()) {
            if (board && (board->isLevelCompleted() || board->isRescueCalled() || !board->levelloaded()))
                return false;
            if (board && board->isHelpAvailable()) {
                board->DestroyHelp(true);
            } else {
                SpawnUIScreen(screen_names::kPausePopup, false, 0, true, true);
            }
            return false;
        }
        // Popped before the next screen opens, so that the new one does not land on top of the
        // board being left. Multiplayer opens nothing here.
        PopScreeen();
        if (mode == GameModes::MultiplayerMode) return doRemoveScreen;
        if (mode == GameModes::WeeklyChallengeMode) {
            SpawnUIScreen("WeeklyScreen", false, 0, true, true);
        } else if (viaEpisode) {
            SpawnUIScreen(screen_names::kEpisodeScreen, false, 0, true, true);
        } else {
            SpawnUIScreen(screen_names::kMainMenu, false, 0, true, true);
        }
        return doRemoveScreen;
    }
    const bool levelEnd =
        name == screen_names::kLevelCompletedPopup || name == screen_names::kLevelFailedPopup;
    // After a completed level the popup takes the board with it: main menu, gameplay, completed
    // popup shrinks to the main menu before the next screen opens. If home was pressed, only the
    // popup goes.
    if (levelEnd && board && board->isLevelCompleted()) {
        PopAndDestroy(window);
        if (board->isHomeButtonPressed()) return false;
        if (GameObject* boardScreen = PeekScreen();
            boardScreen && boardScreen->name() == screen_names::kGameplay) {
            PopAndDestroy(*boardScreen);
        }
        SpawnUIScreen(viaEpisode ? screen_names::kEpisodeScreen : screen_names::kMainMenu, false, 0, true,
                      true);
        // PopAndDestroy has already dealt with the window, so the caller must not remove it again.
        return false;
    }
    if (name == screen_names::kEpisodeScreen || name == "WeeklyScreen") {
        PopScreeen();
        SpawnUIScreen(screen_names::kMainMenu, false, 0, true, true);
        return doRemoveScreen;
    }
    // The level-end popups otherwise just close.
    PopScreeen();
    ExtentionMenthods::OnWindowDespawned(window, !FindPrespawned(window));
    return doRemoveScreen;
}

// Drops the top screen without asking for a veto, routing by level or reopening the screen below;
// the caller opens what comes next.
void StackManager::DeSpawnUIScreen() {
    GameObject* screen = PopScreeen();
    if (!screen) {
        ManageUIInput(false);
        return;
    }
    const std::string name = screen->name();
    if (FindPrespawned(*screen)) {
        screen->SetActive(false);
    } else if (name == screen_names::kOpponentFindScreen) {
        engine::Destroy(*screen);
        // The opponent search takes the screen beneath it along, and this path ends without a
        // closed notice for either.
        if (GameObject* below = PopScreeen()) RemoveWindow(*below);
        ManageUIInput(false);
        return;
    } else {
        // A screen made from a template would otherwise stay alive and unseen.
        engine::Destroy(*screen);
    }
    OnScreenStatusChangedEvent.Invoke(false, name, false);
    ManageUIInput(false);
}

void StackManager::QuitGame(float delay) {
    // Runs through the name registered in Awake; the two strings must stay the same.
    Invoke("QuitThisGame", delay);
}

// A phone keeps the app and only sends it out of sight; a desktop program is closed when the player
// says so, so everything still in memory is written first.
void StackManager::QuitThisGame() {
    if (!Constants::EndsOnQuit) {
        ExtentionMenthods::SendAppToBackground();
        return;
    }
    // The hook runs before the settings are saved, so whatever it stores there is written too. A
    // failed write is logged and does not stop the quit.
    if (SaveBeforeQuit) SaveBeforeQuit();
    if (!engine::Prefs::Save()) engine::Log::Warning("quit: the settings could not be written");
    engine::Application::Quit();
}

// ---- pointer input ---------------------------------------------------------------------------------

void StackManager::ManageUIInput(bool isSpawning) {
    // Pruning first is what allows the loop below to dereference each entry without a check.
    PruneStack();
    GameObject* top = PeekScreen();
    // Opening turns pointer input off below the new top; closing turns it on for the top alone.
    // With main menu, gameplay and pause popup stacked, opening the popup silences gameplay, and
    // closing it gives gameplay its input back. The main menu is never switched off here.
    if (isSpawning) {
        for (const auto& entry : GameWindowStack) {
            if (entry.get() == top || entry->name() == screen_names::kMainMenu) continue;
            ExtentionMenthods::SetPointerInput(*entry, false);
        }
    } else if (top) {
        ExtentionMenthods::SetPointerInput(*top, true);
    }
}

void StackManager::OnScreenStatusUpdated(bool isSpawned, const std::string& name, bool) {
    if (!isSpawned) return;
    // Unused assets are unloaded when a listed screen opens, not when one closes; the name must
    // match exactly.
    if (std::find(screensforunloading.begin(), screensforunloading.end(), name) !=
        screensforunloading.end()) {
        ExtentionMenthods::UnloadUnusedAssets();
    }
}

}  // namespace game
