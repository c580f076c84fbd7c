#pragma once
// Unpacking a downloaded level pack and moving its level files into place. Plain file work with no
// scene objects in it, so the download handler runs it on the background worker.
//
// An archive is bounded in size and entry count, and an entry is refused (the rest still unpacks)
// when its name is absolute, names a drive, holds a backslash or a ".." step, or when it is stored as
// a link or would be written through one. Only the files directly inside the pack's own folder (v/ for
// pack v) are installed, each one only when it is named as a level of pack v, loads and plays as the
// board would load it, and no file of its name is installed yet: an installed level is never replaced.
// Nothing here logs (it runs off the main thread, away from the log's listeners); the reports say
// what was refused.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/ProfileEnums.h"
#include "engine/codec/Bytes.h"
#include "engine/codec/ZipArchive.h"
#include "engine/core/Result.h"

namespace game {

class LevelPackInstaller {
public:
    // A hundred levels with their variants are a few megabytes at most.
    static constexpr std::size_t kMaxArchiveBytes = std::size_t(32) << 20;
    static constexpr std::size_t kMaxLevelFileBytes = std::size_t(1) << 20;
    static constexpr engine::ZipLimits kLimits{1024, std::uint64_t(64) << 20};

    struct InstallReport {
        std::vector<std::string> installed;  // level files moved into the level folder
        std::vector<std::string> kept;       // already installed; left as they were
        std::vector<std::string> refused;    // archive entries and files that were not taken, with why
    };

    // "Level-" + a level number of the pack + an optional "-h", "-m" or "-b" + ".xml".
    static bool IsOwnLevelName(std::string_view name, int pack);
    // Why a level file's text may not be installed (it does not load on the board, or has no way from
    // its start to its end); empty when it may.
    static std::string LevelRefusal(std::string_view text);

    // Why an entry is not unpacked; empty when it may be.
    static std::string RefusalOf(const engine::ZipEntry& entry);

    // Unpacks the archive file into folder (entries in stored order, folder entries only make their
    // folders). Fails when the archive cannot be read, is larger than the limits or an entry cannot be
    // written; refused entries are listed in the report.
    static engine::Result<engine::ZipExtractReport> Unpack(const std::filesystem::path& zipPath,
                                                           const std::filesystem::path& folder);

    // Installs the archive `fileName` ("3.zip") of the mode through the mode's temporary folder,
    // which is gone afterwards whatever happened. Fails, installing nothing, when the archive does not
    // unpack or holds no level file in its pack folder.
    static engine::Result<InstallReport> Install(const engine::Bytes& data, std::string_view fileName,
                                                 GameModes mode, const std::filesystem::path& dataFolder);
};

}  // namespace game
