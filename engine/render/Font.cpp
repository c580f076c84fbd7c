/*
 * Opens TrueType fonts through SDL_ttf and turns single lines of text into widths or white
 * bitmaps. Load is the one way to get a Font: it starts the library on first need and hands out
 * shared objects from a cache guarded by a mutex. The cache holds a reference too, so an opened
 * font lives until the program ends.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace {

struct FontCache {
    std::mutex mutex;
    std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts;
    std::set<std::string> warned;
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

bool EnsureTtf() {
    // The static runs this once, so a failed start is warned about once and not tried again.
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Warning(std::string("no text drawing: ") + TTF_GetError());
        return false;
    }();
    return ready;
}

TTF_Font* Ttf(void* p) {
    return static_cast<TTF_Font*>(p);
}

}  // namespace

Font::~Font() {
    // The cache is destroyed at program exit, possibly after SDL_ttf has shut down, when its fonts
    // can no longer be closed.
    if (ttf_ && TTF_WasInit()) TTF_CloseFont(Ttf(ttf_));
}

std::string Font::DefaultFile() {
    // Looked up once per assets folder: text layout asks on every measurement.
    static std::mutex mutex;
    static std::filesystem::path folder;
    static std::string found;
    std::lock_guard lock(mutex);
    const auto assets = Paths::AssetsFolder();
    if (!found.empty() && assets == folder) return found;
    // With an error code, exists reports trouble as false instead of throwing.
    std::error_code ec;
    const auto packaged = assets / "fonts" / "DejaVuSans.ttf";
    found = std::filesystem::exists(packaged, ec) ? packaged.string()
                                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    folder = assets;
    return found;
}

std::shared_ptr<Font> Font::Default(int pixelSize) {
    return Load(DefaultFile(), pixelSize);
}

std::shared_ptr<Font> Font::Load(const std::string& file, int pixelSize) {
    // Clamped before the key is made, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    auto key = std::make_pair(file, pixelSize);
    if (auto it = cache.fonts.find(key); it != cache.fonts.end()) return it->second;
    if (!EnsureTtf()) return nullptr;
    TTF_Font* ttf = TTF_OpenFont(file.c_str(), pixelSize);
    if (!ttf) {
        // A failure is not cached, so a later call tries the file again, but the warning comes
        // once per file whatever the size.
        if (cache.warned.insert(file).second)
            Log::Warning("cannot open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(ttf, pixelSize));
    cache.fonts[key] = font;
    return font;
}

int Font::lineHeight() const {
    return TTF_FontLineSkip(Ttf(ttf_));
}

int Font::MeasureWidth(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    // SDL_ttf wants a terminated string, which a view does not promise.
    const std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(Ttf(ttf_), text.c_str(), &w, &h) != 0) return 0;
    return w;
}

Bitmap Font::RenderLine(std::string_view utf8) const {
    if (utf8.empty()) return {};
    const std::string text(utf8);
    SDL_Surface* line = TTF_RenderUTF8_Blended(Ttf(ttf_), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!line) return {};
    // Converted because the blended surface has another channel order than Rgba8.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(line);
    if (!rgba) return {};
    Bitmap bitmap(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&bitmap.pixels()[static_cast<std::size_t>(y) * rgba->w],
                    static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    bitmap.Touch();
    return bitmap;
}

}  // namespace engine
