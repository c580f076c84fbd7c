#pragma once
// What the SDL renderer's parts share: the one owner of an SDL texture, the pixel layout textures are made
// in, and the warning a failing renderer gives once.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct SdlTextureFree {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
// Every texture the renderer makes is held by exactly one of these, so none is freed by hand or twice.
using SdlTexture = std::unique_ptr<SDL_Texture, SdlTextureFree>;

// SDL's software blitters are fastest between surfaces of this layout; bitmaps are converted on upload.
inline constexpr Uint32 kFastFormat = SDL_PIXELFORMAT_ARGB8888;

// One pixel in kFastFormat.
constexpr std::uint32_t FastPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

// A renderer that fails once mostly fails every frame after; the log gets the first reason only.
class OnceWarning {
public:
    void operator()(const std::string& line);

private:
    bool warned_ = false;
};

}  // namespace engine
