#pragma once
// "RemoteConfigData.json" in the data folder: the last applied remote values, enciphered, used until
// the next successful fetch. Written atomically, never as plain JSON first.

#include <filesystem>
#include <string_view>

#include "engine/core/Result.h"
#include "profile/remoteconfig/RemoteConfigData.h"

namespace game {

class RemoteConfigCache {
public:
    RemoteConfigCache() = delete;

    // The cache holds about a hundred short values; a file far larger is not ours.
    static constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;

    static std::filesystem::path Path();
    // A missing file gets the built-in defaults whatever is passed; an empty text writes nothing.
    static engine::Status Write(std::string_view DataToWrite);
    // Creates the file from the defaults when missing. A file that does not read (not cipher text of
    // JSON under this key) is an error.
    static engine::Result<RemoteConfigData> Read();
    // Moves an unreadable cache out of the way so the defaults can take its place.
    static void KeepAside(const std::string& reason);
};

}  // namespace game
