/*
 * Encodes a picture as PNG or JPEG into a byte vector through SDL_image. The pixels are wrapped in
 * a surface without copying, and a custom SDL stream appends whatever the encoder writes to the
 * result. Without SDL_image's header at build time, every call fails.
 */
#include "engine/codec/SdlImageEncode.h"

#include <SDL.h>

#if __has_include(<SDL_image.h>)
#include <SDL_image.h>
#define CORRIDORS_WITH_SDL_IMAGE 1
#endif

#include <cstdint>
#include <memory>
#include <string>

namespace engine::detail {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

Result<Bytes> EncodeImage(const ImageData& image, EncodedFormat format, int quality) {
#ifdef CORRIDORS_WITH_SDL_IMAGE
    if (image.empty()) return Fail("no pixels to encode");
    // The surface borrows the picture's bytes, which must hold width * height * 4 and outlive it.
    // SDL wants a non-const pointer, but encoding just reads them.
    Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba().data()),
                                                       image.width(), image.height(), 32, image.width() * 4,
                                                       SDL_PIXELFORMAT_RGBA32));
    if (!surface) return Fail(std::string("cannot wrap pixels: ") + SDL_GetError());
    // A write-only stream that appends to the bytes; the image library closes (and frees) it.
    Bytes out;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) return Fail("out of memory");
    // The callbacks are plain function pointers and cannot capture, so the stream carries the
    // address of the output.
    sink->hidden.unknown.data1 = &out;
    sink->write = [](SDL_RWops* context, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<Bytes*>(context->hidden.unknown.data1);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size * count);
        // SDL expects the number of items written, not bytes; fewer than count would mean an
        // error.
        return count;
    };
    // Frees the stream alone; the bytes it points to belong to the function.
    sink->close = [](SDL_RWops* context) -> int {
        SDL_FreeRW(context);
        return 0;
    };
    // The stream has no known size and can be neither sought nor read, so these answer with
    // failure or nothing.
    sink->size = [](SDL_RWops*) -> Sint64 { return -1; };
    sink->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    if (format == EncodedFormat::Png) {
        if (IMG_SavePNG_RW(surface.get(), sink, 1) != 0)
            return Fail(std::string("cannot encode PNG: ") + IMG_GetError());
    } else if (IMG_SaveJPG_RW(surface.get(), sink, 1, quality) != 0) {
        return Fail(std::string("cannot encode JPEG: ") + IMG_GetError());
    }
    return out;
#else
    (void)image;
    (void)format;
    (void)quality;
    return Fail("built without an image library");
#endif
}

}  // namespace engine::detail
