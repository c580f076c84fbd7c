#pragma once
// Unpacking a zip archive into a folder (level packs, downloaded bundles).
//
// Unpacking never writes outside its folder: an entry whose name is absolute or steps out through
// ".." (with "/" or "\" as separator) is refused, logged and listed in the report; the rest still
// unpacks. Nor does it write through a link already in the folder: an entry whose way passes a
// symbolic link is refused the same way, and so is an entry stored as a link itself. Entries are
// written with Files::WriteAtomic, so a crash leaves no half file. Entries larger than
// ZipArchive::kMaxEntryBytes are refused rather than read into memory, and an archive with more entries
// or more bytes in all than its limits allow is refused whole before anything is written: a small
// archive can hold a great deal once inflated.

#include <filesystem>

#include "engine/codec/ZipArchive.h"
#include "engine/core/Result.h"

namespace engine {

class ZipExtractor {
public:
    // Unpacks every entry in stored order into folder (created when missing). Fails on the first
    // entry that cannot be read or written; what was written until then stays.
    static Result<ZipExtractReport> ExtractTo(const ZipArchive& archive, const std::filesystem::path& folder,
                                              ZipLimits limits = {});
};

}  // namespace engine
