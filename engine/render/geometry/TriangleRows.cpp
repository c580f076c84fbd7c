#include "engine/render/geometry/TriangleRows.h"

#include <algorithm>
#include <climits>

namespace engine {

namespace {

SDL_Point Whole(const SDL_Vertex& v) {
    return {static_cast<int>(v.position.x), static_cast<int>(v.position.y)};
}

}  // namespace

TriangleRows::PairDrawing TriangleRows::RenderersPair(const SDL_Vertex* vertices, const int* pair,
                                                      SDL_Rect& out) {
    const int* before = pair;
    const int k0 = pair[3], k1 = pair[4], k2 = pair[5];
    int shared = 0;
    for (int j = 0; j < 3; ++j) shared += before[j] == k0 || before[j] == k1 || before[j] == k2 ? 1 : 0;
    if (shared != 2) return PairDrawing::Triangles;
    const SDL_FPoint p0 = vertices[k0].position, p1 = vertices[k1].position, p2 = vertices[k2].position;
    // Its top-left and bottom-right corners are looked for in the second triangle only, and when none is,
    // the last corner stands in.
    int a = 0, b = 0;
    if (p0.x <= p1.x && p0.y <= p1.y) {
        a = p0.x <= p2.x && p0.y <= p2.y ? k0 : k2;
    } else {
        a = p1.x <= p2.x && p1.y <= p2.y ? k1 : k2;
    }
    if (p0.x >= p1.x && p0.y >= p1.y) {
        b = p0.x >= p2.x && p0.y >= p2.y ? k0 : k2;
    } else {
        b = p1.x >= p2.x && p1.y >= p2.y ? k1 : k2;
    }
    const int c = k0 != a && k0 != b ? k0 : k1 != a && k1 != b ? k1 : k2;
    const int c2 = before[0] != a && before[0] != b && before[0] != c   ? before[0]
                   : before[1] != a && before[1] != b && before[1] != c ? before[1]
                                                                        : before[2];
    const auto sameColour = [&](int i) {
        const SDL_Color x = vertices[i].color, y = vertices[a].color;
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    if (!sameColour(b) || !sameColour(c) || !sameColour(c2)) return PairDrawing::Triangles;
    const SDL_FPoint q0 = vertices[a].position, q1 = vertices[b].position, q2 = vertices[c].position,
                     q3 = vertices[c2].position;
    const bool upright = (q0.x == q2.x && q1.x == q3.x && q0.y == q3.y && q1.y == q2.y) ||
                         (q0.x == q3.x && q1.x == q2.x && q0.y == q2.y && q1.y == q3.y);
    if (!upright) return PairDrawing::Triangles;
    const float w = q1.x - q0.x, h = q1.y - q0.y;
    if (w == 0 || h == 0) return PairDrawing::Nothing;
    // Its corner and size are cut towards zero on their own, and the size is a pixel at least.
    out = {static_cast<int>(q0.x), static_cast<int>(q0.y), std::max(static_cast<int>(w), 1),
           std::max(static_cast<int>(h), 1)};
    return PairDrawing::Rectangle;
}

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
