// Both backends draw through an SDL_Renderer; they differ in what it draws on.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Backends.h"
#include "engine/render/PolygonClip.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RepeatedTexels.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TriangleRows.h"
#include "engine/render/TriangleSpans.h"

namespace engine {

namespace {

constexpr int kEvictAfterFrames = 120;
// Rows the renderer fills with a call each, unless there are at least this many, this short on average.
constexpr std::size_t kRowsWorthWriting = 64;
constexpr std::size_t kShortRow = 64;
// SDL's software blitters are fastest between surfaces of this layout; bitmaps are converted on upload.
constexpr Uint32 kFastFormat = SDL_PIXELFORMAT_ARGB8888;

// Pixel edges the way the triangle filler rounds them, so a rectangle covers the same pixels either way.
int Edge(float pixel) {
    return static_cast<int>(std::floor(pixel));
}

class SdlRenderer final : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        views_.push_back(DefaultView());
        // A window may fall back to software drawing; a surface is only ever drawn in software.
        SDL_RendererInfo info{};
        software_ = surface_ != nullptr ||
                    (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0);
    }

    ~SdlRenderer() override {
        ResolveAllPending();
        for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
        for (auto& [key, entry] : targets_) SDL_DestroyTexture(entry.texture);
        SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    Vector2Int targetSize() const override {
        if (!targetStack_.empty()) {
            const RenderTexture* rt = targetStack_.back();
            return {rt->width(), rt->height()};
        }
        return screenSize();
    }

    Vector2Int screenSize() const override {
        if (surface_) return {surface_->w, surface_->h};
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return {w, h};
    }

    void Clear(Color color) override {
        fills_.clear();  // covered anyway
        const Rgba8 c = Rgba8::From(color);
        if (Target* target = CurrentTarget()) {
            // What was drawn before is covered, so only the clear is kept for when the pixels are needed.
            target->DropDeferred();
            target->deferred.push_back({.kind = Deferred::Kind::Clear, .color = c});
            StartRecording(*target, color);
            drawn_ = true;
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (!targetStack_.empty()) StartRecording(targets_[targetStack_.back()], color);
        drawn_ = true;
    }

    void FillRect(const Rect& world, Color color, const std::optional<Rect>& clip) override {
        // Inside a render target every draw is recorded as triangles, for the material passes.
        if (!targetStack_.empty()) return Renderer::FillRect(world, color, clip);
        FlushFills();
        SDL_Rect r;
        if (!ToPixels(world, r)) return;
        if (clip && !SetClip(*clip)) return;
        const Rgba8 c = Rgba8::From(color);
        // An opaque fill needs no blending: it is a plain memory fill.
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &r);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
        drawn_ = true;
    }

    void DrawTexture(const Bitmap& texture, const Rect& source, const Rect& world, Color tint,
                     const std::optional<Rect>& clip) override {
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
        SDL_RenderCopy(renderer_, tex, &s, &r);
        if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
        drawn_ = true;
    }

    void DrawMesh(const Mesh& mesh, const Bitmap* texture, const std::optional<Rect>& clip) override {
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
        Target* current = CurrentTarget();
        const bool wholeRectangles = !tex && !forcedBlend_;
        // Plain triangles go through one walk over their polygons, which records them for the picture and
        // tests them for rectangles at once; a clipped or textured drawing is recorded on its own.
        const bool recordsPlain =
            current && current->plain && !clip && !(texture && !texture->empty()) && size.x > 0 && size.y > 0;
        if (current && !recordsPlain) Record(*current, mesh, texture, clip, view, size);
        if ((wholeRectangles || recordsPlain) && WalkPolygons(mesh, recordsPlain ? &current->drawn : nullptr,
                                                              wholeRectangles, clipPixels, view, size))
            return;
        FlushFills();
        if (clipPixels) SDL_RenderSetClipRect(renderer_, &*clipPixels);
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
        const bool opaque = opaqueColours && (!tex || Opaque(*texture, tex));
        const bool own = forcedBlend_ || opaque;
        const SDL_BlendMode mode = !own           ? SDL_BLENDMODE_BLEND
                                   : forcedBlend_ ? *forcedBlend_
                                                  : SDL_BLENDMODE_NONE;
        if (Target* target = CurrentTarget()) {
            if (!tex) {
                // Plain triangles into a picture wait until its pixels are needed: a picture that a material
                // draws again from its triangles is never filled at all.
                Defer(*target, mesh, clipPixels, mode);
                if (clipPixels) SDL_RenderSetClipRect(renderer_, nullptr);
                return;
            }
            Realize(*target);
            target->Touch(Bounds(vertices_.data(), static_cast<int>(vertices_.size()), clipPixels));
        }
        if (own) {
            if (tex) SDL_SetTextureBlendMode(tex, mode);
            SDL_SetRenderDrawBlendMode(renderer_, mode);
        }
        if (SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()),
                               mesh.indices.data(), static_cast<int>(mesh.indices.size())) != 0) {
            WarnOnce(std::string("drawing failed: ") + SDL_GetError());
        }
        if (own) {
            if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
    }

    // The clip in pixels of the target; none when nothing of it is left.
    std::optional<SDL_Rect> ClipPixels(const Rect& clip) const {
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

    void DrawMeshBlended(const Mesh& mesh, const Bitmap* texture, BlendMode blend,
                         const std::optional<Rect>& clip) override {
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

    // A whole texture over an upright rectangle is copied as it is: the software renderer's triangles
    // sample a texture slightly stretched, which whole-texture work cannot afford.
    bool CopyWholeTexture(const Mesh& mesh, const Bitmap* texture, const std::optional<Rect>& clip) {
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
        if (Target* target = CurrentTarget()) {
            Realize(*target);
            SDL_Rect drawn{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                           static_cast<int>(std::ceil(x1 - x0)) + 3,
                           static_cast<int>(std::ceil(y1 - y0)) + 3};
            if (clipPixels && !SDL_IntersectRect(&drawn, &*clipPixels, &drawn)) drawn = {0, 0, 0, 0};
            target->Touch(drawn);
        }
        const Rgba8 c = Rgba8::From(mesh.vertices[0].color);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_SetTextureBlendMode(tex, *forcedBlend_);
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (clipPixels) SDL_RenderSetClipRect(renderer_, &*clipPixels);
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        if (clipPixels) SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        return true;
    }

    // Opaque walls through an opaque texture are filled run by run with our own loop, straight into the
    // target's pixels: the renderer's textured triangles test every pixel of their bounding boxes, and need
    // the triangles cut into a piece per repeat of the texture first. Any other fill goes the default way.
    bool FillTiled(const Mesh& shape, const MaterialQuad& quad, const Bitmap& texture, Vector2 scale,
                   Vector2 offset, const std::optional<Rect>& clip) override {
        Target* target = CurrentTarget();
        const Rect view = views_.back();
        const Vector2Int size = targetSize();
        const float det = quad.acrossU.x * quad.acrossV.y - quad.acrossU.y * quad.acrossV.x;
        // An upright picture keeps the walls inside it by the pixels it covers (where walls reach out of
        // it, the default road would cut them, and cut corners move by up to a pixel).
        const bool upright = quad.acrossU.y == 0 && quad.acrossV.x == 0;
        const auto fallBack = [&] { return Renderer::FillTiled(shape, quad, texture, scale, offset, clip); };
        if (!target || !target->texture || forcedBlend_ || !software_ || shape.empty() || texture.empty() ||
            view.width <= 0 || view.height <= 0 || std::fabs(det) < 1e-12f || LiveTarget(texture) ||
            (!upright && !InsideQuad(shape, quad)))
            return fallBack();
        const Rgba8 colour = Rgba8::From(shape.vertices.front().color);
        if (colour.a != 255 ||
            !std::all_of(shape.vertices.begin(), shape.vertices.end(), [&](const Vertex& v) {
                return v.color == shape.vertices.front().color || Rgba8::From(v.color) == colour;
            }))
            return fallBack();
        const Texels& texels = TexelsOf(texture);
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
        rows_.clear();
        if (!triangleRows_.Cover(vertices_.data(), static_cast<int>(vertices_.size()), shape.indices.data(),
                                 static_cast<int>(shape.indices.size()), bounds, rows_))
            return fallBack();
        Record(*target, shape, &texture, clip, view, size);
        FlushFills();
        const SDL_Rect cleared = TakeClear(*target);
        Realize(*target);
        drawn_ = true;
        RepeatedTexels fill(texels.pixels, texture.width(), texture.height());
        fill.SetMap(TexelMap(quad, view, size, {texture.width(), texture.height()}, scale, offset));
        fill.SetTint(colour.r, colour.g, colour.b);
        WriteRuns(
            *target, rows_, [&](std::uint32_t* out, int y, int x0, int x1) { fill.FillRun(out, y, x0, x1); },
            cleared);
        return true;
    }

    static bool InsideQuad(const Mesh& shape, const MaterialQuad& quad) {
        return std::all_of(shape.vertices.begin(), shape.vertices.end(), [&](const Vertex& v) {
            return v.position.x >= quad.uvMin.x && v.position.x <= quad.uvMax.x &&
                   v.position.y >= quad.uvMin.y && v.position.y <= quad.uvMax.y;
        });
    }

    // Where the repeated texture lies on the target: the texel under each pixel centre, through the
    // picture's coordinates. Rows count downwards from each repeat's top, which is where the repeat above
    // ends.
    static RepeatedTexels::Map TexelMap(const MaterialQuad& quad, const Rect& view, Vector2Int size,
                                        Vector2Int texels, Vector2 scale, Vector2 offset) {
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
                      const Rect& view, Vector2Int size) {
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

    void QueueFill(const SDL_Rect& r, Rgba8 c) {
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

    void FlushFills() {
        if (fills_.empty()) return;
        if (Target* target = CurrentTarget()) {
            for (const auto& [r, c] : fills_)
                target->deferred.push_back({.kind = Deferred::Kind::Fill, .color = c, .rect = r});
            fills_.clear();
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        for (const auto& [r, c] : fills_) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer_, &r);
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        fills_.clear();
    }

    Vector2 ToPixels(Vector2 world) const {
        const Vector2Int size = targetSize();
        const Rect view = views_.back();
        return {(world.x - view.x) * size.x / view.width, size.y - (world.y - view.y) * size.y / view.height};
    }

    void SetView(Rect world) override { views_.back() = world; }

    void BeginTexture(RenderTexture& rt) override {
        FlushFills();
        Target& target = targets_[&rt];
        if (target.owner.lock() != rt.bitmap()) {
            // A new picture starts clear, in whatever texture it gets.
            if (!target.texture || target.width != rt.width() || target.height != rt.height())
                TakeLeftTexture(target, rt);
            if (target.texture && target.width == rt.width() && target.height == rt.height()) {
                target.DropDeferred();
                target.deferred.push_back({.kind = Deferred::Kind::Clear, .color = Rgba8{}});
                target.live = false;
                target.version = 0;
                StartRecording(target, Color::clear());
            }
            target.owner = rt.bitmap();
        }
        // The bitmap is the texture's for life and gets the new picture at the end, so the last one is
        // dropped unread (a copy of the bitmap made before now has read it already).
        if (const auto pending = target.pending.lock()) pending->SetPendingPixels(nullptr);
        target.pending.reset();
        target.live = false;
        if (!target.texture || target.width != rt.width() || target.height != rt.height()) {
            if (target.texture) SDL_DestroyTexture(target.texture);
            target.DropDeferred();
            target.baseKnown = false;
            target.dirty = {0, 0, 0, 0};
            target.texture = SDL_CreateTexture(renderer_, kFastFormat, SDL_TEXTUREACCESS_TARGET,
                                               std::max(1, rt.width()), std::max(1, rt.height()));
            target.width = rt.width();
            target.height = rt.height();
            if (target.texture) {
                SDL_SetTextureBlendMode(target.texture, SDL_BLENDMODE_BLEND);
                // Drawn as its bitmap would be, which is sampled at the nearest texel.
                SDL_SetTextureScaleMode(target.texture, SDL_ScaleModeNearest);
                // The software renderer makes a texture's pixels clear, so its first clear to nothing
                // costs nothing (other renderers leave them undefined).
                if (software_) {
                    target.baseKnown = true;
                    target.base = Rgba8{};
                }
            }
            StartRecording(target, Color::clear());
        }
        if (!target.texture || SDL_SetRenderTarget(renderer_, target.texture) != 0) {
            WarnOnce(std::string("no render texture: ") + SDL_GetError());
        }
        targetStack_.push_back(&rt);
        views_.push_back(DefaultView());
    }

    void EndTexture() override {
        if (targetStack_.empty()) return;
        FlushFills();
        RenderTexture* rt = targetStack_.back();
        Bitmap& bitmap = *rt->bitmap();
        if (bitmap.width() != rt->width() || bitmap.height() != rt->height() || bitmap.empty()) {
            bitmap.Resize(std::max(1, rt->width()), std::max(1, rt->height()));
        }
        bitmap.Touch();
        Target& drawn = targets_[rt];
        drawn.version = bitmap.version();
        // Reading the pixels back costs as much as a whole drawing of the board; most pictures are only
        // drawn again by this renderer, straight from the target, so they are read when first asked for.
        drawn.live = drawn.texture != nullptr;
        drawn.pending = rt->bitmap();
        bitmap.SetPendingPixels([this, alive = std::weak_ptr<int>(alive_), texture = drawn.texture,
                                 width = bitmap.width(),
                                 height = bitmap.height()](std::vector<Rgba8>& pixels) {
            if (alive.expired() || !texture) return;
            ReadBack(texture, width, height, pixels);
        });
        sources_[&bitmap] = {rt, bitmap.version()};
        targetStack_.pop_back();
        views_.pop_back();
        SDL_Texture* previous = nullptr;
        if (!targetStack_.empty()) previous = targets_[targetStack_.back()].texture;
        SDL_SetRenderTarget(renderer_, previous);
    }

    void SettleTexture(RenderTexture& rt) override {
        const auto target = targets_.find(&rt);
        if (target != targets_.end()) Realize(target->second);
    }

    Result<Bitmap> ReadScreen() override {
        FlushFills();
        const Vector2Int size = screenSize();
        Bitmap bitmap(size.x, size.y);
        if (surface_) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
            if (!rgba) return Fail(std::string("cannot read the screen: ") + SDL_GetError());
            for (int y = 0; y < size.y; ++y) {
                std::memcpy(&bitmap.pixels()[static_cast<std::size_t>(y) * size.x],
                            static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                            static_cast<std::size_t>(size.x) * 4);
            }
            SDL_FreeSurface(rgba);
        } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.pixels().data(),
                                        size.x * 4) != 0) {
            return Fail(std::string("cannot read the screen: ") + SDL_GetError());
        }
        bitmap.Touch();
        return bitmap;
    }

    void ResizeScreen(Vector2Int size) override {
        FlushFills();
        if (surface_ && (surface_->w != size.x || surface_->h != size.y)) {
            ResolveAllPending();
            // A software renderer is bound to its surface, so both are made anew.
            for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
            for (auto& [key, entry] : targets_) SDL_DestroyTexture(entry.texture);
            textures_.clear();
            targets_.clear();
            sources_.clear();
            SDL_DestroyRenderer(renderer_);
            SDL_FreeSurface(surface_);
            surface_ =
                SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32, kFastFormat);
            renderer_ = SDL_CreateSoftwareRenderer(surface_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        views_.assign(1, DefaultView());
    }

    const Mesh* SourceGeometry(const Bitmap& texture) const override {
        const auto source = sources_.find(&texture);
        if (source == sources_.end() || source->second.version != texture.version()) return nullptr;
        const auto target = targets_.find(source->second.target);
        if (target == targets_.end() || target->second.version != texture.version() || !target->second.plain)
            return nullptr;
        return &target->second.drawn;
    }

    bool headless() const override { return surface_ != nullptr; }

    void Present() override {
        FlushFills();
        // A frame in which nothing was drawn keeps the picture on show; flipping would lose it.
        if (!surface_ && drawn_) SDL_RenderPresent(renderer_);
        // Idle frames do not age the uploaded textures: nothing was drawn that could have used them.
        if (drawn_) ++frame_;
        drawn_ = false;
        std::erase_if(texels_, [this](const auto& entry) {
            return frame_ - entry.second.lastUsed > kEvictAfterFrames;
        });
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
                SDL_DestroyTexture(it->second.texture);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
        views_.assign(1, DefaultView());
    }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        long long lastUsed = 0;
        bool opaque = false;  // every pixel fully opaque
    };
    struct Deferred {
        enum class Kind : std::uint8_t { Clear, Fill, Geometry };
        Kind kind = Kind::Clear;
        Rgba8 color;      // of a clear or a fill
        SDL_Rect rect{};  // of a fill
        std::optional<SDL_Rect> clip;
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;  // of triangles
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    struct Target {
        SDL_Texture* texture = nullptr;
        // The bitmap whose pixels are still only in `texture`.
        std::weak_ptr<Bitmap> pending;
        // The bitmap of the picture drawn into `texture`, which is that picture's for life.
        std::weak_ptr<Bitmap> owner;
        // `texture` holds the picture of the bitmap at `version`, so drawing the bitmap can use it as it is.
        bool live = false;
        int width = 0, height = 0;
        // Plain drawing not yet put into `texture`, in order, with the triangles it draws in pixels.
        std::vector<Deferred> deferred;
        std::vector<SDL_Vertex> deferredVertices;
        std::vector<int> deferredIndices;
        // Outside `dirty` the texture holds `base` everywhere (once known), so clearing it to `base` again
        // needs to clear only `dirty`: most pictures cover a part of their texture.
        bool baseKnown = false;
        Rgba8 base;
        SDL_Rect dirty{0, 0, 0, 0};
        void Touch(SDL_Rect r) {
            const SDL_Rect whole{0, 0, width, height};
            if (!SDL_IntersectRect(&r, &whole, &r)) return;
            if (dirty.w <= 0 || dirty.h <= 0) {
                dirty = r;
            } else {
                SDL_UnionRect(&dirty, &r, &dirty);
            }
        }
        void DropDeferred() {
            deferred.clear();
            deferredVertices.clear();
            deferredIndices.clear();
        }
        // What was drawn since the last clear, while it is all plain-colour triangles.
        Mesh drawn;
        bool plain = true;
        std::uint64_t version = 0;  // of the bitmap the drawing was read back into
    };
    struct Source {
        const RenderTexture* target = nullptr;
        std::uint64_t version = 0;
    };
    // A texture's pixels in the targets' layout, converted once per version, for our own fills.
    struct Texels {
        std::vector<std::uint32_t> pixels;
        std::uint64_t version = 0;
        long long lastUsed = 0;
        bool opaque = false;
    };

    // A picture that is gone (its bitmap with it, so nothing can draw from its texture) leaves its texture
    // to a new one of the same size, which is spared making and clearing a texture; those of other sizes
    // are given back.
    void TakeLeftTexture(Target& target, const RenderTexture& rt) {
        for (auto it = targets_.begin(); it != targets_.end();) {
            Target& left = it->second;
            if (&left == &target || !left.texture || !left.owner.expired() ||
                std::find(targetStack_.begin(), targetStack_.end(), it->first) != targetStack_.end()) {
                ++it;
                continue;
            }
            if (left.width == rt.width() && left.height == rt.height()) {
                if (target.texture) SDL_DestroyTexture(target.texture);
                target = std::move(left);
                targets_.erase(it);
                return;
            }
            SDL_DestroyTexture(left.texture);
            it = targets_.erase(it);
        }
    }

    const Texels& TexelsOf(const Bitmap& bitmap) {
        Texels& entry = texels_[&bitmap];
        entry.lastUsed = frame_;
        if (entry.version == bitmap.version() && !entry.pixels.empty()) return entry;
        const std::vector<Rgba8>& pixels = bitmap.pixels();
        entry.pixels.resize(pixels.size());
        SDL_ConvertPixels(bitmap.width(), bitmap.height(), SDL_PIXELFORMAT_RGBA32, pixels.data(),
                          bitmap.width() * 4, kFastFormat, entry.pixels.data(), bitmap.width() * 4);
        entry.opaque = std::all_of(pixels.begin(), pixels.end(), [](const Rgba8& p) { return p.a == 255; });
        entry.version = bitmap.version();
        return entry;
    }

    // Writes runs of pixels into the target, which must be drawn into now, through a buffer a band of rows
    // tall (small enough to stay in the cache): the pixels as they stand (its base colour wherever nothing
    // was drawn since its clear, and over `cleared`, which a clear waits for), the runs filled by
    // `fill(out, y, x0, x1)`, then one upload a band.
    template <class Fill>
    void WriteRuns(Target& target, const std::vector<SDL_Rect>& runs, const Fill& fill, SDL_Rect cleared) {
        constexpr int kBand = 16;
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
        if (box.w <= 0 || box.h <= 0) return;
        // The runs by the bands they cross, in the order given.
        const int bands = (box.h + kBand - 1) / kBand;
        bandStart_.assign(static_cast<std::size_t>(bands) + 1, 0);
        const auto bandOf = [&](int y) { return static_cast<std::size_t>((y - box.y) / kBand); };
        for (const SDL_Rect& r : runs) {
            if (r.w <= 0 || r.h <= 0) continue;
            for (std::size_t b = bandOf(r.y); b <= bandOf(r.y + r.h - 1); ++b) ++bandStart_[b + 1];
        }
        for (int b = 0; b < bands; ++b) bandStart_[b + 1] += bandStart_[b];
        bandRuns_.resize(bandStart_.back());
        bandFill_.assign(bandStart_.begin(), bandStart_.end() - 1);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const SDL_Rect& r = runs[i];
            if (r.w <= 0 || r.h <= 0) continue;
            for (std::size_t b = bandOf(r.y); b <= bandOf(r.y + r.h - 1); ++b)
                bandRuns_[bandFill_[b]++] = static_cast<int>(i);
        }
        patch_.resize(static_cast<std::size_t>(box.w) * kBand);
        const Rgba8 base = target.base;
        const std::uint32_t basePixel = FastPixel(base.r, base.g, base.b, base.a);
        // Whatever the renderer still holds for the target goes in first.
        SDL_RenderFlush(renderer_);
        for (int b = 0; b < bands; ++b) {
            const int top = box.y + b * kBand;
            const SDL_Rect band{box.x, top, box.w, std::min(kBand, box.y + box.h - top)};
            SDL_Rect stale = band;
            if (target.baseKnown) {
                FillPixels(patch_.data(), static_cast<std::size_t>(band.w) * band.h, basePixel);
                if (target.dirty.w <= 0 || !SDL_IntersectRect(&target.dirty, &band, &stale))
                    stale = {0, 0, 0, 0};
            }
            if (stale.w > 0 && stale.h > 0) {
                std::uint32_t* first =
                    patch_.data() + static_cast<std::size_t>(stale.y - top) * box.w + (stale.x - box.x);
                if (SDL_RenderReadPixels(renderer_, &stale, kFastFormat, first, box.w * 4) != 0)
                    WarnOnce(std::string("cannot read a render texture back: ") + SDL_GetError());
            }
            for (std::size_t k = bandStart_[b]; k < bandStart_[b + 1]; ++k) {
                const SDL_Rect& r = runs[static_cast<std::size_t>(bandRuns_[k])];
                const int y0 = std::max(r.y, top), y1 = std::min(r.y + r.h, top + band.h);
                for (int y = y0; y < y1; ++y) {
                    fill(patch_.data() + static_cast<std::size_t>(y - top) * box.w + (r.x - box.x), y, r.x,
                         r.x + r.w);
                }
            }
            if (SDL_UpdateTexture(target.texture, &band, patch_.data(), box.w * 4) != 0)
                WarnOnce(std::string("cannot write a render texture: ") + SDL_GetError());
        }
        target.Touch(box);
    }

    // One pixel in kFastFormat.
    static std::uint32_t FastPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }

    static void FillPixels(std::uint32_t* out, std::size_t count, std::uint32_t pixel) {
        // Most pictures are cleared to nothing at all.
        if (pixel == 0) {
            std::memset(out, 0, count * sizeof pixel);
            return;
        }
        for (std::size_t i = 0; i < count; ++i) out[i] = pixel;
    }

    // When all the target waits for is a clear, what it would cover (the dirty rectangle, when the target
    // has the clear's colour outside it) is left to be cleared with what is written next, and returned: in
    // one pass over the pixels instead of two.
    static SDL_Rect TakeClear(Target& target) {
        if (target.deferred.size() != 1 || target.deferred.front().kind != Deferred::Kind::Clear)
            return {0, 0, 0, 0};
        // A clear to another colour, or over pixels never known, covers the whole texture.
        const Rgba8 colour = target.deferred.front().color;
        const bool same = target.baseKnown && target.base == colour;
        const SDL_Rect owed = same ? target.dirty : SDL_Rect{0, 0, target.width, target.height};
        target.DropDeferred();
        target.baseKnown = true;
        target.base = colour;
        target.dirty = {0, 0, 0, 0};
        return owed.w > 0 && owed.h > 0 ? owed : SDL_Rect{0, 0, 0, 0};
    }

    static void StartRecording(Target& target, Color clear) {
        target.drawn.Clear();
        target.plain = true;
        if (clear.a <= 0) return;
        const Vector2 corners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        target.drawn.AddQuad(corners, corners, clear);
    }

    // Keeps the triangles in the target's texture coordinates, cut to the clip, so a material can draw
    // them again (the board's masks are drawn from its wall and cell shapes).
    static void Record(Target& target, const Mesh& mesh, const Bitmap* texture,
                       const std::optional<Rect>& clip, const Rect& view, Vector2Int size) {
        if (!target.plain) return;
        if ((texture && !texture->empty()) || size.x <= 0 || size.y <= 0) {
            target.plain = false;
            target.drawn.Clear();
            return;
        }
        const float sx = size.x / view.width, sy = size.y / view.height;
        const auto toUv = [&](Vector2 world) {
            return Vector2{(world.x - view.x) * sx / size.x, 1 - (world.y - view.y) * sy / size.y};
        };
        std::optional<std::pair<Vector2, Vector2>> bounds;
        if (clip) {
            const Vector2 a = toUv({clip->xMin(), clip->yMax()}), b = toUv({clip->xMax(), clip->yMin()});
            bounds = {{a, b}};
        }
        ForEachPolygon(mesh, [&](ClipPolygon& polygon) {
            for (ClipVertex& v : polygon) v.uv = v.tex = toUv(v.uv);
            if (bounds) ClipToTexRect(polygon, bounds->first, bounds->second);
            AddFan(
                target.drawn, polygon, [](const ClipVertex& v) { return v.uv; },
                [](const ClipVertex& v) { return v.uv; });
        });
    }

    // The pixels triangles may reach, with a pixel to spare, cut to the clip.
    static SDL_Rect Bounds(const SDL_Vertex* vertices, int count, const std::optional<SDL_Rect>& clip) {
        if (count <= 0) return {0, 0, 0, 0};
        float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
        for (int i = 1; i < count; ++i) {
            x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
            y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
        }
        // Far outside (or not a number): the whole texture.
        if (!(std::fabs(x0) < 1e6f && std::fabs(x1) < 1e6f && std::fabs(y0) < 1e6f && std::fabs(y1) < 1e6f))
            return clip.value_or(SDL_Rect{-(1 << 20), -(1 << 20), 1 << 21, 1 << 21});
        SDL_Rect r{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                   static_cast<int>(std::ceil(x1) - std::floor(x0)) + 3,
                   static_cast<int>(std::ceil(y1) - std::floor(y0)) + 3};
        if (clip && !SDL_IntersectRect(&r, &*clip, &r)) return {0, 0, 0, 0};
        return r;
    }

    Target* CurrentTarget() { return targetStack_.empty() ? nullptr : &targets_[targetStack_.back()]; }

    void Defer(Target& target, const Mesh& mesh, const std::optional<SDL_Rect>& clip, SDL_BlendMode mode) {
        target.deferred.push_back({.kind = Deferred::Kind::Geometry,
                                   .clip = clip,
                                   .mode = mode,
                                   .firstVertex = static_cast<int>(target.deferredVertices.size()),
                                   .vertexCount = static_cast<int>(vertices_.size()),
                                   .firstIndex = static_cast<int>(target.deferredIndices.size()),
                                   .indexCount = static_cast<int>(mesh.indices.size())});
        target.deferredVertices.insert(target.deferredVertices.end(), vertices_.begin(), vertices_.end());
        target.deferredIndices.insert(target.deferredIndices.end(), mesh.indices.begin(), mesh.indices.end());
    }

    // Opaque triangles of one colour are filled row by row: the renderer's own triangles test every pixel of
    // their bounding boxes. The pixels are the same. `owed` is a clear to the target's base colour still to
    // be made, which rows written at once take along.
    bool FillAsRows(Target& target, const Deferred& op, SDL_Rect& owed) {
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
        if (!spans_.Cover(vertices, op.vertexCount, indices, op.indexCount, bounds, rows_, pairs_))
            return false;
        // The pairs the renderer would fill its own way (cell floors mostly) go along with the rows, as it
        // would have drawn them alone: one colour over what is there, so the order does not matter.
        for (int pair : pairs_) {
            SDL_Rect r;
            switch (TriangleRows::RenderersPair(vertices, indices + pair * 3, r)) {
                case TriangleRows::PairDrawing::Rectangle:
                    if (SDL_IntersectRect(&r, &bounds, &r)) rows_.push_back(r);
                    break;
                case TriangleRows::PairDrawing::Nothing:
                    break;
                case TriangleRows::PairDrawing::Triangles:
                    for (int t = pair; t < pair + 2; ++t) {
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

    // Appends the rows of one triangle the renderer draws on its own, worked out over its own corner of
    // `bounds` only.
    bool CoverLoneTriangle(const SDL_Vertex* vertices, int vertexCount, const int* triangle,
                           const SDL_Rect& bounds) {
        const SDL_Vertex corners[3] = {vertices[triangle[0]], vertices[triangle[1]], vertices[triangle[2]]};
        const SDL_Rect reach = Bounds(corners, 3, bounds);
        if (reach.w <= 0 || reach.h <= 0) return true;
        return spans_.Cover(vertices, vertexCount, triangle, 3, reach, rows_, lonePairs_);
    }

    // Many short rows cost the renderer a call each, far more than their pixels, so the software renderer
    // writes them into memory and uploads them at once, where nothing drawn since the last clear lies under
    // them (reading that back would cost more than the calls). False, writing nothing, otherwise.
    bool WriteRowsAtOnce(Target& target, SDL_Color colour, SDL_Rect& owed) {
        if (rows_.size() < kRowsWorthWriting || !target.baseKnown || !software_) return false;
        SDL_Rect box = rows_.front(), under;
        std::size_t covered = 0;
        for (const SDL_Rect& r : rows_) {
            SDL_UnionRect(&box, &r, &box);
            covered += static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h);
        }
        if (covered > rows_.size() * kShortRow) return false;
        if (target.dirty.w > 0 && target.dirty.h > 0 && SDL_IntersectRect(&box, &target.dirty, &under))
            return false;
        const std::uint32_t pixel = FastPixel(colour.r, colour.g, colour.b, colour.a);
        WriteRuns(
            target, rows_,
            [pixel](std::uint32_t* out, int, int x0, int x1) {
                FillPixels(out, static_cast<std::size_t>(x1 - x0), pixel);
            },
            owed);
        owed = {0, 0, 0, 0};
        return true;
    }

    // Makes a clear to the base colour that was left owed, under the clip given.
    void PayClear(const Target& target, SDL_Rect& owed, const std::optional<SDL_Rect>& clip) {
        if (owed.w <= 0 || owed.h <= 0) return;
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, target.base.r, target.base.g, target.base.b, target.base.a);
        SDL_RenderFillRect(renderer_, &owed);
        owed = {0, 0, 0, 0};
        SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
    }

    // Puts the target's deferred drawing into its texture, whatever is drawn into now.
    void Realize(Target& target) {
        if (&target == CurrentTarget()) FlushFills();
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
        if (current != target.texture) SDL_SetRenderTarget(renderer_, target.texture);
        // A clear to the colour the target has outside its dirty rectangle may wait for rows written at once,
        // which then make it in the same pass over the pixels.
        SDL_Rect owed{0, 0, 0, 0};
        for (const Deferred& op : target.deferred) {
            SDL_RenderSetClipRect(renderer_, op.clip ? &*op.clip : nullptr);
            if (op.kind != Deferred::Kind::Geometry) PayClear(target, owed, op.clip);
            switch (op.kind) {
                case Deferred::Kind::Clear:
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                    SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
                    if (target.baseKnown && target.base == op.color) {
                        if (target.dirty.w > 0 && target.dirty.h > 0) owed = target.dirty;
                    } else {
                        SDL_RenderClear(renderer_);
                    }
                    target.baseKnown = true;
                    target.base = op.color;
                    target.dirty = {0, 0, 0, 0};
                    break;
                case Deferred::Kind::Fill:
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                    SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
                    SDL_RenderFillRect(renderer_, &op.rect);
                    target.Touch(op.rect);
                    break;
                case Deferred::Kind::Geometry: {
                    const SDL_Rect reach =
                        Bounds(target.deferredVertices.data() + op.firstVertex, op.vertexCount, op.clip);
                    const bool rows = FillAsRows(target, op, owed);
                    target.Touch(reach);
                    if (rows) break;
                    PayClear(target, owed, op.clip);
                    SDL_SetRenderDrawBlendMode(renderer_, op.mode);
                    if (SDL_RenderGeometry(renderer_, nullptr,
                                           target.deferredVertices.data() + op.firstVertex, op.vertexCount,
                                           target.deferredIndices.data() + op.firstIndex,
                                           op.indexCount) != 0) {
                        WarnOnce(std::string("drawing failed: ") + SDL_GetError());
                    }
                    break;
                }
            }
        }
        PayClear(target, owed, std::nullopt);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (current != target.texture) SDL_SetRenderTarget(renderer_, current);
        if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
        target.DropDeferred();
    }

    bool SetClip(const Rect& clip) {
        if (views_.back().width <= 0 || views_.back().height <= 0) return false;
        const std::optional<SDL_Rect> r = ClipPixels(clip);
        if (!r) return false;
        SDL_RenderSetClipRect(renderer_, &*r);
        return true;
    }

    bool ToPixels(const Rect& world, SDL_Rect& out) const {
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

    Rect DefaultView() const {
        const Vector2Int size = targetSize();
        return {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    }

    // The render target that still holds the bitmap's picture, or null.
    Target* LiveTarget(const Bitmap& bitmap) {
        const auto source = sources_.find(&bitmap);
        if (source == sources_.end() || source->second.version != bitmap.version()) return nullptr;
        const auto target = targets_.find(source->second.target);
        if (target == targets_.end() || !target->second.live || target->second.version != bitmap.version())
            return nullptr;
        return &target->second;
    }

    // Opaque pictures are copied rather than blended, and the two sample triangles differently; a picture
    // still in its target is read back for this, so it draws exactly as its bitmap would.
    bool Opaque(const Bitmap& bitmap, SDL_Texture* tex) {
        const auto entry = textures_.find(&bitmap);
        if (entry != textures_.end() && entry->second.texture == tex) return entry->second.opaque;
        auto& known = targetOpaque_[&bitmap];
        if (known.first != bitmap.version()) {
            known = {bitmap.version(), std::all_of(bitmap.pixels().begin(), bitmap.pixels().end(),
                                                   [](const Rgba8& p) { return p.a == 255; })};
        }
        return known.second;
    }

    void ReadBack(SDL_Texture* texture, int width, int height, std::vector<Rgba8>& pixels) {
        FlushFills();
        for (auto& [key, target] : targets_) {
            if (target.texture == texture) Realize(target);
        }
        pixels.resize(static_cast<std::size_t>(width) * height);
        SDL_Texture* current = SDL_GetRenderTarget(renderer_);
        // Changing the target drops the clip, and a read may come in the middle of a clipped draw.
        SDL_Rect clip{};
        const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
        if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
        if (SDL_SetRenderTarget(renderer_, texture) != 0 ||
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
            WarnOnce(std::string("cannot read a render texture back: ") + SDL_GetError());
        }
        SDL_SetRenderTarget(renderer_, current);
        if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
    }

    void ResolveAllPending() {
        for (auto& [key, target] : targets_) {
            if (const auto pending = target.pending.lock()) pending->ResolvePixels();
            target.pending.reset();
            target.live = false;
        }
    }

    SDL_Texture* Upload(const Bitmap& bitmap) {
        if (bitmap.empty()) return nullptr;
        if (Target* live = LiveTarget(bitmap)) {
            Realize(*live);
            return live->texture;
        }
        Uploaded& entry = textures_[&bitmap];
        entry.lastUsed = frame_;
        if (entry.texture && entry.version == bitmap.version()) return entry.texture;
        if (!entry.texture || entry.width != bitmap.width() || entry.height != bitmap.height()) {
            if (entry.texture) SDL_DestroyTexture(entry.texture);
            entry.texture = SDL_CreateTexture(renderer_, kFastFormat, SDL_TEXTUREACCESS_STATIC,
                                              bitmap.width(), bitmap.height());
            if (!entry.texture) {
                WarnOnce(std::string("cannot make a texture: ") + SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            // Triangles sample the nearest texel; copies do the same so both paths give one picture.
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeNearest);
            entry.width = bitmap.width();
            entry.height = bitmap.height();
        }
        staging_.resize(bitmap.pixels().size());
        SDL_ConvertPixels(bitmap.width(), bitmap.height(), SDL_PIXELFORMAT_RGBA32, bitmap.pixels().data(),
                          bitmap.width() * 4, kFastFormat, staging_.data(), bitmap.width() * 4);
        SDL_UpdateTexture(entry.texture, nullptr, staging_.data(), bitmap.width() * 4);
        entry.version = bitmap.version();
        entry.opaque = std::all_of(bitmap.pixels().begin(), bitmap.pixels().end(),
                                   [](const Rgba8& p) { return p.a == 255; });
        return entry.texture;
    }

    void WarnOnce(const std::string& line) {
        if (warned_) return;
        warned_ = true;
        Log::Warning(line);
    }

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    // Pending read-backs hold a weak copy, so they do nothing once the renderer is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::unordered_map<const Bitmap*, Uploaded> textures_;
    std::unordered_map<const RenderTexture*, Target> targets_;
    std::unordered_map<const Bitmap*, Source> sources_;
    std::vector<RenderTexture*> targetStack_;
    std::vector<Rect> views_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<std::pair<SDL_Rect, Rgba8>> fills_;  // waiting to be drawn
    std::vector<std::pair<SDL_Rect, Rgba8>> rects_;
    std::vector<int> polygon_;                  // corners of the polygon WalkPolygons is gathering
    std::optional<SDL_BlendMode> forcedBlend_;  // for DrawMeshBlended
    std::vector<Rgba8> staging_;
    TriangleSpans spans_;
    TriangleRows triangleRows_;
    std::vector<SDL_Rect> rows_;
    std::vector<int> pairs_;
    std::vector<int> lonePairs_;  // none: a triangle alone makes no pair
    std::unordered_map<const Bitmap*, std::pair<std::uint64_t, bool>> targetOpaque_;
    std::unordered_map<const Bitmap*, Texels> texels_;
    // Pixels written into a target a band at a time, and which runs cross each band.
    std::vector<std::uint32_t> patch_;
    std::vector<std::size_t> bandStart_, bandFill_;
    std::vector<int> bandRuns_;
    long long frame_ = 0;
    bool warned_ = false;
    bool software_ = false;
    bool drawn_ = false;
};

}  // namespace

std::unique_ptr<Renderer> CreateWindowRenderer(void* sdlWindow) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        Log::Warning(std::string("no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(renderer, nullptr);
}

std::unique_ptr<Renderer> CreateSoftwareRenderer(Vector2Int size) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32, kFastFormat);
    if (!surface) {
        Log::Warning(std::string("no surface to draw on: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Warning(std::string("no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(renderer, surface);
}

}  // namespace engine
