#include "engine/render/TriangleSpans.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The renderer's integer edge sums stay far from overflowing within this many pixels of the origin.
constexpr float kReach = 4096;

// Corners in the renderer's fixed point: cut to whole pixels, then one bit for the pixel centre.
struct FixedPoint {
    std::int64_t x, y;
};

FixedPoint Fixed(const SDL_Vertex& v) {
    return {static_cast<std::int64_t>(static_cast<int>(v.position.x)) * 2,
            static_cast<std::int64_t>(static_cast<int>(v.position.y)) * 2};
}

std::int64_t Cross(FixedPoint a, FixedPoint b, std::int64_t cx, std::int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool TopLeft(FixedPoint a, FixedPoint b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    std::int64_t q = n / d;
    if (n % d != 0 && n < 0) --q;
    return q;
}

// Whether the six corners of two triangles lie on only two columns and two rows: the renderer may take
// such a pair for one upright rectangle.
bool MayBeUprightRectangle(const SDL_Vertex* vertices, const int* a, const int* b) {
    float xs[2], ys[2];
    int nx = 0, ny = 0;
    for (const int* t : {a, b}) {
        for (int k = 0; k < 3; ++k) {
            const SDL_FPoint p = vertices[t[k]].position;
            if (std::find(xs, xs + nx, p.x) == xs + nx) {
                if (nx == 2) return false;
                xs[nx++] = p.x;
            }
            if (std::find(ys, ys + ny, p.y) == ys + ny) {
                if (ny == 2) return false;
                ys[ny++] = p.y;
            }
        }
    }
    return true;
}

// One triangle's pixel test, row by row.
class Triangle {
public:
    Triangle(const SDL_Vertex* vertices, const int* t, const SDL_Rect& bounds) {
        const FixedPoint d[3] = {Fixed(vertices[t[0]]), Fixed(vertices[t[1]]), Fixed(vertices[t[2]])};
        const std::int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
        if (area == 0) return;  // drawn as nothing
        const bool clockwise = area > 0;
        const std::int64_t sign = clockwise ? 1 : -1;
        // Edges in the renderer's order: d1-d2, d2-d0, d0-d1.
        for (int i = 0; i < 3; ++i) {
            const FixedPoint a = d[(i + 1) % 3], b = d[(i + 2) % 3];
            Edge& e = edges_[i];
            e.a = a;
            e.b = b;
            e.sign = sign;
            e.bias = TopLeft(a, b, clockwise) ? 0 : -1;
        }
        const std::int64_t minX = std::min({d[0].x, d[1].x, d[2].x}),
                           maxX = std::max({d[0].x, d[1].x, d[2].x});
        const std::int64_t minY = std::min({d[0].y, d[1].y, d[2].y}),
                           maxY = std::max({d[0].y, d[1].y, d[2].y});
        x0_ = std::max<std::int64_t>(minX / 2, bounds.x);
        x1_ = std::min<std::int64_t>(minX / 2 + (maxX - minX) / 2, bounds.x + bounds.w);
        y0_ = std::max<std::int64_t>(minY / 2, bounds.y);
        y1_ = std::min<std::int64_t>(minY / 2 + (maxY - minY) / 2, bounds.y + bounds.h);
        if (x0_ >= x1_ || y0_ >= y1_) y1_ = y0_;
    }

    int top() const { return static_cast<int>(y0_); }
    int bottom() const { return static_cast<int>(y1_); }
    bool empty() const { return y0_ >= y1_; }

    // The pixels [x0, x1) of row y whose centres pass all three edges.
    bool Span(int y, int& x0, int& x1) const {
        std::int64_t lo = x0_, hi = x1_;
        const std::int64_t cy = 2 * static_cast<std::int64_t>(y) + 1;
        for (const Edge& e : edges_) {
            // A pixel centre never lies on a corner's row, so inside the triangle's rows exactly two edges
            // cross the row and the third holds with room to spare.
            if ((cy < e.a.y) == (cy < e.b.y)) continue;
            // sign * cross(a, b, 2x + 1, cy) + bias >= 0, written as k + 2 * step * x >= 0.
            const std::int64_t step = -e.sign * (e.b.y - e.a.y);
            const std::int64_t k =
                e.sign * ((e.b.x - e.a.x) * (cy - e.a.y) + (e.b.y - e.a.y) * e.a.x) + e.bias + step;
            if (step == 0) {
                if (k < 0) return false;
            } else if (step > 0) {
                lo = std::max(lo, -FloorDiv(k, 2 * step));
            } else {
                hi = std::min(hi, FloorDiv(k, -2 * step) + 1);
            }
        }
        if (lo >= hi) return false;
        x0 = static_cast<int>(lo);
        x1 = static_cast<int>(hi);
        return true;
    }

private:
    struct Edge {
        FixedPoint a{}, b{};
        std::int64_t sign = 1, bias = 0;
    };
    Edge edges_[3];
    std::int64_t x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
};

// Whether the triangles from `first` to `end` fan from one corner round a convex shape, in the renderer's
// fixed point, turning one way: then no two share a pixel and each row of them is one run.
bool ConvexFan(const SDL_Vertex* vertices, const int* indices, int first, int end) {
    // The outline: the shared corner, the first triangle's second corner, then each one's third.
    const auto corner = [&](int i) {
        if (i == 0) return Fixed(vertices[indices[first * 3]]);
        if (i == 1) return Fixed(vertices[indices[first * 3 + 1]]);
        return Fixed(vertices[indices[(first + i - 2) * 3 + 2]]);
    };
    const int n = end - first + 2;
    for (int t = first + 1; t < end; ++t) {
        const FixedPoint a = Fixed(vertices[indices[t * 3 + 1]]), last = corner(t - first + 1);
        if (a.x != last.x || a.y != last.y) return false;
    }
    int turn = 0;
    for (int i = 0; i < n; ++i) {
        const FixedPoint p = corner(i), q = corner((i + 1) % n), r = corner((i + 2) % n);
        const std::int64_t c = Cross(p, q, r.x, r.y);
        if (c == 0) continue;
        const int s = c > 0 ? 1 : -1;
        if (turn != 0 && s != turn) return false;
        turn = s;
    }
    // Turning one way at every corner still allows a shape that winds round twice: a convex one goes down
    // once and up once.
    int changes = 0, previous = 0;
    for (int i = 0; i <= n; ++i) {
        const FixedPoint p = corner(i % n), q = corner((i + 1) % n);
        const int dy = q.y > p.y ? 1 : q.y < p.y ? -1 : 0;
        if (dy == 0) continue;
        if (previous != 0 && dy != previous) ++changes;
        previous = dy;
    }
    if (changes > 2) return false;
    std::int64_t area = 0, sum = 0;
    const FixedPoint origin = corner(0);
    for (int i = 1; i + 1 < n; ++i) {
        const FixedPoint q = corner(i), r = corner(i + 1);
        const std::int64_t c = Cross(origin, q, r.x, r.y);
        area += c;
        sum += c < 0 ? -c : c;
    }
    return (area < 0 ? -area : area) == sum;
}

// How many of the triangles from `first` on (up to `end`) fan round their shared corner one after the
// other, all turning one way and sweeping less than a full turn: no two of those share a pixel, and together
// they cover what their outline does (which may have notches where corners were cut to whole pixels).
// `turns` tells whether any of them has an area.
int SweptRun(const SDL_Vertex* vertices, const int* indices, int first, int end, bool& turns) {
    const FixedPoint pivot = Fixed(vertices[indices[first * 3]]);
    int turn = 0;
    double sweep = 0;
    int t = first;
    for (; t < end; ++t) {
        const FixedPoint a = Fixed(vertices[indices[t * 3 + 1]]), b = Fixed(vertices[indices[t * 3 + 2]]);
        if (t > first) {
            const FixedPoint last = Fixed(vertices[indices[(t - 1) * 3 + 2]]);
            if (a.x != last.x || a.y != last.y) break;
        }
        const std::int64_t cross = Cross(pivot, a, b.x, b.y);
        const std::int64_t dot = (a.x - pivot.x) * (b.x - pivot.x) + (a.y - pivot.y) * (b.y - pivot.y);
        if (cross == 0 && dot < 0) break;
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s != 0 && turn != 0 && s != turn) break;
        const double angle = std::atan2(std::fabs(static_cast<double>(cross)), static_cast<double>(dot));
        if (sweep + angle >= 2 * 3.14159265358979323846 - 1e-6) break;
        sweep += angle;
        if (s != 0) turn = s;
    }
    turns = turn != 0;
    return t - first;
}

// The first bit from `from` on that is set (or clear); the row's width when there is none.
int NextBit(const std::uint64_t* bits, int words, int from, bool set) {
    int w = from / 64;
    std::uint64_t word = (set ? bits[w] : ~bits[w]) & (~0ull << (from % 64));
    while (word == 0) {
        if (++w >= words) return words * 64;
        word = set ? bits[w] : ~bits[w];
    }
    return w * 64 + __builtin_ctzll(word);
}

}  // namespace

void TriangleSpans::AddRow(int y, int x0, int x1) {
    // Runs that meet or overlap become one: each row is a line of bits, one a pixel.
    const int row = y - origin_.y;
    std::uint64_t* bits = grid_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(words_);
    const int from = x0 - origin_.x, to = x1 - origin_.x;
    const int first = from / 64, last = (to - 1) / 64;
    const std::uint64_t head = ~0ull << (from % 64), tail = ~0ull >> (63 - (to - 1) % 64);
    if (first == last) {
        bits[first] |= head & tail;
    } else {
        bits[first] |= head;
        for (int w = first + 1; w < last; ++w) bits[w] = ~0ull;
        bits[last] |= tail;
    }
    top_ = std::min(top_, row);
    bottom_ = std::max(bottom_, row + 1);
}

void TriangleSpans::AddOutline(const SDL_Vertex* vertices, const int* indices, int first, int end,
                               const SDL_Rect& bounds, int top, int bottom) {
    const auto corner = [&](int i) {
        if (i == 0) return Fixed(vertices[indices[first * 3]]);
        if (i == 1) return Fixed(vertices[indices[first * 3 + 1]]);
        return Fixed(vertices[indices[(first + i - 2) * 3 + 2]]);
    };
    const int n = end - first + 2;
    std::int64_t area = 0;
    for (int i = 1; i + 1 < n; ++i) {
        const FixedPoint q = corner(i), r = corner(i + 1);
        area += Cross(corner(0), q, r.x, r.y);
    }
    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    // Where each row enters and leaves the outline: a pixel is inside while more edges were entered than
    // left.
    crossings_.clear();
    for (int i = 0; i < n; ++i) {
        const FixedPoint a = corner(i), b = corner((i + 1) % n);
        if (a.y == b.y) continue;
        const std::int64_t bias = TopLeft(a, b, clockwise) ? 0 : -1;
        const std::int64_t step = -sign * (b.y - a.y);
        const int from = std::max(top, static_cast<int>(FloorDiv(std::min(a.y, b.y), 2)));
        const int to = std::min(bottom, static_cast<int>(FloorDiv(std::max(a.y, b.y) - 1, 2)) + 1);
        for (int y = from; y < to; ++y) {
            const std::int64_t cy = 2 * static_cast<std::int64_t>(y) + 1;
            const std::int64_t k = sign * ((b.x - a.x) * (cy - a.y) + (b.y - a.y) * a.x) + bias + step;
            const std::int64_t x = step > 0 ? -FloorDiv(k, 2 * step) : FloorDiv(k, -2 * step) + 1;
            const std::int64_t clamped = std::clamp<std::int64_t>(x, bounds.x, bounds.x + bounds.w);
            crossings_.push_back({y, static_cast<int>(clamped), step > 0 ? 1 : -1});
        }
    }
    std::sort(crossings_.begin(), crossings_.end(), [](const Crossing& a, const Crossing& b) {
        return a.y < b.y || (a.y == b.y && (a.x < b.x || (a.x == b.x && a.enter > b.enter)));
    });
    for (std::size_t i = 0; i < crossings_.size();) {
        const int y = crossings_[i].y;
        int count = 0, start = 0;
        for (; i < crossings_.size() && crossings_[i].y == y; ++i) {
            const int before = count;
            count += crossings_[i].enter;
            if (before <= 0 && count > 0) start = crossings_[i].x;
            if (before > 0 && count <= 0 && start < crossings_[i].x) AddRow(y, start, crossings_[i].x);
        }
    }
}

void TriangleSpans::AddFan(const SDL_Vertex* vertices, const int* indices, int first, int end,
                           const SDL_Rect& bounds) {
    std::int64_t minY = Fixed(vertices[indices[first * 3]]).y, maxY = minY;
    for (int t = first; t < end; ++t) {
        for (int k = 1; k < 3; ++k) {
            const std::int64_t y = Fixed(vertices[indices[t * 3 + k]]).y;
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    const int top = static_cast<int>(std::max<std::int64_t>(minY / 2, bounds.y));
    const int bottom = static_cast<int>(std::min<std::int64_t>(maxY / 2, bounds.y + bounds.h));
    if (top >= bottom) return;
    if (!ConvexFan(vertices, indices, first, end)) {
        // Runs of it that sweep round one way go by their outlines; a triangle that starts none goes alone.
        for (int t = first; t < end;) {
            bool turns = false;
            const int run = SweptRun(vertices, indices, t, end, turns);
            if (run > 0) {
                if (turns) AddOutline(vertices, indices, t, t + run, bounds, top, bottom);
                t += run;
                continue;
            }
            const Triangle triangle(vertices, indices + t * 3, bounds);
            int x0 = 0, x1 = 0;
            for (int y = triangle.top(); y < triangle.bottom(); ++y) {
                if (triangle.Span(y, x0, x1)) AddRow(y, x0, x1);
            }
            ++t;
        }
        return;
    }
    // A convex fan covers the pixels its outline does: the shared edges inside give each pixel to one
    // triangle. Pixel centres never lie on a corner's row, so each row meets exactly two outline edges, and
    // only they bound it.
    rows_.assign(static_cast<std::size_t>(bottom - top), Row{bounds.x, bounds.x + bounds.w, 0});
    const auto corner = [&](int i) -> const SDL_Vertex& {
        if (i == 0) return vertices[indices[first * 3]];
        if (i == 1) return vertices[indices[first * 3 + 1]];
        return vertices[indices[(first + i - 2) * 3 + 2]];
    };
    const int n = end - first + 2;
    std::int64_t area = 0;
    const FixedPoint origin = Fixed(corner(0));
    for (int i = 1; i + 1 < n; ++i) {
        const FixedPoint q = Fixed(corner(i)), r = Fixed(corner(i + 1));
        area += Cross(origin, q, r.x, r.y);
    }
    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    for (int i = 0; i < n; ++i) {
        const FixedPoint a = Fixed(corner(i)), b = Fixed(corner((i + 1) % n));
        if (a.y == b.y) continue;
        const std::int64_t bias = TopLeft(a, b, clockwise) ? 0 : -1;
        const std::int64_t step = -sign * (b.y - a.y);
        // Rows whose centre (2y + 1) lies strictly between the edge's ends.
        const int from = std::max(top, static_cast<int>(FloorDiv(std::min(a.y, b.y), 2)));
        const int to = std::min(bottom, static_cast<int>(FloorDiv(std::max(a.y, b.y) - 1, 2)) + 1);
        for (int y = from; y < to; ++y) {
            const std::int64_t cy = 2 * static_cast<std::int64_t>(y) + 1;
            const std::int64_t k = sign * ((b.x - a.x) * (cy - a.y) + (b.y - a.y) * a.x) + bias + step;
            Row& row = rows_[static_cast<std::size_t>(y - top)];
            ++row.covered;
            if (step > 0) {
                row.x0 = std::max<std::int64_t>(row.x0, -FloorDiv(k, 2 * step));
            } else {
                row.x1 = std::min<std::int64_t>(row.x1, FloorDiv(k, -2 * step) + 1);
            }
        }
    }
    for (int y = top; y < bottom; ++y) {
        const Row& row = rows_[static_cast<std::size_t>(y - top)];
        if (row.covered >= 2 && row.x0 < row.x1) AddRow(y, row.x0, row.x1);
    }
}

bool TriangleSpans::Cover(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                          const SDL_Rect& bounds, std::vector<SDL_Rect>& out, std::vector<int>& pairs) {
    const int triangles = indexCount / 3;
    for (int i = 0; i < triangles * 3; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) return false;
        const SDL_FPoint p = vertices[indices[i]].position;
        if (!(std::fabs(p.x) < kReach && std::fabs(p.y) < kReach)) return false;
    }
    // Pairs the renderer may fill as one rectangle are left to it. It pairs a triangle with the one before
    // unless that one went into a pair already, so pairs apart from each other are paired the same way when
    // drawn alone.
    pairs.clear();
    left_.assign(static_cast<std::size_t>(triangles), 0);
    for (int t = 1; t < triangles; ++t) {
        if (!MayBeUprightRectangle(vertices, indices + (t - 1) * 3, indices + t * 3)) continue;
        if (left_[static_cast<std::size_t>(t - 1)]) return false;
        left_[static_cast<std::size_t>(t - 1)] = left_[static_cast<std::size_t>(t)] = 1;
        pairs.push_back(t - 1);
    }
    if (bounds.w <= 0 || bounds.h <= 0) return true;
    origin_ = {bounds.x, bounds.y};
    words_ = (bounds.w + 63) / 64;
    grid_.assign(static_cast<std::size_t>(words_) * static_cast<std::size_t>(bounds.h), 0);
    top_ = INT_MAX;
    bottom_ = INT_MIN;
    for (int first = 0; first < triangles;) {
        if (left_[static_cast<std::size_t>(first)]) {
            ++first;
            continue;
        }
        int end = first + 1;
        while (end < triangles && !left_[static_cast<std::size_t>(end)] &&
               indices[end * 3] == indices[first * 3])
            ++end;
        AddFan(vertices, indices, first, end, bounds);
        first = end;
    }
    // Each row's runs, and rows alike filled as one taller rectangle: every rectangle the renderer fills
    // costs far more than its pixels.
    std::size_t previousStart = out.size(), previousEnd = out.size();
    for (int row = top_; row < bottom_; ++row) {
        const std::uint64_t* bits =
            grid_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(words_);
        merged_.clear();
        const int width = words_ * 64;
        for (int x = NextBit(bits, words_, 0, true); x < width;) {
            const int stop = NextBit(bits, words_, x, false);
            merged_.push_back({row, x + origin_.x, stop + origin_.x});
            x = stop < width ? NextBit(bits, words_, stop, true) : width;
        }
        const int y = row + origin_.y;
        bool same = !merged_.empty() && previousEnd > previousStart &&
                    out[previousStart].y + out[previousStart].h == y &&
                    previousEnd - previousStart == merged_.size();
        for (std::size_t k = 0; same && k < merged_.size(); ++k) {
            const SDL_Rect& r = out[previousStart + k];
            same = r.x == merged_[k].x0 && r.w == merged_[k].x1 - merged_[k].x0;
        }
        if (same) {
            for (std::size_t k = previousStart; k < previousEnd; ++k) ++out[k].h;
        } else {
            previousStart = out.size();
            for (const Span& span : merged_) out.push_back({span.x0, y, span.x1 - span.x0, 1});
            previousEnd = out.size();
        }
    }
    return true;
}

}  // namespace engine
