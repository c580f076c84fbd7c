#pragma once
// A 4 x 4 matrix of an affine map between two transforms' spaces, rows by columns: points are columns
// (x, y, z, 1), so the last column is the translation.

#include <array>

#include "engine/core/Math.h"

namespace game {

struct Matrix4x4 {
    std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    float operator()(int row, int column) const { return m[row][column]; }
    engine::Vector3 MultiplyPoint(engine::Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
};

}  // namespace game
