// The SDL renderer's copies of whole pictures, pixel for pixel: textures copied whole where triangles
// would sample them stretched, and the screen's stretched backdrop kept at screen size.

#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool SdlRenderer::CopyWholeTexture(const Mesh& mesh, const Bitmap* texture, const std::optional<Rect>& clip) {
    if (!texture || mesh.vertices.size() != 4 || mesh.indices.size() != 6) return false;
    std::optional<SDL_Rect> clipPixels;
    if (clip) {
        clipPixels = ClipPixels(*clip);
        if (!clipPixels) return true;
    }
    SDL_Texture* tex = Upload(*texture);
    if (!tex) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vertex& v : mesh.vertices) {
        const Vector2 p = ToPixels(v.position);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    for (const Vertex& v : mesh.vertices) {
        const Vector2 p = ToPixels(v.position);
        // Each corner's texture coordinate must be the matching corner of the texture.
        const Vector2 expected{p.x == x0 ? 0.0f : 1.0f, p.y == y0 ? 0.0f : 1.0f};
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1) || !(v.uv == expected) ||
            !(v.color == mesh.vertices[0].color))
            return false;
    }
    FlushFills();
    if (RenderTarget* target = CurrentTarget()) {
        Realize(*target);
        SDL_Rect drawn{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                       static_cast<int>(std::ceil(x1 - x0)) + 3, static_cast<int>(std::ceil(y1 - y0)) + 3};
        if (clipPixels && !SDL_IntersectRect(&drawn, &*clipPixels, &drawn)) drawn = {0, 0, 0, 0};
        target->Touch(drawn);
    }
    const Rgba8 c = Rgba8::From(mesh.vertices[0].color);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, *forcedBlend_);
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (clipPixels) SDL_RenderSetClipRect(renderer_.get(), &*clipPixels);
    SDL_RenderCopyF(renderer_.get(), tex, nullptr, &dst);
    if (clipPixels) SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return true;
}

bool SdlRenderer::DrawKeptBackdrop(const Bitmap& bitmap, SDL_Texture* texture, const SDL_Rect& source,
                                   const SDL_Rect& screen, Rgba8 tint) {
    const Vector2Int size = screenSize();
    const auto same = [](const SDL_Rect& a, const SDL_Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    if (!software_ || !(tint == Rgba8{255, 255, 255, 255}) || !same(screen, {0, 0, size.x, size.y}) ||
        (source.w == size.x && source.h == size.y) || !textures_.Opaque(bitmap, texture))
        return false;
    Backdrop& kept = backdrop_;
    if (!kept.texture || kept.size != size || kept.bitmap != &bitmap || kept.version != bitmap.version() ||
        !same(kept.source, source)) {
        if (!kept.texture || kept.size != size) {
            kept.texture.reset();
            kept.texture.reset(
                SDL_CreateTexture(renderer_.get(), kFastFormat, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
            kept.size = size;
            if (!kept.texture) return false;
            SDL_SetTextureBlendMode(kept.texture.get(), SDL_BLENDMODE_NONE);
        }
        // Changing the target drops the clip of the draw this is part of.
        SDL_Rect clip{};
        const bool clipped = SDL_RenderIsClipEnabled(renderer_.get()) == SDL_TRUE;
        if (clipped) SDL_RenderGetClipRect(renderer_.get(), &clip);
        SDL_SetRenderTarget(renderer_.get(), kept.texture.get());
        // Every pixel of the picture is opaque, so it blends onto black as onto anything: as it would on
        // the screen.
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
        // Copied rather than blended (the same pixels, opaque as they are): a stretched copy takes
        // the software renderer's fast path, a stretched blend its slowest.
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_.get(), texture, &source, &screen);
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        if (clipped) SDL_RenderSetClipRect(renderer_.get(), &clip);
        kept.bitmap = &bitmap;
        kept.version = bitmap.version();
        kept.source = source;
    }
    kept.lastUsed = frame_;
    SDL_RenderCopy(renderer_.get(), kept.texture.get(), nullptr, nullptr);
    return true;
}

}  // namespace engine
