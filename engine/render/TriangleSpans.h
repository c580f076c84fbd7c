#pragma once
// Plain opaque triangles of one colour as the rows of pixels the software renderer would fill for them, to
// be filled as rectangles instead. The renderer tests every pixel of each triangle's bounding box, which
// for the thin or fanned triangles of walls, outlines and cell floors is many times their area; the rows
// come out the same pixel for pixel: corners cut to whole pixels, pixel centres tested, the top-left rule
// on edges.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class TriangleSpans {
public:
    // Appends the pixel rectangles that the triangles (every three indices) cover inside `bounds`, except
    // pairs of triangles the renderer may fill as one upright rectangle with its own rounding: `pairs` gets
    // the first triangle of each, for the renderer to draw alone. False, appending nothing, when such pairs
    // overlap or the triangles are too far out to work out the same way.
    bool Cover(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
               const SDL_Rect& bounds, std::vector<SDL_Rect>& out, std::vector<int>& pairs);

private:
    struct Row {
        int x0, x1, covered;
    };
    struct Span {
        int y, x0, x1;
    };
    void AddRow(int y, int x0, int x1);
    // Triangles `first` to `end` that share their first corner.
    void AddFan(const SDL_Vertex* vertices, const int* indices, int first, int end, const SDL_Rect& bounds);
    // The same fan, not convex but swept round its corner once, by the rows its outline encloses.
    void AddOutline(const SDL_Vertex* vertices, const int* indices, int first, int end,
                    const SDL_Rect& bounds, int top, int bottom);

    std::vector<Row> rows_;
    struct Crossing {
        int y, x, enter;  // enter: +1 where a row goes in, -1 where it comes out
    };
    std::vector<Span> merged_;
    std::vector<Crossing> crossings_;
    std::vector<char> left_;  // triangles left to the renderer
    // One bit a pixel of the rows being covered, from `origin_`.
    std::vector<std::uint64_t> grid_;
    SDL_Point origin_{};
    int words_ = 0, top_ = 0, bottom_ = 0;
};

}  // namespace engine
