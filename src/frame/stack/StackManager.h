#pragma once
// The screen stack. Every screen and popup opens by its template name; the stack plays the open
// animation, decides which screen receives pointer input, closes the top screen on the back action
// with the screens' own vetoes and the routing out of a level, and raises the screen-status event.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ScreenNames.h"
#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"
#include "frame/stack/PrespawedScreen.h"

namespace game {

class StackManager final : public engine::Component {
public:
    // Set when it wakes; null before that.
    static StackManager* Instance() { return instance_.get(); }

    // (isSpawned, screen name, HideInSomeCondition); the stack always passes false as the third.
    static inline engine::Event<bool, const std::string&, bool> OnScreenStatusChangedEvent;

    std::vector<engine::Handle<engine::GameObject>> GameWindowStack;  // back() is the top
    std::vector<PrespawedScreen> prespawedScreens;
    engine::Handle<engine::GameObject> UICanvas;
    std::vector<std::string> screensforunloading = {
        screen_names::kEpisodeScreen,      screen_names::kMainMenu,
        screen_names::kGameplay,           screen_names::kLevelCompletedPopup,
        screen_names::kLevelFailedPopupAB, screen_names::kOpponentFindScreen,
        screen_names::kWinnerScreen};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::GameObject* SpawnUIScreen(std::string_view name, bool doRequireLoading, float loadTime,
                                      bool setUIParent, bool SetPositionOnZero);
    engine::GameObject* SpawnUIScreen(std::string_view name, bool doRequireLoading, bool setUIParent) {
        return SpawnUIScreen(name, doRequireLoading, 0, setUIParent, true);
    }
    engine::GameObject* SpawnUIScreen(std::string_view name) {
        return SpawnUIScreen(name, false, 0, true, true);
    }
    void PushScreen(engine::GameObject& screen);
    engine::GameObject* DespawnLastScreenAndSpawningNewScreen(std::string_view name, float despawnDelay);
    engine::GameObject* GetUIScreen(std::string_view name);
    engine::GameObject* SpawnPrefabFromResources(std::string_view path, bool SpawnIfDuplicate);
    engine::GameObject* LoadResolutionPauseScreen();
    void ShowMessage(std::string_view titleID, std::string_view messageID, bool doSetAsLastSibling);

    engine::GameObject* PeekScreen() const;
    std::string PeekScreenName() const;
    engine::GameObject* PopScreeen();
    void OnBackButtonPressed(bool ignoreInput);
    // Closes that screen: by the back operation when it is on top, else taken out of the stack alone,
    // leaving the screens above it. For screens that lead on and must not close whatever lies on top.
    void CloseScreen(engine::GameObject& screen);
    void DeSpawnUIScreen();
    void QuitGame(float delay);
    // Writes the player's data before the game ends; the start-up wiring sets it.
    static inline std::function<void()> SaveBeforeQuit;

    void InvokeScreenStatusUpdate(bool isSpawned, const std::string& name, bool HideInSomeCondition) {
        OnScreenStatusChangedEvent.Invoke(isSpawned, name, HideInSomeCondition);
    }
    void invokeScreenStatusMethod(bool isSpawned, const std::string& name) {
        OnScreenStatusChangedEvent.Invoke(isSpawned, name, false);
    }
    bool doAllowPerformBackForScreens(const PrespawedScreen&) const { return true; }
    void AssignScreenToPrespawned(engine::GameObject&) {}

    // The prespawned record of a screen object, or null.
    const PrespawedScreen* FindPrespawned(const engine::GameObject& screen) const;
    const PrespawedScreen* FindPrespawned(std::string_view name) const;
    bool Holds(const engine::GameObject& screen) const;

private:
    void QuitThisGame();
    void ManageUIInput(bool isSpawning);
    bool doAllowPerformBackForPopups(engine::GameObject& window);
    bool HandleGamePlayFlow(engine::GameObject& window, bool doRemoveScreen);
    void OnScreenStatusUpdated(bool isSpawned, const std::string& name, bool hide);
    // Shows a screen that is already on the stack again after the one above it closed.
    void ReopenScreen(engine::GameObject& screen);
    void PopAndDestroy(engine::GameObject& screen);
    void RemoveWindow(engine::GameObject& window);
    void PruneStack();

    static inline engine::Handle<StackManager> instance_;
    engine::Subscription backKey_;
    engine::Subscription screenStatus_;
};

}  // namespace game
