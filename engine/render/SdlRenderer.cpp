// Both backends draw through an SDL_Renderer; they differ in what it draws on.

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Backends.h"
#include "engine/render/PolygonClip.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

constexpr int kEvictAfterFrames = 120;

class SdlRenderer final : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        views_.push_back(DefaultView());
    }

    ~SdlRenderer() override {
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
        const Rgba8 c = Rgba8::From(color);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (!targetStack_.empty()) StartRecording(targets_[targetStack_.back()], color);
    }

    void DrawMesh(const Mesh& mesh, const Bitmap* texture, const std::optional<Rect>& clip) override {
        if (mesh.empty()) return;
        const Vector2Int size = targetSize();
        const Rect view = views_.back();
        if (view.width <= 0 || view.height <= 0) return;
        const float sx = size.x / view.width, sy = size.y / view.height;
        if (clip) {
            const int x0 = static_cast<int>(std::floor((clip->xMin() - view.x) * sx));
            const int x1 = static_cast<int>(std::ceil((clip->xMax() - view.x) * sx));
            const int y0 = static_cast<int>(std::floor(size.y - (clip->yMax() - view.y) * sy));
            const int y1 = static_cast<int>(std::ceil(size.y - (clip->yMin() - view.y) * sy));
            if (x1 <= x0 || y1 <= y0) return;
            const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderSetClipRect(renderer_, &r);
        }
        vertices_.clear();
        vertices_.reserve(mesh.vertices.size());
        for (const Vertex& v : mesh.vertices) {
            const Rgba8 c = Rgba8::From(v.color);
            SDL_Vertex out;
            out.position = {(v.position.x - view.x) * sx, size.y - (v.position.y - view.y) * sy};
            out.color = {c.r, c.g, c.b, c.a};
            out.tex_coord = {v.uv.x, v.uv.y};
            vertices_.push_back(out);
        }
        if (!targetStack_.empty()) Record(targets_[targetStack_.back()], mesh, texture, clip, view, size);
        SDL_Texture* tex = texture ? Upload(*texture) : nullptr;
        if (SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()),
                               mesh.indices.data(), static_cast<int>(mesh.indices.size())) != 0) {
            WarnOnce(std::string("drawing failed: ") + SDL_GetError());
        }
        if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
    }

    void SetView(Rect world) override { views_.back() = world; }

    void BeginTexture(RenderTexture& rt) override {
        Target& target = targets_[&rt];
        if (!target.texture || target.width != rt.width() || target.height != rt.height()) {
            if (target.texture) SDL_DestroyTexture(target.texture);
            target.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                               std::max(1, rt.width()), std::max(1, rt.height()));
            target.width = rt.width();
            target.height = rt.height();
            if (target.texture) SDL_SetTextureBlendMode(target.texture, SDL_BLENDMODE_BLEND);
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
        RenderTexture* rt = targetStack_.back();
        Bitmap& bitmap = *rt->bitmap();
        if (bitmap.width() != rt->width() || bitmap.height() != rt->height() || bitmap.empty()) {
            bitmap.Resize(std::max(1, rt->width()), std::max(1, rt->height()));
        }
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.pixels().data(),
                                 bitmap.width() * 4) != 0) {
            WarnOnce(std::string("cannot read a render texture back: ") + SDL_GetError());
        }
        bitmap.Touch();
        Target& drawn = targets_[rt];
        drawn.version = bitmap.version();
        sources_[&bitmap] = {rt, bitmap.version()};
        targetStack_.pop_back();
        views_.pop_back();
        SDL_Texture* previous = nullptr;
        if (!targetStack_.empty()) previous = targets_[targetStack_.back()].texture;
        SDL_SetRenderTarget(renderer_, previous);
    }

    Result<Bitmap> ReadScreen() override {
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
        if (surface_ && (surface_->w != size.x || surface_->h != size.y)) {
            // A software renderer is bound to its surface, so both are made anew.
            for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
            for (auto& [key, entry] : targets_) SDL_DestroyTexture(entry.texture);
            textures_.clear();
            targets_.clear();
            sources_.clear();
            SDL_DestroyRenderer(renderer_);
            SDL_FreeSurface(surface_);
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32,
                                                      SDL_PIXELFORMAT_RGBA32);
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
        if (!surface_) SDL_RenderPresent(renderer_);
        ++frame_;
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
    };
    struct Target {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        // What was drawn since the last clear, while it is all plain-colour triangles.
        Mesh drawn;
        bool plain = true;
        std::uint64_t version = 0;  // of the bitmap the drawing was read back into
    };
    struct Source {
        const RenderTexture* target = nullptr;
        std::uint64_t version = 0;
    };

    static void StartRecording(Target& target, Color clear) {
        target.drawn.Clear();
        target.plain = true;
        if (clear.a <= 0) return;
        const Vector2 corners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        target.drawn.AddQuad(corners, corners, clear);
    }

    // Keeps the triangles in the target's texture coordinates, cut to the clip, so a material can draw
    // them again (the board's masks are drawn from its wall and cell shapes).
    static void Record(Target& target, const Mesh& mesh, const Bitmap* texture, const std::optional<Rect>& clip,
                       const Rect& view, Vector2Int size) {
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
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            ClipPolygon polygon;
            for (std::size_t k = 0; k < 3; ++k) {
                const Vertex& v = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + k])];
                const Vector2 uv = toUv(v.position);
                polygon.push_back({uv, uv, v.color});
            }
            if (bounds) ClipToTexRect(polygon, bounds->first, bounds->second);
            if (polygon.size() < 3) continue;
            const int base = static_cast<int>(target.drawn.vertices.size());
            for (const ClipVertex& v : polygon) target.drawn.vertices.push_back({v.uv, v.color, v.uv});
            for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k) {
                target.drawn.indices.insert(target.drawn.indices.end(), {base, base + k, base + k + 1});
            }
        }
    }

    Rect DefaultView() const {
        const Vector2Int size = targetSize();
        return {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    }

    SDL_Texture* Upload(const Bitmap& bitmap) {
        if (bitmap.empty()) return nullptr;
        Uploaded& entry = textures_[&bitmap];
        entry.lastUsed = frame_;
        if (entry.texture && entry.version == bitmap.version()) return entry.texture;
        if (!entry.texture || entry.width != bitmap.width() || entry.height != bitmap.height()) {
            if (entry.texture) SDL_DestroyTexture(entry.texture);
            entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              bitmap.width(), bitmap.height());
            if (!entry.texture) {
                WarnOnce(std::string("cannot make a texture: ") + SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            entry.width = bitmap.width();
            entry.height = bitmap.height();
        }
        SDL_UpdateTexture(entry.texture, nullptr, bitmap.pixels().data(), bitmap.width() * 4);
        entry.version = bitmap.version();
        return entry.texture;
    }

    void WarnOnce(const std::string& line) {
        if (warned_) return;
        warned_ = true;
        Log::Warning(line);
    }

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    std::unordered_map<const Bitmap*, Uploaded> textures_;
    std::unordered_map<const RenderTexture*, Target> targets_;
    std::unordered_map<const Bitmap*, Source> sources_;
    std::vector<RenderTexture*> targetStack_;
    std::vector<Rect> views_;
    std::vector<SDL_Vertex> vertices_;
    long long frame_ = 0;
    bool warned_ = false;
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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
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
