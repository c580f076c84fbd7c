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
            const bool thin = boardThemeIndex == 10 || boardThemeIndex == 11;
            const char* base = IsDownTriangle(pos) ? "cellPrefabTriangleDown" : "cellPrefabTriangleUp";
            return std::string(base) + (thin ? "Thin" : "");
        }
        case BoardDesign::Circle:
            return "cellPrefabCircle" + std::to_string(pos.column());
    }
    return "cellPrefab";
}

}  // namespace game
