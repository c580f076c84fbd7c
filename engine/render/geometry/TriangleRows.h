#pragma once
// The rows of pixels triangles cover by the software renderer's own rule for a triangle (corners cut to
// whole pixels, pixel centres tested, the top-left rule on edges), for fills of our own. Unlike
// TriangleSpans, which leaves to the renderer the pairs it would draw its own way, every triangle is
// covered: two that make an upright rectangle as that rectangle.

#include <SDL.h>

#include <vector>

#include "engine/render/geometry/TriangleSpans.h"

namespace engine {

class TriangleRows {
public:
    // Appends the pixel rectangles the triangles (every three indices) cover inside `bounds`; rectangles
    // may overlap. False, appending nothing, when the triangles are too far out to work out.
    bool Cover(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
               const SDL_Rect& bounds, std::vector<SDL_Rect>& out);

    // What the renderer makes of two triangles drawn alone in one call (six indices from `pair`), the way
    // it tells them from the indices they share and the corners' exact positions and colours: one upright
    // rectangle with its own rounding (left in `out`), nothing at all, or each triangle on its own.
    enum class PairDrawing { Rectangle, Nothing, Triangles };
    static PairDrawing RenderersPair(const SDL_Vertex* vertices, const int* pair, SDL_Rect& out);

private:
    // The rectangle two triangles make when they split one upright rectangle along a diagonal.
    static bool SplitRectangle(const SDL_Vertex* vertices, const int* a, const int* b, SDL_Rect& out);

    TriangleSpans spans_;
    std::vector<int> kept_;
    std::vector<int> pairs_;
    std::vector<int> ignored_;
};

}  // namespace engine
