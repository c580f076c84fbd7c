#pragma once
// The house-ad cache under the data folder's "SpotAdData": the catalogue and stamp files enciphered,
// images with their bytes reversed. Everything read from or written to it is bounded.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"

namespace game::spot_ad {

constexpr std::size_t kMaxCatalogueBytes = std::size_t(1) << 20;
constexpr std::size_t kMaxImageBytes = std::size_t(8) << 20;

std::filesystem::path CacheRoot();
// "Icon", "RoundIcon", "Banner", "LandscapeIcon" or "CSV".
std::filesystem::path CachePath(std::string_view folder, std::string_view fileName);
std::filesystem::path CataloguePath();
std::filesystem::path IconStampsPath();
std::filesystem::path BannerStampsPath();

// The plain text of an enciphered file; a plain file is accepted and written back enciphered.
std::optional<std::string> ReadEnciphered(const std::filesystem::path& path);
bool WriteEnciphered(const std::filesystem::path& path, std::string_view text);

// Images: written with their bytes reversed and reversed back when read.
bool WriteReversed(const std::filesystem::path& path, engine::Bytes bytes);
std::optional<engine::Bytes> ReadReversed(const std::filesystem::path& path);

}  // namespace game::spot_ad
