#pragma once
// The swipe lesson's tables: what each step of the square lesson says and shows, how the turned
// landscape board maps a direction, and how the hand and arrows are posed for a direction.

#include <optional>
#include <string_view>

#include "board/model/BoardTypes.h"
#include "engine/core/Math.h"

namespace game {

struct SwipeStepContent {
    std::string_view text;         // the half-width text of the message box
    std::string_view shownSymbol;  // shown beside it
    std::string_view hiddenSymbol;
};

// Steps 0 to 2 of the square lesson; none for any other step.
std::optional<SwipeStepContent> SwipeStepFor(int step, bool portrait);

// The board direction a step teaches (Right, Down, Left); NotDefined outside 0..2.
Direction TaughtDirection(int step);

// The board is drawn turned in landscape, so a board direction shows as another on screen.
Direction GetDirectionOfLandscape(Direction d);

struct SwipePose {
    float arrowSignRotation = 0;  // degrees about the screen axis
    float arrowRotation = 0;      // the overlay's direction arrow
    engine::Vector2 handGroupPosition{0, 0};
    bool mirrored = false;  // the hand's scale (-1, 1, 1), its arrow sign at (-20, 80)
};

// None for NotDefined: the hand and arrows keep their pose.
std::optional<SwipePose> SwipePoseFor(Direction d);

// Where the hand slides to from its origin during one stroke.
engine::Vector2 HandStrokeOffset(Direction d);

// One stroke of the hand: the press, the slide, the lift and the fade, then the rest before the next.
inline constexpr float kHandCycleSeconds = 3.0f;

}  // namespace game
