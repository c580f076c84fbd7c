/*
 * Keeps RGBA pixels in memory, moves them to and from image files, and lets making them wait until
 * something reads them. A deferred fill sits in pending_ and ResolvePixels runs it, so code here
 * must call that before reading pixels_ directly. Resize and Fill replace everything and therefore
 * drop a waiting fill instead of running it. Writing through Set or pixels() leaves the version
 * alone, so the writer calls Touch afterwards to have the picture uploaded again.
 */
#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/core/FrameChanges.h"

namespace engine {

Rgba8 Rgba8::From(Color c) {
    // Clamped first, because a channel outside 0..1 would not fit a byte; 0.5 becomes 127.5 and
    // rounds to 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

std::uint64_t Bitmap::NextVersion() {
    // Counts from 1 across all bitmaps, which leaves 0 free for Material::Fingerprint to mean no
    // texture.
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

Bitmap::Bitmap(int width, int height, Rgba8 fill) {
    Resize(width, height, fill);
}

// The copy keeps the version because its pixels are the same.
Bitmap::Bitmap(const Bitmap& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels()), version_(other.version_) {}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels();
    pending_ = nullptr;
    version_ = other.version_;
    return *this;
}

void Bitmap::ResolvePixels() const {
    if (!pending_) {
        // A fill dropped before it ran (a picture drawn again unread) leaves clear pixels of the size.
        const std::size_t size = static_cast<std::size_t>(width_) * height_;
        if (pixels_.size() != size) pixels_.resize(size);
        return;
    }
    // Cleared before it runs, so a fill that reads the bitmap does not come back here.
    auto fill = std::move(pending_);
    // A moved-from function may still hold something, so it is emptied explicitly.
    pending_ = nullptr;
    fill(pixels_);
}

void Bitmap::ResizeCleared(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.clear();
    // Captures the size, not the bitmap, so the fill still works after the bitmap has been moved.
    pending_ = [size = static_cast<std::size_t>(width_) * height_](std::vector<Rgba8>& pixels) {
        pixels.assign(size, Rgba8{});
    };
    Touch();
}

void Bitmap::Touch() {
    // Whatever shows this bitmap must be drawn again.
    FrameChanges::Picture();
    version_ = NextVersion();
}

void Bitmap::Resize(int width, int height, Rgba8 fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pending_ = nullptr;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, fill);
    Touch();
}

void Bitmap::Fill(Rgba8 pixel) {
    pending_ = nullptr;
    // The pixels may not have been made yet.
    pixels_.assign(static_cast<std::size_t>(width_) * height_, pixel);
    Touch();
}

Rgba8 Bitmap::At(int x, int y) const {
    // Outside the picture reads as clear; OutlineShader relies on this when it looks past the
    // border.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    ResolvePixels();
    return pixels_[Index(x, y)];
}

Color Bitmap::Sample(float u, float v, bool wrap) const {
    if (empty()) return Color::clear();
    if (wrap) {
        // Keeps the fraction only: 1.25 and -0.75 both become 0.25.
        u -= std::floor(u);
        v -= std::floor(v);
    }
    // Pixel centres lie at half steps: with width 4, u = 0.5 gives fx = 1.5, an even mix of
    // columns 1 and 2. The clamp and the min on x1 keep reads inside, so clear pixels never bleed
    // in at the border.
    const float fx = Mathf::Clamp(u * width_ - 0.5f, 0.0f, static_cast<float>(width_ - 1));
    const float fy = Mathf::Clamp(v * height_ - 0.5f, 0.0f, static_cast<float>(height_ - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
    const float tx = fx - x0, ty = fy - y0;
    const Color top = Color::Lerp(At(x0, y0).ToColor(), At(x1, y0).ToColor(), tx);
    const Color bottom = Color::Lerp(At(x0, y1).ToColor(), At(x1, y1).ToColor(), tx);
    return Color::Lerp(top, bottom, ty);
}

Status Bitmap::SavePng(const std::filesystem::path& file) const {
    if (empty()) return Fail("nothing to save: the picture is empty");
    ResolvePixels();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Fail(std::string("cannot make a surface: ") + SDL_GetError());
    for (int y = 0; y < height_; ++y) {
        // Row by row, since a surface's pitch may be wider than width * 4 bytes.
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, &pixels_[Index(0, y)],
                    static_cast<std::size_t>(width_) * 4);
    }
    const int rc = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) return Fail("cannot write " + file.string() + ": " + IMG_GetError());
    return Status::Ok();
}

Result<Bitmap> Bitmap::LoadPng(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return Fail("cannot read " + file.string() + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Fail("cannot convert " + file.string() + ": " + SDL_GetError());
    Bitmap bitmap(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&bitmap.pixels_[bitmap.Index(0, y)],
                    static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return bitmap;
}

}  // namespace engine
