#pragma once
// Flags extra-wide screens and can lay a pause overlay over the game.

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

class ScreenTest final : public engine::Component {
public:
    // The last one that woke.
    static ScreenTest* Instance() { return instance_.get(); }
    // Screens subscribe while enabled; nothing raises it.
    static inline engine::Event<> OnScreenSizeChanged;
    // True when the pause overlay goes up, false when it comes down; the banner steps aside meanwhile.
    static inline engine::Event<bool> OnGamePauseChangedEvent;

    bool GamePauseEnable = false;
    engine::Handle<engine::GameObject> GamePause;
    // Set once the screen was more than 1.9 times wider than high; never cleared.
    bool isDeviceExtraTall = false;

    void Awake() override;
    void Update() override;

    void CheckForPauseGame();
    void ResumeGame();

private:
    static inline engine::Handle<ScreenTest> instance_;
};

}  // namespace game
