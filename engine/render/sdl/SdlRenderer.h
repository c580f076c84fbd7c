#pragma once
// Both backends draw through an SDL_Renderer; they differ in what it draws on: a window, or a surface in
// memory (which is only ever drawn in software). The rest of the engine sees it only as a Renderer, made
// through Backends.h.

#include <SDL.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/geometry/TriangleRows.h"
#include "engine/render/sdl/DeferredFills.h"
#include "engine/render/sdl/RenderTargets.h"
#include "engine/render/sdl/SdlTexture.h"
#include "engine/render/sdl/TextureCache.h"

namespace engine {

struct SdlRendererFree {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct SdlSurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlRendererHandle = std::unique_ptr<SDL_Renderer, SdlRendererFree>;
using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;

class SdlRenderer final : public Renderer {
public:
    // `surface` is what a software renderer draws on; null for a window's renderer.
    SdlRenderer(SdlRendererHandle renderer, SdlSurface surface);
    ~SdlRenderer() override;

    Vector2Int targetSize() const override;
    Vector2Int screenSize() const override;
    void Clear(Color color) override;
    void FillRect(const Rect& world, Color color, const std::optional<Rect>& clip) override;
    void DrawTexture(const Bitmap& texture, const Rect& source, const Rect& world, Color tint,
                     const std::optional<Rect>& clip) override;
    void DrawMesh(const Mesh& mesh, const Bitmap* texture, const std::optional<Rect>& clip) override;
    void DrawMeshBlended(const Mesh& mesh, const Bitmap* texture, BlendMode blend,
                         const std::optional<Rect>& clip) override;
    bool FillTiled(const Mesh& shape, const MaterialQuad& quad, const Bitmap& texture, Vector2 scale,
                   Vector2 offset, const std::optional<Rect>& clip) override;
    void SetView(Rect world) override { views_.back() = world; }
    void BeginTexture(RenderTexture& rt) override;
    void EndTexture() override;
    void SettleTexture(RenderTexture& rt) override;
    Result<Bitmap> ReadScreen() override;
    void ResizeScreen(Vector2Int size) override;
    const Mesh* SourceGeometry(const Bitmap& texture) const override {
        return targets_.SourceGeometry(texture);
    }
    bool headless() const override { return surface_ != nullptr; }
    void Present() override;

private:
    // Points the parts that draw at renderer_, once it is made.
    void Bind();

    // A picture stretched over the whole screen (a menu's backdrop) is stretched once into a picture of the
    // screen's size and kept: each redraw, whole or of a changed part, copies from that pixel for pixel,
    // which costs far less than stretching again and gives the very pixels stretching would. False,
    // drawing nothing, for any other copy.
    bool DrawKeptBackdrop(const Bitmap& bitmap, SDL_Texture* texture, const SDL_Rect& source,
                          const SDL_Rect& screen, Rgba8 tint);
    // A whole texture over an upright rectangle is copied as it is: the software renderer's triangles
    // sample a texture slightly stretched, which whole-texture work cannot afford.
    bool CopyWholeTexture(const Mesh& mesh, const Bitmap* texture, const std::optional<Rect>& clip);
    // A textured mesh made of upright rectangles, each showing a whole-texel part of the texture along its
    // axes (mirrored or not) in one colour (a sliced button's nine pieces, an icon), is drawn as one copy
    // per rectangle: the software renderer copies a rectangle many times faster than it draws the same two
    // triangles. Both take the nearest texel; the copy spreads the texels evenly where the triangles may
    // put a texel's edge up to a texel away. The rectangles are taken from vertices_ (in pixels of the
    // target); false, drawing nothing, when any part of the mesh is not such a rectangle.
    bool CopyQuads(const Mesh& mesh, const Bitmap& bitmap, SDL_Texture* texture, SDL_BlendMode mode,
                   const std::optional<SDL_Rect>& clip);
    // Whether copies of `bitmap` onto the surface drawn on headless can go through our own loop (see
    // NearestBlit.h) rather than the renderer's: not into a render target, nor with a blend other than
    // blending or replacing.
    bool OwnCopiesPossible(const Bitmap& bitmap, SDL_BlendMode mode);
    void OwnCopy(const Bitmap& bitmap, const SDL_Rect& source, const SDL_Rect& screen, SDL_RendererFlip flip,
                 SDL_Color tint, SDL_BlendMode mode, const std::optional<SDL_Rect>& clip);
    // Opaque plain rectangles on whole pixels (cell floors, walls, the passes drawn from them) are filled
    // directly: the software renderer fills many times faster than it draws triangles, and a rectangle on
    // whole pixels covers the same pixels either way. Fills wait until something else is drawn, so
    // neighbours of one colour from many graphics (a row of cells) go as one.
    //
    // One walk over the mesh's polygons (a run of triangles fanned from one corner is one polygon, as
    // ForEachPolygon groups them) serves both: with `record` (a picture's drawing), each polygon is kept in
    // the picture's texture coordinates, as Record keeps unclipped ones; with `rectangles`, each is tested,
    // and when every one is such a rectangle their fills are queued and the result is true. False, queuing
    // nothing, otherwise.
    bool WalkPolygons(const Mesh& mesh, Mesh* record, bool rectangles, const std::optional<SDL_Rect>& clip,
                      const Rect& view, Vector2Int size);
    void QueueFill(const SDL_Rect& r, Rgba8 c);
    void FlushFills();

    // The clip in pixels of the target; none when nothing of it is left.
    std::optional<SDL_Rect> ClipPixels(const Rect& clip) const;
    bool SetClip(const Rect& clip);
    bool ToPixels(const Rect& world, SDL_Rect& out) const;
    Vector2 ToPixels(Vector2 world) const;
    Rect DefaultView() const;

    RenderTarget* CurrentTarget() { return targetStack_.empty() ? nullptr : &targets_[targetStack_.back()]; }
    // Puts the target's deferred drawing into its texture, whatever is drawn into now.
    void Realize(RenderTarget& target);
    // The texture to draw the bitmap from: the render target still holding its picture, or its upload.
    SDL_Texture* Upload(const Bitmap& bitmap);
    void ReadBack(SDL_Texture* texture, int width, int height, std::vector<Rgba8>& pixels);

    // The renderer goes before the surface it may draw on.
    SdlSurface surface_;
    SdlRendererHandle renderer_;
    OnceWarning warn_;
    // Every texture below is made on renderer_, so these come after it and go before it.
    TextureCache textures_{warn_};
    RenderTargets targets_;
    DeferredFills deferredFills_{warn_};
    struct Backdrop {
        SdlTexture texture;
        Vector2Int size;
        const Bitmap* bitmap = nullptr;
        std::uint64_t version = 0;
        SDL_Rect source{};
        long long lastUsed = 0;
    };
    Backdrop backdrop_;
    // Pending read-backs hold a weak copy, so they do nothing once the renderer is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<RenderTexture*> targetStack_;
    std::vector<Rect> views_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<std::pair<SDL_Rect, Rgba8>> fills_;  // waiting to be drawn
    std::vector<std::pair<SDL_Rect, Rgba8>> rects_;
    std::vector<int> polygon_;                  // corners of the polygon WalkPolygons is gathering
    struct QuadCopy {
        SDL_Rect source, screen;
        SDL_Color colour;
        SDL_RendererFlip flip;
    };
    std::vector<QuadCopy> quadCopies_;  // the rectangles CopyQuads found
    std::vector<int> blitColumns_;
    std::optional<SDL_BlendMode> forcedBlend_;  // for DrawMeshBlended
    TriangleRows triangleRows_;
    std::vector<SDL_Rect> tiledRows_;
    long long frame_ = 0;
    bool software_ = false;
    bool drawn_ = false;
};

}  // namespace engine
