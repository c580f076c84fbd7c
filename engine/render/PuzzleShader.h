#pragma once
// "UI/PuzzlePiece": one piece of a picture puzzle cut into flat-topped hexagons. It shows its window
// of "_MainTex" (tiled by that texture's scale and offset) inside the alpha of "_MarkTex", with a
// bevel along each of the six edges whose float is not 0: "_Top", "_Bottom", "_TopLeft",
// "_BottomLeft", "_TopRight", "_BottomRight" (all 1 unless set). "_Alpha" fades the whole piece.
// The editor marks an obstacle with "_Obstacle" 1: the piece is then "_ObstacleColor" inside the mask.
// Light falls from the upper left, so upper edges are lit and lower ones shaded.

#include "engine/render/Bitmap.h"

namespace engine {

class Material;

class PuzzleShader {
public:
    PuzzleShader() = delete;
    static constexpr const char* kName = "UI/PuzzlePiece";
    // Width of the bevel as a share of the piece's height.
    static constexpr float kBevelShare = 0.09f;

    static void Draw(const Material& material, Bitmap& out);
};

}  // namespace engine
