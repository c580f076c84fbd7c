#pragma once
// What the token's trigger, the teleporter's touch and the ice-stuck popup ask of the board on the game
// screen. The board sits above its effects, so the start-up wiring supplies the lookup; until it does,
// and while no board is open, there is none.

#include <functional>
#include <utility>

#include "board/model/LevelStatus.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BoardEffectsView {
public:
    using Lookup = std::function<BoardEffectsView*()>;

    virtual ~BoardEffectsView() = default;

    // The board's reset button, or null.
    virtual engine::GameObject* ResetBtnObject() const = 0;
    virtual void IndicatorCollided(LevelFailedType lft) = 0;
    virtual void OnTeleportTouch() = 0;

    static void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }
    // The open board, or null.
    static BoardEffectsView* Current() { return lookup_ ? lookup_() : nullptr; }

private:
    static inline Lookup lookup_;
};

}  // namespace game
