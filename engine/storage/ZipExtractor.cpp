/*
 * Unpacks an archive in two passes over its entries. The first uses only the entry count and the
 * sizes the entries state, and can refuse the whole archive before the disk is touched. The second
 * maps each name to a path inside the folder, lists entries that fail a check as refused, and
 * reads and writes the rest one at a time. A failed read or write ends the call with an error in
 * place of the report.
 */
#include "engine/storage/ZipExtractor.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace {

constexpr std::uint64_t kMaxEntryBytes = ZipArchive::kMaxEntryBytes;

// True when any part of target below folder, target itself included, is a symbolic link: writing there
// would land wherever the link points.
bool LinkOnTheWay(const std::filesystem::path& folder, const std::filesystem::path& target) {
    // The walk starts below folder, so folder itself may be a link. For out and out/a/b.txt it
    // tests out/a, then out/a/b.txt.
    std::filesystem::path at = folder;
    for (const auto& part : target.lexically_relative(folder)) {
        if (part.empty() || part == ".") continue;
        at /= part;
        std::error_code error;
        // symlink_status describes the link itself; status would follow it, and the is_symlink
        // test below could not find it.
        const auto status = std::filesystem::symlink_status(at, error);
        if (error || !std::filesystem::exists(status)) return false;  // nothing further exists yet
        if (std::filesystem::is_symlink(status)) return true;
    }
    return false;
}

}  // namespace

Result<ZipExtractReport> ZipExtractor::ExtractTo(const ZipArchive& archive,
                                                 const std::filesystem::path& folder, ZipLimits limits) {
    const std::vector<ZipEntry>& entries = archive.Entries();
    if (entries.size() > limits.maxEntries) {
        return Fail("archive refused: " + std::to_string(entries.size()) + " entries, more than " +
                    std::to_string(limits.maxEntries));
    }
    std::uint64_t total = 0;
    for (const ZipEntry& entry : entries) {
        // The second pass never reads these entries, so their sizes do not count towards the
        // total.
        if (entry.isFolder || entry.size > kMaxEntryBytes) continue;
        total += entry.size;
        if (total > limits.maxTotalBytes) {
            return Fail("archive refused: it unpacks to more than " + std::to_string(limits.maxTotalBytes) +
                        " bytes");
        }
    }
    if (auto made = Files::CreateFolder(folder); !made) return Fail(made.error());
    ZipExtractReport report;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ZipEntry& entry = entries[i];
        std::string name = entry.name;
        std::replace(name.begin(), name.end(), '\\', '/');
        // Backslashes are slashes by now, so a\..\b is checked as three parts. A folder entry
        // loses its last character, the separator: maps/ becomes maps.
        auto target = Paths::Inside(folder, entry.isFolder ? name.substr(0, name.size() - 1) : name);
        // The order matters: *target may be used only after the first test has shown that target
        // holds a path.
        std::string why = !target                         ? target.error()
                          : entry.isLink                  ? std::string("a symbolic link")
                          : entry.size > kMaxEntryBytes   ? std::string("too large")
                          : LinkOnTheWay(folder, *target) ? std::string("its way passes a symbolic link")
                                                          : std::string();
        if (!why.empty()) {
            Log::Warning("zip: refused entry '" + entry.name + "': " + why);
            report.refused.push_back(entry.name);
            continue;
        }
        if (entry.isFolder) {
            if (auto made = Files::CreateFolder(*target); !made) return Fail(made.error());
            // Folders are created but not listed; report.written names files only.
            continue;
        }
        auto data = archive.Read(i);
        if (!data) return Fail(data.error());
        if (auto written = Files::WriteAtomic(*target, *data); !written) return Fail(written.error());
        report.written.push_back(entry.name);
    }
    return report;
}

}  // namespace engine
