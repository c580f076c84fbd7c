/*
 * Looks up sprites by sheet and name, loading a sheet on its first request and answering from
 * SpriteData afterwards. LoadSheet reads a JSON index and a picture, copies the picture into one
 * bitmap and cuts a named rectangle from it for each valid entry. A sheet that cannot be loaded
 * yields an empty list rather than an error.
 */
#include "frame/sprites/SpriteLoader.h"

#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace game {

std::shared_ptr<engine::Sprite> SpriteLoader::GetSpriteFromSheet(std::string_view CollectionName,
                                                                 std::string_view SpriteName) {
    auto it = SpriteData.find(CollectionName);
    // An empty result is cached as well, so a failed sheet is not tried again until ResetStatics.
    if (it == SpriteData.end())
        it = SpriteData.emplace(std::string(CollectionName), LoadSheet(CollectionName)).first;
    // If a sheet repeats a name, the first entry wins.
    for (const auto& sprite : it->second) {
        if (sprite->name() == SpriteName) return sprite;
    }
    return nullptr;
}

void SpriteLoader::ResetStatics() {
    SpriteData.clear();
    loads_ = 0;
}

std::vector<std::shared_ptr<engine::Sprite>> SpriteLoader::LoadSheet(std::string_view name) {
    ++loads_;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    // Index and picture share one path: sheet "gems" is looked up as "gems/gems" for both.
    const std::string path = std::string(name) + "/" + std::string(name);
    auto index = engine::Resources::LoadText(path);
    if (!index) return sprites;
    auto image = engine::Resources::LoadImage(path);
    if (!image || image->empty()) return sprites;
    auto json = engine::ParseJson(*index);
    if (!json || !json->is_object() || !json->contains("sprites") || !(*json)["sprites"].is_array()) {
        engine::Log::Warning("sprite sheet " + std::string(name) + ": no sprite list");
        return sprites;
    }
    // All sprites of the sheet share this bitmap, which lives as long as any of them does.
    auto bitmap = std::make_shared<engine::Bitmap>(image->width(), image->height());
    const engine::Bytes& rgba = image->rgba();
    // Four bytes make a pixel, so pixel 2 takes bytes 8 to 11.
    for (std::size_t i = 0; i < bitmap->pixels().size(); ++i)
        bitmap->pixels()[i] = {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
    for (const engine::Json& entry : (*json)["sprites"]) {
        if (!entry.is_object()) continue;
        const std::string spriteName = entry.value("name", std::string());
        // The defaults make an entry with a missing field fail the check below. In a picture 256
        // wide, x 200 with w 56 just fits, while w 57 is skipped.
        const int x = entry.value("x", -1), y = entry.value("y", -1);
        const int w = entry.value("w", 0), h = entry.value("h", 0);
        // A rectangle outside the picture would read past it; such an entry is left out.
        if (spriteName.empty() || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > bitmap->width() ||
            y + h > bitmap->height())
            continue;
        sprites.push_back(
            std::make_shared<engine::Sprite>(spriteName, bitmap,
                                             engine::Rect(static_cast<float>(x), static_cast<float>(y),
                                                          static_cast<float>(w), static_cast<float>(h))));
    }
    return sprites;
}

}  // namespace game
