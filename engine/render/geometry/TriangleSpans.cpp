#include "engine/render/geometry/TriangleSpans.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The renderer's integer edge sums stay far from overflowing within this many pixels of the origin.
constexpr float kReach = 4096;

using FixedPoint = TriangleSpans::FixedPoint;

bool operator==(FixedPoint a, FixedPoint b) {
    return a.x == b.x && a.y == b.y;
}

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

// What an outline edge gives the row test: the top-left bias, how its edge sum steps along a row, and the
// rows [from, to) inside [top, bottom) whose pixel centres (2y + 1) lie strictly between its ends.
struct OutlineEdge {
    std::int64_t bias, step;
    int from, to;
};

OutlineEdge EdgeOf(FixedPoint a, FixedPoint b, bool clockwise, std::int64_t sign, int top, int bottom) {
    return {TopLeft(a, b, clockwise) ? 0 : -1, -sign * (b.y - a.y),
            std::max(top, static_cast<int>(FloorDiv(std::min(a.y, b.y), 2))),
            std::min(bottom, static_cast<int>(FloorDiv(std::max(a.y, b.y) - 1, 2)) + 1)};
}

// sign * cross(a, b, 2x + 1, 2y + 1) + bias >= 0, written as k + 2 * step * x >= 0: this is k.
std::int64_t EdgeSum(FixedPoint a, FixedPoint b, std::int64_t sign, const OutlineEdge& e, int y) {
    const std::int64_t cy = 2 * static_cast<std::int64_t>(y) + 1;
    return sign * ((b.x - a.x) * (cy - a.y) + (b.y - a.y) * a.x) + e.bias + e.step;
}

// The same for a positive divisor and the edge sums of corners within kReach of the origin, which stay far
// inside 32 bits. The processor divides doubles several at a time but integers one by one; the quotient
// is put right by its remainder, so it is exact whatever the rounding (off by one at most).
std::int64_t FloorDivNear(std::int64_t n, std::int64_t d) {
    const auto q = static_cast<std::int64_t>(static_cast<double>(n) / static_cast<double>(d));
    const std::int64_t r = n - q * d;
    // Which way it is put right follows the signs of the sums, which no branch predicts.
    return q - static_cast<std::int64_t>(r < 0) + static_cast<std::int64_t>(r >= d);
}

// Whether a triangle's corners lie on two columns and two rows at most, as half an upright rectangle's do:
// most triangles are told from those at a glance.
bool OnTwoColumnsAndRows(const SDL_Vertex* vertices, const int* t) {
    const SDL_FPoint a = vertices[t[0]].position, b = vertices[t[1]].position, c = vertices[t[2]].position;
    return (a.x == b.x || a.x == c.x || b.x == c.x) && (a.y == b.y || a.y == c.y || b.y == c.y);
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

// Whether the closed outline goes down once and up once: then a row of pixel centres, never on a corner,
// crosses it twice or not at all.
bool MonotoneInY(const std::vector<FixedPoint>& outline) {
    int changes = 0, first = 0, previous = 0;
    std::int64_t y = outline.back().y;
    for (const FixedPoint& p : outline) {
        const int dy = p.y > y ? 1 : p.y < y ? -1 : 0;
        y = p.y;
        if (dy == 0) continue;
        if (first == 0) first = dy;
        if (previous != 0 && dy != previous && ++changes > 2) return false;
        previous = dy;
    }
    return changes + (previous != first ? 1 : 0) <= 2;
}

// The first bit from `from` on that is set (or clear); the row's width when there is none.
[[gnu::always_inline]] inline int NextBit(const std::uint64_t* bits, int words, int from, bool set) {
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
    SetBits(y - origin_.y, x0, x1);
    top_ = std::min(top_, y - origin_.y);
    bottom_ = std::max(bottom_, y - origin_.y + 1);
}

void TriangleSpans::SetBits(int row, int x0, int x1) {
    // Runs that meet or overlap become one: each row is a line of bits, one a pixel.
    std::uint64_t* bits = grid_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(words_);
    // Never left of the origin, so the words and bits come by shifts and masks.
    const auto from = static_cast<unsigned>(x0 - origin_.x), to = static_cast<unsigned>(x1 - origin_.x);
    const unsigned first = from / 64, last = (to - 1) / 64;
    const std::uint64_t head = ~0ull << (from % 64), tail = ~0ull >> (63 - (to - 1) % 64);
    if (first == last) {
        bits[first] |= head & tail;
    } else {
        bits[first] |= head;
        for (unsigned w = first + 1; w < last; ++w) bits[w] = ~0ull;
        bits[last] |= tail;
    }
}

int TriangleSpans::SweptRun(const SDL_Vertex* vertices, const int* indices, int first, int end, bool& turns) {
    const FixedPoint pivot = Fixed(vertices[indices[first * 3]]);
    outline_.clear();
    outline_.push_back(pivot);
    outline_.push_back(Fixed(vertices[indices[first * 3 + 1]]));
    // Each corner's direction from the pivot is followed by the side of a first direction's line it lies
    // on, seen in the turning direction: once past the far side, coming back to the near one is a full
    // turn. Every step turns by less than half a turn.
    std::int64_t ux = 0, uy = 0;
    int turn = 0;
    bool past = false;
    int t = first;
    for (; t < end; ++t) {
        const FixedPoint a = outline_.back();
        if (t > first) {
            const FixedPoint start = Fixed(vertices[indices[t * 3 + 1]]);
            if (!(start == a)) break;
        }
        const FixedPoint b = Fixed(vertices[indices[t * 3 + 2]]);
        const std::int64_t ax = a.x - pivot.x, ay = a.y - pivot.y, bx = b.x - pivot.x, by = b.y - pivot.y;
        const std::int64_t cross = ax * by - ay * bx;
        if (cross == 0 && ax * bx + ay * by < 0) break;
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s != 0 && turn != 0 && s != turn) break;
        if (ux == 0 && uy == 0) {
            ux = ax;
            uy = ay;
        }
        if (s != 0) turn = s;
        if (turn != 0 && (bx != 0 || by != 0)) {
            const std::int64_t side = (ux * by - uy * bx) * turn;
            if (side < 0) {
                past = true;
            } else if (past) {
                break;
            }
        }
        outline_.push_back(b);
    }
    turns = turn != 0;
    return t - first;
}

void TriangleSpans::AddMonotone(const SDL_Rect& bounds) {
    const std::size_t n = outline_.size();
    std::int64_t minY = outline_[0].y, maxY = minY, area = 0;
    const FixedPoint origin = outline_[0];
    for (std::size_t i = 1; i < n; ++i) {
        minY = std::min(minY, outline_[i].y);
        maxY = std::max(maxY, outline_[i].y);
        if (i + 1 < n) area += Cross(origin, outline_[i], outline_[i + 1].x, outline_[i + 1].y);
    }
    const int top = static_cast<int>(std::max<std::int64_t>(minY / 2, bounds.y));
    const int bottom = static_cast<int>(std::min<std::int64_t>(maxY / 2, bounds.y + bounds.h));
    if (top >= bottom) return;
    rows_.assign(static_cast<std::size_t>(bottom - top), Row{bounds.x, bounds.x + bounds.w, 0});
    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    for (std::size_t i = 0; i < n; ++i) {
        const FixedPoint a = outline_[i], b = outline_[i + 1 < n ? i + 1 : 0];
        if (a.y == b.y) continue;
        const OutlineEdge edge = EdgeOf(a, b, clockwise, sign, top, bottom);
        const std::int64_t step = edge.step;
        const int from = edge.from, to = edge.to;
        if (from >= to) continue;
        // The edge sum moves by a whole number of pixels and a remainder from row to row: one division an
        // edge.
        const std::int64_t k = EdgeSum(a, b, sign, edge, from);
        const std::int64_t perRow = 2 * sign * (b.x - a.x);
        const std::int64_t d = step > 0 ? 2 * step : -2 * step;
        std::int64_t q = FloorDivNear(k, d), r = k - q * d;
        // Most edges of a grown outline cross a row or two.
        const std::int64_t dq = to - from > 1 ? FloorDivNear(perRow, d) : 0, dr = perRow - dq * d;
        Row* row = rows_.data() + (from - top);
        for (int y = from; y < to; ++y, ++row) {
            ++row->covered;
            if (step > 0) {
                row->x0 = static_cast<int>(std::max<std::int64_t>(row->x0, -q));
            } else {
                row->x1 = static_cast<int>(std::min<std::int64_t>(row->x1, q + 1));
            }
            q += dq;
            r += dr;
            if (r >= d) {
                r -= d;
                ++q;
            }
        }
    }
    top_ = std::min(top_, top - origin_.y);
    bottom_ = std::max(bottom_, bottom - origin_.y);
    for (int y = top; y < bottom; ++y) {
        const Row& row = rows_[static_cast<std::size_t>(y - top)];
        if (row.covered >= 2 && row.x0 < row.x1) SetBits(y - origin_.y, row.x0, row.x1);
    }
}

void TriangleSpans::AddOutline(const SDL_Rect& bounds) {
    const std::size_t n = outline_.size();
    std::int64_t area = 0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        area += Cross(outline_[0], outline_[i], outline_[i + 1].x, outline_[i + 1].y);
    }
    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    const int top = bounds.y, bottom = bounds.y + bounds.h;
    // Where each row enters and leaves the outline: a pixel is inside while more edges were entered than
    // left.
    crossings_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const FixedPoint a = outline_[i], b = outline_[i + 1 < n ? i + 1 : 0];
        if (a.y == b.y) continue;
        const OutlineEdge edge = EdgeOf(a, b, clockwise, sign, top, bottom);
        const std::int64_t step = edge.step;
        for (int y = edge.from; y < edge.to; ++y) {
            const std::int64_t k = EdgeSum(a, b, sign, edge, y);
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
    // Runs of it that sweep round one way go by their outlines; a triangle that starts none goes alone.
    for (int t = first; t < end;) {
        bool turns = false;
        const int run = SweptRun(vertices, indices, t, end, turns);
        if (run > 0) {
            if (turns) {
                if (MonotoneInY(outline_)) {
                    AddMonotone(bounds);
                } else {
                    AddOutline(bounds);
                }
            }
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
}

void TriangleSpans::TakeRuns(std::vector<SDL_Rect>& out) {
    // Every rectangle the renderer fills costs far more than its pixels.
    open_.clear();
    const int width = words_ * 64;
    for (int row = top_; row < bottom_; ++row) {
        const std::uint64_t* bits =
            grid_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(words_);
        const int y = row + origin_.y;
        opened_.clear();
        std::size_t above = 0;
        for (int x = NextBit(bits, words_, 0, true); x < width;) {
            const int stop = NextBit(bits, words_, x, false);
            const int x0 = x + origin_.x, w = stop - x;
            while (above < open_.size() && out[open_[above]].x < x0) ++above;
            if (above < open_.size() && out[open_[above]].x == x0 && out[open_[above]].w == w) {
                ++out[open_[above]].h;
                opened_.push_back(open_[above++]);
            } else {
                opened_.push_back(out.size());
                out.push_back({x0, y, w, 1});
            }
            x = stop < width ? NextBit(bits, words_, stop, true) : width;
        }
        open_.swap(opened_);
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
    bool uprightBefore = triangles > 0 && OnTwoColumnsAndRows(vertices, indices);
    for (int t = 1; t < triangles; ++t) {
        const bool upright = OnTwoColumnsAndRows(vertices, indices + t * 3);
        const bool pair = uprightBefore && upright;
        uprightBefore = upright;
        if (!pair || !MayBeUprightRectangle(vertices, indices + (t - 1) * 3, indices + t * 3)) continue;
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
    TakeRuns(out);
    return true;
}

}  // namespace engine
