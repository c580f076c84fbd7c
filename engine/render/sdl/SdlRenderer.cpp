// Drawing through an SDL_Renderer onto the screen; drawing into render targets is in SdlRendererTargets.cpp,
// copies of whole pictures in SdlRendererCopies.cpp.

#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Backends.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// Pixel edges the way the triangle filler rounds them, so a rectangle covers the same pixels either way.
int Edge(float pixel) {
    return static_cast<int>(std::floor(pixel));
}

// Whether the machine has a graphics device for GL to draw on; on Linux every one has a node under
// /dev/dri.
bool HasGraphicsDevice() {
#ifdef __linux__
    std::error_code ignored;
    return std::filesystem::exists("/dev/dri", ignored);
#else
    return true;
#endif
}

}  // namespace

SdlRenderer::SdlRenderer(SdlRendererHandle renderer, SdlSurface surface)
    : surface_(std::move(surface)), renderer_(std::move(renderer)) {
    views_.push_back(DefaultView());
    // A window may fall back to software drawing; a surface is only ever drawn in software.
    SDL_RendererInfo info{};
    software_ = surface_ != nullptr || (SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                                        (info.flags & SDL_RENDERER_SOFTWARE) != 0);
    Bind();
}

SdlRenderer::~SdlRenderer() {
    targets_.ResolveAllPending();
}

void SdlRenderer::Bind() {
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    textures_.SetRenderer(renderer_.get());
    deferredFills_.SetRenderer(renderer_.get(), software_);
}

Vector2Int SdlRenderer::targetSize() const {
    if (!targetStack_.empty()) {
        const RenderTexture* rt = targetStack_.back();
        return {rt->width(), rt->height()};
    }
    return screenSize();
}

Vector2Int SdlRenderer::screenSize() const {
    if (surface_) return {surface_->w, surface_->h};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {w, h};
}

void SdlRenderer::Clear(Color color) {
    fills_.clear();  // covered anyway
    const Rgba8 c = Rgba8::From(color);
    if (RenderTarget* target = CurrentTarget()) {
        // What was drawn before is covered, so only the clear is kept for when the pixels are needed.
        target->DropDeferred();
        target->deferred.push_back({.kind = DeferredDraw::Kind::Clear, .color = c});
        target->StartRecording(color);
        drawn_ = true;
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_RenderClear(renderer_.get());
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    if (!targetStack_.empty()) targets_[targetStack_.back()].StartRecording(color);
    drawn_ = true;
}

void SdlRenderer::FillRect(const Rect& world, Color color, const std::optional<Rect>& clip) {
    // Inside a render target every draw is recorded as triangles, for the material passes.
    if (!targetStack_.empty()) return Renderer::FillRect(world, color, clip);
    FlushFills();
    SDL_Rect r;
    if (!ToPixels(world, r)) return;
    if (clip && !SetClip(*clip)) return;
    const Rgba8 c = Rgba8::From(color);
    // An opaque fill needs no blending: it is a plain memory fill.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_.get(), &r);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    if (clip) SDL_RenderSetClipRect(renderer_.get(), nullptr);
    drawn_ = true;
}

void SdlRenderer::DrawTexture(const Bitmap& texture, const Rect& source, const Rect& world, Color tint,
                              const std::optional<Rect>& clip) {
    if (!targetStack_.empty()) return Renderer::DrawTexture(texture, source, world, tint, clip);
    FlushFills();
    SDL_Rect r;
    if (!ToPixels(world, r)) return;
    SDL_Texture* tex = Upload(texture);
    if (!tex) return;
    const SDL_Rect s{static_cast<int>(std::lround(source.x * texture.width())),
                     static_cast<int>(std::lround(source.y * texture.height())),
                     static_cast<int>(std::lround(source.width * texture.width())),
                     static_cast<int>(std::lround(source.height * texture.height()))};
    if (s.w <= 0 || s.h <= 0) return;
    if (clip && !SetClip(*clip)) return;
    const Rgba8 c = Rgba8::From(tint);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    if (!DrawKeptBackdrop(texture, tex, s, r, c)) {
        if (OwnCopiesPossible(texture, SDL_BLENDMODE_BLEND)) {
            std::optional<SDL_Rect> clipPixels;
            if (clip) clipPixels = ClipPixels(*clip);
            OwnCopy(texture, s, r, SDL_FLIP_NONE, {c.r, c.g, c.b, c.a}, SDL_BLENDMODE_BLEND, clipPixels);
        } else {
            SDL_RenderCopy(renderer_.get(), tex, &s, &r);
        }
    }
    if (clip) SDL_RenderSetClipRect(renderer_.get(), nullptr);
    drawn_ = true;
}

void SdlRenderer::DrawMesh(const Mesh& mesh, const Bitmap* texture, const std::optional<Rect>& clip) {
    if (mesh.empty()) return;
    const Vector2Int size = targetSize();
    const Rect view = views_.back();
    if (view.width <= 0 || view.height <= 0) return;
    const float sx = size.x / view.width, sy = size.y / view.height;
    std::optional<SDL_Rect> clipPixels;
    if (clip) {
        clipPixels = ClipPixels(*clip);
        if (!clipPixels) return;
    }
    SDL_Texture* tex = texture ? Upload(*texture) : nullptr;
    RenderTarget* current = CurrentTarget();
    const bool wholeRectangles = !tex && !forcedBlend_;
    // Plain triangles go through one walk over their polygons, which records them for the picture and
    // tests them for rectangles at once; a clipped or textured drawing is recorded on its own.
    const bool recordsPlain =
        current && current->plain && !clip && !(texture && !texture->empty()) && size.x > 0 && size.y > 0;
    if (current && !recordsPlain) current->Record(mesh, texture, clip, view, size);
    if ((wholeRectangles || recordsPlain) &&
        WalkPolygons(mesh, recordsPlain ? &current->drawn : nullptr, wholeRectangles, clipPixels, view, size))
        return;
    FlushFills();
    if (clipPixels) SDL_RenderSetClipRect(renderer_.get(), &*clipPixels);
    drawn_ = true;
    vertices_.clear();
    vertices_.reserve(mesh.vertices.size());
    // Opaque over anything is a copy, which the software renderer does much faster than a blend.
    bool opaqueColours = true;
    // Neighbouring corners mostly share a colour, which is rounded once.
    bool colourKnown = false;
    Color lastColour;
    SDL_Color lastPixel{};
    for (const Vertex& v : mesh.vertices) {
        if (!colourKnown || !(v.color == lastColour)) {
            const Rgba8 c = Rgba8::From(v.color);
            lastPixel = {c.r, c.g, c.b, c.a};
            lastColour = v.color;
            colourKnown = true;
        }
        opaqueColours = opaqueColours && v.color.a >= 1;
        SDL_Vertex out;
        out.position = {(v.position.x - view.x) * sx, size.y - (v.position.y - view.y) * sy};
        out.color = lastPixel;
        // The renderer refuses a whole mesh for one coordinate a rounding step outside the texture.
        out.tex_coord = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
        vertices_.push_back(out);
    }
    const bool opaque = opaqueColours && (!tex || textures_.Opaque(*texture, tex));
    const bool own = forcedBlend_ || opaque;
    const SDL_BlendMode mode = !own ? SDL_BLENDMODE_BLEND : forcedBlend_ ? *forcedBlend_ : SDL_BLENDMODE_NONE;
    if (RenderTarget* target = CurrentTarget()) {
        if (!tex) {
            // Plain triangles into a picture wait until its pixels are needed: a picture that a material
            // draws again from its triangles is never filled at all.
            target->Defer(vertices_, mesh.indices, clipPixels, mode);
            if (clipPixels) SDL_RenderSetClipRect(renderer_.get(), nullptr);
            return;
        }
        Realize(*target);
        target->Touch(ReachOf(vertices_.data(), static_cast<int>(vertices_.size()), clipPixels));
    }
    if (own) {
        if (tex) SDL_SetTextureBlendMode(tex, mode);
        SDL_SetRenderDrawBlendMode(renderer_.get(), mode);
    }
    if (!(software_ && tex && CopyQuads(mesh, *texture, tex, mode, clipPixels)) &&
        SDL_RenderGeometry(renderer_.get(), tex, vertices_.data(), static_cast<int>(vertices_.size()),
                           mesh.indices.data(), static_cast<int>(mesh.indices.size())) != 0) {
        warn_(std::string("drawing failed: ") + SDL_GetError());
    }
    if (own) {
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    }
    if (clip) SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

// The clip in pixels of the target; none when nothing of it is left.
std::optional<SDL_Rect> SdlRenderer::ClipPixels(const Rect& clip) const {
    const Vector2Int size = targetSize();
    const Rect view = views_.back();
    const float sx = size.x / view.width, sy = size.y / view.height;
    const int x0 = static_cast<int>(std::floor((clip.xMin() - view.x) * sx));
    const int x1 = static_cast<int>(std::ceil((clip.xMax() - view.x) * sx));
    const int y0 = static_cast<int>(std::floor(size.y - (clip.yMax() - view.y) * sy));
    const int y1 = static_cast<int>(std::ceil(size.y - (clip.yMin() - view.y) * sy));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderer::DrawMeshBlended(const Mesh& mesh, const Bitmap* texture, BlendMode blend,
                                  const std::optional<Rect>& clip) {
    switch (blend) {
        case BlendMode::Blend:
            forcedBlend_ = SDL_BLENDMODE_BLEND;
            break;
        case BlendMode::Replace:
            forcedBlend_ = SDL_BLENDMODE_NONE;
            break;
        case BlendMode::Add:
            forcedBlend_ = SDL_BLENDMODE_ADD;
            break;
        case BlendMode::Multiply:
            forcedBlend_ = SDL_BLENDMODE_MOD;
            break;
    }
    if (!CopyWholeTexture(mesh, texture, clip)) DrawMesh(mesh, texture, clip);
    forcedBlend_.reset();
}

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
bool SdlRenderer::WalkPolygons(const Mesh& mesh, Mesh* record, bool rectangles,
                               const std::optional<SDL_Rect>& clip, const Rect& view, Vector2Int size) {
    rects_.clear();
    bool all = rectangles;
    const float width = static_cast<float>(size.x), height = static_cast<float>(size.y);
    const float sx = size.x / view.width, sy = size.y / view.height;
    const auto visit = [&](const std::vector<int>& polygon) {
        if (record) {
            Mesh& drawn = *record;
            const int base = static_cast<int>(drawn.vertices.size());
            for (int index : polygon) {
                const Vertex& v = mesh.vertices[static_cast<std::size_t>(index)];
                const Vector2 uv{(v.position.x - view.x) * sx / width,
                                 1 - (v.position.y - view.y) * sy / height};
                drawn.vertices.push_back({uv, v.color, uv});
            }
            for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
                drawn.indices.insert(drawn.indices.end(), {base, base + i, base + i + 1});
        }
        if (!all) return;
        if (polygon.size() != 4) {
            all = false;
            return;
        }
        const Color colour = mesh.vertices[static_cast<std::size_t>(polygon.front())].color;
        Vector2 px[4];
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (std::size_t i = 0; i < 4; ++i) {
            const Vertex& v = mesh.vertices[static_cast<std::size_t>(polygon[i])];
            if (v.color.a < 1 || !(v.color == colour)) all = false;
            // As ToPixels works it out, to the last bit.
            px[i] = {(v.position.x - view.x) * width / view.width,
                     height - (v.position.y - view.y) * height / view.height};
            x0 = std::min(x0, px[i].x), x1 = std::max(x1, px[i].x), y0 = std::min(y0, px[i].y),
            y1 = std::max(y1, px[i].y);
        }
        for (const Vector2& p : px) {
            const bool onCorner = (p.x == x0 || p.x == x1) && (p.y == y0 || p.y == y1);
            const bool whole =
                std::fabs(p.x - std::round(p.x)) < 1e-3f && std::fabs(p.y - std::round(p.y)) < 1e-3f;
            if (!onCorner || !whole) all = false;
        }
        SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                   static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
        if (clip && !SDL_IntersectRect(&r, &*clip, &r)) return;
        rects_.push_back({r, Rgba8::From(colour)});
    };
    // The next half of a fan shares its first corner and the last edge drawn (by index, or by a corner
    // repeated as it is).
    const auto same = [&](int x, int y) {
        if (x == y) return true;
        const Vertex& p = mesh.vertices[static_cast<std::size_t>(x)];
        const Vertex& q = mesh.vertices[static_cast<std::size_t>(y)];
        return p.position == q.position && p.uv == q.uv && p.color == q.color;
    };
    std::vector<int>& polygon = polygon_;
    polygon.clear();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (polygon.size() >= 3 && same(a, polygon.front()) && same(b, polygon.back())) {
            polygon.push_back(c);
            continue;
        }
        if (polygon.size() >= 3) visit(polygon);
        polygon.assign({a, b, c});
    }
    if (polygon.size() >= 3) visit(polygon);
    if (!all) return false;
    for (const auto& [r, c] : rects_) QueueFill(r, c);
    return true;
}

void SdlRenderer::QueueFill(const SDL_Rect& r, Rgba8 c) {
    if (!fills_.empty() && fills_.back().second == c) {
        SDL_Rect& last = fills_.back().first;
        if (last.y == r.y && last.h == r.h && last.x + last.w == r.x) {
            last.w += r.w;
            return;
        }
        if (last.x == r.x && last.w == r.w && last.y + last.h == r.y) {
            last.h += r.h;
            return;
        }
    }
    fills_.push_back({r, c});
}

void SdlRenderer::FlushFills() {
    if (fills_.empty()) return;
    if (RenderTarget* target = CurrentTarget()) {
        for (const auto& [r, c] : fills_)
            target->deferred.push_back({.kind = DeferredDraw::Kind::Fill, .color = c, .rect = r});
        fills_.clear();
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    for (const auto& [r, c] : fills_) {
        SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_.get(), &r);
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    fills_.clear();
}

Vector2 SdlRenderer::ToPixels(Vector2 world) const {
    const Vector2Int size = targetSize();
    const Rect view = views_.back();
    return {(world.x - view.x) * size.x / view.width, size.y - (world.y - view.y) * size.y / view.height};
}

Result<Bitmap> SdlRenderer::ReadScreen() {
    FlushFills();
    const Vector2Int size = screenSize();
    Bitmap bitmap(size.x, size.y);
    if (surface_) {
        const SdlSurface rgba(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) return Fail(std::string("cannot read the screen: ") + SDL_GetError());
        for (int y = 0; y < size.y; ++y) {
            std::memcpy(&bitmap.pixels()[static_cast<std::size_t>(y) * size.x],
                        static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                        static_cast<std::size_t>(size.x) * 4);
        }
    } else if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.pixels().data(),
                                    size.x * 4) != 0) {
        return Fail(std::string("cannot read the screen: ") + SDL_GetError());
    }
    bitmap.Touch();
    return bitmap;
}

void SdlRenderer::ResizeScreen(Vector2Int size) {
    FlushFills();
    if (surface_ && (surface_->w != size.x || surface_->h != size.y)) {
        targets_.ResolveAllPending();
        // A software renderer is bound to its surface, so both are made anew, and the textures made on it
        // go first.
        textures_.DropTextures();
        targets_.Clear();
        backdrop_ = Backdrop{};
        renderer_.reset();
        surface_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32, kFastFormat));
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        Bind();
    }
    views_.assign(1, DefaultView());
}

void SdlRenderer::Present() {
    FlushFills();
    // A frame in which nothing was drawn keeps the picture on show; flipping would lose it.
    if (!surface_ && drawn_) SDL_RenderPresent(renderer_.get());
    // Idle frames do not age the uploaded textures: nothing was drawn that could have used them.
    if (drawn_) ++frame_;
    drawn_ = false;
    textures_.Evict(frame_);
    if (backdrop_.texture && frame_ - backdrop_.lastUsed > TextureCache::kEvictAfterFrames)
        backdrop_ = Backdrop{};
    views_.assign(1, DefaultView());
}

bool SdlRenderer::SetClip(const Rect& clip) {
    if (views_.back().width <= 0 || views_.back().height <= 0) return false;
    const std::optional<SDL_Rect> r = ClipPixels(clip);
    if (!r) return false;
    SDL_RenderSetClipRect(renderer_.get(), &*r);
    return true;
}

bool SdlRenderer::ToPixels(const Rect& world, SDL_Rect& out) const {
    const Vector2Int size = targetSize();
    const Rect view = views_.back();
    if (view.width <= 0 || view.height <= 0) return false;
    const float sx = size.x / view.width, sy = size.y / view.height;
    const int x0 = Edge((world.xMin() - view.x) * sx), x1 = Edge((world.xMax() - view.x) * sx);
    const int y0 = Edge(size.y - (world.yMax() - view.y) * sy),
              y1 = Edge(size.y - (world.yMin() - view.y) * sy);
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

Rect SdlRenderer::DefaultView() const {
    const Vector2Int size = targetSize();
    return {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
}

std::unique_ptr<Renderer> CreateWindowRenderer(void* sdlWindow) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SdlRendererHandle renderer;
    if (HasGraphicsDevice()) {
        renderer.reset(SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC));
    } else {
        // Without a graphics device an "accelerated" renderer is the GL library rasterising on the CPU,
        // which holds far more memory (its shader compiler alone is tens of megabytes) than it saves
        // time. The software renderer then draws straight into the window's own pixels, as it draws into
        // a surface headless; without this hint SDL would show those pixels through a GL texture after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer) {
        Log::Warning(std::string("no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(std::move(renderer), nullptr);
}

std::unique_ptr<Renderer> CreateSoftwareRenderer(Vector2Int size) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SdlSurface surface(
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32, kFastFormat));
    if (!surface) {
        Log::Warning(std::string("no surface to draw on: ") + SDL_GetError());
        return nullptr;
    }
    SdlRendererHandle renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        Log::Warning(std::string("no software renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(std::move(renderer), std::move(surface));
}

}  // namespace engine
