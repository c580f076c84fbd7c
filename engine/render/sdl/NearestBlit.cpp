#include "engine/render/sdl/NearestBlit.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// The texel of destination step `i` out of `steps` over `texels` texels, as the renderer's stretching
// picks it: sixteen-bit fixed point, starting half a step in.
int NearestTexel(long long i, int steps, int texels) {
    const long long increment = (static_cast<long long>(texels) << 16) / steps;
    return static_cast<int>((increment / 2 + i * increment) >> 16);
}

// A texel in the target's layout (alpha, red, green, blue from the top byte down).
inline std::uint32_t Load(const Rgba8* texel) {
    return static_cast<std::uint32_t>(texel->a) << 24 | static_cast<std::uint32_t>(texel->r) << 16 |
           static_cast<std::uint32_t>(texel->g) << 8 | texel->b;
}

// x / 255 for 0 <= x <= 255 * 255, without dividing.
constexpr std::uint32_t Div255(std::uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// One texel tinted, then over what is there (or in its place): straight alpha in the renderer's own
// integer steps, dst = src * a / 255 + dst * (255 - a) / 255 for each channel, alpha included.
struct Texel {
    std::uint32_t mr, mg, mb, ma;
    bool blend;

    std::uint32_t Over(std::uint32_t p, std::uint32_t q) const {
        const std::uint32_t a = Div255((p >> 24) * ma), r = Div255(((p >> 16) & 0xff) * mr),
                            g = Div255(((p >> 8) & 0xff) * mg), b = Div255((p & 0xff) * mb);
        if (!blend || a == 255) return a << 24 | r << 16 | g << 8 | b;
        if (a == 0) return q;
        const std::uint32_t keep = 255 - a;
        const std::uint32_t da = q >> 24, dr = (q >> 16) & 0xff, dg = (q >> 8) & 0xff, db = q & 0xff;
        return (a + Div255(keep * da)) << 24 | (Div255(r * a) + Div255(keep * dr)) << 16 |
               (Div255(g * a) + Div255(keep * dg)) << 8 | (Div255(b * a) + Div255(keep * db));
    }
};

#if defined(__SSE2__)
// The same for the sixteen-bit lanes of two pixels at once.
inline __m128i Div255Lanes(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

struct Lanes {
    __m128i tint, rgb, alpha255, full, zero, alphas;
    bool modulate, blend;
    bool solidTint;  // the tint leaves opaque texels opaque

    explicit Lanes(const Texel& t)
        : tint(_mm_setr_epi16(static_cast<short>(t.mb), static_cast<short>(t.mg), static_cast<short>(t.mr),
                              static_cast<short>(t.ma), static_cast<short>(t.mb), static_cast<short>(t.mg),
                              static_cast<short>(t.mr), static_cast<short>(t.ma))),
          rgb(_mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0)),
          alpha255(_mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255)),
          full(_mm_set1_epi16(255)),
          zero(_mm_setzero_si128()),
          alphas(_mm_set1_epi32(static_cast<int>(0xff000000u))),
          modulate(t.mr != 255 || t.mg != 255 || t.mb != 255 || t.ma != 255),
          blend(t.blend),
          solidTint(t.ma == 255) {}

    // Two pixels as lanes b, g, r, a each.
    __m128i Over(__m128i s, __m128i d) const {
        if (modulate) s = Div255Lanes(_mm_mullo_epi16(s, tint));
        if (!blend) return s;
        const __m128i a =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        // Colour times alpha, alpha as it is.
        const __m128i own = Div255Lanes(_mm_mullo_epi16(s, _mm_or_si128(_mm_and_si128(a, rgb), alpha255)));
        return _mm_add_epi16(own, Div255Lanes(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
    }
    // Four pixels tinted, nothing under them showing.
    __m128i Tinted4(__m128i s) const {
        const __m128i low = Div255Lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint));
        const __m128i high = Div255Lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint));
        return _mm_packus_epi16(low, high);
    }
    // Four pixels.
    __m128i Over4(__m128i s, __m128i d) const {
        const __m128i low = Over(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i high = Over(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        return _mm_packus_epi16(low, high);
    }
};
#endif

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
    const Texel texel{blit.tint.r, blit.tint.g, blit.tint.b, blit.tint.a, blit.blend};
#if defined(__SSE2__)
    const Lanes lanes(texel);
#endif
    const int* column = columns.data();
    for (int y = 0; y < area.h; ++y) {
        int t = std::min(NearestTexel(area.y - d.y + y, d.h, s.h), s.h - 1);
        if (blit.flipY) t = s.h - 1 - t;
        const Rgba8* row = blit.texels + static_cast<std::size_t>(s.y + t) * blit.texelsWidth;
        std::uint32_t* out = pixels + static_cast<std::size_t>(area.y + y) * pitch + area.x;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= area.w; x += 4) {
            const __m128i src = _mm_setr_epi32(
                static_cast<int>(Load(row + column[x])), static_cast<int>(Load(row + column[x + 1])),
                static_cast<int>(Load(row + column[x + 2])), static_cast<int>(Load(row + column[x + 3])));
            __m128i* at = reinterpret_cast<__m128i*>(out + x);
            // Four clear texels leave what is there; four opaque ones untinted replace it.
            const int clear =
                _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(src, lanes.alphas), lanes.zero));
            if (lanes.blend && clear == 0xffff) continue;
            const int opaque =
                _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(src, lanes.alphas), lanes.alphas));
            if (opaque == 0xffff && (!lanes.modulate || lanes.solidTint)) {
                _mm_storeu_si128(at, lanes.modulate ? lanes.Tinted4(src) : src);
                continue;
            }
            _mm_storeu_si128(at, lanes.Over4(src, _mm_loadu_si128(at)));
        }
#endif
        for (; x < area.w; ++x) out[x] = texel.Over(Load(row + column[x]), out[x]);
    }
}

}  // namespace engine
