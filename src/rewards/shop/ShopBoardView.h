#pragma once
// What the shops ask of the board on the game screen when they close or pay hint powers. The board sits
// above the shops, so the start-up wiring supplies the lookup; while no board is open there is none.

#include <functional>
#include <utility>

namespace game {

class ShopBoardView {
public:
    using Lookup = std::function<ShopBoardView*()>;

    virtual ~ShopBoardView() = default;

    // The board takes touches again and shows the selected theme.
    virtual void ClosedCustomiseGameplay() = 0;
    // The hint button's count, and its count-up effect.
    virtual void UpdatePowerCount() = 0;
    virtual void ShowUpdatePowerCountParticle() = 0;

    static void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }
    static ShopBoardView* Current() { return lookup_ ? lookup_() : nullptr; }

private:
    static inline Lookup lookup_;
};

}  // namespace game
