/*
 * Converts picture files between their ordinary and reversed byte order and makes sprites of them.
 * StoreInPlace rewrites a downloaded file in reversed order, and Load undoes that in memory before
 * decoding; LoadEncoded skips the reversal. Both loaders run through Read, SpriteOf and FromImage,
 * and a failure at any of these steps logs a warning and gives null.
 */
#include "menus/categories/StoredPicture.h"

#include <algorithm>
#include <string>

#include "engine/codec/ImageData.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace game::stored_picture {

namespace fs = std::filesystem;

namespace {

// Downloaded pictures are screen-sized at most.
constexpr std::size_t kMaxPictureBytes = std::size_t(16) << 20;

std::shared_ptr<engine::Sprite> SpriteOf(const fs::path& path, engine::Bytes bytes, bool turn) {
    // Must come before decoding, as a reversed file does not begin with its format's header.
    if (turn) Turn(bytes, path);
    auto image = engine::ImageData::Decode(bytes);
    if (!image) {
        engine::Log::Warning("picture " + path.generic_string() + " does not decode: " + image.error());
        return nullptr;
    }
    return FromImage(path, *image);
}

std::shared_ptr<engine::Sprite> Read(const fs::path& path, bool turn) {
    auto bytes = engine::Files::ReadBytes(path, kMaxPictureBytes);
    if (!bytes) {
        engine::Log::Warning("picture " + path.generic_string() + ": " + bytes.error());
        return nullptr;
    }
    return SpriteOf(path, std::move(*bytes), turn);
}

}  // namespace

std::shared_ptr<engine::Sprite> FromImage(const fs::path& name, const engine::ImageData& image) {
    if (image.empty()) {
        engine::Log::Warning("picture " + name.generic_string() + " is empty");
        return nullptr;
    }
    auto bitmap = std::make_shared<engine::Bitmap>(image.width(), image.height());
    const engine::Bytes& rgba = image.rgba();
    auto& pixels = bitmap->pixels();
    // Four bytes in the order red, green, blue, alpha make one pixel: pixel 2 takes bytes 8 to 11.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]};
    bitmap->Touch();
    // The sprite is named after the file without folder or extension: "CategoryIcon/a.png" gives
    // "a".
    return std::make_shared<engine::Sprite>(name.stem().string(), std::move(bitmap));
}

bool IsExempt(const fs::path& path) {
    // Searches the whole path, so a folder name containing ".xml" exempts the files inside it as
    // well.
    return path.generic_string().find(".xml") != std::string::npos;
}

void Turn(engine::Bytes& bytes, const fs::path& path) {
    // Reversing is its own inverse: bytes 1 2 3 become 3 2 1, and a second call restores 1 2 3.
    if (!IsExempt(path)) std::reverse(bytes.begin(), bytes.end());
}

bool StoreInPlace(const fs::path& path) {
    // An exempt file counts as stored, so a folder of mixed text and pictures can be walked
    // without a special case.
    if (IsExempt(path)) return true;
    auto bytes = engine::Files::ReadBytes(path, kMaxPictureBytes);
    if (!bytes) {
        engine::Log::Warning("picture " + path.generic_string() + ": " + bytes.error());
        return false;
    }
    Turn(*bytes, path);
    if (auto written = engine::Files::WriteAtomic(path, *bytes); !written) {
        engine::Log::Warning("picture " + path.generic_string() + ": " + written.error());
        return false;
    }
    return true;
}

std::shared_ptr<engine::Sprite> Load(const fs::path& path) {
    return Read(path, true);
}

std::shared_ptr<engine::Sprite> LoadEncoded(const fs::path& path) {
    return Read(path, false);
}

}  // namespace game::stored_picture
