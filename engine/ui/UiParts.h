#pragma once
// What the UI system's collecting and drawing halves share: clip rectangles, the look hash, the shape of
// a mesh, and the key that says whether a graphic's kept triangles still hold. Only UiSystem*.cpp
// include it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/FrameChanges.h"
#include "engine/core/Math.h"
#include "engine/core/objects/Transform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/geometry/Mesh.h"
#include "engine/ui/Graphic.h"

namespace engine::ui_parts {

inline std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

inline std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    return (h ^ v) * 1099511628211ull;
}

inline Rect BoundsOf(const Mesh& mesh) {
    if (mesh.vertices.empty()) return {};
    float x0 = mesh.vertices.front().position.x, x1 = x0, y0 = mesh.vertices.front().position.y, y1 = y0;
    for (const Vertex& v : mesh.vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether every pixel of the part of the bitmap (fractions, 0,0 top-left) is fully opaque.
inline bool IsOpaque(const Bitmap& bitmap, const Rect& source) {
    if (bitmap.empty()) return false;
    const int x0 = std::clamp(static_cast<int>(source.x * bitmap.width()), 0, bitmap.width());
    const int y0 = std::clamp(static_cast<int>(source.y * bitmap.height()), 0, bitmap.height());
    const int x1 = std::clamp(static_cast<int>(std::ceil(source.xMax() * bitmap.width())), 0, bitmap.width());
    const int y1 =
        std::clamp(static_cast<int>(std::ceil(source.yMax() * bitmap.height())), 0, bitmap.height());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (bitmap.At(x, y).a != 255) return false;
        }
    }
    return x1 > x0 && y1 > y0;
}

// What a graphic's kept shape depends on: the rectangles, its own picture and every placement above it.
// The placements above are folded from the root down, and the path of the last graphic is kept: the next
// one, in the next cell of a board, walks up only to where its path meets the last one.
class CacheKeys {
public:
    std::uint64_t For(const Graphic& g) {
        const Transform& own = g.transform();
        return Mix(Mix(Mix(FrameChanges::shapes(), g.pictureVersion()), own.placementVersion()),
                   Above(own.parent()));
    }

private:
    struct Step {
        const Transform* transform;
        std::uint64_t folded;  // the placements from the root down to this one
    };

    std::uint64_t Above(const Transform* parent) {
        if (!parent) return 0;
        if (!path_.empty() && path_.back().transform == parent) return path_.back().folded;
        climbed_.clear();
        std::size_t kept = 0;
        for (const Transform* t = parent; t; t = t->parent()) {
            const auto on = std::find_if(path_.begin(), path_.end(),
                                         [t](const Step& step) { return step.transform == t; });
            if (on != path_.end()) {
                kept = static_cast<std::size_t>(on - path_.begin()) + 1;
                break;
            }
            climbed_.push_back(t);
        }
        path_.resize(kept);
        std::uint64_t folded = kept ? path_.back().folded : 0;
        for (auto t = climbed_.rbegin(); t != climbed_.rend(); ++t) {
            folded = Mix(folded, (*t)->placementVersion());
            path_.push_back({*t, folded});
        }
        return folded;
    }

    std::vector<Step> path_;
    std::vector<const Transform*> climbed_;
};

inline bool Covers(const Rect& outer, const Rect& inner) {
    return outer.xMin() <= inner.xMin() && outer.yMin() <= inner.yMin() && outer.xMax() >= inner.xMax() &&
           outer.yMax() >= inner.yMax();
}

}  // namespace engine::ui_parts
