/*
 * Loads PNG sprites by relative path into one process-wide cache, so later callers get the same
 * sprite. One mutex guards the map in loading and clearing alike.
 */
#include "engine/render/sprites/SpriteAssets.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "engine/storage/Paths.h"

namespace engine {

namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Judges the path by its text alone, so "a/../b.png" is refused although it would stay inside.
bool SafeRelative(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

Result<std::shared_ptr<Sprite>> SpriteAssets::Load(std::string_view relativePath) {
    const std::filesystem::path relative(relativePath);
    if (!SafeRelative(relative)) return Fail("not a path inside the assets: " + std::string(relativePath));
    Cache& cache = TheCache();
    // Held through decoding, so two threads asking for one path read the file once. A failure is
    // not kept, and the next call tries again.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.sprites.find(relativePath); it != cache.sprites.end()) return it->second;
    auto bitmap = Bitmap::LoadPng(Paths::AssetsFolder() / relative);
    if (!bitmap) return Fail(bitmap.error());
    auto sprite =
        std::make_shared<Sprite>(relative.stem().string(), std::make_shared<Bitmap>(std::move(*bitmap)));
    cache.sprites.emplace(std::string(relativePath), sprite);
    return sprite;
}

void SpriteAssets::ClearCache() {
    std::lock_guard lock(TheCache().mutex);
    TheCache().sprites.clear();
}

}  // namespace engine
