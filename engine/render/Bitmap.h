#pragma once
// Pixels in memory, 8-bit RGBA, rows from the top. Sprites, text, procedural shapes and read-back render
// textures are all bitmaps; a renderer uploads one when it is first drawn and again when its version moves.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 From(Color c);
    Color ToColor() const { return Color::FromRgba8(r, g, b, a); }
};

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgba8 fill = {});
    // A copy takes the pixels as they stand, so any pending fill runs first.
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&&) noexcept = default;
    Bitmap& operator=(Bitmap&&) noexcept = default;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Moves on every change that a renderer must upload again.
    std::uint64_t version() const { return version_; }
    void Touch();

    // The pixels are filled by `fill` on their first use from the CPU, not now: a render texture that is
    // only ever drawn again by the renderer that made it never pays for reading it back. Keeps the version.
    void SetPendingPixels(std::function<void(std::vector<Rgba8>&)> fill) { pending_ = std::move(fill); }
    // Runs the pending fill now, while what it reads from still holds this picture.
    void ResolvePixels() const;

    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 pixel) {
        ResolvePixels();
        pixels_[Index(x, y)] = pixel;
    }
    // Bilinear sample at texture coordinates (0,0 top-left .. 1,1 bottom-right), clamped or wrapped.
    Color Sample(float u, float v, bool wrap = false) const;
    void Resize(int width, int height, Rgba8 fill = {});
    // As Resize to clear pixels, which are made only when first used from the CPU: a render texture's
    // bitmap mostly never is, and making a screen's worth of pixels costs as much as drawing into it.
    void ResizeCleared(int width, int height);
    void Fill(Rgba8 pixel);

    const std::vector<Rgba8>& pixels() const {
        ResolvePixels();
        return pixels_;
    }
    std::vector<Rgba8>& pixels() {
        ResolvePixels();
        return pixels_;
    }

    [[nodiscard]] Status SavePng(const std::filesystem::path& file) const;
    static Result<Bitmap> LoadPng(const std::filesystem::path& file);

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<Rgba8> pixels_;
    mutable std::function<void(std::vector<Rgba8>&)> pending_;
    std::uint64_t version_ = NextVersion();
    static std::uint64_t NextVersion();
};

}  // namespace engine
