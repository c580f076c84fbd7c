#pragma once
// Which open neighbours of the token's cell get a tap-to-move marker, which of them the player can tap,
// and how each marker is named and turned. Pure rules over the board; the board makes the objects.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/model/MazeBoard.h"

namespace game {

struct MarkerSpot {
    Cell* nc = nullptr;
    Direction d = Direction::NotDefined;
    bool active = false;  // shown and tappable; an inactive one only carries the joystick's direction
    std::string name;     // "PossibleMove" + the direction's name
};

struct MarkerQuery {
    const Cell* cameFrom = nullptr;  // the trail's last cell but one
    bool onlyInJoyStick = false;
    std::function<bool(const Cell&)> hasBonusCoin;  // a coin still lies on the cell
    bool bonusLevel = false;
};

class PossibleMoves {
public:
    // A corridor worth entering: a junction, the end cell, a teleporter cell or, on bonus levels, a coin.
    static bool havePathAhead(const MazeBoard& board, const Cell& nc, const MarkerQuery& query);
    // Whether a marker towards nc (seen from c) is worth showing: not into a pocket that dead-ends
    // within two cells.
    static bool havePathAheadForTwoSteps(const MazeBoard& board, const Cell& nc, const Cell& c,
                                         const MarkerQuery& query);
    static std::vector<MarkerSpot> Choose(const MazeBoard& board, const Cell& c, const MarkerQuery& query);

    // The direction a marker's name stands for; none for any other name.
    static std::optional<Direction> DirectionOfMarker(std::string_view name);

    // Degrees about the view axis on square, hexagon and triangle boards (with the triangle tilt).
    static float Rotation(BoardDesign design, Direction d, const Cell& nc);
    // Circle boards: turned along the line from c's middle to nc's, however wide the ring's cells are.
    static float CircleRotation(const Cell& c, const Cell& nc);
};

}  // namespace game
