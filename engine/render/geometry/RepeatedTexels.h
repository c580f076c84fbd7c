#pragma once
// A texture repeated over the target under an affine map, read at the nearest texel, for filling runs of
// pixels straight into memory. The software renderer's own textured triangles test every pixel of their
// bounding boxes, and a repeated texture must be cut into a piece per repeat for them; runs need neither.

#include <cstdint>
#include <span>

namespace engine {

class RepeatedTexels {
public:
    // Texels in the target's pixel layout (ARGB8888), rows from the top; they must outlive this.
    RepeatedTexels(std::span<const std::uint32_t> texels, int width, int height);

    // Where the texture lies: the texel position (columns, rows, not yet wrapped) at the centre of pixel
    // (x, y) is origin + x * acrossX + y * acrossY.
    struct Map {
        double originColumn = 0, originRow = 0;
        double columnAcrossX = 0, rowAcrossX = 0;
        double columnAcrossY = 0, rowAcrossY = 0;
    };
    void SetMap(const Map& map);
    // Each texel's colour is multiplied by this (255 keeps it), rounding down as the renderer does.
    void SetTint(std::uint8_t r, std::uint8_t g, std::uint8_t b);

    // Fills pixels [x0, x1) of row y; `out` points at the pixel x0.
    void FillRun(std::uint32_t* out, int y, int x0, int x1) const;

private:
    // A texel coordinate as 32.32 fixed point, wrapped into one repeat of `size` texels.
    static std::int64_t Wrapped(double texels, int size, double perTexel);

    std::span<const std::uint32_t> texels_;
    int width_, height_;
    Map map_;
    // Steps along a row, wrapped too, so one subtraction keeps a position inside its repeat whatever the
    // scale.
    std::int64_t stepColumn_ = 0, stepRow_ = 0;
    std::uint8_t tint_[3] = {255, 255, 255};
    bool tinted_ = false;
};

}  // namespace engine
