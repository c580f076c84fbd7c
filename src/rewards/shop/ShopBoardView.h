#pragma once
// What the shops ask of the board on the game screen when they close or pay hint powers. The board sits
// above the shops, so the start-up wiring supplies the lookup; while no board is open there is none.

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Math.h"

namespace game {

class ShopBoardView {
public:
    using Lookup = std::function<ShopBoardView*()>;

    virtual ~ShopBoardView() = default;

    // The board takes touches again and shows the selected theme.
    virtual void ClosedCustomiseGameplay() = 0;
    // Whether the board takes touches; the theme popup holds it off while it is open.
    virtual void SetTouchBoard(bool /*takes*/) {}
    // The theme button's world position, which the theme popup points at.
    virtual std::optional<engine::Vector3> ThemeButtonPosition() const { return std::nullopt; }
    // Draws the theme button above (order 2) or back among (order 0) the popups.
    virtual void SetThemeButtonOrder(int /*order*/) {}
    // Whether the power-up bar stands out from the bottom edge in portrait.
    virtual bool PowerBarRaised() const { return false; }
    // The hint button's count, and its count-up effect.
    virtual void UpdatePowerCount() = 0;
    virtual void ShowUpdatePowerCountParticle() = 0;

    static void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }
    static ShopBoardView* Current() { return lookup_ ? lookup_() : nullptr; }

private:
    static inline Lookup lookup_;
};

}  // namespace game
