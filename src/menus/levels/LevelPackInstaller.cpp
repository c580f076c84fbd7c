#include "menus/levels/LevelPackInstaller.h"

#include <cctype>

#include "board/level/LevelLoader.h"
#include "board/level/LevelParser.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "menus/levels/LevelPack.h"

namespace game {

namespace fs = std::filesystem;

namespace {

bool HasDotDotStep(std::string_view name) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        if (name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start) ==
            "..")
            return true;
        if (slash == std::string_view::npos) return false;
        start = slash + 1;
    }
}

bool IsLink(const fs::path& path) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

bool ExistsWithoutFollowing(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// True when a part of target below folder, target included, is a link already on disk.
bool LinkOnTheWay(const fs::path& folder, const fs::path& target) {
    fs::path at = folder;
    for (const auto& part : target.lexically_relative(folder)) {
        at /= part;
        if (IsLink(at)) return true;
        if (!ExistsWithoutFollowing(at)) return false;
    }
    return false;
}

bool IsLevelFileName(std::string_view name) {
    return name.size() > 4 && name.substr(name.size() - 4) == ".xml";
}

// A whole number in plain decimal, no sign and no leading zero; -1 otherwise.
int PlainNumber(std::string_view text) {
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text.front() == '0')) return -1;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

bool LevelPackInstaller::IsOwnLevelName(std::string_view name, int pack) {
    constexpr std::string_view prefix = "Level-";
    constexpr std::string_view extension = ".xml";
    if (pack < 0 || name.size() <= prefix.size() + extension.size()) return false;
    if (name.substr(0, prefix.size()) != prefix || name.substr(name.size() - extension.size()) != extension)
        return false;
    std::string_view number = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
    for (const std::string_view suffix : {"-h", "-m", "-b"}) {
        if (number.size() > suffix.size() && number.substr(number.size() - suffix.size()) == suffix) {
            number.remove_suffix(suffix.size());
            break;
        }
    }
    const int levelNo = PlainNumber(number);
    return levelNo >= 1 && LevelPack::PackOfLevel(levelNo) == pack;
}

std::string LevelPackInstaller::LevelRefusal(std::string_view text) {
    auto level = ParseLevelFile(text);
    if (!level) return level.error();
    // The same load the board makes, so a level that would fall back to the default level on the
    // board never gets in.
    engine::RandomSource random(1);
    auto board = LoadLevelBoard(*level, LevelLoadOptions{}, random);
    if (!board) return board.error();
    if (board->MazeSolutionForThisLevelFix.empty()) return "no way from the start to the end";
    return "";
}

std::string LevelPackInstaller::RefusalOf(const engine::ZipEntry& entry) {
    const std::string_view name = entry.name;
    if (name.empty()) return "an empty name";
    if (name.find('\0') != std::string_view::npos) return "a NUL in its name";
    if (name.find('\\') != std::string_view::npos) return "a backslash in its name";
    if (name.front() == '/') return "an absolute name";
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        return "a drive in its name";
    if (HasDotDotStep(name)) return "a \"..\" step in its name";
    if (entry.isLink) return "a link";
    if (entry.size > engine::ZipArchive::kMaxEntryBytes) return "too large";
    return "";
}

engine::Result<engine::ZipExtractReport> LevelPackInstaller::Unpack(const fs::path& zipPath,
                                                                    const fs::path& folder) {
    if (zipPath.empty() || folder.empty()) return engine::ZipExtractReport{};
    auto archive = engine::ZipArchive::Open(zipPath);
    if (!archive) return engine::Fail(archive.error());
    const auto& entries = archive->Entries();
    if (entries.size() > kLimits.maxEntries)
        return engine::Fail("archive refused: " + std::to_string(entries.size()) + " entries");
    std::uint64_t total = 0;
    for (const engine::ZipEntry& entry : entries) total += entry.isFolder ? 0 : entry.size;
    if (total > kLimits.maxTotalBytes)
        return engine::Fail("archive refused: it unpacks to " + std::to_string(total) + " bytes");
    if (auto made = engine::Files::CreateFolder(folder); !made) return engine::Fail(made.error());

    engine::ZipExtractReport report;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::ZipEntry& entry = entries[i];
        std::string why = RefusalOf(entry);
        const std::string_view name = entry.name;
        const std::size_t slash = name.rfind('/');
        const std::string_view fileName = slash == std::string_view::npos ? name : name.substr(slash + 1);
        if (why.empty() && fileName.empty()) continue;  // a folder entry: its files make it
        auto target =
            why.empty() ? engine::Paths::Inside(folder, name) : engine::Result<fs::path>(engine::Fail(why));
        if (target && LinkOnTheWay(folder, *target)) target = engine::Fail("its way passes a link");
        if (!target) {
            report.refused.push_back(entry.name);
            continue;
        }
        auto data = archive->Read(i);
        if (!data) return engine::Fail(data.error());
        if (auto written = engine::Files::WriteAtomic(*target, *data); !written)
            return engine::Fail(written.error());
        report.written.push_back(entry.name);
    }
    return report;
}

engine::Result<LevelPackInstaller::InstallReport> LevelPackInstaller::Install(const engine::Bytes& data,
                                                                              std::string_view fileName,
                                                                              GameModes mode,
                                                                              const fs::path& dataFolder) {
    const std::string packName(fileName.substr(0, fileName.find('.')));
    const int pack = PlainNumber(packName);
    if (pack < 0) return engine::Fail("bad archive name '" + std::string(fileName) + "'");
    if (!LevelPack::HasPacks(mode))
        return engine::Fail(std::string(GameModesName(mode)) + " has no level packs");
    if (!engine::Paths::IsPlainName(fileName) || !engine::Paths::IsPlainName(packName))
        return engine::Fail("bad archive name '" + std::string(fileName) + "'");
    if (data.size() > kMaxArchiveBytes)
        return engine::Fail("archive refused: " + std::to_string(data.size()) + " bytes");

    const fs::path temporary = LevelPack::TemporaryFolder(dataFolder, mode);
    // What an attempt that died left behind is never taken for part of this pack.
    if (auto cleared = engine::Files::DeleteFolder(temporary); !cleared) return engine::Fail(cleared.error());
    struct Cleanup {
        fs::path folder;
        // What cannot be removed now is cleared before the next attempt unpacks.
        ~Cleanup() { (void)engine::Files::DeleteFolder(folder); }
    } cleanup{temporary};

    const fs::path archive = temporary / std::string(fileName);
    if (auto written = engine::Files::WriteAtomic(archive, data); !written)
        return engine::Fail(written.error());
    auto unpacked = Unpack(archive, temporary);
    if (!unpacked) return engine::Fail(unpacked.error());
    if (auto removed = engine::Files::DeleteFile(archive); !removed) return engine::Fail(removed.error());

    InstallReport report;
    for (const std::string& entry : unpacked->refused) report.refused.push_back(entry + ": refused entry");
    const fs::path packFolder = temporary / packName;
    if (!engine::Files::IsFolder(packFolder) || IsLink(packFolder))
        return engine::Fail("archive " + std::string(fileName) + " has no folder " + packName + "/");

    const fs::path levelFolder = LevelPack::InstalledFolder(dataFolder, mode);
    if (IsLink(levelFolder)) return engine::Fail("level folder '" + levelFolder.string() + "' is a link");
    if (auto made = engine::Files::CreateFolder(levelFolder); !made) return engine::Fail(made.error());

    auto names = engine::Files::List(packFolder, engine::Files::Kind::Files);
    if (!names) return engine::Fail(names.error());
    for (const std::string& name : *names) {
        const fs::path file = packFolder / name;
        if (!IsLevelFileName(name) || IsLink(file)) {
            report.refused.push_back(name + ": not a level file");
            continue;
        }
        // A later pack could never replace a level another pack put in early.
        if (!IsOwnLevelName(name, pack)) {
            report.refused.push_back(name + ": not a level of pack " + packName);
            continue;
        }
        auto text = engine::Files::ReadText(file, kMaxLevelFileBytes);
        const std::string why = text ? LevelRefusal(*text) : text.error();
        if (!why.empty()) {
            report.refused.push_back(name + ": " + why);
            continue;
        }
        // A hard link never takes a name that is already there, so an installed level stays.
        const fs::path target = levelFolder / name;
        if (ExistsWithoutFollowing(target)) {
            report.kept.push_back(name);
            continue;
        }
        std::error_code error;
        fs::create_hard_link(file, target, error);
        if (error && !ExistsWithoutFollowing(target))
            return engine::Fail("cannot install '" + target.string() + "': " + error.message());
        (error ? report.kept : report.installed).push_back(name);
    }
    if (report.installed.empty() && report.kept.empty())
        return engine::Fail("archive " + std::string(fileName) + " holds no level in " + packName + "/");
    return report;
}

}  // namespace game
