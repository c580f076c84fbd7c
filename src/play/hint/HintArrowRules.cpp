/*
 * Turns a theme, a colour or a step into what an arrow shows, by lookups and angle arithmetic that
 * keep no state. The colour found for a theme picks both an object name and a template, in two
 * switches that must stay in step.
 */
#include "play/hint/HintArrowRules.h"

#include "base/ScreenNames.h"
#include "board/geometry/BoardGeometry.h"
#include "board/render/BoardThemes.h"

namespace game::hint_arrows {

// Plain is not a result here: a theme that is neither Blue nor Yellow gets Green.
ArrowColor ColorOfTheme(int themeIndex) {
    switch (ThemeColorName(themeIndex)) {
        case ColorName::Blue:
            return ArrowColor::Blue;
        case ColorName::Yellow:
            return ArrowColor::Yellow;
        default:
            return ArrowColor::Green;
    }
}

std::string_view ArrowName(ArrowColor color) {
    switch (color) {
        case ArrowColor::Blue:
            return "arrowForHintBlue";
        case ArrowColor::Green:
            return "arrowForHintGreen";
        case ArrowColor::Yellow:
            return "arrowForHintYellow";
        default:
            return "arrowForHint";
    }
}

std::string_view ArrowTemplate(ArrowColor color) {
    switch (color) {
        case ArrowColor::Blue:
            return screen_names::kPrefabsArrowForHintBlue;
        case ArrowColor::Green:
            return screen_names::kPrefabsArrowForHintGreen;
        case ArrowColor::Yellow:
            return screen_names::kPrefabsArrowForHintYellow;
        default:
            return screen_names::kPrefabsArrowForHint;
    }
}

// Each turn is the wanted bearing less 180: Up is 90 - 180 = -90, the same as 270, and UpRight is
// 60 - 180 = -120, or 240. Left and NotDefined share the 0.
float ArrowRotation(Direction h) {
    switch (h) {
        case Direction::Up:
            return 270;
        case Direction::Right:
            return 180;
        case Direction::Down:
            return 90;
        case Direction::UpRight:
            return 240;
        case Direction::RightDown:
            return 120;
        case Direction::DownLeft:
            return 60;
        case Direction::LeftUp:
            return 300;
        default:
            return 0;
    }
}

// The cell's own turn comes off because the arrow inherits it: bearing 90 on a cell turned 30
// gives -120, and -120 + 30 = -90 turns the left-pointing art up.
float CircleArrowRotation(GridPos cell, float boardBearing) {
    return NormalisedAngle(boardBearing - 180.0f - CircleCellRotation(cell));
}

// Order counts: the sideways step must come first, so Down then Right gives NotDefined.
Direction TriangleDiagonal(Direction first, Direction second) {
    if (first == Direction::Right && second == Direction::Down) return Direction::RightDown;
    if (first == Direction::Left && second == Direction::Down) return Direction::DownLeft;
    if (first == Direction::Right && second == Direction::Up) return Direction::UpRight;
    if (first == Direction::Left && second == Direction::Up) return Direction::LeftUp;
    return Direction::NotDefined;
}

}  // namespace game::hint_arrows
