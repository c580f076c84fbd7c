#pragma once
// Names of the wall-pattern sprites of square boards: a cell's own name from its closed walls and the
// wall lines that end at it, and the one drawing of the sheet (turned or mirrored) that shows that name.
// Nothing in play uses it (the walls are drawn in one pass); the level editor and the sheet's artist do.

#include <string>
#include <string_view>

namespace engine {
class Transform;
}

namespace game {

class Cell;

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

}  // namespace game
