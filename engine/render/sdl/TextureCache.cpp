/*
 * Converts bitmaps into SDL textures for drawing and into plain ARGB texels for direct fills,
 * keeping both by the bitmap's address and converting again when the bitmap's version differs.
 * Upload and TexelsOf stamp their entries with the caller's frame, and Evict drops those left
 * unstamped too long. A renderer must be set before Upload makes a texture.
 */
#include "engine/render/sdl/TextureCache.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool AllOpaque(const std::vector<Rgba8>& pixels) {
    return std::all_of(pixels.begin(), pixels.end(), [](const Rgba8& p) { return p.a == 255; });
}

}  // namespace

// The flag outlives the message, so a later failure with a different cause is not logged either.
void OnceWarning::operator()(const std::string& line) {
    if (warned_) return;
    warned_ = true;
    Log::Warning(line);
}

SDL_Texture* TextureCache::Upload(const Bitmap& bitmap, long long frame) {
    if (bitmap.empty()) return nullptr;
    Uploaded& entry = textures_[&bitmap];
    entry.lastUsed = frame;
    // A failed creation leaves the entry without a texture, so the next call tries again instead
    // of returning null for good.
    if (entry.texture && entry.version == bitmap.version()) return entry.texture.get();
    if (!entry.texture || entry.width != bitmap.width() || entry.height != bitmap.height()) {
        entry.texture.reset();
        entry.texture.reset(SDL_CreateTexture(renderer_, kFastFormat, SDL_TEXTUREACCESS_STATIC,
                                              bitmap.width(), bitmap.height()));
        if (!entry.texture) {
            warn_(std::string("cannot make a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        // Triangles sample the nearest texel; copies do the same so both paths give one picture.
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeNearest);
        entry.width = bitmap.width();
        entry.height = bitmap.height();
    }
    // Converted a band of rows at a time, so the staging buffer stays small beside a screen-sized picture.
    const int width = bitmap.width(), height = bitmap.height();
    // A 1920 x 1080 picture gets 65536 / 1920 = 34 rows a band, so 31 full bands and a last one of
    // 26 rows. A picture wider than 65536 would divide to 0, hence the lower bound of 1.
    const int bandRows = std::clamp(kStagingPixels / std::max(1, width), 1, height);
    staging_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(bandRows));
    for (int row = 0; row < height; row += bandRows) {
        const int rows = std::min(bandRows, height - row);
        const SDL_Rect band{0, row, width, rows};
        SDL_ConvertPixels(width, rows, SDL_PIXELFORMAT_RGBA32,
                          bitmap.pixels().data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                          width * 4, kFastFormat, staging_.data(), width * 4);
        SDL_UpdateTexture(entry.texture.get(), &band, staging_.data(), width * 4);
    }
    entry.version = bitmap.version();
    entry.opaque = AllOpaque(bitmap.pixels());
    return entry.texture.get();
}

// Opaque pictures are copied rather than blended, and the two sample triangles differently; a picture
// still in its target is read back for this, so it draws exactly as its bitmap would.
bool TextureCache::Opaque(const Bitmap& bitmap, const SDL_Texture* texture) {
    // A bitmap can have an older upload and still be drawn from a target, so the upload's flag
    // counts only when it is the very texture being drawn.
    const auto entry = textures_.find(&bitmap);
    if (entry != textures_.end() && entry->second.texture.get() == texture) return entry->second.opaque;
    auto& known = targetOpaque_[&bitmap];
    if (known.first != bitmap.version()) known = {bitmap.version(), AllOpaque(bitmap.pixels())};
    return known.second;
}

const TextureCache::Texels& TextureCache::TexelsOf(const Bitmap& bitmap, long long frame) {
    Texels& entry = texels_[&bitmap];
    entry.lastUsed = frame;
    // A new entry has version 0, which could equal the bitmap's, so empty pixels mark it as not
    // converted yet.
    if (entry.version == bitmap.version() && !entry.pixels.empty()) return entry;
    const std::vector<Rgba8>& pixels = bitmap.pixels();
    entry.pixels.resize(pixels.size());
    SDL_ConvertPixels(bitmap.width(), bitmap.height(), SDL_PIXELFORMAT_RGBA32, pixels.data(),
                      bitmap.width() * 4, kFastFormat, entry.pixels.data(), bitmap.width() * 4);
    entry.opaque = AllOpaque(pixels);
    entry.version = bitmap.version();
    return entry;
}

// An entry last used in frame 100 stays through frame 220 and goes in 221. Erasing it ends the
// pointers and references that Upload and TexelsOf gave out for it.
void TextureCache::Evict(long long frame) {
    std::erase_if(texels_,
                  [frame](const auto& entry) { return frame - entry.second.lastUsed > kEvictAfterFrames; });
    std::erase_if(textures_,
                  [frame](const auto& entry) { return frame - entry.second.lastUsed > kEvictAfterFrames; });
}

}  // namespace engine
