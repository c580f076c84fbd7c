#pragma once
// Reading zip archives (level packs, downloaded bundles): list the entries, read one, or unpack all
// into a folder.
//
// Unpacking never writes outside its folder: an entry whose name is absolute or steps out through
// ".." (with "/" or "\" as separator) is refused, logged and listed in the report; the rest still
// unpacks. Nor does it write through a link already in the folder: an entry whose way passes a
// symbolic link is refused the same way, and so is an entry stored as a link itself. Entries are
// written with Files::WriteAtomic, so a crash leaves no half file. Entries larger than kMaxEntryBytes are refused rather than read into memory,
// and an archive with more entries or more bytes in all than its limits allow is refused whole before
// anything is written: a small archive can hold a great deal once inflated.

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

    // Unpacks every entry in stored order into folder (created when missing). Fails on the first
    // entry that cannot be read or written; what was written until then stays.
    Result<ZipExtractReport> ExtractTo(const std::filesystem::path& folder, ZipLimits limits = {}) const;

private:
    struct Impl;
    explicit ZipArchive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    std::vector<ZipEntry> entries_;
};

}  // namespace engine
