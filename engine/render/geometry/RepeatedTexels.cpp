/*
 * Fills runs of pixels from a texture repeated without end, stepping through it in fixed point.
 * SetMap wraps the step from pixel to pixel into one repeat; FillRun works out each run's start
 * from the map in doubles and then only adds and subtracts, so rounding errors do not build up
 * from one run to the next. The map must be set before filling, while the tint is optional.
 */
#include "engine/render/geometry/RepeatedTexels.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kOne = 4294967296.0;  // 1 << 32

}  // namespace

RepeatedTexels::RepeatedTexels(std::span<const std::uint32_t> texels, int width, int height)
    : texels_(texels), width_(width), height_(height) {}

void RepeatedTexels::SetTint(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    tint_[0] = r;
    tint_[1] = g;
    tint_[2] = b;
    tinted_ = r != 255 || g != 255 || b != 255;
}

std::int64_t RepeatedTexels::Wrapped(double texels, int size, double perTexel) {
    // Once per run of pixels: a cast is much cheaper than a call to floor.
    const double repeats = texels * perTexel;
    // Written as a negated test so that NaN ends here too, before the cast to an integer.
    if (!(std::fabs(repeats) < 1e15)) return 0;  // too far out to tell texels apart anyway
    auto passed = static_cast<std::int64_t>(repeats);
    // The cast cuts towards zero, so negatives need one less. Texel -1 of 4 is -0.25 repeats: 0
    // becomes -1, and the position in the repeat is -1 + 4 = 3.
    if (static_cast<double>(passed) > repeats) --passed;
    const double inRepeat = texels - static_cast<double>(passed) * size;
    auto fixed = static_cast<std::int64_t>(inRepeat * kOne);
    const std::int64_t whole = static_cast<std::int64_t>(size) << 32;
    // Rounding may land on the repeat's far edge, which is the next repeat's first texel.
    if (fixed >= whole) fixed -= whole;
    if (fixed < 0) fixed += whole;
    return fixed;
}

void RepeatedTexels::SetMap(const Map& map) {
    map_ = map;
    if (width_ <= 0 || height_ <= 0) return;
    // A step backwards becomes a longer one forwards: -1 in a width of 4 is 3, so from column 0
    // the run reads 3, then 6 - 4 = 2.
    stepColumn_ = Wrapped(map.columnAcrossX, width_, 1.0 / width_);
    stepRow_ = Wrapped(map.rowAcrossX, height_, 1.0 / height_);
}

void RepeatedTexels::FillRun(std::uint32_t* out, int y, int x0, int x1) const {
    if (x1 <= x0 || width_ <= 0 || height_ <= 0) return;
    const double column = map_.originColumn + x0 * map_.columnAcrossX + y * map_.columnAcrossY;
    const double row = map_.originRow + x0 * map_.rowAcrossX + y * map_.rowAcrossY;
    const std::int64_t wide = static_cast<std::int64_t>(width_) << 32;
    const std::int64_t tall = static_cast<std::int64_t>(height_) << 32;
    const std::int64_t stepColumn = stepColumn_, stepRow = stepRow_;
    std::int64_t c = Wrapped(column, width_, 1.0 / width_), r = Wrapped(row, height_, 1.0 / height_);
    const int count = x1 - x0;
    // The step is also zero when a pixel moves down by whole repeats, which lands on the same row.
    if (stepRow == 0 && !tinted_) {
        // Upright pictures keep one texture row along a pixel row.
        const std::uint32_t* line = texels_.data() + static_cast<std::size_t>(r >> 32) * width_;
        for (int i = 0; i < count; ++i) {
            out[i] = line[c >> 32];
            c += stepColumn;
            // Position and step are both below one repeat, so their sum is below two and one
            // subtraction is enough.
            if (c >= wide) c -= wide;
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        std::uint32_t texel = texels_[static_cast<std::size_t>(r >> 32) * width_ + (c >> 32)];
        if (tinted_) {
            // Integer division rounds down: 200 tinted by 128 is 25600 / 255 = 100. Alpha is kept
            // as it is.
            const std::uint32_t red = ((texel >> 16) & 0xff) * tint_[0] / 255;
            const std::uint32_t green = ((texel >> 8) & 0xff) * tint_[1] / 255;
            const std::uint32_t blue = (texel & 0xff) * tint_[2] / 255;
            texel = (texel & 0xff000000u) | (red << 16) | (green << 8) | blue;
        }
        out[i] = texel;
        c += stepColumn;
        if (c >= wide) c -= wide;
        r += stepRow;
        if (r >= tall) r -= tall;
    }
}

}  // namespace engine
