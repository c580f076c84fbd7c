#pragma once
// JPEG bytes of a decoded picture, for tools that store pictures they fetched.

#include "engine/codec/Bytes.h"
#include "engine/codec/ImageData.h"
#include "engine/core/Result.h"

namespace engine {

class JpegEncoder {
public:
    JpegEncoder() = delete;
    static Result<Bytes> Encode(const ImageData& image, int quality = 90);
};

}  // namespace engine
