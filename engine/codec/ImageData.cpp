/*
 * Turns encoded pictures into rows of RGBA bytes through SDL_image, and reads the size of a PNG or
 * JPEG straight from its header. The bounded path peeks at the size, refuses a picture that is too
 * large, and then hands the same bytes to the ordinary decoder. Encoding to PNG goes to the shared
 * encoder. When SDL_image's header is not there at build time, decoding fails with a message but
 * peeking still works.
 */
#include "engine/codec/ImageData.h"

#include <SDL.h>

#if __has_include(<SDL_image.h>)
#include <SDL_image.h>
#define CORRIDORS_WITH_SDL_IMAGE 1
#endif

#include <cstring>
#include <string>
#include <memory>

#include "engine/codec/SdlImageEncode.h"

namespace engine {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The caller makes sure that the bytes are there. Two bytes 0x01 0x02 give 258; with four, the top
// bit must be clear for the value to fit an int.
int BigEndian(ByteView bytes, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
    return value;
}

std::optional<std::pair<int, int>> PngSize(ByteView bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, 4
    // of width and 4 of height.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) return std::nullopt;
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    // Both are below 2^31 by the format.
    if (bytes[16] & 0x80 || bytes[20] & 0x80) return std::nullopt;
    return std::pair{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

// Hops from segment to segment until a frame header, which holds the size. Running out of bytes,
// or finding something other than 0xFF where a marker should start, gives none.
std::optional<std::pair<int, int>> JpegSize(ByteView bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone, with no length after them.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const auto length = static_cast<std::size_t>(BigEndian(bytes, at + 2, 2));
        if (length < 2) return std::nullopt;
        // 0xC4, 0xC8 and 0xCC lie in the same range but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) return std::nullopt;
            // The height is stored before the width, hence the swapped offsets. One byte of sample
            // precision sits between them and the length.
            return std::pair{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, int>> ImageData::PeekSize(ByteView encoded) {
    if (auto png = PngSize(encoded)) return png;
    return JpegSize(encoded);
}

Result<ImageData> ImageData::DecodeBounded(ByteView encoded, std::int64_t maxPixels) {
    const auto size = PeekSize(encoded);
    if (!size) return Fail("not a PNG or JPEG picture");
    // Widened before multiplying, as two large int sides would overflow an int.
    const std::int64_t pixels = static_cast<std::int64_t>(size->first) * size->second;
    if (size->first <= 0 || size->second <= 0 || pixels > maxPixels)
        return Fail("picture of " + std::to_string(size->first) + " x " + std::to_string(size->second) +
                    " pixels is larger than allowed");
    auto image = Decode(encoded);
    // The header and the decoded picture must agree, or the bound said nothing.
    if (image && static_cast<std::int64_t>(image->width()) * image->height() > maxPixels)
        return Fail("picture larger than its header said");
    return image;
}

Result<ImageData> ImageData::Decode(ByteView encoded) {
#ifdef CORRIDORS_WITH_SDL_IMAGE
    if (encoded.empty()) return Fail("no image bytes");
    SDL_RWops* source = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    if (!source) return Fail(std::string("cannot read image bytes: ") + SDL_GetError());
    // The 1 has SDL_image close the source, on failure too, so it is not freed here.
    Surface loaded(IMG_Load_RW(source, 1));
    if (!loaded) return Fail(std::string("not an image: ") + IMG_GetError());
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return Fail(std::string("cannot convert image: ") + SDL_GetError());
    const int width = rgba->w, height = rgba->h;
    Bytes pixels(static_cast<std::size_t>(width) * height * 4);
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < height; ++y) {
        // Copied row by row because the surface's pitch may be wider than width * 4, while our
        // rows are packed tight.
        std::memcpy(
            pixels.data() + static_cast<std::size_t>(y) * width * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(width) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return ImageData(width, height, std::move(pixels));
#else
    (void)encoded;
    return Fail("built without an image library");
#endif
}

Result<Bytes> ImageData::EncodePng() const {
    return detail::EncodeImage(*this, detail::EncodedFormat::Png, 0);
}

std::uint32_t ImageData::PixelRgba(int x, int y) const {
    // In a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. Red ends up in the top
    // byte, so opaque red is 0xFF0000FF.
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return std::uint32_t(rgba_[at]) << 24 | std::uint32_t(rgba_[at + 1]) << 16 |
           std::uint32_t(rgba_[at + 2]) << 8 | rgba_[at + 3];
}

}  // namespace engine
