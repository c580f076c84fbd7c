// The SDL renderer's drawing into render textures: starting and ending a picture, reading it back, and
// the fills of its own that it makes straight into a target's pixels.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/geometry/RepeatedTexels.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace engine {

namespace {

bool InsideQuad(const Mesh& shape, const MaterialQuad& quad) {
    return std::all_of(shape.vertices.begin(), shape.vertices.end(), [&](const Vertex& v) {
        return v.position.x >= quad.uvMin.x && v.position.x <= quad.uvMax.x && v.position.y >= quad.uvMin.y &&
               v.position.y <= quad.uvMax.y;
    });
}

// Where the repeated texture lies on the target: the texel under each pixel centre, through the
// picture's coordinates. Rows count downwards from each repeat's top, which is where the repeat above
// ends.
RepeatedTexels::Map TexelMap(const MaterialQuad& quad, const Rect& view, Vector2Int size, Vector2Int texels,
                             Vector2 scale, Vector2 offset) {
    const double ux = quad.acrossU.x, uy = quad.acrossU.y, vx = quad.acrossV.x, vy = quad.acrossV.y;
    const double det = ux * vy - uy * vx;
    const double sx = size.x / view.width, sy = size.y / view.height;
    const auto at = [&](double px, double py, double& column, double& row) {
        const double wx = view.x + (px + 0.5) / sx - quad.origin.x;
        const double wy = view.y + (size.y - (py + 0.5)) / sy - quad.origin.y;
        const double u = (wx * vy - wy * vx) / det, v = (ux * wy - uy * wx) / det;
        column = (u * scale.x + offset.x) * texels.x;
        row = -((1 - v) * scale.y + offset.y) * texels.y;
    };
    RepeatedTexels::Map map;
    double cx = 0, rx = 0, cy = 0, ry = 0;
    at(0, 0, map.originColumn, map.originRow);
    at(1, 0, cx, rx);
    at(0, 1, cy, ry);
    map.columnAcrossX = cx - map.originColumn;
    map.rowAcrossX = rx - map.originRow;
    map.columnAcrossY = cy - map.originColumn;
    map.rowAcrossY = ry - map.originRow;
    // A pixel centre on a texel's edge takes the texel after it, as exact arithmetic would.
    map.originColumn += 1e-7;
    map.originRow += 1e-7;
    return map;
}

}  // namespace

void SdlRenderer::BeginTexture(RenderTexture& rt) {
    FlushFills();
    RenderTarget& target = targets_[&rt];
    if (target.owner.lock() != rt.bitmap()) {
        // A new picture starts clear, in whatever texture it gets.
        if (!target.texture || target.width != rt.width() || target.height != rt.height())
            targets_.TakeLeftTexture(target, rt, targetStack_);
        if (target.texture && target.width == rt.width() && target.height == rt.height()) {
            target.DropDeferred();
            target.deferred.push_back({.kind = DeferredDraw::Kind::Clear, .color = Rgba8{}});
            target.live = false;
            target.version = 0;
            target.StartRecording(Color::clear());
        }
        target.owner = rt.bitmap();
    }
    // The bitmap is the texture's for life and gets the new picture at the end, so the last one is
    // dropped unread (a copy of the bitmap made before now has read it already).
    if (const auto pending = target.pending.lock()) pending->SetPendingPixels(nullptr);
    target.pending.reset();
    target.live = false;
    if (!target.texture || target.width != rt.width() || target.height != rt.height()) {
        target.DropDeferred();
        target.baseKnown = false;
        target.dirty = {0, 0, 0, 0};
        target.texture.reset();
        target.texture.reset(SDL_CreateTexture(renderer_.get(), kFastFormat, SDL_TEXTUREACCESS_TARGET,
                                               std::max(1, rt.width()), std::max(1, rt.height())));
        target.width = rt.width();
        target.height = rt.height();
        if (target.texture) {
            SDL_SetTextureBlendMode(target.texture.get(), SDL_BLENDMODE_BLEND);
            // Drawn as its bitmap would be, which is sampled at the nearest texel.
            SDL_SetTextureScaleMode(target.texture.get(), SDL_ScaleModeNearest);
            // The software renderer makes a texture's pixels clear, so its first clear to nothing
            // costs nothing (other renderers leave them undefined).
            if (software_) {
                target.baseKnown = true;
                target.base = Rgba8{};
            }
        }
        target.StartRecording(Color::clear());
    }
    if (!target.texture || SDL_SetRenderTarget(renderer_.get(), target.texture.get()) != 0) {
        warn_(std::string("no render texture: ") + SDL_GetError());
    }
    targetStack_.push_back(&rt);
    views_.push_back(DefaultView());
}

void SdlRenderer::EndTexture() {
    if (targetStack_.empty()) return;
    FlushFills();
    RenderTexture* rt = targetStack_.back();
    Bitmap& bitmap = *rt->bitmap();
    if (bitmap.width() != rt->width() || bitmap.height() != rt->height() || bitmap.empty()) {
        bitmap.Resize(std::max(1, rt->width()), std::max(1, rt->height()));
    }
    bitmap.Touch();
    RenderTarget& drawn = targets_[rt];
    drawn.version = bitmap.version();
    // Reading the pixels back costs as much as a whole drawing of the board; most pictures are only
    // drawn again by this renderer, straight from the target, so they are read when first asked for.
    drawn.live = drawn.texture != nullptr;
    drawn.pending = rt->bitmap();
    bitmap.SetPendingPixels([this, alive = std::weak_ptr<int>(alive_), texture = drawn.texture.get(),
                             width = bitmap.width(), height = bitmap.height()](std::vector<Rgba8>& pixels) {
        if (alive.expired() || !texture) return;
        ReadBack(texture, width, height, pixels);
    });
    targets_.NoteSource(bitmap, rt);
    targetStack_.pop_back();
    views_.pop_back();
    SDL_Texture* previous = nullptr;
    if (!targetStack_.empty()) previous = targets_[targetStack_.back()].texture.get();
    SDL_SetRenderTarget(renderer_.get(), previous);
}

void SdlRenderer::SettleTexture(RenderTexture& rt) {
    if (RenderTarget* target = targets_.Find(&rt)) Realize(*target);
}

// Puts the target's deferred drawing into its texture, whatever is drawn into now.
void SdlRenderer::Realize(RenderTarget& target) {
    if (&target == CurrentTarget()) FlushFills();
    deferredFills_.Realize(target);
}

void SdlRenderer::ReadBack(SDL_Texture* texture, int width, int height, std::vector<Rgba8>& pixels) {
    FlushFills();
    targets_.ForEach([&](RenderTarget& target) {
        if (target.texture.get() == texture) Realize(target);
    });
    pixels.resize(static_cast<std::size_t>(width) * height);
    SDL_Texture* current = SDL_GetRenderTarget(renderer_.get());
    // Changing the target drops the clip, and a read may come in the middle of a clipped draw.
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_.get()) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer_.get(), &clip);
    if (SDL_SetRenderTarget(renderer_.get(), texture) != 0 ||
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) !=
            0) {
        warn_(std::string("cannot read a render texture back: ") + SDL_GetError());
    }
    SDL_SetRenderTarget(renderer_.get(), current);
    if (clipped) SDL_RenderSetClipRect(renderer_.get(), &clip);
}

SDL_Texture* SdlRenderer::Upload(const Bitmap& bitmap) {
    if (bitmap.empty()) return nullptr;
    if (RenderTarget* live = targets_.Live(bitmap)) {
        Realize(*live);
        return live->texture.get();
    }
    return textures_.Upload(bitmap, frame_);
}

// Opaque walls through an opaque texture are filled run by run with our own loop, straight into the
// target's pixels: the renderer's textured triangles test every pixel of their bounding boxes, and need
// the triangles cut into a piece per repeat of the texture first. Any other fill goes the default way.
bool SdlRenderer::FillTiled(const Mesh& shape, const MaterialQuad& quad, const Bitmap& texture, Vector2 scale,
                            Vector2 offset, const std::optional<Rect>& clip) {
    RenderTarget* target = CurrentTarget();
    const Rect view = views_.back();
    const Vector2Int size = targetSize();
    const float det = quad.acrossU.x * quad.acrossV.y - quad.acrossU.y * quad.acrossV.x;
    // An upright picture keeps the walls inside it by the pixels it covers (where walls reach out of
    // it, the default road would cut them, and cut corners move by up to a pixel).
    const bool upright = quad.acrossU.y == 0 && quad.acrossV.x == 0;
    const auto fallBack = [&] { return Renderer::FillTiled(shape, quad, texture, scale, offset, clip); };
    if (!target || !target->texture || forcedBlend_ || !software_ || shape.empty() || texture.empty() ||
        view.width <= 0 || view.height <= 0 || std::fabs(det) < 1e-12f || targets_.Live(texture) ||
        (!upright && !InsideQuad(shape, quad)))
        return fallBack();
    const Rgba8 colour = Rgba8::From(shape.vertices.front().color);
    if (colour.a != 255 || !std::all_of(shape.vertices.begin(), shape.vertices.end(), [&](const Vertex& v) {
            return v.color == shape.vertices.front().color || Rgba8::From(v.color) == colour;
        }))
        return fallBack();
    const TextureCache::Texels& texels = textures_.TexelsOf(texture, frame_);
    if (!texels.opaque) return fallBack();
    SDL_Rect bounds{0, 0, target->width, target->height};
    if (clip) {
        const std::optional<SDL_Rect> clipPixels = ClipPixels(*clip);
        if (!clipPixels || !SDL_IntersectRect(&bounds, &*clipPixels, &bounds)) return true;
    }
    // The corners land where DrawMesh would put them, so the same pixels are covered.
    const float sx = size.x / view.width, sy = size.y / view.height;
    const auto toPixels = [&](Vector2 world) {
        return Vector2{(world.x - view.x) * sx, size.y - (world.y - view.y) * sy};
    };
    if (upright) {
        const Vector2 a = toPixels(quad.At(quad.uvMin)), b = toPixels(quad.At(quad.uvMax));
        // The pixels whose centres it covers, as a triangle's are.
        const auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
        const int x0 = first(std::min(a.x, b.x)), x1 = first(std::max(a.x, b.x));
        const int y0 = first(std::min(a.y, b.y)), y1 = first(std::max(a.y, b.y));
        const SDL_Rect shown{x0, y0, x1 - x0, y1 - y0};
        if (!SDL_IntersectRect(&bounds, &shown, &bounds)) return true;
    }
    vertices_.clear();
    vertices_.reserve(shape.vertices.size());
    for (const Vertex& v : shape.vertices) {
        const Vector2 p = toPixels(quad.At(v.position));
        SDL_Vertex out{};
        out.position = {p.x, p.y};
        out.color = {colour.r, colour.g, colour.b, colour.a};
        vertices_.push_back(out);
    }
    tiledRows_.clear();
    if (!triangleRows_.Cover(vertices_.data(), static_cast<int>(vertices_.size()), shape.indices.data(),
                             static_cast<int>(shape.indices.size()), bounds, tiledRows_))
        return fallBack();
    target->Record(shape, &texture, clip, view, size);
    FlushFills();
    const SDL_Rect cleared = target->TakeClear();
    Realize(*target);
    drawn_ = true;
    RepeatedTexels fill(texels.pixels, texture.width(), texture.height());
    fill.SetMap(TexelMap(quad, view, size, {texture.width(), texture.height()}, scale, offset));
    fill.SetTint(colour.r, colour.g, colour.b);
    deferredFills_.WriteRuns(
        *target, tiledRows_, [&](std::uint32_t* out, int y, int x0, int x1) { fill.FillRun(out, y, x0, x1); },
        cleared);
    return true;
}

}  // namespace engine
