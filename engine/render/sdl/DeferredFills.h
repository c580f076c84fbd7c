#pragma once
// Puts a render target's waiting plain drawing into its texture, filling what it can faster than the
// software renderer would: opaque triangles of one colour row by row, many short rows written into memory
// at once, a clear made in the same pass as what covers it. The pixels are the renderer's own.

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/geometry/TriangleSpans.h"
#include "engine/render/sdl/RenderTarget.h"
#include "engine/render/sdl/SdlTexture.h"

namespace engine {

class DeferredFills {
public:
    explicit DeferredFills(OnceWarning& warn) : warn_(warn) {}

    // The renderer drawn with; `software` when it draws in software, so its pixels may be written directly.
    void SetRenderer(SDL_Renderer* renderer, bool software) {
        renderer_ = renderer;
        software_ = software;
    }
    // Draws the target's waiting drawing into its texture and drops it. Whatever the renderer draws into
    // now and its clip are kept.
    void Realize(RenderTarget& target);

    // Writes runs of pixels into the target, which must be drawn into now, through a buffer a band of rows
    // tall (small enough to stay in the cache): the pixels as they stand (its base colour wherever nothing
    // was drawn since its clear, and over `cleared`, which a clear waits for), the runs filled by
    // `fill(out, y, x0, x1)`, then one upload a band.
    template <class Fill>
    void WriteRuns(RenderTarget& target, const std::vector<SDL_Rect>& runs, const Fill& fill,
                   SDL_Rect cleared);

private:
    // Opaque triangles of one colour are filled row by row: the renderer's own triangles test every pixel
    // of their bounding boxes. The pixels are the same. `owed` is a clear to the target's base colour still
    // to be made, which rows written at once take along.
    bool FillAsRows(RenderTarget& target, const DeferredDraw& op, SDL_Rect& owed);
    // Appends the rows of one triangle the renderer draws on its own, worked out over its own corner of
    // `bounds` only.
    bool CoverLoneTriangle(const SDL_Vertex* vertices, int vertexCount, const int* triangle,
                           const SDL_Rect& bounds);
    // Many short rows cost the renderer a call each, far more than their pixels, so the software renderer
    // writes them into memory and uploads them at once, where nothing drawn since the last clear lies under
    // them (reading that back would cost more than the calls). False, writing nothing, otherwise.
    bool WriteRowsAtOnce(RenderTarget& target, SDL_Color colour, SDL_Rect& owed);
    // Makes a clear to the base colour that was left owed, under the clip given.
    void PayClear(const RenderTarget& target, SDL_Rect& owed, const std::optional<SDL_Rect>& clip);
    // Band bookkeeping and the read of what stands under one band, for WriteRuns.
    SDL_Rect SortIntoBands(const std::vector<SDL_Rect>& runs, SDL_Rect cleared);
    void LoadBand(const RenderTarget& target, const SDL_Rect& band, int rowLength);

    static constexpr int kBand = 16;

    OnceWarning& warn_;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    TriangleSpans spans_;
    std::vector<SDL_Rect> rows_;
    std::vector<int> pairs_;
    std::vector<int> lonePairs_;  // none: a triangle alone makes no pair
    // Pixels written into a target a band at a time, and which runs cross each band.
    std::vector<std::uint32_t> patch_;
    std::vector<std::size_t> bandStart_, bandFill_;
    std::vector<int> bandRuns_;
};

// Fills `count` pixels with one value.
void FillPixels(std::uint32_t* out, std::size_t count, std::uint32_t pixel);

template <class Fill>
void DeferredFills::WriteRuns(RenderTarget& target, const std::vector<SDL_Rect>& runs, const Fill& fill,
                              SDL_Rect cleared) {
    const SDL_Rect box = SortIntoBands(runs, cleared);
    if (box.w <= 0 || box.h <= 0) return;
    const int bands = (box.h + kBand - 1) / kBand;
    patch_.resize(static_cast<std::size_t>(box.w) * kBand);
    // Whatever the renderer still holds for the target goes in first.
    SDL_RenderFlush(renderer_);
    for (int b = 0; b < bands; ++b) {
        const int top = box.y + b * kBand;
        const SDL_Rect band{box.x, top, box.w, std::min(kBand, box.y + box.h - top)};
        LoadBand(target, band, box.w);
        for (std::size_t k = bandStart_[b]; k < bandStart_[b + 1]; ++k) {
            const SDL_Rect& r = runs[static_cast<std::size_t>(bandRuns_[k])];
            const int y0 = std::max(r.y, top), y1 = std::min(r.y + r.h, top + band.h);
            for (int y = y0; y < y1; ++y) {
                fill(patch_.data() + static_cast<std::size_t>(y - top) * box.w + (r.x - box.x), y, r.x,
                     r.x + r.w);
            }
        }
        if (SDL_UpdateTexture(target.texture.get(), &band, patch_.data(), box.w * 4) != 0)
            warn_(std::string("cannot write a render texture: ") + SDL_GetError());
    }
    target.Touch(box);
}

}  // namespace engine
