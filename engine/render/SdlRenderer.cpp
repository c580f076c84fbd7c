// Both backends draw through an SDL_Renderer; they differ in what it draws on.

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Backends.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

constexpr int kEvictAfterFrames = 120;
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
        drawn_ = true;
    }

    void FillRect(const Rect& world, Color color, const std::optional<Rect>& clip) override {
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
        if (clip && !SetClip(*clip)) return;
        drawn_ = true;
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
            target.texture = SDL_CreateTexture(renderer_, kFastFormat, SDL_TEXTUREACCESS_TARGET,
                                               std::max(1, rt.width()), std::max(1, rt.height()));
            target.width = rt.width();
            target.height = rt.height();
            if (target.texture) SDL_SetTextureBlendMode(target.texture, SDL_BLENDMODE_BLEND);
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
            SDL_DestroyRenderer(renderer_);
            SDL_FreeSurface(surface_);
            surface_ =
                SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32, kFastFormat);
            renderer_ = SDL_CreateSoftwareRenderer(surface_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        views_.assign(1, DefaultView());
    }

    bool headless() const override { return surface_ != nullptr; }

    void Present() override {
        // A frame in which nothing was drawn keeps the picture on show; flipping would lose it.
        if (!surface_ && drawn_) SDL_RenderPresent(renderer_);
        // Idle frames do not age the uploaded textures: nothing was drawn that could have used them.
        if (drawn_) ++frame_;
        drawn_ = false;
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
    };

    bool SetClip(const Rect& clip) {
        const Vector2Int size = targetSize();
        const Rect view = views_.back();
        if (view.width <= 0 || view.height <= 0) return false;
        const float sx = size.x / view.width, sy = size.y / view.height;
        const int x0 = static_cast<int>(std::floor((clip.xMin() - view.x) * sx));
        const int x1 = static_cast<int>(std::ceil((clip.xMax() - view.x) * sx));
        const int y0 = static_cast<int>(std::floor(size.y - (clip.yMax() - view.y) * sy));
        const int y1 = static_cast<int>(std::ceil(size.y - (clip.yMin() - view.y) * sy));
        if (x1 <= x0 || y1 <= y0) return false;
        const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderSetClipRect(renderer_, &r);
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

    SDL_Texture* Upload(const Bitmap& bitmap) {
        if (bitmap.empty()) return nullptr;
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
    std::vector<RenderTexture*> targetStack_;
    std::vector<Rect> views_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<Rgba8> staging_;
    long long frame_ = 0;
    bool warned_ = false;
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
