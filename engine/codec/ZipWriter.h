#pragma once
// Writing zip archives: the pack builder's output and test archives. Names are stored exactly as
// given (nothing is checked), so tests can build hostile archives too.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/codec/Bytes.h"
#include "engine/core/Result.h"

namespace engine {

class ZipWriter {
public:
    static Result<ZipWriter> Create(const std::filesystem::path& path);

    ZipWriter(ZipWriter&&) noexcept;
    ZipWriter& operator=(ZipWriter&&) noexcept;
    // Discards an archive that was not closed.
    ~ZipWriter();

    Status Add(std::string_view name, ByteView data);
    Status Add(std::string_view name, std::string_view text) { return Add(name, AsBytes(text)); }
    Status AddFolder(std::string_view name);
    // A symbolic-link entry pointing at target, as Unix zip tools store one.
    Status AddLink(std::string_view name, std::string_view target);
    // Entries added from now on carry this modification time instead of the clock's, so the same
    // content gives the same archive bytes.
    void SetEntryTime(std::time_t time);
    // Writes the archive to disk.
    Status Close();

private:
    struct Impl;
    explicit ZipWriter(std::unique_ptr<Impl> impl);
    Status StampEntry(std::uint64_t index, std::string_view name);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
