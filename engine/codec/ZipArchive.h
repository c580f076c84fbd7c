#pragma once
// Reading zip archives (level packs, downloaded bundles): list the entries or read one. Entries larger
// than kMaxEntryBytes are refused rather than read into memory. ZipExtractor unpacks an archive into a
// folder.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Bytes.h"
#include "engine/core/Result.h"

namespace engine {

struct ZipEntry {
    std::string name;  // as stored, "/" separated; folders end in "/"
    std::uint64_t size = 0;
    bool isFolder = false;
    bool isLink = false;  // stored as a Unix symbolic link; its data is the link's target
};

struct ZipExtractReport {
    std::vector<std::string> written;  // entry names unpacked as files
    std::vector<std::string> refused;  // entry names that would have left the folder or were too large
};

struct ZipLimits {
    std::size_t maxEntries = 4096;
    std::uint64_t maxTotalBytes = std::uint64_t(256) << 20;
};

class ZipArchive {
public:
    static constexpr std::uint64_t kMaxEntryBytes = 256ull << 20;

    static Result<ZipArchive> Open(const std::filesystem::path& path);
    static Result<ZipArchive> FromBytes(Bytes data);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    // In stored order.
    const std::vector<ZipEntry>& Entries() const { return entries_; }
    Result<Bytes> Read(std::size_t index) const;
    Result<Bytes> Read(std::string_view name) const;

private:
    struct Impl;
    explicit ZipArchive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    std::vector<ZipEntry> entries_;
};

}  // namespace engine
