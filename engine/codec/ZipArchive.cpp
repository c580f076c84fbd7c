/*
 * Opens a zip from disk or memory through libzip, lists its entries once, and reads single entries
 * on demand. Both ways of opening fill entries_ before handing out the archive, so a position in
 * that list is also libzip's index for the entry. Lookup by name searches the list and then reads
 * by position. Impl owns the libzip handle and, for an archive in memory, the bytes beneath it.
 */
#include "engine/codec/ZipArchive.h"

#include <zip.h>

#include <algorithm>

namespace engine {

struct ZipArchive::Impl {
    zip_t* archive = nullptr;
    Bytes memory;  // the archive's bytes when opened from memory; libzip reads them in place
    // The body runs before the members are destroyed, so libzip lets go of the archive while
    // memory still exists.
    ~Impl() {
        if (archive) zip_discard(archive);
    }
};

namespace {

std::string ZipError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied before the fini call, which may release the text.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

Result<std::vector<ZipEntry>> ListEntries(zip_t* archive) {
    std::vector<ZipEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // One unreadable entry fails the whole listing; skipping it would shift later entries away
        // from their libzip index.
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME)) {
            return Fail("cannot read entry " + std::to_string(i) + ": " + zip_strerror(archive));
        }
        ZipEntry entry;
        entry.name = stat.name;
        // An unknown size becomes 0. If such an entry does hold data, Read finds a byte past the
        // expected end and fails.
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        entry.isFolder = !entry.name.empty() && entry.name.back() == '/';
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, static_cast<zip_uint64_t>(i), 0, &system,
                                             &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            // The Unix mode sits in the upper 16 bits. Mode 0120777 masked with 0170000 leaves
            // 0120000, a link; a plain file's 0100644 leaves 0100000.
            constexpr zip_uint32_t kTypeMask = 0170000, kLinkType = 0120000;
            entry.isLink = ((attributes >> 16) & kTypeMask) == kLinkType;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

Result<ZipArchive> ZipArchive::Open(const std::filesystem::path& path) {
    int code = 0;
    auto impl = std::make_unique<Impl>();
    impl->archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!impl->archive) return Fail("cannot open archive '" + path.string() + "': " + ZipError(code));
    auto entries = ListEntries(impl->archive);
    // Returning here drops impl, whose destructor discards the open archive.
    if (!entries) return Fail(entries.error());
    ZipArchive zip(std::move(impl));
    zip.entries_ = std::move(*entries);
    return zip;
}

Result<ZipArchive> ZipArchive::FromBytes(Bytes data) {
    auto impl = std::make_unique<Impl>();
    // The bytes must reach their final place before the source is made, since the source keeps a
    // pointer to them. The 0 passed below leaves their release to this object.
    impl->memory = std::move(data);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(impl->memory.data(), impl->memory.size(), 0, &error);
    if (!source) {
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Fail("cannot read archive bytes: " + why);
    }
    impl->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!impl->archive) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it.
        zip_source_free(source);
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Fail("not a zip archive: " + why);
    }
    zip_error_fini(&error);
    auto entries = ListEntries(impl->archive);
    if (!entries) return Fail(entries.error());
    ZipArchive zip(std::move(impl));
    zip.entries_ = std::move(*entries);
    return zip;
}

Result<Bytes> ZipArchive::Read(std::size_t index) const {
    if (index >= entries_.size()) return Fail("no entry " + std::to_string(index));
    const ZipEntry& entry = entries_[index];
    // Checked before the buffer is allocated, as the size comes from the archive itself.
    if (entry.size > kMaxEntryBytes) return Fail("entry '" + entry.name + "' is too large");
    zip_file_t* file = zip_fopen_index(impl_->archive, index, 0);
    if (!file) return Fail("cannot open entry '" + entry.name + "': " + zip_strerror(impl_->archive));
    Bytes data(static_cast<std::size_t>(entry.size));
    const zip_int64_t read = zip_fread(file, data.data(), data.size());
    // One more read must find the end; it also makes libzip check the CRC.
    std::uint8_t extra = 0;
    // With a recorded size of 10, the first read must give 10 and this one 0. A short first read
    // skips it and counts as a failure.
    const zip_int64_t more = read == static_cast<zip_int64_t>(data.size()) ? zip_fread(file, &extra, 1) : -1;
    // The message belongs to the open file, so it is copied before the close.
    std::string why = read < 0 || more < 0 ? zip_file_strerror(file) : "";
    zip_fclose(file);
    if (read != static_cast<zip_int64_t>(data.size()) || more != 0) {
        return Fail("cannot read entry '" + entry.name + "'" + (why.empty() ? "" : ": " + why));
    }
    return data;
}

Result<Bytes> ZipArchive::Read(std::string_view name) const {
    // The match is exact, including case and a folder's final "/"; among equal names the first
    // stored wins.
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const ZipEntry& e) { return e.name == name; });
    if (it == entries_.end()) return Fail("no entry '" + std::string(name) + "'");
    return Read(static_cast<std::size_t>(it - entries_.begin()));
}

}  // namespace engine
