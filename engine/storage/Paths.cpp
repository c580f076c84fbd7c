/*
 * Picks the folders the game reads from and writes to, and checks outside paths before they are
 * joined to one. Each folder getter tries its override first, then the environment or the binary's
 * own folder, then a fallback, and works this out afresh on every call. The overrides are
 * process-wide and have no lock, so set them before other threads ask.
 */
#include "engine/storage/Paths.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

// An empty path stands for no override, so setting an empty folder undoes an earlier one.
std::filesystem::path& DataOverride() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path& AssetsOverride() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path& GeneratedOverride() {
    static std::filesystem::path path;
    return path;
}

// Goes by the link Linux keeps to the running binary, so assets beside it are found whatever the
// current folder is.
std::filesystem::path ExecutableFolder() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

std::filesystem::path Paths::DataFolder() {
    if (!DataOverride().empty()) return DataOverride();
    // A variable that is set but empty counts as unset, here and for HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "corridors";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "corridors";
    }
    return std::filesystem::current_path() / "corridors-data";
}

void Paths::SetDataFolder(std::filesystem::path folder) {
    DataOverride() = std::move(folder);
}

std::filesystem::path Paths::AssetsFolder() {
    if (!AssetsOverride().empty()) return AssetsOverride();
    std::error_code error;
    const auto beside = ExecutableFolder() / "assets";
    if (!beside.empty() && std::filesystem::is_directory(beside, error)) return beside;
#ifdef CORRIDORS_SOURCE_ASSETS
    return std::filesystem::path(CORRIDORS_SOURCE_ASSETS);
#else
    return std::filesystem::current_path() / "assets";
#endif
}

void Paths::SetAssetsFolder(std::filesystem::path folder) {
    AssetsOverride() = std::move(folder);
}

std::filesystem::path Paths::GeneratedAssetsFolder() {
    if (!GeneratedOverride().empty()) return GeneratedOverride();
    if (!AssetsOverride().empty()) return {};
    std::error_code error;
    const auto beside = ExecutableFolder() / "assets-generated";
    if (!beside.empty() && std::filesystem::is_directory(beside, error)) return beside;
#ifdef CORRIDORS_GENERATED_ASSETS
    return std::filesystem::path(CORRIDORS_GENERATED_ASSETS);
#else
    return std::filesystem::current_path() / "assets-generated";
#endif
}

void Paths::SetGeneratedAssetsFolder(std::filesystem::path folder) {
    GeneratedOverride() = std::move(folder);
}

void Paths::Reset() {
    DataOverride().clear();
    AssetsOverride().clear();
    GeneratedOverride().clear();
}

Result<std::filesystem::path> Paths::Inside(const std::filesystem::path& folder, std::string_view relative) {
    if (relative.empty()) return Fail("empty path");
    if (relative.find('\0') != std::string_view::npos) return Fail("path holds a NUL byte");
    const std::filesystem::path rel{std::string(relative)};
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        return Fail("absolute path '" + std::string(relative) + "'");
    }
    // Counts how far below the folder the walk stands. "a/../b" goes 1, 0, 1 and passes;
    // "a/../../b" goes 1, 0, -1 and is refused at the second "..", before "b" could bring the
    // count back to 0.
    int depth = 0;
    for (const auto& part : rel) {
        const auto text = part.native();
        if (text.empty() || text == ".") continue;
        if (text == "..") {
            if (--depth < 0) return Fail("path '" + std::string(relative) + "' leaves its folder");
        } else {
            ++depth;
        }
    }
    // Parts that cancel out, as in "a/..", end at 0.
    if (depth == 0) return Fail("path '" + std::string(relative) + "' names the folder itself");
    return (folder / rel).lexically_normal();
}

bool Paths::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The backslash is refused too, though POSIX allows it inside a name.
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace engine
