#pragma once
// Bitmaps uploaded as SDL textures, kept while they are drawn and given back once unused for a while, and
// their pixels in the textures' layout for fills of our own.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/sdl/SdlTexture.h"

namespace engine {

class TextureCache {
public:
    // A texture's pixels in kFastFormat, converted once per version.
    struct Texels {
        std::vector<std::uint32_t> pixels;
        std::uint64_t version = 0;
        long long lastUsed = 0;
        bool opaque = false;
    };

    // What is not drawn for this many frames is given back.
    static constexpr int kEvictAfterFrames = 120;

    explicit TextureCache(OnceWarning& warn) : warn_(warn) {}

    // The renderer textures are made on; they are dropped first when it changes (DropTextures).
    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    // The bitmap's texture, uploaded again when the bitmap changed; null for an empty bitmap or when no
    // texture can be made. `frame` marks it used.
    SDL_Texture* Upload(const Bitmap& bitmap, long long frame);
    // Whether every pixel of the bitmap is fully opaque; `texture` is what it is drawn from (its own
    // upload, or a render target still holding its picture).
    bool Opaque(const Bitmap& bitmap, const SDL_Texture* texture);
    const Texels& TexelsOf(const Bitmap& bitmap, long long frame);
    // Gives back what was not used for a while by `frame`.
    void Evict(long long frame);
    // Gives back every texture (the renderer they were made on is going).
    void DropTextures() { textures_.clear(); }

private:
    struct Uploaded {
        SdlTexture texture;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        long long lastUsed = 0;
        bool opaque = false;  // every pixel fully opaque
    };

    OnceWarning& warn_;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<const Bitmap*, Uploaded> textures_;
    std::unordered_map<const Bitmap*, std::pair<std::uint64_t, bool>> targetOpaque_;
    std::unordered_map<const Bitmap*, Texels> texels_;
    // Pixels converted per step of an upload (a quarter of a megabyte).
    static constexpr int kStagingPixels = 1 << 16;
    std::vector<Rgba8> staging_;
};

}  // namespace engine
