#pragma once
// A decoded picture: width x height pixels, 4 bytes each (R, G, B, A), rows top to bottom. What
// packaged images and downloaded pictures become before drawing code turns them into textures.

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/codec/Bytes.h"
#include "engine/core/Result.h"

namespace engine {

class ImageData {
public:
    ImageData() = default;
    ImageData(int width, int height, Bytes rgba) : width_(width), height_(height), rgba_(std::move(rgba)) {}

    // PNG, JPEG, BMP, GIF, TGA: whatever the image library reads.
    static Result<ImageData> Decode(ByteView encoded);
    // Width and height from a PNG or JPEG header, without decoding; none for anything else.
    static std::optional<std::pair<int, int>> PeekSize(ByteView encoded);
    // A PNG or JPEG of at most `maxPixels` pixels, refused from its header before any decoding, so
    // outside pictures cannot make the decoder allocate without bound.
    static Result<ImageData> DecodeBounded(ByteView encoded, std::int64_t maxPixels);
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
