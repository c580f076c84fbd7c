#pragma once
// Encoding pixels into a file's bytes in memory, through the image library, for the codecs that write
// pictures (PNG screenshots and saved photos, JPEG uploads).

#include "engine/codec/Bytes.h"
#include "engine/codec/ImageData.h"
#include "engine/core/Result.h"

namespace engine::detail {

enum class EncodedFormat { Png, Jpeg };

// quality is JPEG's 1-100 and is not used for PNG.
Result<Bytes> EncodeImage(const ImageData& image, EncodedFormat format, int quality);

}  // namespace engine::detail
