/*
 * Turns board enumerators into fixed text, with one switch per enumeration. The switches have no
 * default label, so a compiler with switch warnings on can point out an enumerator added without a
 * name. The return after each switch catches numbers cast to the enumeration that match no
 * enumerator. The returned pointers are to string literals: they last for the whole program and
 * must not be freed or written to.
 */
#include "board/model/BoardTypes.h"

namespace game {

const char* SideName(Side s) {
    switch (s) {
        case Side::L:
            return "L";
        case Side::R:
            return "R";
        case Side::U:
            return "U";
        case Side::D:
            return "D";
        case Side::UR:
            return "UR";
        case Side::RD:
            return "RD";
        case Side::DL:
            return "DL";
        case Side::LU:
            return "LU";
    }
    // Reached only by a value outside the eight sides, such as static_cast<Side>(8); no real side
    // shares this text.
    return "?";
}

const char* DirectionName(Direction d) {
    switch (d) {
        case Direction::Up:
            return "Up";
        case Direction::Right:
            return "Right";
        case Direction::Down:
            return "Down";
        case Direction::Left:
            return "Left";
        case Direction::UpRight:
            return "UpRight";
        case Direction::RightDown:
            return "RightDown";
        case Direction::DownLeft:
            return "DownLeft";
        case Direction::LeftUp:
            return "LeftUp";
        case Direction::NotDefined:
            return "NotDefined";
    }
    // An out-of-range number reads the same as NotDefined itself, so the text alone does not tell
    // the two apart.
    return "NotDefined";
}

const char* BoardDesignName(BoardDesign d) {
    switch (d) {
        case BoardDesign::Square:
            return "Square";
        case BoardDesign::Hexa:
            return "Hexa";
        case BoardDesign::Triangle:
            return "Triangle";
        case BoardDesign::Circle:
            return "Circle";
    }
    // BoardDesign has no NotDefined value, so an unknown number falls back to a real design: 4
    // gives "Square", just as 0 does.
    return "Square";
}

// Values 0 to 8 give the same text as DirectionName does for the same number; the T_ names start
// at 9.
const char* TrapDirectionName(TrapDirection d) {
    switch (d) {
        case TrapDirection::Up:
            return "Up";
        case TrapDirection::Right:
            return "Right";
        case TrapDirection::Down:
            return "Down";
        case TrapDirection::Left:
            return "Left";
        case TrapDirection::UpRight:
            return "UpRight";
        case TrapDirection::RightDown:
            return "RightDown";
        case TrapDirection::DownLeft:
            return "DownLeft";
        case TrapDirection::LeftUp:
            return "LeftUp";
        case TrapDirection::NotDefined:
            return "NotDefined";
        case TrapDirection::T_Left_Right:
            return "T_Left_Right";
        case TrapDirection::T_Left_Up:
            return "T_Left_Up";
        case TrapDirection::T_Left_Down:
            return "T_Left_Down";
        case TrapDirection::T_Right_Left:
            return "T_Right_Left";
        case TrapDirection::T_Right_Up:
            return "T_Right_Up";
        case TrapDirection::T_Right_Down:
            return "T_Right_Down";
        case TrapDirection::T_Up_Left:
            return "T_Up_Left";
        case TrapDirection::T_Up_Right:
            return "T_Up_Right";
        case TrapDirection::T_Down_Left:
            return "T_Down_Left";
        case TrapDirection::T_Down_Right:
            return "T_Down_Right";
    }
    return "NotDefined";
}

}  // namespace game
