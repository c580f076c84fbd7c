#pragma once
// Some figures belong to a whole fresh game process (its peak memory, its start): such a benchmark runs its
// own program again with a flag and reads the child's resource use when it ends.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace bench {

inline std::string& SelfPath() {
    static std::string path;
    return path;
}

// Call first thing in main.
inline void RememberSelf(const char* argv0) {
    std::error_code error;
    SelfPath() = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) SelfPath() = argv0;
}

// The child's resource use once it exited with 0; none when it could not run or failed.
inline std::optional<rusage> RunSelf(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(SelfPath().data());
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(SelfPath().c_str(), argv.data());
        _exit(127);
    }
    if (child < 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return usage;
}

// The peak resident memory of the calling process, in MB. Not the child's rusage: the kernel folds the
// parent's memory at the fork into that one.
inline double OwnPeakMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kilobytes
    }
    return -1;
}

inline double CpuSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace bench
