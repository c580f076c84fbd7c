#pragma once
// How a hint arrow looks on its cell: the colour set of a theme, the object names per colour, the z
// turn per direction, the ring corrections of circle boards and the diagonals of triangle boards. The
// arrow art points left at no turn.

#include <string_view>

#include "board/model/BoardTypes.h"

namespace game::hint_arrows {

enum class ArrowColor { Green = 0, Blue = 1, Yellow = 2, Plain = 3 };

ArrowColor ColorOfTheme(int themeIndex);
// The arrow object's name under a cell's root ("arrowForHintBlue"), and its template ("Prefabs/...").
std::string_view ArrowName(ArrowColor color);
std::string_view ArrowTemplate(ArrowColor color);
// The four arrow names a cell's root may hold.
inline constexpr std::string_view kAllArrowNames[] = {"arrowForHint", "arrowForHintBlue",
                                                      "arrowForHintYellow", "arrowForHintGreen"};

float ArrowRotation(Direction h);
// The turn under the root of ring cell `cell` (which carries the cell's own turn) that points the arrow
// along `boardBearing`, the way to go on the board (from this cell to the next, or for the last cell from
// the previous one to this).
float CircleArrowRotation(GridPos cell, float boardBearing);
// On triangle boards a turn over two steps becomes one diagonal arrow; NotDefined when it is no turn.
Direction TriangleDiagonal(Direction first, Direction second);

}  // namespace game::hint_arrows
