#pragma once
// What the screen stack, the interface sounds and the gift rescue ask of the board on the game screen:
// where the level stands, closing its help and its music, whether its gift counts. The board sits above
// them, so the start-up wiring supplies the lookup; until it does, and while no board is open, there is
// none.

#include <functional>
#include <utility>

namespace game {

class BoardView {
public:
    using Lookup = std::function<BoardView*()>;

    virtual ~BoardView() = default;

    virtual bool isHomeButtonPressed() const = 0;
    virtual bool isLevelCompleted() const = 0;
    virtual bool isRescueCalled() const = 0;
    virtual bool levelloaded() const = 0;
    virtual bool isHelpAvailable() const = 0;
    virtual void DestroyHelp(bool fromback) = 0;
    virtual void SetGameplaySound() = 0;
    // Whether this level's gift counts as earned when the level-complete popup fills the bar.
    virtual void SetGiftAchieved(bool achieved) = 0;

    static void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }
    // The open board, or null.
    static BoardView* Current() { return lookup_ ? lookup_() : nullptr; }

private:
    static inline Lookup lookup_;
};

}  // namespace game
