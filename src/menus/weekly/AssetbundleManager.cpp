/*
 * Finds and decodes pictures from files in the data folder, from packaged resources and from an
 * asset bundle. A missing, refused or undecodable picture comes back as null, so callers test the
 * result before they use it. The weekly loader reads its path from the download handler, which
 * must have settled it beforehand. The daily loader fills a bundle held by the component, so it
 * needs an instance, while the other loaders are static.
 */
#include "menus/weekly/AssetbundleManager.h"

#include <string>

#include "engine/codec/ImageData.h"
#include "engine/core/Log.h"
#include "engine/services/delivery/AssetBundleFile.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Resources.h"
#include "menus/categories/CategoryRules.h"
#include "menus/categories/StoredPicture.h"
#include "menus/weekly/WeeklyChallengeDownloadHandler.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// A downloaded week's picture is outside input: bounded in bytes and, before decoding, in pixels.
constexpr std::size_t kMaxWeeklyPictureBytes = std::size_t(8) << 20;
// The limit is on width times height, not on a side: 4096 x 4096 is 16,777,216 pixels, and 8192 x
// 2048 comes to the same. The 64-bit type keeps such products from overflowing.
constexpr std::int64_t kMaxWeeklyPicturePixels = std::int64_t(4096) * 4096;

AssetbundleManager::Picture LoadWeeklyPictureFile(const fs::path& path) {
    auto bytes = engine::Files::ReadBytes(path, kMaxWeeklyPictureBytes);
    if (!bytes) {
        engine::Log::Warning("weekly picture " + path.generic_string() + ": " + bytes.error());
        return nullptr;
    }
    auto image = engine::ImageData::DecodeBounded(*bytes, kMaxWeeklyPicturePixels);
    if (!image) {
        engine::Log::Warning("weekly picture " + path.generic_string() + ": " + image.error());
        return nullptr;
    }
    return stored_picture::FromImage(path, *image);
}

}  // namespace

void AssetbundleManager::Awake() {
    // The first component to wake becomes the shared instance; a later one leaves it alone while
    // the handle is still set.
    if (!instance_) instance_ = this;
}

AssetbundleManager::Picture AssetbundleManager::LoadSpriteFromPersistent(std::string_view LoadLevelName,
                                                                         bool isMultiplayerFlow) {
    // A level name is a category id and a level file's name: "cat12/Level-3".
    const std::string name(LoadLevelName);
    const fs::path root = isMultiplayerFlow ? engine::Paths::DataFolder() / "Multiplayer" / "LevelData"
                                            : engine::Paths::DataFolder() / "LevelData";
    // The name carries a folder part, so it cannot be held to a plain file name as an icon's is.
    // Paths::Inside resolves it against the root instead, and a refusal ends the load.
    // "cat12/Level-3" leads to "LevelData/cat12/Level-3.jpg" in the data folder.
    auto path = engine::Paths::Inside(root, name + ".jpg");
    if (!path) {
        engine::Log::Warning("level picture '" + name + "' refused: " + path.error());
        return nullptr;
    }
    if (!engine::Files::IsFile(*path)) return nullptr;
    if (!isMultiplayerFlow) engine::Log::Error("isLevelDownloadedFromPlayAsset : False");
    return stored_picture::Load(*path);
}

AssetbundleManager::Picture AssetbundleManager::LoadCategoryIconFromPersistent(
    std::string_view LoadLevelName) {
    // The name is joined straight onto the folder below, so it has to pass as a plain name before
    // a path is built from it.
    if (!category_rules::IsPlainAssetName(LoadLevelName)) {
        engine::Log::Warning("category icon '" + std::string(LoadLevelName) + "' refused");
        return nullptr;
    }
    const fs::path path =
        engine::Paths::DataFolder() / "CategoryIcon" / (std::string(LoadLevelName) + ".png");
    if (!engine::Files::IsFile(path)) return nullptr;
    return stored_picture::Load(path);
}

AssetbundleManager::Picture AssetbundleManager::LoadSpriteFromWeekly() {
    const WeeklyChallengeDownloadHandler* handler = WeeklyChallengeDownloadHandler::Instance();
    const std::string imagePath = handler ? handler->imagePath : std::string();
    engine::Log::Error("imagePath : " + imagePath);
    if (imagePath.empty()) return nullptr;
    // The file test settles which kind of path this is. A file that exists but cannot be read or
    // decoded gives null; the packaged picture is not tried in its place.
    if (engine::Files::IsFile(imagePath)) return LoadWeeklyPictureFile(imagePath);
    auto image = engine::Resources::LoadImage(imagePath);
    if (!image) {
        engine::Log::Warning("weekly picture " + imagePath + ": " + image.error());
        return nullptr;
    }
    return stored_picture::FromImage(imagePath, *image);
}

AssetbundleManager::Picture AssetbundleManager::LoadSpriteForDailyChallange(std::string_view imageId) {
    if (!dailyChallangeBundle) {
        auto bundle = engine::AssetBundleFile::Open("dailychallange");
        if (!bundle) engine::Log::Warning(bundle.error());
        // A failed open is stored as an empty pack, so the optional is set either way: later calls
        // neither open the bundle nor warn again, and their search finds nothing.
        dailyChallangeBundle = bundle ? std::move(*bundle) : engine::AssetPack{"dailychallange", {}};
    }
    for (const engine::AssetPackAsset& asset : dailyChallangeBundle->assets) {
        const fs::path path(asset.path);
        // The id is matched as a part of the file name and the bundle's order decides between
        // several matches: the id "1" would also accept "10.jpg" or "21.jpg" if one came first. An
        // empty id accepts the first asset that is not XML.
        if (path.extension() == ".xml" || path.filename().string().find(imageId) == std::string::npos)
            continue;
        auto image = engine::ImageData::Decode(asset.data);
        if (!image) {
            engine::Log::Warning("daily picture " + asset.path + " does not decode: " + image.error());
            // The first match settles the search even when it does not decode; later matches are
            // not tried.
            return nullptr;
        }
        return stored_picture::FromImage(path.filename(), *image);
    }
    return nullptr;
}

}  // namespace game
