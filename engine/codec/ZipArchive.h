#pragma once
// Reading zip archives (level packs, downloaded bundles): list the entries, read one, or unpack all
// into a folder.
//
// Unpacking never writes outside its folder: an entry whose name is absolute or steps out through
// ".." (with "/" or "\" as separator) is refused, logged and listed in the report; the rest still
// unpacks. Entries are written with Files::WriteAtomic, so a crash leaves no half file. Entries
// larger than kMaxEntryBytes are refused rather than read into memory.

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
};

struct ZipExtractReport {
    std::vector<std::string> written;  // entry names unpacked as files
    std::vector<std::string> refused;  // entry names that would have left the folder or were too large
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
    Result<ZipExtractReport> ExtractTo(const std::filesystem::path& folder) const;

private:
    struct Impl;
    explicit ZipArchive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    std::vector<ZipEntry> entries_;
};

}  // namespace engine
