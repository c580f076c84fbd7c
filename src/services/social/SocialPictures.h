#pragma once
// Pictures the social network and the share sheet pass around: bytes to a sprite covering the whole
// picture, and a sprite's pixels back to a picture to encode.

#include <memory>
#include <string>

#include "engine/codec/Bytes.h"
#include "engine/codec/ImageData.h"

namespace engine {
class Sprite;
}

namespace game {

class SocialPictures {
public:
    // Largest picture taken from outside, in pixels.
    static constexpr std::int64_t kMaxPixels = 4096LL * 4096LL;

    // None (with a log line) for bytes that are not a PNG or JPEG picture of a bounded size.
    static std::shared_ptr<engine::Sprite> FromBytes(const std::string& name, engine::ByteView bytes);
    // The sprite's part of its bitmap as RGBA pixels; empty for a sprite without pixels.
    static engine::ImageData PixelsOf(const engine::Sprite& sprite);
};

}  // namespace game
