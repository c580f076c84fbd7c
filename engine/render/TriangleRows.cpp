#include "engine/render/TriangleRows.h"

#include <algorithm>
#include <climits>

namespace engine {

namespace {

SDL_Point Whole(const SDL_Vertex& v) {
    return {static_cast<int>(v.position.x), static_cast<int>(v.position.y)};
}

}  // namespace

bool TriangleRows::SplitRectangle(const SDL_Vertex* vertices, const int* a, const int* b, SDL_Rect& out) {
    SDL_Point p[6];
    for (int k = 0; k < 3; ++k) {
        p[k] = Whole(vertices[a[k]]);
        p[k + 3] = Whole(vertices[b[k]]);
    }
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const SDL_Point& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    if (x0 == x1 || y0 == y1) return false;
    // Each triangle has three different corners of the rectangle, and the corners they miss are opposite
    // ones: then they meet along the other diagonal and cover the rectangle once.
    const auto corner = [&](SDL_Point q) {
        if ((q.x != x0 && q.x != x1) || (q.y != y0 && q.y != y1)) return -1;
        return (q.x == x1 ? 1 : 0) + (q.y == y1 ? 2 : 0);
    };
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const int c = corner(p[t * 3 + k]);
            if (c < 0 || (seen & (1 << c))) return false;
            seen |= 1 << c;
        }
        missing[t] = __builtin_ctz(~seen & 15);
    }
    if ((missing[0] ^ missing[1]) != 3) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool TriangleRows::Cover(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                         const SDL_Rect& bounds, std::vector<SDL_Rect>& out) {
    const std::size_t start = out.size();
    const int triangles = indexCount / 3;
    for (int i = 0; i < triangles * 3; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) return false;
    }
    // Rectangles first, so the triangles left seldom pair in ways the spans leave out.
    kept_.clear();
    for (int t = 0; t < triangles; ++t) {
        SDL_Rect r;
        if (t + 1 < triangles && SplitRectangle(vertices, indices + t * 3, indices + t * 3 + 3, r)) {
            if (SDL_IntersectRect(&r, &bounds, &r)) out.push_back(r);
            ++t;
            continue;
        }
        kept_.insert(kept_.end(), indices + t * 3, indices + t * 3 + 3);
    }
    if (!spans_.Cover(vertices, vertexCount, kept_.data(), static_cast<int>(kept_.size()), bounds, out,
                      pairs_)) {
        out.resize(start);
        return false;
    }
    // What the spans left out may look like a rectangle to the renderer without being one; each
    // triangle alone is no pair.
    for (int pair : pairs_) {
        for (int t = pair; t < pair + 2; ++t) {
            const int* triangle = kept_.data() + t * 3;
            if (!spans_.Cover(vertices, vertexCount, triangle, 3, bounds, out, ignored_)) {
                out.resize(start);
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
