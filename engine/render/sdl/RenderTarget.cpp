/*
 * Does the bookkeeping for one render texture, without drawing a pixel itself. Defer queues
 * triangles in drawing order, TakeClear settles the case where a lone clear is all that waits, and
 * DropDeferred empties the queue. Touch widens the area that may differ from the base colour,
 * which a later clear to that colour must cover. Separately, StartRecording and Record build a
 * mesh of the picture's plain triangles in texture coordinates.
 */
#include "engine/render/sdl/RenderTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/render/geometry/PolygonClip.h"

namespace engine {

// The dirty area grows to the box round both rectangles: {0, 0, 10, 10} touched by {20, 20, 5, 5}
// becomes {0, 0, 25, 25}.
void RenderTarget::Touch(SDL_Rect r) {
    const SDL_Rect whole{0, 0, width, height};
    if (!SDL_IntersectRect(&r, &whole, &r)) return;
    if (dirty.w <= 0 || dirty.h <= 0) {
        dirty = r;
    } else {
        SDL_UnionRect(&dirty, &r, &dirty);
    }
}

namespace {

// Room kept for the next drawing after a flush: an ordinary screen's worth. A whole large board's triangles
// are given back instead of being held for as long as the target lives.
constexpr std::size_t kKeptVertices = 1 << 14;

template <class T>
void ClearKeepingLittle(std::vector<T>& items, std::size_t kept) {
    // clear() alone keeps the capacity, so a vector grown past the limit is swapped with an empty
    // temporary, which frees the memory as it goes.
    if (items.capacity() > kept) {
        std::vector<T>().swap(items);
    } else {
        items.clear();
    }
}

}  // namespace

// The three are emptied together, as the entries hold offsets into the other two.
void RenderTarget::DropDeferred() {
    ClearKeepingLittle(deferred, kKeptVertices / 16);
    ClearKeepingLittle(deferredVertices, kKeptVertices);
    ClearKeepingLittle(deferredIndices, kKeptVertices * 2);
}

void RenderTarget::Defer(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                         const std::optional<SDL_Rect>& clip, SDL_BlendMode mode) {
    // The offsets are the sizes before the inserts below. Indices are stored unshifted, counted
    // from firstVertex: after a draw of 4 vertices, index 0 of the next means deferredVertices[4].
    deferred.push_back({.kind = DeferredDraw::Kind::Geometry,
                        .clip = clip,
                        .mode = mode,
                        .firstVertex = static_cast<int>(deferredVertices.size()),
                        .vertexCount = static_cast<int>(vertices.size()),
                        .firstIndex = static_cast<int>(deferredIndices.size()),
                        .indexCount = static_cast<int>(indices.size())});
    deferredVertices.insert(deferredVertices.end(), vertices.begin(), vertices.end());
    deferredIndices.insert(deferredIndices.end(), indices.begin(), indices.end());
}

// An empty result means either that more than a clear waits, and nothing has changed, or that the
// clear was taken and no pixel needs it.
SDL_Rect RenderTarget::TakeClear() {
    if (deferred.size() != 1 || deferred.front().kind != DeferredDraw::Kind::Clear) return {0, 0, 0, 0};
    // A clear to another colour, or over pixels never known, covers the whole texture.
    const Rgba8 colour = deferred.front().color;
    const bool same = baseKnown && base == colour;
    const SDL_Rect owed = same ? dirty : SDL_Rect{0, 0, width, height};
    DropDeferred();
    baseKnown = true;
    base = colour;
    dirty = {0, 0, 0, 0};
    return owed.w > 0 && owed.h > 0 ? owed : SDL_Rect{0, 0, 0, 0};
}

void RenderTarget::StartRecording(Color clear) {
    // The last picture's triangles (a whole board's, for the board's pictures) go before the next are made.
    ClearKeepingLittle(drawn.vertices, kKeptVertices);
    ClearKeepingLittle(drawn.indices, kKeptVertices * 2);
    plain = true;
    if (clear.a <= 0) return;
    const Vector2 corners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    drawn.AddQuad(corners, corners, clear);
}

void RenderTarget::Record(const Mesh& mesh, const Bitmap* texture, const std::optional<Rect>& clip,
                          const Rect& view, Vector2Int size) {
    if (!plain) return;
    if ((texture && !texture->empty()) || size.x <= 0 || size.y <= 0) {
        // Part of the triangles would pass for the whole picture, so all are dropped and recording
        // stays off until StartRecording.
        plain = false;
        ClearKeepingLittle(drawn.vertices, kKeptVertices);
        ClearKeepingLittle(drawn.indices, kKeptVertices * 2);
        return;
    }
    const float sx = size.x / view.width, sy = size.y / view.height;
    const auto toUv = [&](Vector2 world) {
        // Texture rows run downwards: in a view {0, 0, 10, 10}, world (2.5, 0) becomes (0.25, 1).
        return Vector2{(world.x - view.x) * sx / size.x, 1 - (world.y - view.y) * sy / size.y};
    };
    std::optional<std::pair<Vector2, Vector2>> bounds;
    if (clip) {
        // yMax gives the smaller v, so `a` holds the lower bounds and `b` the upper.
        const Vector2 a = toUv({clip->xMin(), clip->yMax()}), b = toUv({clip->xMax(), clip->yMin()});
        bounds = {{a, b}};
    }
    ForEachPolygon(mesh, [&](ClipPolygon& polygon) {
        for (ClipVertex& v : polygon) v.uv = v.tex = toUv(v.uv);
        if (bounds) ClipToTexRect(polygon, bounds->first, bounds->second);
        AddFan(
            drawn, polygon, [](const ClipVertex& v) { return v.uv; },
            [](const ClipVertex& v) { return v.uv; });
    });
}

SDL_Rect ReachOf(const SDL_Vertex* vertices, int count, const std::optional<SDL_Rect>& clip) {
    if (count <= 0) return {0, 0, 0, 0};
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
    }
    // Far outside (or not a number): the whole texture.
    if (!(std::fabs(x0) < 1e6f && std::fabs(x1) < 1e6f && std::fabs(y0) < 1e6f && std::fabs(y1) < 1e6f))
        return clip.value_or(SDL_Rect{-(1 << 20), -(1 << 20), 1 << 21, 1 << 21});
    // The limit above keeps these casts within int. Corners from x 2.3 to 5.6 give r.x = 1 and r.w
    // = 6 - 2 + 3 = 7.
    SDL_Rect r{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
               static_cast<int>(std::ceil(x1) - std::floor(x0)) + 3,
               static_cast<int>(std::ceil(y1) - std::floor(y0)) + 3};
    if (clip && !SDL_IntersectRect(&r, &*clip, &r)) return {0, 0, 0, 0};
    return r;
}

}  // namespace engine
