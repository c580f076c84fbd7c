#pragma once
// Where the game keeps its files: the data folder (saves, caches, downloads) and the packaged assets.

#include <filesystem>

namespace engine {

class Paths {
public:
    // $XDG_DATA_HOME/corridors/, else ~/.local/share/corridors/, unless set (--data-dir, tests).
    static std::filesystem::path DataFolder();
    static void SetDataFolder(std::filesystem::path folder);

    // The packaged assets: set (--assets), else "assets" next to the binary, else the source tree's.
    static std::filesystem::path AssetsFolder();
    static void SetAssetsFolder(std::filesystem::path folder);

    // Forgets both overrides (tests).
    static void Reset();
};

}  // namespace engine
