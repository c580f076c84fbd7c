/*
 * Turns a board design, together with a position, theme or side, into the name of a cell template
 * or of one of its wall children. Both functions are plain lookups without state, so equal
 * arguments give equal names.
 */
#include "board/geometry/CellTemplateNames.h"

#include "board/geometry/BoardGeometry.h"

namespace game {

std::string CellTemplateName(BoardDesign design, GridPos pos, int boardThemeIndex) {
    switch (design) {
        case BoardDesign::Square:
            return "cellPrefab";
        case BoardDesign::Hexa:
            return "cellPrefabHexa";
        case BoardDesign::Triangle: {
            // Themes 10 and 11 alter triangles alone: a downward cell is
            // "cellPrefabTriangleDownThin" on theme 10 and "cellPrefabTriangleDown" on theme 9.
            const bool thin = boardThemeIndex == 10 || boardThemeIndex == 11;
            const char* base = IsDownTriangle(pos) ? "cellPrefabTriangleDown" : "cellPrefabTriangleUp";
            return std::string(base) + (thin ? "Thin" : "");
        }
        case BoardDesign::Circle:
            // The column of a ring cell is its ring, so column 3 gives "cellPrefabCircle3"
            // wherever on that ring the cell lies.
            return "cellPrefabCircle" + std::to_string(pos.column());
    }
    return "cellPrefab";
}

const char* WallChildName(BoardDesign design, Side s) {
    if (design == BoardDesign::Circle) {
        switch (s) {
            case Side::L:
                return "Left";
            case Side::R:
                return "Right";
            case Side::LU:
                return "Up";
            case Side::D:
                return "Down";
            case Side::UR:
                return "Up2";
            // U, RD and DL end here, so callers must test for null before using the name as text.
            default:
                return nullptr;
        }
    }
    switch (s) {
        case Side::L:
            return "Left";
        case Side::R:
            return "Right";
        case Side::U:
            return "Up";
        case Side::D:
            return "Down";
        case Side::UR:
            return "UpRight";
        case Side::RD:
            return "RightDown";
        case Side::DL:
            return "DownLeft";
        case Side::LU:
            return "LeftUp";
    }
    return nullptr;
}

}  // namespace game
