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

    // A corner in the renderer's fixed point: cut to whole pixels, then one bit for the pixel centre.
    struct FixedPoint {
        std::int64_t x, y;
    };

private:
    struct Row {
        int x0, x1, covered;
    };
    void AddRow(int y, int x0, int x1);
    // AddRow without widening the rows TakeRuns reads, for callers that widen them once.
    void SetBits(int row, int x0, int x1);
    // Triangles `first` to `end` that share their first corner.
    void AddFan(const SDL_Vertex* vertices, const int* indices, int first, int end, const SDL_Rect& bounds);
    // How many of the triangles from `first` on (up to `end`) fan round their shared corner one after the
    // other, all turning one way and sweeping less than a full turn: no two of those share a pixel, and
    // together they cover what their outline, left in `outline_`, does (which may have notches where corners
    // were cut to whole pixels). `turns` tells whether any of them has an area.
    int SweptRun(const SDL_Vertex* vertices, const int* indices, int first, int end, bool& turns);
    // The rows `outline_` encloses, when each row of pixels crosses it twice at most: those between the two
    // crossings.
    void AddMonotone(const SDL_Rect& bounds);
    // The rows `outline_` encloses, whatever its shape.
    void AddOutline(const SDL_Rect& bounds);
    // The runs of the rows of bits, each under a run of the same ends on the row above joined to it.
    void TakeRuns(std::vector<SDL_Rect>& out);

    std::vector<Row> rows_;
    struct Crossing {
        int y, x, enter;  // enter: +1 where a row goes in, -1 where it comes out
    };
    std::vector<Crossing> crossings_;
    // The outline of the run of triangles being covered: their shared corner, then the others in order.
    std::vector<FixedPoint> outline_;
    std::vector<char> left_;  // triangles left to the renderer
    // Of the rectangles being put out, those that end on the row above the one being read.
    std::vector<std::size_t> open_, opened_;
    // One bit a pixel of the rows being covered, from `origin_`.
    std::vector<std::uint64_t> grid_;
    SDL_Point origin_{};
    int words_ = 0, top_ = 0, bottom_ = 0;
};

}  // namespace engine
