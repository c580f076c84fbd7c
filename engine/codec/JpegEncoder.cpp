/*
 * Hands a picture and its quality to the shared SDL_image encoder, asking for JPEG.
 */
#include "engine/codec/JpegEncoder.h"

#include "engine/codec/SdlImageEncode.h"

namespace engine {

Result<Bytes> JpegEncoder::Encode(const ImageData& image, int quality) {
    return detail::EncodeImage(image, detail::EncodedFormat::Jpeg, quality);
}

}  // namespace engine
