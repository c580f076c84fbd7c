/*
 * Lookup tables for the swipe lesson, without any state. A step gives its text and symbols and the
 * board direction it teaches; in landscape that direction is first turned into the one seen on
 * screen. The screen direction then selects the pose of the hand and arrows and the path of the
 * stroke. Values outside the tables give an empty or neutral result.
 */
#include "board/helps/SwipeTutorial.h"

namespace game {

std::optional<SwipeStepContent> SwipeStepFor(int step, bool portrait) {
    switch (step) {
        case 0:
            // The landscape texts must agree with TaughtDirection passed through
            // GetDirectionOfLandscape: step 0 teaches Right, which turns into Up, and the
            // landscape text says up.
            return portrait ? SwipeStepContent{"txtSwipeRight", "symbol-right", "symbol-up"}
                            : SwipeStepContent{"txtSwipeUp", "symbol-up", "symbol-right"};
        case 1:
            return portrait ? SwipeStepContent{"txtSwipeDown", "symbol-down", "symbol-right"}
                            : SwipeStepContent{"txtSwipeRight", "symbol-right", "symbol-down"};
        case 2:
            return portrait ? SwipeStepContent{"txtSwipeLeft", "symbol-left", "symbol-down"}
                            : SwipeStepContent{"txtSwipeDown", "symbol-down", "symbol-left"};
        default:
            return std::nullopt;
    }
}

Direction TaughtDirection(int step) {
    switch (step) {
        case 0:
            return Direction::Right;
        case 1:
            return Direction::Down;
        case 2:
            return Direction::Left;
        default:
            return Direction::NotDefined;
    }
}

// A quarter turn counterclockwise, diagonals included: Up becomes Left, and UpRight becomes
// LeftUp. Four turns lead back to the start. The mapping is one way, so it must be applied only
// once to a board direction.
Direction GetDirectionOfLandscape(Direction d) {
    switch (d) {
        case Direction::Up:
            return Direction::Left;
        case Direction::Right:
            return Direction::Up;
        case Direction::Down:
            return Direction::Right;
        case Direction::Left:
            return Direction::Down;
        case Direction::UpRight:
            return Direction::LeftUp;
        case Direction::RightDown:
            return Direction::UpRight;
        case Direction::DownLeft:
            return Direction::RightDown;
        case Direction::LeftUp:
            return Direction::DownLeft;
        default:
            return Direction::NotDefined;
    }
}

std::optional<SwipePose> SwipePoseFor(Direction d) {
    switch (d) {
        case Direction::Up:
            // The two rotations always differ by half a turn, because the sign's picture points up
            // at rest while the overlay's arrow points down. For Right, -90 turns the sign
            // clockwise and 90 turns the arrow to the same heading.
            return SwipePose{0, 180, {100, 0}, false};
        case Direction::Right:
            return SwipePose{-90, 90, {0, -100}, false};
        case Direction::Down:
            return SwipePose{180, 0, {100, 0}, false};
        case Direction::Left:
            return SwipePose{90, -90, {0, -100}, false};
        case Direction::UpRight:
            return SwipePose{-45, 135, {50, -100}, false};
        case Direction::RightDown:
            return SwipePose{-135, 45, {-140, -38}, true};
        case Direction::DownLeft:
            return SwipePose{135, -45, {120, -60}, false};
        case Direction::LeftUp:
            return SwipePose{45, -135, {-100, -80}, true};
        default:
            return std::nullopt;
    }
}

// Each axis moves by 100 or not at all, so a diagonal stroke is longer, about 141 units. An
// undefined direction leaves the hand at its origin.
engine::Vector2 HandStrokeOffset(Direction d) {
    switch (d) {
        case Direction::Up:
            return {0, 100};
        case Direction::Right:
            return {100, 0};
        case Direction::Down:
            return {0, -100};
        case Direction::Left:
            return {-100, 0};
        case Direction::UpRight:
            return {100, 100};
        case Direction::RightDown:
            return {100, -100};
        case Direction::DownLeft:
            return {-100, -100};
        case Direction::LeftUp:
            return {-100, 100};
        default:
            return {0, 0};
    }
}

}  // namespace game
