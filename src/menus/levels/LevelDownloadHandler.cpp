#include "menus/levels/LevelDownloadHandler.h"

#include <algorithm>
#include <memory>

#include "base/Constants.h"
#include "cloud/AWSManager.h"
#include "cloud/IpAddressManager.h"
#include "engine/codec/Numbers.h"
#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/levels/LevelPack.h"
#include "menus/levels/LevelPackInstaller.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

const std::string& Bucket() {
    return LevelPack::BucketName(IpAddressManager::gameUserType);
}

}  // namespace

GameModes LevelDownloadHandler::Resolve(GameModes mode) const {
    if (mode != GameModes::NotDefined) return mode;
    const UserProfile* profile = UserProfile::Instance();
    return profile ? profile->gameMode : mode;
}

bool LevelDownloadHandler::IsBusy(GameModes mode) const {
    const auto it = runs_.find(Resolve(mode));
    return it != runs_.end() && it->second.busy;
}

bool LevelDownloadHandler::IsCurrent(GameModes mode, unsigned run) const {
    const auto it = runs_.find(mode);
    return it != runs_.end() && it->second.busy && it->second.run == run;
}

void LevelDownloadHandler::Begin(GameModes mode, Step step) {
    ModeRuns& runs = runs_[mode];
    if (runs.busy && engine::Time::realtimeSinceStartup - runs.startedAt > kStaleRunSeconds) {
        engine::Log::Warning(std::string("level packs: the run for ") + GameModesName(mode) +
                             " never got its answer; starting again");
        runs.busy = false;
    }
    if (runs.busy) {
        runs.waiting.push_back(std::move(step));
        return;
    }
    runs.busy = true;
    runs.startedAt = engine::Time::realtimeSinceStartup;
    step(++runs.run);
}

void LevelDownloadHandler::Finish(GameModes mode, unsigned run) {
    if (!IsCurrent(mode, run)) return;
    ModeRuns& runs = runs_[mode];
    runs.busy = false;
    if (runs.waiting.empty()) return;
    Step next = std::move(runs.waiting.front());
    runs.waiting.pop_front();
    Begin(mode, std::move(next));
}

void LevelDownloadHandler::CheckForRuntimeLevels(GameModes modeToCheck) {
    ++checksStarted;
    const GameModes mode = Resolve(modeToCheck);
    Begin(mode, [this, mode](unsigned run) { Check(mode, run); });
}

void LevelDownloadHandler::Check(GameModes mode, unsigned run) {
    UserProfile* profile = UserProfile::Instance();
    // Only the five single-player modes have packs; the others have nothing to look for.
    if (!profile || !LevelPack::HasPacks(mode) || Constants::isCreator) return Finish(mode, run);
    const int lastUnlocked = profile->GetLastUnlockLevel(mode);
    const int total = profile->GetTotalLevelsInMode(mode);
    if (!LevelPack::NeedsCheck(lastUnlocked, total)) return Finish(mode, run);

    const int last = LevelPack::LastInstalledPack(total);
    engine::Handle<LevelDownloadHandler> self(this);
    AWSManager::ListDataFromS3(Bucket(), LevelPack::ListingPrefix(mode),
                               [self, mode, run, last](StorageStatus status, const StorageListing& listing) {
                                   LevelDownloadHandler* handler = self.get();
                                   if (!handler || !handler->IsCurrent(mode, run)) return;
                                   if (status != StorageStatus::Success) return handler->Finish(mode, run);
                                   // Packs come strictly one after another, whatever the listing offers above
                                   // the next one.
                                   if (LevelPack::HighestPackAbove(listing.keys, last) > last)
                                       return handler->Download(last + 1, mode, run);
                                   handler->Finish(mode, run);
                               });
}

void LevelDownloadHandler::DownloadBunchOfThisLevel(int levelNo, GameModes modeToCheck,
                                                    bool showDownloadPopup) {
    const GameModes mode = Resolve(modeToCheck);
    if (showDownloadPopup) {
        if (StackManager* stack = StackManager::Instance())
            stack->SpawnUIScreen(kDownloadingPopup, false, true);
        InputController::Instance().DisableInputForDelay(0.5f);
    }
    const int version = LevelPack::PackOfLevel(levelNo);
    Begin(mode, [this, version, mode](unsigned run) { Download(version, mode, run); });
}

void LevelDownloadHandler::downloadForThisVersion(int versionToDownload, GameModes modeToCheck) {
    const GameModes mode = Resolve(modeToCheck);
    Begin(mode, [this, versionToDownload, mode](unsigned run) { Download(versionToDownload, mode, run); });
}

void LevelDownloadHandler::DownloadRuntimeVersions(int LastDownloadedRuntimeVersion, int lastFoundVersion,
                                                   GameModes modeToCheck) {
    if (LastDownloadedRuntimeVersion < lastFoundVersion)
        downloadForThisVersion(LastDownloadedRuntimeVersion + 1, modeToCheck);
}

void LevelDownloadHandler::Download(int version, GameModes mode, unsigned run) {
    engine::Log::Error("downloadForThisVersion : " + std::to_string(version));
    engine::Log::Error(std::string("modeToCheck : ") + GameModesName(mode));
    if (!LevelPack::HasPacks(mode)) return Finish(mode, run);
    engine::Handle<LevelDownloadHandler> self(this);
    AWSManager::DownLoadDataFromS3(
        Bucket(), LevelPack::StorageFolder(mode), LevelPack::ArchiveName(version),
        [self, version, mode, run](StorageStatus status, const StorageObject& object) {
            LevelDownloadHandler* handler = self.get();
            if (!handler || !handler->IsCurrent(mode, run)) return;
            if (status != StorageStatus::Success || !object.exception.empty() || !object.content)
                return handler->Finish(mode, run);
            handler->ZipDownloadResponse(*object.content, LevelPack::ArchiveName(version), mode,
                                         [self, version, mode, run](bool installed) {
                                             if (LevelDownloadHandler* h = self.get();
                                                 h && h->IsCurrent(mode, run))
                                                 h->AfterInstall(installed, version, mode, run);
                                         });
        });
}

void LevelDownloadHandler::ZipDownloadResponse(engine::Bytes data, std::string fileName,
                                               GameModes modeToCheck, std::function<void(bool)> then) {
    using Report = engine::Result<LevelPackInstaller::InstallReport>;
    auto bytes = std::make_shared<engine::Bytes>(std::move(data));
    const std::filesystem::path dataFolder = engine::Paths::DataFolder();
    engine::Background::Run<Report>(
        [bytes, fileName, modeToCheck, dataFolder] {
            return LevelPackInstaller::Install(*bytes, fileName, modeToCheck, dataFolder);
        },
        [fileName, modeToCheck, then = std::move(then)](Report report) {
            const std::string what = std::string(GameModesName(modeToCheck)) + " pack " + fileName;
            if (!report) {
                engine::Log::Warning("level packs: " + what + " not installed: " + report.error());
            } else {
                for (const std::string& refused : report->refused)
                    engine::Log::Warning("level packs: " + what + ": " + refused);
                engine::Log::Info("level packs: " + what + ": " + std::to_string(report->installed.size()) +
                                  " level(s) installed, " + std::to_string(report->kept.size()) +
                                  " already there");
            }
            if (then) then(report.ok());
        });
}

void LevelDownloadHandler::AfterInstall(bool installed, int version, GameModes mode, unsigned run) {
    UserProfile* profile = UserProfile::Instance();
    if (!installed || !profile) return Finish(mode, run);
    const int before = profile->GetTotalLevelsInMode(mode);
    const std::filesystem::path folder = LevelPack::InstalledFolder(engine::Paths::DataFolder(), mode);
    const int total = LevelPack::ContiguousTotal(
        before, version, [&folder](int levelNo) { return LevelPack::IsLevelInstalled(folder, levelNo); });
    if (total > before) profile->SetTotalLevelsInMode(total, mode);
    if (total < LevelPack::TotalWithPack(version) && version >= LevelPack::PackOfLevel(before + 1))
        engine::Log::Warning(std::string("level packs: ") + GameModesName(mode) + " pack " +
                             std::to_string(version) + " leaves the levels after " + std::to_string(total) +
                             " missing");
    if (StackManager* stack = StackManager::Instance();
        stack && stack->PeekScreenName() == kDownloadingPopup) {
        stack->OnBackButtonPressed(true);
        InputController::Instance().EnableInput(true);
    }
    // Left open, the notice would go on saying the levels now installed are still coming; the screen
    // under it (the level-complete popup) leads on to them.
    if (StackManager* stack = StackManager::Instance();
        total > before && stack && stack->PeekScreenName() == kComingSoonNotice)
        stack->OnBackButtonPressed(true);
    // Only a pack that came in whole leads on to the next one; a broken one is asked for again at the
    // next trigger, not in a loop now.
    if (total > before && total == LevelPack::TotalWithPack(version)) return Check(mode, run);
    Finish(mode, run);
}

engine::Result<engine::ZipExtractReport> LevelDownloadHandler::ZipFileExtractFunction(
    std::string_view zipPath, std::string_view filePath) {
    auto report = LevelPackInstaller::Unpack(std::filesystem::path(zipPath), std::filesystem::path(filePath));
    if (report) {
        for (const std::string& refused : report->refused)
            engine::Log::Warning("zip: refused entry '" + refused + "'");
    }
    return report;
}

engine::Status LevelDownloadHandler::UpdateDownloadResponse(const engine::Bytes& data,
                                                            std::string_view fileName,
                                                            std::string_view FolderInBucket) {
    if (!engine::Paths::IsPlainName(fileName))
        return engine::Fail("bad file name '" + std::string(fileName) + "'");
    auto folder = engine::Paths::Inside(engine::Paths::DataFolder(), FolderInBucket);
    if (!folder) return engine::Fail(folder.error());
    if (auto made = engine::Files::CreateFolder(*folder); !made) return made;
    return engine::Files::WriteAtomic(*folder / std::string(fileName), data);
}

void LevelDownloadHandler::DeleteLevels() {
    UserProfile* profile = UserProfile::Instance();
    const std::filesystem::path levelData = engine::Paths::DataFolder() / "LevelData";
    if (!profile || !engine::Files::IsFolder(levelData)) return;
    const int below = profile->GetLastUnlockLevel(GameModes::NotDefined) - 200;
    auto folders = engine::Files::List(levelData, engine::Files::Kind::Folders);
    if (!folders) return;
    for (const std::string& name : *folders) {
        const auto number = engine::Numbers::ParseInt(name);
        if (!number || *number >= below) continue;
        if (auto removed = engine::Files::DeleteFolder(levelData / name); !removed)
            engine::Log::Warning(removed.error());
    }
}

}  // namespace game
