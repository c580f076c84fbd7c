#pragma once
// Whole-file reads and crash-safe writes, and the folder chores around them.
//
// WriteAtomic never leaves a half-written file under the real name: it writes a temporary file in the
// same folder, flushes and fsyncs it, then renames it over the target and fsyncs the folder. A crash
// at any point leaves either the old file or the new one. With keepBackup the previous file stays
// reachable as "<name>.bak" (a copy of its own, written whole just before the rename), so a reader
// that finds the main file damaged by something else (a disk fault, a hand edit) still has the last
// good copy.
//
// The temporary file gets a name of its own for every write, is created exclusively and never through
// a link planted under that name, and is removed on every failure. A process that died mid-write
// leaves its temporary behind; RemoveStaleTemporaries clears those at the next start.
//
// Reads take only regular files (a pipe, a device or a socket under a file's name is refused at once,
// without waiting on it) and stop at a size bound instead of growing without end.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Bytes.h"
#include "engine/core/Result.h"

namespace engine {

// The steps of an atomic write, in order. A test hook may stop a write before any of them.
enum class WriteStep {
    CreateTemp,
    WriteFirstHalf,
    WriteRest,
    Sync,
    Close,
    Backup,
    Rename,
    SyncFolder,
    Count
};

class Files {
public:
    // Large enough for any packaged sound or image; outside input passes its own, smaller bound.
    static constexpr std::size_t kDefaultMaxReadBytes = std::size_t(64) << 20;

    // Refused when the file is not a regular file or holds more than maxBytes.
    static Result<std::string> ReadText(const std::filesystem::path& path,
                                        std::size_t maxBytes = kDefaultMaxReadBytes);
    static Result<Bytes> ReadBytes(const std::filesystem::path& path,
                                   std::size_t maxBytes = kDefaultMaxReadBytes);

    // Creates the parent folder when missing.
    static Status WriteAtomic(const std::filesystem::path& path, ByteView data, bool keepBackup = false);
    static Status WriteAtomic(const std::filesystem::path& path, std::string_view text,
                              bool keepBackup = false) {
        return WriteAtomic(path, AsBytes(text), keepBackup);
    }
    static std::filesystem::path BackupOf(const std::filesystem::path& path);
    // The stem of the temporary names of writes to path: ".<name>.tmp"; each write adds "-<unique>".
    static std::filesystem::path TempOf(const std::filesystem::path& path);
    // A new, empty temporary file beside path with a name no other write uses, opened for writing
    // (O_CREAT | O_EXCL | O_NOFOLLOW). The caller owns the descriptor and removes the file on failure.
    struct Temporary {
        int fd = -1;
        std::filesystem::path path;
    };
    static Result<Temporary> CreateTemporary(const std::filesystem::path& path);
    // Deletes the temporaries our writes left directly inside folder (regular files only, links are
    // never followed). Gives how many were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);

    // Moves path to "<path>.<tag>-<UTC time>" in the same folder, with "-2", "-3"... added when that
    // name is taken: a file set aside never replaces another. Gives the new path.
    static Result<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view tag);

    static bool Exists(const std::filesystem::path& path);
    static bool IsFile(const std::filesystem::path& path);
    static bool IsFolder(const std::filesystem::path& path);

    enum class Kind { Files, Folders, All };
    // Names (not paths) directly inside the folder, sorted.
    static Result<std::vector<std::string>> List(const std::filesystem::path& folder, Kind kind = Kind::All);
    // Creates the folder and its parents; fine when it exists.
    static Status CreateFolder(const std::filesystem::path& folder);
    // Deletes the folder with everything in it; fine when it is missing.
    static Status DeleteFolder(const std::filesystem::path& folder);
    // Deletes one file; fine when it is missing.
    static Status DeleteFile(const std::filesystem::path& path);
    // Renames, or copies and deletes when the two lie on different file systems.
    static Status Move(const std::filesystem::path& from, const std::filesystem::path& to);

    // Tests: called before each step of every atomic write; returning true stops the write there, as
    // if the process had died (nothing is cleaned up). Pass nullptr to remove.
    using CrashHook = std::function<bool(WriteStep)>;
    static void SetCrashHook(CrashHook hook);
};

}  // namespace engine
