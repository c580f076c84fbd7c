#pragma once
// A decoded picture: width x height pixels, 4 bytes each (R, G, B, A), rows top to bottom. What
// packaged images and downloaded pictures become before drawing code turns them into textures.

#include <cstdint>

#include "engine/codec/Bytes.h"
#include "engine/core/Result.h"

namespace engine {

class ImageData {
public:
    ImageData() = default;
    ImageData(int width, int height, Bytes rgba) : width_(width), height_(height), rgba_(std::move(rgba)) {}

    // PNG, JPEG, BMP, GIF, TGA: whatever the image library reads.
    static Result<ImageData> Decode(ByteView encoded);
    Result<Bytes> EncodePng() const;

    int width() const { return width_; }
    int height() const { return height_; }
    const Bytes& rgba() const { return rgba_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // (x, y) from the top left; bounds are the caller's to check.
    std::uint32_t PixelRgba(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    Bytes rgba_;
};

}  // namespace engine
