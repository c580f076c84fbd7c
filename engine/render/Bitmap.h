#pragma once
// Pixels in memory, 8-bit RGBA, rows from the top. Sprites, text, procedural shapes and read-back render
// textures are all bitmaps; a renderer uploads one when it is first drawn and again when its version moves.

#include <cstdint>
#include <filesystem>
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

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Moves on every change that a renderer must upload again.
    std::uint64_t version() const { return version_; }
    void Touch();

    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 pixel) { pixels_[Index(x, y)] = pixel; }
    // Bilinear sample at texture coordinates (0,0 top-left .. 1,1 bottom-right), clamped or wrapped.
    Color Sample(float u, float v, bool wrap = false) const;
    void Resize(int width, int height, Rgba8 fill = {});
    void Fill(Rgba8 pixel);

    const std::vector<Rgba8>& pixels() const { return pixels_; }
    std::vector<Rgba8>& pixels() { return pixels_; }

    [[nodiscard]] Status SavePng(const std::filesystem::path& file) const;
    static Result<Bitmap> LoadPng(const std::filesystem::path& file);

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
    std::uint64_t version_ = NextVersion();
    static std::uint64_t NextVersion();
};

}  // namespace engine
