#include "play/hint/HintArrowRules.h"

namespace game::hint_arrows {

ArrowColor ColorOfTheme(int themeIndex) {
    switch (themeIndex) {
        case 11:
            return ArrowColor::Blue;
        case 0:
        case 1:
        case 2:
        case 4:
        case 5:
        case 9:
        case 10:
        case 12:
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
            return "Prefabs/arrowForHintBlue";
        case ArrowColor::Green:
            return "Prefabs/arrowForHintGreen";
        case ArrowColor::Yellow:
            return "Prefabs/arrowForHintYellow";
        default:
            return "Prefabs/arrowForHint";
    }
}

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

float CircleArrowRotation(Direction h, int ring, Direction back, float plain) {
    switch (h) {
        case Direction::Right:
            return ring == 2 ? -157.5f : (ring == 3 ? -135.0f : -112.5f);
        case Direction::Down:
            if (back == Direction::LeftUp) {
                if (ring == 3 || ring == 5) return 180;
                return ring == 4 ? 172.5f : 157.5f;
            }
            return ring == 4 ? 168.5f : 157.5f;
        case Direction::Left:
            if (ring == 2) return 90 + 22.5f;
            if (ring == 3) return 90 + 11.25f;
            if (ring >= 4 && ring <= 12) return 90;
            return 90 - 22.5f;
        case Direction::UpRight:
            return ring == 2 ? -45.0f : -22.5f;
        case Direction::LeftUp:
            if (ring == 2 || ring == 3 || (ring >= 6 && ring <= 12)) return 0;
            return ring == 4 ? -11.25f : -22.5f;
        default:
            return plain;
    }
}

Direction TriangleDiagonal(Direction first, Direction second) {
    if (first == Direction::Right && second == Direction::Down) return Direction::RightDown;
    if (first == Direction::Left && second == Direction::Down) return Direction::DownLeft;
    if (first == Direction::Right && second == Direction::Up) return Direction::UpRight;
    if (first == Direction::Left && second == Direction::Up) return Direction::LeftUp;
    return Direction::NotDefined;
}

}  // namespace game::hint_arrows
