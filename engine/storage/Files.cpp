#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::mutex g_hookMutex;
Files::CrashHook g_crashHook;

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
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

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

Status Crashed(WriteStep step) {
    return Fail("write stopped before step " + std::to_string(static_cast<int>(step)));
}

}  // namespace

fs::path Files::BackupOf(const fs::path& path) {
    return fs::path(path.string() + ".bak");
}

fs::path Files::TempOf(const fs::path& path) {
    return path.parent_path() / ("." + path.filename().string() + ".tmp");
}

Result<Bytes> Files::ReadBytes(const fs::path& path) {
    if (IsFolder(path)) return Fail("'" + path.string() + "' is a folder");
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return Fail(Reason("cannot open", path, errno));
    // Read to the end rather than trust the size: files under /proc and /sys report none or a wrong one.
    Bytes data;
    struct stat info {};
    if (::fstat(fd.get(), &info) == 0 && info.st_size > 0)
        data.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(Reason("cannot read", path, errno));
        }
        if (n == 0) break;
        data.insert(data.end(), chunk, chunk + n);
    }
    return data;
}

Result<std::string> Files::ReadText(const fs::path& path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return Fail(bytes.error());
    return AsText(*bytes);
}

Status Files::WriteAtomic(const fs::path& path, ByteView data, bool keepBackup) {
    if (path.filename().empty()) return Fail("no file name in '" + path.string() + "'");
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (auto made = CreateFolder(folder); !made) return made;
    const fs::path temp = TempOf(path);

    if (CrashBefore(WriteStep::CreateTemp)) return Crashed(WriteStep::CreateTemp);
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return Fail(Reason("cannot create", temp, errno));

    const std::size_t half = data.size() / 2;
    if (CrashBefore(WriteStep::WriteFirstHalf)) return Crashed(WriteStep::WriteFirstHalf);
    if (!WriteAll(fd.get(), data.data(), half)) return Fail(Reason("cannot write", temp, errno));
    if (CrashBefore(WriteStep::WriteRest)) return Crashed(WriteStep::WriteRest);
    if (!WriteAll(fd.get(), data.data() + half, data.size() - half)) {
        return Fail(Reason("cannot write", temp, errno));
    }
    if (CrashBefore(WriteStep::Sync)) return Crashed(WriteStep::Sync);
    if (::fsync(fd.get()) != 0) return Fail(Reason("cannot flush", temp, errno));
    if (CrashBefore(WriteStep::Close)) return Crashed(WriteStep::Close);
    if (::close(fd.Release()) != 0) return Fail(Reason("cannot close", temp, errno));

    if (keepBackup && IsFile(path)) {
        if (CrashBefore(WriteStep::Backup)) return Crashed(WriteStep::Backup);
        const fs::path backup = BackupOf(path);
        const fs::path backupTemp = TempOf(backup);
        // Link under a temporary name first so a crash never leaves the backup slot empty.
        ::unlink(backupTemp.c_str());
        if (::link(path.c_str(), backupTemp.c_str()) == 0) {
            if (::rename(backupTemp.c_str(), backup.c_str()) != 0) ::unlink(backupTemp.c_str());
        }
    }

    if (CrashBefore(WriteStep::Rename)) return Crashed(WriteStep::Rename);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Fail(Reason("cannot replace", path, error));
    }
    if (CrashBefore(WriteStep::SyncFolder)) return Crashed(WriteStep::SyncFolder);
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return Status::Ok();
}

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
        const bool isFolder = entry.is_directory(typeError);
        if (kind == Kind::Files && isFolder) continue;
        if (kind == Kind::Folders && !isFolder) continue;
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

Status Files::CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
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
    if (fs::is_directory(path, error)) return Fail("'" + path.string() + "' is a folder");
    fs::remove(path, error);
    if (error) return Fail("cannot delete '" + path.string() + "': " + error.message());
    return Status::Ok();
}

Status Files::Move(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (!error) return Status::Ok();
    if (error != std::errc::cross_device_link) {
        return Fail("cannot move '" + from.string() + "' to '" + to.string() + "': " + error.message());
    }
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error)
        return Fail("cannot copy '" + from.string() + "' to '" + to.string() + "': " + error.message());
    fs::remove_all(from, error);
    return Status::Ok();
}

void Files::SetCrashHook(CrashHook hook) {
    std::lock_guard lock(g_hookMutex);
    g_crashHook = std::move(hook);
}

}  // namespace engine
