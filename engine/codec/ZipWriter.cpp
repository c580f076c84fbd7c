/*
 * Builds a zip archive through libzip. Create opens the handle, the Add calls register entries
 * with it, and Close makes libzip write everything out; destroying the writer before a successful
 * Close discards the changes. New files and folders pass through StampEntry, which applies the
 * fixed time if one was set. Once closed, the writer refuses further entries.
 */
#include "engine/codec/ZipWriter.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

struct ZipWriter::Impl {
    zip_t* archive = nullptr;
    bool fixedTime = false;
    std::time_t entryTime = 0;
    ~Impl() {
        if (archive) zip_discard(archive);
    }
};

ZipWriter::ZipWriter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ZipWriter::ZipWriter(ZipWriter&&) noexcept = default;
ZipWriter& ZipWriter::operator=(ZipWriter&&) noexcept = default;
ZipWriter::~ZipWriter() = default;

Result<ZipWriter> ZipWriter::Create(const std::filesystem::path& path) {
    int code = 0;
    auto impl = std::make_unique<Impl>();
    // ZIP_TRUNCATE starts from an empty archive even when the path already holds one.
    impl->archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!impl->archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Fail("cannot create archive '" + path.string() + "': " + why);
    }
    return ZipWriter(std::move(impl));
}

Status ZipWriter::Add(std::string_view name, ByteView data) {
    if (!impl_ || !impl_->archive) return Fail("archive is closed");
    // libzip keeps the source until Close; give it its own copy to free.
    void* copy = std::malloc(data.empty() ? 1 : data.size());
    if (!copy) return Fail("out of memory");
    if (!data.empty()) std::memcpy(copy, data.data(), data.size());
    zip_source_t* source = zip_source_buffer(impl_->archive, copy, data.size(), 1);
    if (!source) {
        // No source was made, so the copy is still ours to free.
        std::free(copy);
        return Fail(std::string("cannot add '") + std::string(name) + "': " + zip_strerror(impl_->archive));
    }
    // An entry of the same name is replaced rather than refused. On success the archive takes over
    // the source.
    const zip_int64_t index =
        zip_file_add(impl_->archive, std::string(name).c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // Frees the copy too, because the source already owns it.
        zip_source_free(source);
        return Fail(std::string("cannot add '") + std::string(name) + "': " + zip_strerror(impl_->archive));
    }
    return StampEntry(static_cast<std::uint64_t>(index), name);
}

Status ZipWriter::AddLink(std::string_view name, std::string_view target) {
    // Add also does the check for a closed archive, so impl_ can be used freely afterwards.
    if (auto added = Add(name, target); !added) return added;
    const zip_int64_t index = zip_name_locate(impl_->archive, std::string(name).c_str(), 0);
    // A Unix symbolic link: its mode in the upper half of the external attributes, its target as data.
    constexpr zip_uint32_t kLinkMode = 0120777;
    // Shifted by 16, 0120777 (hex A1FF) becomes A1FF0000; ListEntries shifts it back to recognise
    // the link.
    if (index < 0 || zip_file_set_external_attributes(impl_->archive, static_cast<zip_uint64_t>(index), 0,
                                                      ZIP_OPSYS_UNIX, kLinkMode << 16) != 0) {
        return Fail(std::string("cannot mark '") + std::string(name) +
                    "' as a link: " + zip_strerror(impl_->archive));
    }
    return Status::Ok();
}

Status ZipWriter::AddFolder(std::string_view name) {
    if (!impl_ || !impl_->archive) return Fail("archive is closed");
    // libzip appends the final "/" when the name lacks it, and that slash is how ListEntries tells
    // a folder.
    const zip_int64_t index = zip_dir_add(impl_->archive, std::string(name).c_str(), ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        return Fail(std::string("cannot add folder '") + std::string(name) +
                    "': " + zip_strerror(impl_->archive));
    }
    return StampEntry(static_cast<std::uint64_t>(index), name);
}

void ZipWriter::SetEntryTime(std::time_t time) {
    if (!impl_) return;
    impl_->fixedTime = true;
    impl_->entryTime = time;
}

// Callers have already checked impl_. Without a fixed time, libzip's own choice of time stands.
Status ZipWriter::StampEntry(std::uint64_t index, std::string_view name) {
    if (!impl_->fixedTime) return Status::Ok();
    if (zip_file_set_mtime(impl_->archive, index, impl_->entryTime, 0) < 0)
        return Fail(std::string("cannot date '") + std::string(name) + "': " + zip_strerror(impl_->archive));
    return Status::Ok();
}

Status ZipWriter::Close() {
    if (!impl_ || !impl_->archive) return Fail("archive is closed");
    // A failed close leaves the handle open, so it stays set for the destructor to discard.
    if (zip_close(impl_->archive) != 0) {
        const std::string why = zip_strerror(impl_->archive);
        return Fail("cannot write archive: " + why);
    }
    // zip_close has freed the handle; keeping it would make the destructor discard it a second
    // time.
    impl_->archive = nullptr;
    return Status::Ok();
}

}  // namespace engine
