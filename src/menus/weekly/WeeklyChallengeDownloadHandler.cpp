/*
 * Settles, from the saved week number, the puzzle and picture paths that the weekly screens read
 * from xmlPath and imagePath. Start runs a coroutine that settles a packaged week at once and
 * settles the paths again after waiting for the cloud flag. The install methods write into the
 * same LevelData folder that the lookup reads, but they do not touch the paths, so DataLoad has to
 * run after them before a new week is picked up.
 */
#include "menus/weekly/WeeklyChallengeDownloadHandler.h"

#include "cloud/AWSManager.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "menus/categories/CategoryRules.h"
#include "menus/categories/ContentInstall.h"
#include "menus/levels/LevelPackInstaller.h"
#include "menus/weekly/WeeklyLocation.h"

namespace game {

namespace fs = std::filesystem;

namespace {

fs::path WeekFolder(int challengeNo) {
    return weekly_location::LevelDataFolder(engine::Paths::DataFolder()) / std::to_string(challengeNo);
}

// Moves the unpacked folders into place under their week number, so "12_abc" becomes "12". A
// failed move ends the loop at once, and the weeks moved before it stay installed.
engine::Status MoveWeekFolders(const fs::path& temporary, const fs::path& levelData) {
    auto folders = engine::Files::List(temporary, engine::Files::Kind::Folders);
    if (!folders) return engine::Fail(folders.error());
    for (const std::string& folder : *folders) {
        const std::string week = category_rules::NameBeforeUnderscore(folder);
        engine::Log::Error("levelName : " + week);
        if (!category_rules::WholeNumber(week)) {
            engine::Log::Warning("weekly archive folder '" + folder + "' is no week; left out");
            continue;
        }
        // An installed week wins over the new copy, which stays in the temporary folder and goes
        // when the caller deletes that.
        if (engine::Files::Exists(levelData / week)) continue;
        if (auto moved = engine::Files::Move(temporary / folder, levelData / week); !moved) return moved;
    }
    return engine::Status::Ok();
}

}  // namespace

void WeeklyChallengeDownloadHandler::Awake() {
    if (!instance_) instance_ = this;
}

void WeeklyChallengeDownloadHandler::Start() {
    StartCoroutine(StartUp());
}

engine::Routine WeeklyChallengeDownloadHandler::StartUp() {
    // Packaged weeks need no cloud, so their paths are ready before the first wait. For a later
    // week the paths stay as they are until the DataLoad at the end, at least seven seconds of
    // waiting later.
    if (WeekNumber() <= weekly_location::kPackagedWeeks) DataLoad();
    co_await engine::WaitForSeconds{5};
    co_await engine::WaitUntil{[] { return AWSManager::isAWSAvailable; }};
    co_await engine::WaitForSeconds{2};
    DataLoad();
}

int WeeklyChallengeDownloadHandler::WeekNumber() {
    return engine::Prefs::GetInt("WeeklyChallengeProgress", 1);
}

void WeeklyChallengeDownloadHandler::DataLoad() {
    const int week = WeekNumber();
    if (week <= weekly_location::kPackagedWeeks) {
        LoadDataFromResources();
        return;
    }
    LoadDataFromPersistancePath();
    // Clears the week before last: in week 5 folder 3 goes and folder 4 stays. In weeks 3 and 4
    // the argument is 1 or 2, which IsLevelDownloaded accepts without looking at the disk, so
    // DeleteComplete's own check for the folder is what ends the call there.
    if (IsLevelDownloaded(week - 2)) DeleteComplete(week - 2);
}

void WeeklyChallengeDownloadHandler::LoadDataFromResources() {
    xmlPath = imagePath = weekly_location::ResourcePath(WeekNumber());
}

void WeeklyChallengeDownloadHandler::LoadDataFromPersistancePath() {
    // The present paths go in and are copied back afterwards, so a path that FromDataFolder leaves
    // alone keeps its earlier value.
    weekly_location::Paths paths{xmlPath, imagePath};
    const auto found = weekly_location::FromDataFolder(
        weekly_location::LevelDataFolder(engine::Paths::DataFolder()), WeekNumber(), paths);
    xmlPath = paths.xmlPath;
    imagePath = paths.imagePath;
    if (found == weekly_location::Found::Incomplete) engine::Log::Error("No Proper data found");
}

bool WeeklyChallengeDownloadHandler::IsLevelDownloaded(int challengeNo) {
    // Weeks 1 and 2 come with the package, so they count as present although they have no folder
    // here.
    if (challengeNo < 3) return true;
    return engine::Files::IsFolder(WeekFolder(challengeNo));
}

void WeeklyChallengeDownloadHandler::DeleteComplete(int challengeNo) {
    const fs::path folder = WeekFolder(challengeNo);
    if (!engine::Files::Exists(folder)) return;
    if (auto removed = engine::Files::DeleteFolder(folder); !removed) engine::Log::Warning(removed.error());
}

engine::Status WeeklyChallengeDownloadHandler::DownloadResponse(engine::ByteView data,
                                                                std::string_view fileName) {
    engine::Log::Error("DownloadResponse Called");
    // The name becomes part of a path inside the temporary folder, so it must be a plain name
    // before anything is written. The size limit is likewise checked ahead of the write.
    if (!engine::Paths::IsPlainName(fileName))
        return engine::Fail("bad weekly archive name '" + std::string(fileName) + "'");
    if (data.size() > LevelPackInstaller::kMaxArchiveBytes) return engine::Fail("weekly archive too large");
    const fs::path root = engine::Paths::DataFolder() / "WeeklyLevel";
    const fs::path temporary = root / "ZipData";
    const fs::path archive = temporary / std::string(fileName);
    if (auto written = engine::Files::WriteAtomic(archive, data); !written) return written;
    // The archive is unpacked into the folder it lies in. That does not disturb the move below,
    // which lists folders and not files.
    auto unpacked = LevelPackInstaller::Unpack(archive, temporary);
    (void)engine::Files::DeleteFile(archive);
    // From here on a failure is carried in `result` instead of returned at once, so the temporary
    // folder is removed after success and failure alike. The next steps run only while `result` is
    // still good, and a failed cleanup is logged without changing it.
    engine::Status result = unpacked ? engine::Status::Ok() : engine::Status(engine::Fail(unpacked.error()));
    const fs::path levelData = weekly_location::LevelDataFolder(engine::Paths::DataFolder());
    if (result) result = engine::Files::CreateFolder(levelData);
    if (result) result = MoveWeekFolders(temporary, levelData);
    if (auto removed = engine::Files::DeleteFolder(temporary); !removed)
        engine::Log::Warning(removed.error());
    return result;
}

int WeeklyChallengeDownloadHandler::DownloadResponseOfPlayAsset(const engine::AssetPack& downloadedPlayAsset,
                                                                std::string_view fileName) {
    engine::Log::Error("weekly asset pack " + std::string(fileName));
    content_install::LogLines log;
    const int copied = content_install::CopyPack(
        downloadedPlayAsset, weekly_location::LevelDataFolder(engine::Paths::DataFolder()), false, log);
    // Problems with single assets reach the log and not the caller, who gets just the number
    // copied.
    for (const std::string& line : log) engine::Log::Error(line);
    return copied;
}

}  // namespace game
