#pragma once
// The board component of the game screen, reached through its static Instance() by the HUD, the
// popups, the screen stack and the online mode.

#include "engine/core/Component.h"
#include "base/Screen.h"

namespace game {

enum class LevelStatus { NotDefined = 0, Failed = 1, Completed = 2 };
enum class LevelFailedType { Enemy = 0, Trap = 1, Timer = 2, None = 3 };

class Gameplay : public Screen {
public:
    // Set when the board wakes; null when there is none.
    static Gameplay* Instance() { return instance_.get(); }

    LevelStatus CurruntLevelStatus = LevelStatus::NotDefined;
    LevelFailedType CurruntLevelFailedType = LevelFailedType::None;
    bool isLevelCompleted = false;
    bool isRescueCalled = false;
    bool isHomeButtonPressed = false;
    bool levelloaded = false;
    bool isHelpAvailable = false;
    int HelpNumber = 0;
    bool isBonusLevel = false;

    void Awake() override { instance_ = this; }

    // Ends the help tip on screen; `fromback` when the back action asks.
    virtual void DestroyHelp(bool fromback);

    // Starts the level's music track: the online match, bonus, enemy, slippery and trap levels each
    // have their own, every other level the first.
    void SetGameplaySound();

private:
    static inline engine::Handle<Gameplay> instance_;
};

}  // namespace game
