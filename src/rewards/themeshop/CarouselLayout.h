#pragma once
// How the in-game theme carousel's card sits in each orientation. Upright it is a narrow card with one
// theme in view; turned, the card widens to show the themes either side of the current one, veiled and
// out of reach of taps, so the next and previous buttons still decide. The carousel itself moves the
// same way in both: one step per theme.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"
#include "engine/platform/Screen.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
}  // namespace engine

namespace game {

class CarouselLayout final : public engine::Component {
public:
    using Obj = engine::Handle<engine::GameObject>;

    // The card's size in each orientation, in canvas units, before it is scaled to fit the screen.
    static constexpr engine::Vector2 kPortraitCard{600, 520};
    static constexpr engine::Vector2 kLandscapeCard{1640, 520};

    Obj card, portraitFace, landscapeFace, window, previousVeil, nextVeil, previousButton, nextButton;
    engine::Handle<engine::GridLayoutGroup> rows;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void Apply(engine::ScreenOrientation orientation);
    bool wide() const { return wide_; }

private:
    void FitToScreen();

    engine::Subscription orientationChanged_;
    bool wide_ = false;
    float fittedWidth_ = -1;
};

}  // namespace game
