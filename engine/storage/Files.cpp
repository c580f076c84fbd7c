/*
 * Reads, lists, moves and deletes files, and replaces them whole, reporting failures as results.
 * WriteAtomic sends new data to an exclusive temporary in the target's folder, flushes and closes
 * it, and only then renames it over the target, so other readers find either the old content or
 * the new. The temporary's name carries the writer's process id, which RemoveStaleTemporaries
 * reads back to spare the files of other live writers. A process-wide hook can stop WriteAtomic
 * before a chosen step, leaving the disk as a crash there would.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::mutex g_hookMutex;
Files::CrashHook g_crashHook;

// The hook runs with the mutex held, so it must not itself call WriteAtomic or SetCrashHook:
// either would lock the same mutex again and hang.
bool CrashBefore(WriteStep step) {
    std::lock_guard lock(g_hookMutex);
    return g_crashHook && g_crashHook(step);
}

std::string Reason(const std::string& what, const fs::path& path, int error) {
    return what + " '" + path.string() + "': " + std::strerror(error);
}

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Leaves -1 behind so the destructor does not close the number again; by then another thread
    // may have been given the same number for a different file.
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// A single write may take fewer bytes than asked, so it loops over the rest, and starts again when
// a signal interrupts. Size 0 succeeds without a call. On false, errno still holds the reason for
// the caller.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// data under path through an exclusive temporary beside it: flushed, then renamed into place.
Status ReplaceWhole(const fs::path& path, ByteView data) {
    auto created = Files::CreateTemporary(path);
    if (!created) return Fail(created.error());
    FileDescriptor fd(created->fd);
    const fs::path temp = created->path;
    // The error number comes in as an argument, so it is read before unlink can overwrite errno.
    const auto failed = [&](const std::string& what, int error) {
        ::unlink(temp.c_str());
        return Fail(Reason(what, temp, error));
    };
    if (!WriteAll(fd.get(), data.data(), data.size())) return failed("cannot write", errno);
    // The flush must come before the rename. Otherwise a power loss could leave the final name
    // pointing at content that never reached the disk.
    if (::fsync(fd.get()) != 0) return failed("cannot flush", errno);
    if (::close(fd.Release()) != 0) return failed("cannot close", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return failed("cannot replace", errno);
    return Status::Ok();
}

// To the caller a simulated crash is an ordinary failure; the process itself goes on.
Status Crashed(WriteStep step) {
    return Fail("write stopped before step " + std::to_string(static_cast<int>(step)));
}

}  // namespace

fs::path Files::BackupOf(const fs::path& path) {
    return fs::path(path.string() + ".bak");
}

// "save.json" becomes ".save.json.tmp" in the same folder, which keeps the later rename within one
// file system, where it can replace the target in one step. CreateTemporary adds a unique ending
// to it.
fs::path Files::TempOf(const fs::path& path) {
    return path.parent_path() / ("." + path.filename().string() + ".tmp");
}

Result<Bytes> Files::ReadBytes(const fs::path& path, std::size_t maxBytes) {
    if (IsFolder(path)) return Fail("'" + path.string() + "' is a folder");
    // Non-blocking so that a pipe under the name cannot hold the open until someone writes to it.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return Fail(Reason("cannot open", path, errno));
    struct stat info {};
    // Asks about the opened descriptor, not the path, so the answer holds for the very file being
    // read even if the name is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) return Fail(Reason("cannot look at", path, errno));
    if (!S_ISREG(info.st_mode)) return Fail("'" + path.string() + "' is not a regular file");
    if (info.st_size > 0 && static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        return Fail("'" + path.string() + "' is larger than " + std::to_string(maxBytes) + " bytes");
    }
    // Read to the end rather than trust the size: files under /proc and /sys report none or a wrong one,
    // and a file may grow while it is read. The bound holds either way.
    Bytes data;
    if (info.st_size > 0) data.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(Reason("cannot read", path, errno));
        }
        if (n == 0) break;
        // Tested before the bytes are added, so the data never outgrows the bound, while a file of
        // exactly that size passes. With a bound of 100000, a full chunk of 65536 and then 34464
        // bytes fit; one byte more fails.
        if (data.size() + static_cast<std::size_t>(n) > maxBytes) {
            return Fail("'" + path.string() + "' is larger than " + std::to_string(maxBytes) + " bytes");
        }
        data.insert(data.end(), chunk, chunk + n);
    }
    return data;
}

Result<std::string> Files::ReadText(const fs::path& path, std::size_t maxBytes) {
    auto bytes = ReadBytes(path, maxBytes);
    if (!bytes) return Fail(bytes.error());
    return AsText(*bytes);
}

// The caller takes over both the open descriptor and the file on disk, and has to close the one
// and rename or remove the other.
Result<Files::Temporary> Files::CreateTemporary(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    static const unsigned long long salt = std::random_device{}();
    const std::string stem = TempOf(path).string();
    for (int attempt = 0; attempt < 16; ++attempt) {
        char unique[64];
        // The process id separates running writers and the counter separates calls within one. The
        // random part helps against leftovers of an earlier process that had the same id. An
        // ending looks like "-4321-7-a1b2c3".
        std::snprintf(
            unique, sizeof unique, "-%d-%u-%llx", static_cast<int>(::getpid()), ++counter,
            (salt + static_cast<unsigned long long>(attempt) * 0x9E3779B97F4A7C15ull) & 0xffffffull);
        Temporary temp;
        temp.path = stem + unique;
        // O_EXCL makes the open fail on a name that exists, even as a link, so nobody else's file
        // is written to. Only that failure is worth another name; others end the loop.
        temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (temp.fd >= 0) return temp;
        if (errno != EEXIST) return Fail(Reason("cannot create", temp.path, errno));
    }
    return Fail("cannot create a temporary file beside '" + path.string() + "': every name is taken");
}

int Files::RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return 0;
    int removed = 0;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        // ".<name>.tmp-<unique>", as CreateTemporary makes them.
        if (name.size() < 2 || name[0] != '.' || name.find(".tmp-") == std::string::npos) continue;
        // lstat looks at the entry itself, so a symbolic link with a matching name is left alone.
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // A writer that is still alive (another instance on the same folder) keeps its file.
        const std::string unique = name.substr(name.rfind(".tmp-") + 5);
        // atoi stops at the first dash: "4321-7-a1b2c3" gives 4321. Text without a leading number
        // gives 0, which counts as having no living owner.
        const int owner = std::atoi(unique.c_str());
        // Signal 0 delivers nothing and only asks whether the process exists. Files under this
        // process's own id are removed as well, since a past process may have had it, so call this
        // while no write of our own is under way in the folder.
        if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) == 0) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

Result<fs::path> Files::MoveAside(const fs::path& path, std::string_view tag) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string stem = path.string() + "." + std::string(tag) + "-" + stamp;
    // The first try is the bare stamped name, and later ones add "-2", "-3" and so on, which
    // covers several moves within the same second.
    for (int n = 1; n < 10000; ++n) {
        const fs::path aside = n == 1 ? fs::path(stem) : fs::path(stem + "-" + std::to_string(n));
        // A hard link never replaces an existing name; the old name goes only once the new one holds.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                // Kept before the new link is taken back, because that unlink may change errno.
                const int why = errno;
                ::unlink(aside.c_str());
                return Fail(Reason("cannot move aside", path, why));
            }
            return aside;
        }
        if (errno == EEXIST) continue;
        // Folders and file systems without hard links: a rename that refuses to replace.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        return Fail(Reason("cannot move aside", path, errno));
    }
    return Fail("cannot move '" + path.string() + "' aside: every name is taken");
}

Status Files::WriteAtomic(const fs::path& path, ByteView data, bool keepBackup) {
    if (path.filename().empty()) return Fail("no file name in '" + path.string() + "'");
    // A bare file name has an empty parent; "." gives the later steps a folder they can create and
    // open.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (auto made = CreateFolder(folder); !made) return made;

    if (CrashBefore(WriteStep::CreateTemp)) return Crashed(WriteStep::CreateTemp);
    auto created = CreateTemporary(path);
    if (!created) return Fail(created.error());
    FileDescriptor fd(created->fd);
    const fs::path temp = created->path;
    // Any way out but a finished rename (or a simulated crash, which must leave what a crash leaves)
    // removes the temporary file.
    bool keepTemp = false;
    // Holds references, so the destructor acts on the flag's value at the moment of return, not
    // the one it had here.
    struct TempRemover {
        const fs::path& temp;
        bool& keep;
        ~TempRemover() {
            if (!keep) ::unlink(temp.c_str());
        }
    } remover{temp, keepTemp};
    const auto crashed = [&](WriteStep step) {
        keepTemp = true;
        return Crashed(step);
    };

    // Written in two parts so a simulated crash can leave a half-filled temporary: 5 bytes go out
    // as 2 and then 3. Empty data passes through both and gives an empty file.
    const std::size_t half = data.size() / 2;
    if (CrashBefore(WriteStep::WriteFirstHalf)) return crashed(WriteStep::WriteFirstHalf);
    if (!WriteAll(fd.get(), data.data(), half)) return Fail(Reason("cannot write", temp, errno));
    if (CrashBefore(WriteStep::WriteRest)) return crashed(WriteStep::WriteRest);
    if (!WriteAll(fd.get(), data.data() + half, data.size() - half)) {
        return Fail(Reason("cannot write", temp, errno));
    }
    if (CrashBefore(WriteStep::Sync)) return crashed(WriteStep::Sync);
    if (::fsync(fd.get()) != 0) return Fail(Reason("cannot flush", temp, errno));
    if (CrashBefore(WriteStep::Close)) return crashed(WriteStep::Close);
    if (::close(fd.Release()) != 0) return Fail(Reason("cannot close", temp, errno));

    // Comes after the new data is safely flushed and before the rename, while the old version
    // still stands under the main name. A backup that cannot be made does not stop the write.
    if (keepBackup && IsFile(path)) {
        if (CrashBefore(WriteStep::Backup)) return crashed(WriteStep::Backup);
        // A copy of its own, never a link to the main file: a link would be the main file itself until
        // the rename below, and a write that dies before it would leave no older version at all.
        // Written whole under a temporary name first, so a crash never leaves the backup slot empty.
        if (auto old = ReadBytes(path)) (void)ReplaceWhole(BackupOf(path), *old);
    }

    if (CrashBefore(WriteStep::Rename)) return crashed(WriteStep::Rename);
    if (::rename(temp.c_str(), path.c_str()) != 0) return Fail(Reason("cannot replace", path, errno));
    keepTemp = true;  // it is the file now
    if (CrashBefore(WriteStep::SyncFolder)) return Crashed(WriteStep::SyncFolder);
    // Flushing the folder makes the rename itself last through a power loss. A failure here is not
    // reported, as the new file is already in place.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return Status::Ok();
}

// The overloads with an error code do not throw; a path that cannot be examined counts as not
// there. IsFile and IsFolder work the same way.
bool Files::Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool Files::IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool Files::IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

Result<std::vector<std::string>> Files::List(const fs::path& folder, Kind kind) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return Fail("cannot list '" + folder.string() + "': " + error.message());
    std::vector<std::string> names;
    for (const auto& entry : it) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as no folder, so it is listed among files and
        // left out of folders.
        const bool isFolder = entry.is_directory(typeError);
        if (kind == Kind::Files && isFolder) continue;
        if (kind == Kind::Folders && !isFolder) continue;
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so sorting gives callers the same order each time.
    std::sort(names.begin(), names.end());
    return names;
}

Status Files::CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    std::error_code typeError;
    // An existing folder is fine. The second error code keeps this check from overwriting the
    // message of the first.
    if (error || !fs::is_directory(folder, typeError)) {
        return Fail("cannot create folder '" + folder.string() + "': " + error.message());
    }
    return Status::Ok();
}

Status Files::DeleteFolder(const fs::path& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    if (error) return Fail("cannot delete folder '" + folder.string() + "': " + error.message());
    return Status::Ok();
}

Status Files::DeleteFile(const fs::path& path) {
    std::error_code error;
    // Needed because the removal below would also delete an empty folder. A file that is already
    // gone counts as success.
    if (fs::is_directory(path, error)) return Fail("'" + path.string() + "' is a folder");
    fs::remove(path, error);
    if (error) return Fail("cannot delete '" + path.string() + "': " + error.message());
    return Status::Ok();
}

Status Files::Move(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (!error) return Status::Ok();
    // A rename cannot cross file systems; only that failure leads to copying, and any other is
    // returned at once.
    if (error != std::errc::cross_device_link) {
        return Fail("cannot move '" + from.string() + "' to '" + to.string() + "': " + error.message());
    }
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error)
        return Fail("cannot copy '" + from.string() + "' to '" + to.string() + "': " + error.message());
    // Runs only after the copy succeeded, so a failed copy leaves the source whole. The move
    // counts as done even if some of the source could not be removed.
    fs::remove_all(from, error);
    return Status::Ok();
}

// An empty hook switches the simulation off, since CrashBefore tests for one before calling it.
void Files::SetCrashHook(CrashHook hook) {
    std::lock_guard lock(g_hookMutex);
    g_crashHook = std::move(hook);
}

}  // namespace engine
