#include "engine/render/sdl/NearestBlit.h"

#include <algorithm>

namespace engine {

namespace {

// The texel of destination step `i` out of `steps` over `texels` texels, as the renderer's stretching
// picks it: sixteen-bit fixed point, starting half a step in.
int NearestTexel(long long i, int steps, int texels) {
    const long long increment = (static_cast<long long>(texels) << 16) / steps;
    return static_cast<int>((increment / 2 + i * increment) >> 16);
}

// x / 255 for 0 <= x <= 255 * 255, without dividing.
constexpr std::uint32_t Div255(std::uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// The same for the two sixteen-bit halves of a word at once.
constexpr std::uint32_t Div255Pair(std::uint32_t x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

}  // namespace

void DrawNearestBlit(const NearestBlit& blit, const SDL_Rect& clip, std::uint32_t* pixels, int pitch,
                     std::vector<int>& columns) {
    const SDL_Rect& s = blit.source;
    const SDL_Rect& d = blit.screen;
    if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) return;
    SDL_Rect area;
    if (!SDL_IntersectRect(&d, &clip, &area)) return;
    columns.resize(static_cast<std::size_t>(area.w));
    for (int x = 0; x < area.w; ++x) {
        int t = std::min(NearestTexel(area.x - d.x + x, d.w, s.w), s.w - 1);
        if (blit.flipX) t = s.w - 1 - t;
        columns[static_cast<std::size_t>(x)] = s.x + t;
    }
    const std::uint32_t mr = blit.tint.r, mg = blit.tint.g, mb = blit.tint.b, ma = blit.tint.a;
    for (int y = 0; y < area.h; ++y) {
        int t = std::min(NearestTexel(area.y - d.y + y, d.h, s.h), s.h - 1);
        if (blit.flipY) t = s.h - 1 - t;
        const std::uint32_t* row = blit.texels + static_cast<std::size_t>(s.y + t) * blit.texelsWidth;
        std::uint32_t* out = pixels + static_cast<std::size_t>(area.y + y) * pitch + area.x;
        // A stretched texture gives runs of one texel, so each texel's share is worked out once.
        int last = -1;
        std::uint32_t ownRb = 0, ownAg = 0, keep = 0, whole = 0;
        // What lies under is often in runs too (a stretched backdrop), so the last blend is kept.
        std::uint32_t under = 0, blended = 0;
        bool known = false;
        for (int x = 0; x < area.w; ++x) {
            const int at = columns[static_cast<std::size_t>(x)];
            if (at != last) {
                last = at;
                const std::uint32_t p = row[at];
                const std::uint32_t a = Div255((p >> 24) * ma), r = Div255(((p >> 16) & 0xff) * mr),
                                    g = Div255(((p >> 8) & 0xff) * mg), b = Div255((p & 0xff) * mb);
                whole = a << 24 | r << 16 | g << 8 | b;
                keep = blit.blend ? 255 - a : 0;
                // What the texel adds (each channel times its alpha), two channels to a word.
                ownRb = Div255Pair((r << 16 | b) * a);
                ownAg = a << 16 | Div255(g * a);
                known = false;
            }
            if (keep == 0) {
                out[x] = whole;
            } else if (keep != 255) {
                // Straight alpha over what is there, in the renderer's own integer steps.
                const std::uint32_t q = out[x];
                if (known && q == under) {
                    out[x] = blended;
                    continue;
                }
                const std::uint32_t rb = ownRb + Div255Pair((q & 0x00ff00ff) * keep);
                const std::uint32_t ag = ownAg + Div255Pair(((q >> 8) & 0x00ff00ff) * keep);
                under = q;
                blended = ag << 8 | rb;
                known = true;
                out[x] = blended;
            }
        }
    }
}

}  // namespace engine
