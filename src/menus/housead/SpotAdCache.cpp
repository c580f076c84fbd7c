/*
 * Lays out the house-ad cache on disk and reads and writes its files. Texts are stored enciphered
 * and images with their bytes in reverse order, so each kind must be read with the partner of its
 * writer. Failed writes are logged and return false, failed reads return an empty optional, and
 * callers can go on without the cache.
 */
#include "menus/housead/SpotAdCache.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "profile/DataEncryptor.h"

namespace game::spot_ad {

namespace fs = std::filesystem;

namespace {

// Takes the path of a file and makes the folder that holds it.
bool EnsureFolder(const fs::path& path) {
    if (auto made = engine::Files::CreateFolder(path.parent_path()); !made) {
        engine::Log::Warning("house ads: " + made.error());
        return false;
    }
    return true;
}

}  // namespace

fs::path CacheRoot() {
    return engine::Paths::DataFolder() / "SpotAdData";
}

fs::path CachePath(std::string_view folder, std::string_view fileName) {
    return CacheRoot() / folder / fileName;
}

fs::path CataloguePath() {
    return CachePath("CSV", "SpotAd_GameDetails.csv");
}

fs::path IconStampsPath() {
    return CacheRoot() / "SpotAdDateAndTime_Icon.csv";
}

fs::path BannerStampsPath() {
    return CacheRoot() / "SpotAdDateAndTime_Banner.csv";
}

// Returns the plain text, or nothing if the file cannot be read within the size limit.
std::optional<std::string> ReadEnciphered(const fs::path& path) {
    auto text = engine::Files::ReadText(path, kMaxCatalogueBytes);
    if (!text) return std::nullopt;
    auto plain = DataEncryptor::Decrypt(*text);
    // Text that is no cipher text is an older plain file; it is taken and enciphered from now on.
    const std::string result = plain ? *plain : *text;
    // Runs after every successful read, not only for plain files. Its outcome is ignored, so a
    // failed rewrite still returns the text.
    WriteEnciphered(path, result);
    return result;
}

bool WriteEnciphered(const fs::path& path, std::string_view text) {
    auto cipher = DataEncryptor::Encrypt(text);
    // Enciphering comes before any disk work, so a failure here leaves the existing file as it
    // was.
    if (!cipher) {
        engine::Log::Warning("house ads: " + cipher.error());
        return false;
    }
    if (!EnsureFolder(path)) return false;
    if (auto written = engine::Files::WriteAtomic(path, std::string_view(*cipher)); !written) {
        engine::Log::Warning("house ads: " + written.error());
        return false;
    }
    return true;
}

// Takes the bytes by value and turns round its own copy: 1, 2, 3 is stored as 3, 2, 1.
bool WriteReversed(const fs::path& path, engine::Bytes bytes) {
    std::reverse(bytes.begin(), bytes.end());
    if (!EnsureFolder(path)) return false;
    if (auto written = engine::Files::WriteAtomic(path, engine::ByteView(bytes)); !written) {
        engine::Log::Warning("house ads: " + written.error());
        return false;
    }
    return true;
}

std::optional<engine::Bytes> ReadReversed(const fs::path& path) {
    // An image not cached yet is an ordinary case and gives nothing, without a log entry.
    if (!engine::Files::IsFile(path)) return std::nullopt;
    auto bytes = engine::Files::ReadBytes(path, kMaxImageBytes);
    if (!bytes) return std::nullopt;
    // Reversing a second time restores the original order.
    std::reverse(bytes->begin(), bytes->end());
    return std::move(*bytes);
}

}  // namespace game::spot_ad
