#pragma once
// Whole-file reads and crash-safe writes, and the folder chores around them.
//
// WriteAtomic never leaves a half-written file under the real name: it writes a temporary file in the
// same folder, flushes and fsyncs it, then renames it over the target and fsyncs the folder. A crash
// at any point leaves either the old file or the new one. With keepBackup the previous file stays
// reachable as "<name>.bak" (a hard link taken just before the rename), so a reader that finds the
// main file damaged by something else (a disk fault, a hand edit) still has the last good copy.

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
    static Result<std::string> ReadText(const std::filesystem::path& path);
    static Result<Bytes> ReadBytes(const std::filesystem::path& path);

    // Creates the parent folder when missing.
    static Status WriteAtomic(const std::filesystem::path& path, ByteView data, bool keepBackup = false);
    static Status WriteAtomic(const std::filesystem::path& path, std::string_view text,
                              bool keepBackup = false) {
        return WriteAtomic(path, AsBytes(text), keepBackup);
    }
    static std::filesystem::path BackupOf(const std::filesystem::path& path);
    static std::filesystem::path TempOf(const std::filesystem::path& path);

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
