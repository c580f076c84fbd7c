/*
 * Computes editor positions, scales and ring values from the design and the counts alone, without
 * shared state. The spawn points are unscaled and local to "Maze"; MazeScale then sizes the whole
 * object to suit the counts.
 */
#include "editor/EditorPlacement.h"

#include <algorithm>

#include "board/geometry/BoardGeometry.h"

namespace game::editor {

std::vector<CellSpawn> CellSpawnPoints(BoardDesign design, int columns, int rows) {
    std::vector<CellSpawn> out;
    if (design == BoardDesign::Circle || columns < 1 || rows < 1) return out;
    const float s = kEditorCellSize;
    // An odd count loses half a cell in the integer division below, and this puts it back: 3
    // square columns start at 24 - 48 - 24 = -48, and 4 start at 24 - 96 = -72.
    const float hx = columns % 2 == 1 ? s / 2 : 0;
    const float hy = rows % 2 == 1 ? s / 2 : 0;
    const auto halfC = static_cast<float>(columns / 2);
    const auto halfR = static_cast<float>(rows / 2);
    float x0 = s / 2 - s * halfC - hx;
    float y0 = s / 2 - s * halfR - hy;
    float columnStep = s;
    float rowStep = s;
    if (design == BoardDesign::Hexa) {
        // Hexagon rows interlock, so they are three quarters of a cell apart: 36 instead of 48.
        rowStep = 3 * s / 4;
        y0 = rowStep / 2 - rowStep * halfR - hy;
    } else if (design == BoardDesign::Triangle) {
        columnStep = s / 2;
        x0 = s / 4 - (s / 2) * halfC - hx;
    }
    out.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int c = 1; c <= columns; ++c) {
        const float x = x0 + columnStep * static_cast<float>(c - 1);
        for (int r = 1; r <= rows; ++r) {
            // Odd hexagon rows sit half a cell left of their column.
            const float offset = design == BoardDesign::Hexa && r % 2 == 1 ? -s / 2 : 0;
            out.push_back({Pos(c, r), {x + offset, y0 + rowStep * static_cast<float>(r - 1)}});
        }
    }
    return out;
}

float MazeScale(BoardDesign design, int columns, int rows) {
    if (design == BoardDesign::Circle) return columns == 12 || rows == 12 ? 0.95f : 1.0f;
    float a = 22;
    float b = 22;
    if (design == BoardDesign::Hexa) {
        a = 24;
        b = 30;
    } else if (design == BoardDesign::Triangle) {
        a = 50;
    }
    // A square board of 10 by 20 gets min(2.2, 1.1) = 1.1; counts below 1 are taken as 1 to avoid
    // dividing by zero.
    return std::min(a / static_cast<float>(std::max(1, columns)), b / static_cast<float>(std::max(1, rows)));
}

engine::Vector2 MazeAnchoredPosition(BoardDesign design) {
    return design == BoardDesign::Circle ? engine::Vector2{95, 50} : engine::Vector2{95, 0};
}

int GetMazeRow(BoardDesign design, int mazeRows, int ring) {
    // The qualifier is needed: without it the function would call itself endlessly.
    return game::GetMazeRow(design, mazeRows, ring);
}

float GetCircleElementRotation(int ring) {
    return ring >= 1 && ring <= kEditorMaxRings ? CircleAngleStep(ring) : 0.0f;
}

}  // namespace game::editor
