// The SDL renderer's copies of whole pictures, pixel for pixel: textures copied whole where triangles
// would sample them stretched, and the screen's stretched backdrop kept at screen size.

#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sdl/NearestBlit.h"

namespace engine {

// Draws textured meshes and pictures as rectangle copies instead of triangles where their shape
// allows it. Each drawing method that returns bool is a trial: false means nothing was drawn and
// the caller must draw another way, true means nothing is left to draw, even if clipping or
// rounding left no pixels. CopyQuads reads corners from vertices_, gathers rectangles in
// quadCopies_, then writes them straight to surface_ through OwnCopy or hands them to renderer_.
// Tints set on a texture are put back to white afterwards, since the texture keeps them for later
// draws.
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
    // The bounds are copies of the same ToPixels results, so exact comparison works here. For a
    // box from x 10 to 30, a corner at 10 must have u 0 and one at 30 must have u 1; a mirrored
    // picture, or only a part of one, returns false.
    for (const Vertex& v : mesh.vertices) {
        const Vector2 p = ToPixels(v.position);
        // Each corner's texture coordinate must be the matching corner of the texture.
        const Vector2 expected{p.x == x0 ? 0.0f : 1.0f, p.y == y0 ? 0.0f : 1.0f};
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1) || !(v.uv == expected) ||
            !(v.color == mesh.vertices[0].color))
            return false;
    }
    // Waiting fills were asked for earlier and must land beneath this copy. Flushing after the
    // last test leaves the queue untouched when the mesh is refused.
    FlushFills();
    if (RenderTarget* target = CurrentTarget()) {
        Realize(*target);
        // The touched area is widened past fractional edges: x from 10.5 to 20.5 gives a start of
        // 9 and a width of 13, so columns 9 to 21 are marked.
        SDL_Rect drawn{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                       static_cast<int>(std::ceil(x1 - x0)) + 3, static_cast<int>(std::ceil(y1 - y0)) + 3};
        if (clipPixels && !SDL_IntersectRect(&drawn, &*clipPixels, &drawn)) drawn = {0, 0, 0, 0};
        target->Touch(drawn);
    }
    const Rgba8 c = Rgba8::From(mesh.vertices[0].color);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // forcedBlend_ must hold a value by the time this runs; dereferencing an empty optional is
    // undefined.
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

namespace {

// Compares exactly, colour and texture coordinate included, so two indices count as one corner
// only if swapping them would change nothing drawn.
bool SamePoint(const SDL_Vertex& p, const SDL_Vertex& q) {
    return p.position.x == q.position.x && p.position.y == q.position.y && p.tex_coord.x == q.tex_coord.x &&
           p.tex_coord.y == q.tex_coord.y && p.color.r == q.color.r && p.color.g == q.color.g &&
           p.color.b == q.color.b && p.color.a == q.color.a;
}

// Allows for float error after a coordinate is multiplied by the texture size: 16.005 passes as
// texel 16, 16.02 does not.
bool Whole(float texel) {
    return std::fabs(texel - std::round(texel)) < 1e-2f;
}

}  // namespace

// OwnCopy writes to the surface's memory without locking it, so a surface that needs locking is
// refused, as is any pixel format but the one the loop is given. A window's renderer has no
// surface_, and an open render target means the pixels belong elsewhere.
bool SdlRenderer::OwnCopiesPossible(const Bitmap& bitmap, SDL_BlendMode mode) {
    return surface_ && targetStack_.empty() && !SDL_MUSTLOCK(surface_.get()) &&
           surface_->format->format == kFastFormat &&
           (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_NONE) && !bitmap.empty();
}

void SdlRenderer::OwnCopy(const Bitmap& bitmap, const SDL_Rect& source, const SDL_Rect& screen,
                          SDL_RendererFlip flip, SDL_Color tint, SDL_BlendMode mode,
                          const std::optional<SDL_Rect>& clip) {
    SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    if (clip && !SDL_IntersectRect(&bounds, &*clip, &bounds)) return;
    // Whatever the renderer still holds goes first.
    SDL_RenderFlush(renderer_.get());
    NearestBlit blit;
    // The bitmap's own pixels, which are there anyway (and read back first from a picture still only in
    // its render target).
    blit.texels = bitmap.pixels().data();
    blit.texelsWidth = bitmap.width();
    SDL_Rect inside{0, 0, bitmap.width(), bitmap.height()};
    // The source must lie wholly inside the bitmap. Cutting it down while the screen rectangle
    // stays the same would change the scale, so nothing is drawn instead.
    if (!SDL_IntersectRect(&source, &inside, &blit.source)) return;
    if (blit.source.w != source.w || blit.source.h != source.h) return;
    blit.screen = screen;
    blit.flipX = (flip & SDL_FLIP_HORIZONTAL) != 0;
    blit.flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    blit.tint = tint;
    blit.blend = mode == SDL_BLENDMODE_BLEND;
    // SDL gives the pitch in bytes while the pointer steps in 32-bit pixels: a row of 2560 bytes
    // is 640 pixels.
    DrawNearestBlit(blit, bounds, static_cast<std::uint32_t*>(surface_->pixels), surface_->pitch / 4,
                    blitColumns_);
    drawn_ = true;
}

// Expects vertices_ to hold this mesh's corners, already in target pixels and in index order. On
// the renderer's path neither `mode` nor `clip` is applied here, so both must already be set on
// the texture and the renderer. Rectangles are all gathered before the first is drawn, which is
// what lets a late refusal return false with nothing drawn.
bool SdlRenderer::CopyQuads(const Mesh& mesh, const Bitmap& bitmap, SDL_Texture* texture, SDL_BlendMode mode,
                            const std::optional<SDL_Rect>& clip) {
    const Vector2Int textureSize{bitmap.width(), bitmap.height()};
    if (textureSize.x <= 0 || textureSize.y <= 0 || mesh.indices.size() % 6 != 0) return false;
    quadCopies_.clear();
    const std::vector<SDL_Vertex>& v = vertices_;
    const auto at = [&](int index) -> const SDL_Vertex& { return v[static_cast<std::size_t>(index)]; };
    constexpr float kNear = 1e-3f;
    // Two triangles at a time, each pair one rectangle fanned from its first corner.
    for (std::size_t i = 0; i < mesh.indices.size(); i += 6) {
        const int* t = &mesh.indices[i];
        const auto same = [&](int x, int y) { return x == y || SamePoint(at(x), at(y)); };
        // Indices 0 1 2 0 2 3 fit: the second triangle starts at the first corner and shares the
        // third, leaving t[5] as the fourth. Separate vertices with equal contents fit too.
        if (!same(t[3], t[0]) || !same(t[4], t[2])) return false;
        const SDL_Vertex* corners[4] = {&at(t[0]), &at(t[1]), &at(t[2]), &at(t[5])};
        float x0 = corners[0]->position.x, x1 = x0, y0 = corners[0]->position.y, y1 = y0;
        for (const SDL_Vertex* c : corners) {
            x0 = std::min(x0, c->position.x), x1 = std::max(x1, c->position.x);
            y0 = std::min(y0, c->position.y), y1 = std::max(y1, c->position.y);
        }
        if (x1 - x0 < kNear || y1 - y0 < kNear) return false;
        // Each corner a different corner of the rectangle, its texture coordinate along the axes: one u
        // for the left edge and one for the right, one v for the top and one for the bottom.
        float u[2] = {-1, -1}, w[2] = {-1, -1};
        int seen = 0;
        for (const SDL_Vertex* c : corners) {
            const bool left = std::fabs(c->position.x - x0) < kNear,
                       right = std::fabs(c->position.x - x1) < kNear;
            const bool top = std::fabs(c->position.y - y0) < kNear,
                       bottom = std::fabs(c->position.y - y1) < kNear;
            // The two flags are equal when a corner lies on neither edge, as in a slanted shape,
            // or on both, as in a very thin one.
            if (left == right || top == bottom) return false;
            // Numbers the corners 0 top left, 1 top right, 2 bottom left, 3 bottom right. Four
            // corners without a repeat must fill all four places, so both edges on each axis have
            // been met when the loop ends.
            const int corner = (right ? 1 : 0) | (bottom ? 2 : 0);
            if (seen & (1 << corner)) return false;
            seen |= 1 << corner;
            const SDL_Color& k = corners[0]->color;
            if (c->color.r != k.r || c->color.g != k.g || c->color.b != k.b || c->color.a != k.a)
                return false;
            float& cu = u[right ? 1 : 0];
            float& cv = w[bottom ? 1 : 0];
            if (cu >= 0 && std::fabs(cu - c->tex_coord.x) > 1e-6f) return false;
            if (cv >= 0 && std::fabs(cv - c->tex_coord.y) > 1e-6f) return false;
            cu = c->tex_coord.x;
            cv = c->tex_coord.y;
        }
        // The texels each edge falls on, whole ones only: a copy takes whole texels.
        const float s[2] = {u[0] * textureSize.x, u[1] * textureSize.x};
        const float r[2] = {w[0] * textureSize.y, w[1] * textureSize.y};
        if (!Whole(s[0]) || !Whole(s[1]) || !Whole(r[0]) || !Whole(r[1])) return false;
        const int sx0 = static_cast<int>(std::lround(s[0])), sx1 = static_cast<int>(std::lround(s[1]));
        const int sy0 = static_cast<int>(std::lround(r[0])), sy1 = static_cast<int>(std::lround(r[1]));
        if (sx0 == sx1 || sy0 == sy1) return false;
        // Pixel edges as the triangle filler rounds them (see ToPixels).
        const int px0 = static_cast<int>(std::floor(x0)), px1 = static_cast<int>(std::floor(x1));
        const int py0 = static_cast<int>(std::floor(y0)), py1 = static_cast<int>(std::floor(y1));
        if (px1 <= px0 || py1 <= py0) continue;  // covers no pixel centre
        // A mirrored piece running from texel 48 back to 16 keeps the source at 16 with width 32
        // and carries its direction in the flip, because a rectangle's size must be positive.
        const int flip = (sx0 > sx1 ? SDL_FLIP_HORIZONTAL : 0) | (sy0 > sy1 ? SDL_FLIP_VERTICAL : 0);
        quadCopies_.push_back(
            {{std::min(sx0, sx1), std::min(sy0, sy1), std::abs(sx1 - sx0), std::abs(sy1 - sy0)},
             {px0, py0, px1 - px0, py1 - py0},
             corners[0]->color,
             static_cast<SDL_RendererFlip>(flip)});
    }
    if (OwnCopiesPossible(bitmap, mode)) {
        for (const QuadCopy& copy : quadCopies_)
            OwnCopy(bitmap, copy.source, copy.screen, copy.flip, copy.colour, mode, clip);
        return true;
    }
    // Remembers the tint now on the texture so that runs of one colour set it once; it must start
    // equal to the white set just below.
    SDL_Color last{255, 255, 255, 255};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    for (const QuadCopy& copy : quadCopies_) {
        const SDL_Color& c = copy.colour;
        if (c.r != last.r || c.g != last.g || c.b != last.b) SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        if (c.a != last.a) SDL_SetTextureAlphaMod(texture, c.a);
        last = c;
        if (copy.flip == SDL_FLIP_NONE) {
            SDL_RenderCopy(renderer_.get(), texture, &copy.source, &copy.screen);
        } else {
            SDL_RenderCopyEx(renderer_.get(), texture, &copy.source, &copy.screen, 0, nullptr, copy.flip);
        }
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

bool SdlRenderer::DrawKeptBackdrop(const Bitmap& bitmap, SDL_Texture* texture, const SDL_Rect& source,
                                   const SDL_Rect& screen, Rgba8 tint) {
    const Vector2Int size = screenSize();
    const auto same = [](const SDL_Rect& a, const SDL_Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    // A source already of screen size needs no stretching, so keeping it would gain nothing.
    // Tinted or partly transparent pictures are refused because the kept pixels are untinted and
    // replace what lies beneath.
    if (!software_ || !(tint == Rgba8{255, 255, 255, 255}) || !same(screen, {0, 0, size.x, size.y}) ||
        (source.w == size.x && source.h == size.y) || !textures_.Opaque(bitmap, texture))
        return false;
    Backdrop& kept = backdrop_;
    // The kept picture is reused only while size, bitmap, version and source part all match, so
    // editing the bitmap or showing another part of it stretches again.
    if (!kept.texture || kept.size != size || kept.bitmap != &bitmap || kept.version != bitmap.version() ||
        !same(kept.source, source)) {
        // Another picture at the same screen size is drawn into the existing texture. On a size
        // change the old texture is freed before the new one is made, so the two are not held
        // together.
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
        // Goes back to the screen, not to whichever target was set before, so this must not be
        // called while drawing into a render texture. The clip is restored after the switch, since
        // the switch would drop it.
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        if (clipped) SDL_RenderSetClipRect(renderer_.get(), &clip);
        kept.bitmap = &bitmap;
        kept.version = bitmap.version();
        kept.source = source;
    }
    kept.lastUsed = frame_;
    // Both sizes are equal, so this copies pixel for pixel, and the restored clip limits it to the
    // part being redrawn.
    SDL_RenderCopy(renderer_.get(), kept.texture.get(), nullptr, nullptr);
    return true;
}

}  // namespace engine
