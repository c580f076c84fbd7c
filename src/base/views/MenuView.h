#pragma once
// What the level-end popups and the game screen ask of the menus: the thanks after a paid video, the
// download of the pack a level belongs to, the mode buttons of the main menu and the size of the
// mode-unlock notice. The menus sit above them, so the start-up wiring supplies the lookup; until it
// does there is none, and the asks do nothing.

#include <functional>
#include <utility>

#include "base/ProfileEnums.h"
#include "engine/core/Math.h"

namespace game {

class MenuView {
public:
    using Lookup = std::function<MenuView*()>;

    // The main menu's mode buttons, each of which starts its own routine there.
    enum class ModeButton { Expert, Timer, Night, Multiplayer };

    virtual ~MenuView() = default;

    // Opens the thanks for `coins` (and `powers` hint powers) already paid; nothing when no screen stack
    // is up.
    virtual void ShowThanksForWatching(int coins, int powers = 0) = 0;
    virtual void DownloadBunchOfThisLevel(int levelNo, GameModes modeToCheck, bool showDownloadPopup) = 0;
    // Starts the button's routine on the main menu; nothing while no main menu is there.
    virtual void StartModeButtonRoutine(ModeButton button) = 0;
    // The mode-unlock notice keeps its own size wherever it is placed.
    virtual engine::Vector2 ModeUnlockNoticeSize() const = 0;

    static void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }
    static MenuView* Current() { return lookup_ ? lookup_() : nullptr; }

private:
    static inline Lookup lookup_;
};

}  // namespace game
