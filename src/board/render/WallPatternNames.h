#pragma once
// Names of the wall-pattern sprites of square boards: a cell's own name from its closed walls and the
// wall lines that end at it, and the one drawing of the sheet (turned or mirrored) that shows that name.
// Nothing in play uses it (the walls are drawn in one pass); the level editor and the sheet's artist do.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/model/BoardTypes.h"

namespace engine {
class Transform;
}

namespace game {

class Cell;
class MazeBoard;

// How one drawing of the sheet is placed to show a cell's pattern: mirrored first, then turned.
struct LinePatternSprite {
    std::string name;    // the drawing ("One", "Two_P_C3", ...), or the input when it is not mapped
    float rotation = 0;  // degrees about z, counter-clockwise: 0, 90, -90 or 180
    float scaleX = 1;    // -1 mirrors left and right
    float scaleY = 1;    // -1 mirrors up and down
};

// The cell's own name: "" with no wall, "Square" with four, else "One_U" .. "Three_L" followed by the
// corner marks of the lines that end here ("Two_UD_CUL_CDR").
std::string PatternDesignName(const Cell& cell);

// The drawing and placement for a cell's own name; names outside the 80 known ones come back unchanged
// and upright.
LinePatternSprite GenericLineSprite(std::string_view nameOfSprite);

// Resets the pattern's scale and turn, applies the drawing's placement and returns the drawing's name.
std::string GetGenericLineSpriteName(std::string_view nameOfSprite, engine::Transform& cellPattern);

// A corner piece where the walls of a cell and of its diagonal neighbour meet, and the corner marks it
// takes over from the two cells beside that corner.
struct CornerPiece {
    const char* name;   // "topRightCorner", "rightDownCorner", "downLeftCorner", "leftTopCorner"
    float x, y;         // anchored position in a cell 96 across
    float rotation;     // degrees about z
    GridPos beside[2];  // the cell above or below, and the one right or left
    std::array<const char*, 4> removed[2];  // the corner marks those two cells drop
};

// The corner pieces of a square cell, top-right, right-down, down-left and left-top in that order: where
// the diagonal cell is open (not masked) with both walls facing the corner open, and this cell either
// has both walls of that corner closed or is masked itself.
std::vector<CornerPiece> CornerPieces(const MazeBoard& board, const Cell& cell);

// The name split at "_" without the parts listed, joined again.
std::string RemoveCornerParts(std::string_view name, const std::array<const char*, 4>& parts);

// Where the shadow of a masked cell's pattern sits, by the pattern's turn (any multiple of 90 degrees,
// negative ones included) and mirror; none for any other turn.
std::optional<std::pair<float, float>> PatternShadowOffset(float rotation, float scaleX, float scaleY);
// The shadow of a corner piece, by its name; (0, 0) for a name that is none.
std::pair<float, float> CornerShadowOffset(std::string_view pieceName);

}  // namespace game
