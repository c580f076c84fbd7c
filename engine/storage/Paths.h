#pragma once
// Where the game keeps its files: the data folder (saves, caches, downloads) and the packaged assets.

#include <filesystem>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

class Paths {
public:
    // $XDG_DATA_HOME/corridors/, else ~/.local/share/corridors/, unless set (--data-dir, tests).
    static std::filesystem::path DataFolder();
    static void SetDataFolder(std::filesystem::path folder);

    // The packaged assets: set (--assets), else "assets" next to the binary, else the source tree's.
    static std::filesystem::path AssetsFolder();
    static void SetAssetsFolder(std::filesystem::path folder);

    // What the build makes rather than the source tree holds (the packaged levels): set
    // (--generated-assets), else "assets-generated" next to the binary, else the build tree's. Empty
    // when only the assets folder was set, so a folder given on its own is the whole packaged content.
    static std::filesystem::path GeneratedAssetsFolder();
    static void SetGeneratedAssetsFolder(std::filesystem::path folder);

    // Forgets every override (tests).
    static void Reset();

    // folder/relative, for a relative path that came from outside (a download, an archive entry, a
    // level name). Refused when it is empty, absolute, or would step out of folder through "..";
    // "a/../b" is fine as long as it stays inside. Symbolic links are not followed.
    static Result<std::filesystem::path> Inside(const std::filesystem::path& folder,
                                                std::string_view relative);
    // True when `name` is a single plain file or folder name: no separator, not "." or "..", not empty.
    static bool IsPlainName(std::string_view name);
};

}  // namespace engine
