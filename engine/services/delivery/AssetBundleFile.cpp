/*
 * Loads a bundle, a zip archive, whole into memory as an AssetPack; Open takes a name inside the
 * streaming folder and passes the path to Read.
 */
#include "engine/services/delivery/AssetBundleFile.h"

#include <string>

#include "engine/codec/ZipArchive.h"
#include "engine/storage/Paths.h"

namespace engine {

std::filesystem::path AssetBundleFile::StreamingFolder() {
    return Paths::AssetsFolder() / "StreamingAssets";
}

Result<AssetPack> AssetBundleFile::Open(std::string_view name) {
    // Only Open checks the name; Read takes its path as given.
    if (!Paths::IsPlainName(name)) return Fail("bundle name '" + std::string(name) + "' refused");
    return Read(StreamingFolder() / std::string(name));
}

Result<AssetPack> AssetBundleFile::Read(const std::filesystem::path& path) {
    auto archive = ZipArchive::Open(path);
    if (!archive) return Fail("bundle " + path.filename().string() + ": " + archive.error());
    AssetPack pack{path.filename().string(), {}};
    std::size_t total = 0;
    const auto& entries = archive->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].isFolder || entries[i].isLink) continue;
        // The running total is checked from the listed sizes before each read, so the entry that
        // crosses the limit is never unpacked and the whole bundle fails.
        total += entries[i].size;
        if (total > AssetPackDelivery::kMaxPackBytes)
            return Fail("bundle " + pack.name + " is larger than allowed");
        auto bytes = archive->Read(i);
        if (!bytes) return Fail("bundle " + pack.name + ": " + bytes.error());
        pack.assets.push_back({entries[i].name, std::move(*bytes)});
    }
    return pack;
}

}  // namespace engine
