#pragma once
// Writes every packaged folder and every download pack from one seed, and reads them back against the rules.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace levelpack {

struct BuildOptions {
    std::uint32_t seed = 1;
    std::filesystem::path out;    // the packaged folders
    std::filesystem::path packs;  // the download packs, laid out as the storage keys them; empty: none
    int packsPerMode = 2;
    // Only these folders (and the packs that continue them); empty: all.
    std::vector<std::string> only;
};

struct Report {
    int levels = 0;
    int archives = 0;
    std::vector<std::string> problems;  // one line each
    std::vector<std::string> grades;    // "Levels/Level-1: player 1, opponent -", one line per level
};

Report Build(const BuildOptions& options);

// dir is the packaged root or one folder of it; packs the download root (may be empty).
Report Verify(const std::filesystem::path& dir, const std::filesystem::path& packs, int packsPerMode);

}  // namespace levelpack
