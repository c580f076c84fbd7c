/*
 * Replays a render target's waiting clears, fills and triangles into its texture, leaving out work
 * whose result is already known. Realize walks the list in order and carries `owed`, the area of a
 * clear not yet made, from one operation to the next. Triangles go through FillAsRows, which turns
 * them into rectangles in `rows_` and hands these either to WriteRowsAtOnce, which takes the owed
 * clear along, or to the renderer after PayClear. The target's `base` and `dirty` tie this
 * together: outside `dirty` a target with a known base holds just that colour, so nothing there
 * needs clearing again or reading back.
 */
#include "engine/render/sdl/DeferredFills.h"

#include <cstring>

#include "engine/render/geometry/TriangleRows.h"

namespace engine {

namespace {

// Rows the renderer fills with a call each, unless there are at least this many, this short on average.
constexpr std::size_t kRowsWorthWriting = 64;
// Compared with a rectangle's area, not its width: a run 8 pixels wide and 8 rows tall counts as
// 64.
constexpr std::size_t kShortRow = 64;

}  // namespace

void FillPixels(std::uint32_t* out, std::size_t count, std::uint32_t pixel) {
    // Most pictures are cleared to nothing at all.
    if (pixel == 0) {
        std::memset(out, 0, count * sizeof pixel);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) out[i] = pixel;
}

// Owed clears have to be made before anything that draws through the renderer, or they would wipe
// it out. Without a texture the waiting drawing is just dropped.
void DeferredFills::Realize(RenderTarget& target) {
    if (target.deferred.empty()) return;
    if (!target.texture) {
        target.DropDeferred();
        return;
    }
    SDL_Texture* current = SDL_GetRenderTarget(renderer_);
    // Changing the target drops the clip, and this may come in the middle of a clipped draw.
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    if (current != target.texture.get()) SDL_SetRenderTarget(renderer_, target.texture.get());
    // A clear to the colour the target has outside its dirty rectangle may wait for rows written at once,
    // which then make it in the same pass over the pixels.
    SDL_Rect owed{0, 0, 0, 0};
    for (const DeferredDraw& op : target.deferred) {
        SDL_RenderSetClipRect(renderer_, op.clip ? &*op.clip : nullptr);
        if (op.kind != DeferredDraw::Kind::Geometry) PayClear(target, owed, op.clip);
        switch (op.kind) {
            case DeferredDraw::Kind::Clear:
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
                // Only the dirty rectangle can differ from the base colour here, so it alone is
                // owed, and a target with nothing dirty needs no work at all.
                if (target.baseKnown && target.base == op.color) {
                    if (target.dirty.w > 0 && target.dirty.h > 0) owed = target.dirty;
                } else {
                    SDL_RenderClear(renderer_);
                }
                target.baseKnown = true;
                target.base = op.color;
                target.dirty = {0, 0, 0, 0};
                break;
            case DeferredDraw::Kind::Fill:
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_RenderFillRect(renderer_, &op.rect);
                target.Touch(op.rect);
                break;
            case DeferredDraw::Kind::Geometry: {
                // The dirty rectangle grows only after FillAsRows has run. Touched earlier, it
                // would take in these very triangles, and WriteRowsAtOnce would find its box
                // overlapping it and refuse.
                const SDL_Rect reach =
                    ReachOf(target.deferredVertices.data() + op.firstVertex, op.vertexCount, op.clip);
                const bool rows = FillAsRows(target, op, owed);
                target.Touch(reach);
                if (rows) break;
                // When FillAsRows gives up it has drawn nothing and left the clear unpaid, so the
                // renderer can draw the whole operation over the finished clear.
                PayClear(target, owed, op.clip);
                SDL_SetRenderDrawBlendMode(renderer_, op.mode);
                if (SDL_RenderGeometry(renderer_, nullptr, target.deferredVertices.data() + op.firstVertex,
                                       op.vertexCount, target.deferredIndices.data() + op.firstIndex,
                                       op.indexCount) != 0) {
                    warn_(std::string("drawing failed: ") + SDL_GetError());
                }
                break;
            }
        }
    }
    // The last operation may have been a clear, or triangles wholly clipped away, with nothing
    // after it to pay for it.
    PayClear(target, owed, std::nullopt);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The clip goes back after the target, because switching targets would drop it again.
    if (current != target.texture.get()) SDL_SetRenderTarget(renderer_, current);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
    target.DropDeferred();
}

// True means the operation is dealt with, even if it covers no pixel; false means nothing was
// drawn, though `rows_` may hold leftovers that the next call clears.
bool DeferredFills::FillAsRows(RenderTarget& target, const DeferredDraw& op, SDL_Rect& owed) {
    // Without blending, a pixel filled twice ends up the same as one filled once, which the rows
    // rely on. The vertex count is tested before the first vertex is read for its colour.
    if (op.mode != SDL_BLENDMODE_NONE || op.vertexCount == 0) return false;
    const SDL_Vertex* vertices = target.deferredVertices.data() + op.firstVertex;
    const SDL_Color colour = vertices[0].color;
    for (int i = 1; i < op.vertexCount; ++i) {
        const SDL_Color c = vertices[i].color;
        if (c.r != colour.r || c.g != colour.g || c.b != colour.b || c.a != colour.a) return false;
    }
    SDL_Rect bounds{0, 0, target.width, target.height};
    if (op.clip && !SDL_IntersectRect(&bounds, &*op.clip, &bounds)) return true;
    rows_.clear();
    const int* indices = target.deferredIndices.data() + op.firstIndex;
    if (!spans_.Cover(vertices, op.vertexCount, indices, op.indexCount, bounds, rows_, pairs_)) return false;
    // The pairs the renderer would fill its own way (cell floors mostly) go along with the rows, as it
    // would have drawn them alone: one colour over what is there, so the order does not matter.
    for (int pair : pairs_) {
        SDL_Rect r;
        // `pair` counts triangles, so pair 2 starts at index 6 and takes in triangles 2 and 3.
        switch (TriangleRows::RenderersPair(vertices, indices + pair * 3, r)) {
            case TriangleRows::PairDrawing::Rectangle:
                if (SDL_IntersectRect(&r, &bounds, &r)) rows_.push_back(r);
                break;
            case TriangleRows::PairDrawing::Nothing:
                break;
            case TriangleRows::PairDrawing::Triangles:
                for (int t = pair; t < pair + 2; ++t) {
                    // Each triangle is covered by itself, so that Cover cannot set the two aside
                    // as a pair again.
                    if (!CoverLoneTriangle(vertices, op.vertexCount, indices + t * 3, bounds)) return false;
                }
                break;
        }
    }
    if (!WriteRowsAtOnce(target, colour, owed)) {
        PayClear(target, owed, op.clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        if (!rows_.empty()) SDL_RenderFillRects(renderer_, rows_.data(), static_cast<int>(rows_.size()));
    }
    return true;
}

bool DeferredFills::CoverLoneTriangle(const SDL_Vertex* vertices, int vertexCount, const int* triangle,
                                      const SDL_Rect& bounds) {
    const SDL_Vertex corners[3] = {vertices[triangle[0]], vertices[triangle[1]], vertices[triangle[2]]};
    const SDL_Rect reach = ReachOf(corners, 3, bounds);
    // A triangle with no reach inside the bounds adds no rows and still counts as covered.
    if (reach.w <= 0 || reach.h <= 0) return true;
    return spans_.Cover(vertices, vertexCount, triangle, 3, reach, rows_, lonePairs_);
}

bool DeferredFills::WriteRowsAtOnce(RenderTarget& target, SDL_Color colour, SDL_Rect& owed) {
    // The base colour must be known, since the pixels around the rows inside their box are written
    // too and are taken from it.
    if (rows_.size() < kRowsWorthWriting || !target.baseKnown || !software_) return false;
    SDL_Rect box = rows_.front(), under;
    std::size_t covered = 0;
    for (const SDL_Rect& r : rows_) {
        SDL_UnionRect(&box, &r, &box);
        covered += static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h);
    }
    // The average is tested without dividing: 100 rectangles may cover up to 6400 pixels together.
    if (covered > rows_.size() * kShortRow) return false;
    // The box around all rows is tested, not each row, because the whole box is uploaded. Straight
    // after a clear `dirty` is empty, so what the clear owes does not count against it.
    if (target.dirty.w > 0 && target.dirty.h > 0 && SDL_IntersectRect(&box, &target.dirty, &under))
        return false;
    const std::uint32_t pixel = FastPixel(colour.r, colour.g, colour.b, colour.a);
    WriteRuns(
        target, rows_,
        [pixel](std::uint32_t* out, int, int x0, int x1) {
            FillPixels(out, static_cast<std::size_t>(x1 - x0), pixel);
        },
        owed);
    // The box written took in the owed area and laid the base colour there, so paying it later
    // would wipe out the rows.
    owed = {0, 0, 0, 0};
    return true;
}

// Changes the blend mode and draw colour when something is owed, so callers set their own
// afterwards. The clip is lifted for the fill, as a clear covers its area whatever the next
// operation's clip, and then `clip` is put in place.
void DeferredFills::PayClear(const RenderTarget& target, SDL_Rect& owed,
                             const std::optional<SDL_Rect>& clip) {
    if (owed.w <= 0 || owed.h <= 0) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, target.base.r, target.base.g, target.base.b, target.base.a);
    SDL_RenderFillRect(renderer_, &owed);
    owed = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

// The box the runs and `cleared` cover, with the runs sorted by the bands of rows they cross, in the order
// given.
SDL_Rect DeferredFills::SortIntoBands(const std::vector<SDL_Rect>& runs, SDL_Rect cleared) {
    SDL_Rect box{0, 0, 0, 0};
    if (cleared.w > 0 && cleared.h > 0) box = cleared;
    for (const SDL_Rect& r : runs) {
        if (r.w <= 0 || r.h <= 0) continue;
        if (box.w <= 0) {
            box = r;
        } else {
            SDL_UnionRect(&box, &r, &box);
        }
    }
    if (box.w <= 0 || box.h <= 0) return box;
    // Rounded up, so 40 rows make 3 bands, the last of 8 rows.
    const int bands = (box.h + kBand - 1) / kBand;
    bandStart_.assign(static_cast<std::size_t>(bands) + 1, 0);
    const auto bandOf = [&](int y) { return static_cast<std::size_t>((y - box.y) / kBand); };
    for (const SDL_Rect& r : runs) {
        if (r.w <= 0 || r.h <= 0) continue;
        // Counting one place further on lets the running sum below turn counts into starts. With a
        // box from row 0, runs over rows 0 to 19 and 16 to 31 count as 0, 1, 2 and sum to 0, 1, 3:
        // band 0 owns entry 0, band 1 entries 1 and 2.
        for (std::size_t b = bandOf(r.y); b <= bandOf(r.y + r.h - 1); ++b) ++bandStart_[b + 1];
    }
    for (int b = 0; b < bands; ++b) bandStart_[b + 1] += bandStart_[b];
    bandRuns_.resize(bandStart_.back());
    // A separate write position for each band, so that `bandStart_` stays intact for WriteRuns to
    // read.
    bandFill_.assign(bandStart_.begin(), bandStart_.end() - 1);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const SDL_Rect& r = runs[i];
        // Must skip the same runs as the counting pass, or the entries would not match the room
        // made for them.
        if (r.w <= 0 || r.h <= 0) continue;
        for (std::size_t b = bandOf(r.y); b <= bandOf(r.y + r.h - 1); ++b)
            bandRuns_[bandFill_[b]++] = static_cast<int>(i);
    }
    return box;
}

// The band's pixels as they stand into the patch: the base colour where nothing was drawn since the
// clear, read back elsewhere.
void DeferredFills::LoadBand(const RenderTarget& target, const SDL_Rect& band, int rowLength) {
    // With no known base the whole band is read back; otherwise this shrinks to the part of it
    // that is dirty.
    SDL_Rect stale = band;
    if (target.baseKnown) {
        const Rgba8 base = target.base;
        FillPixels(patch_.data(), static_cast<std::size_t>(band.w) * band.h,
                   FastPixel(base.r, base.g, base.b, base.a));
        if (target.dirty.w <= 0 || !SDL_IntersectRect(&target.dirty, &band, &stale)) stale = {0, 0, 0, 0};
    }
    if (stale.w <= 0 || stale.h <= 0) return;
    // The read lands at its own place in the patch: a stale area 3 rows down and 4 pixels in, with
    // rows of 100, starts at pixel 304.
    std::uint32_t* first =
        patch_.data() + static_cast<std::size_t>(stale.y - band.y) * rowLength + (stale.x - band.x);
    // Reads from the renderer's current target, so `target` has to be the one set. The pitch is in
    // bytes, four a pixel.
    if (SDL_RenderReadPixels(renderer_, &stale, kFastFormat, first, rowLength * 4) != 0)
        warn_(std::string("cannot read a render texture back: ") + SDL_GetError());
}

}  // namespace engine
