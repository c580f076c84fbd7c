#pragma once
// Our own copy of a part of a texture onto 32-bit pixels (kFastFormat), scaled by taking the nearest texel,
// tinted and blended as the software renderer blends: a stretched copy through the renderer goes through
// its general per-pixel path, several times slower than this loop. The texel each pixel takes follows from
// the whole destination rectangle, not from the part the clip leaves, so a part drawn again shows the very
// pixels the whole drawing showed.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

struct NearestBlit {
    const Rgba8* texels = nullptr;  // the bitmap's own pixels, `texelsWidth` a row
    int texelsWidth = 0;
    SDL_Rect source{};  // in texels
    SDL_Rect screen{};  // in pixels of the target
    bool flipX = false, flipY = false;
    SDL_Color tint{255, 255, 255, 255};
    bool blend = true;  // false replaces what is there
};

// Draws `blit` into `pixels` (`pitch` pixels a row) inside `clip`, which lies inside the target.
void DrawNearestBlit(const NearestBlit& blit, const SDL_Rect& clip, std::uint32_t* pixels, int pitch,
                     std::vector<int>& columns);

}  // namespace engine
