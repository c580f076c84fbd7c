#pragma once
// A bundle file that ships in the packaged streaming folder ("StreamingAssets/" + name): a zip archive
// whose entries are the bundle's assets, each under its full asset path. It is read whole into the
// same record a delivered pack gives, within the pack's size bound.

#include <filesystem>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/services/delivery/AssetPackDelivery.h"

namespace engine {

class AssetBundleFile {
public:
    // The packaged streaming folder.
    static std::filesystem::path StreamingFolder();
    // The bundle of that plain file name in the streaming folder.
    static Result<AssetPack> Open(std::string_view name);
    // The bundle at `path`.
    static Result<AssetPack> Read(const std::filesystem::path& path);
};

}  // namespace engine
