#pragma once
// Fetches the level packs of a mode as the player nears the end of its installed levels: lists what
// the cloud storage offers, downloads the next pack, installs it off the main thread, raises the
// mode's level total and looks again, pack after pack, until the player is more than 25 levels from
// the end or the storage has nothing further.
//
// A mode's checks and downloads run one after another: a request that comes while one runs for the
// same mode waits its turn and then starts from the total the first one left. Different modes run side
// by side, each in its own temporary folder. Every storage answer and every installation result is
// handled on the main thread; a handler that is gone by then takes nothing further.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/ProfileEnums.h"
#include "base/ScreenNames.h"
#include "base/Singleton.h"
#include "engine/codec/Bytes.h"
#include "engine/codec/ZipArchive.h"
#include "engine/core/Result.h"

namespace game {

class LevelDownloadHandler final : public Singleton<LevelDownloadHandler> {
public:
    static constexpr const char* kDownloadingPopup = screen_names::kLevelDownloadingPopup;
    // The notice that more levels are on their way; it has said all it had to once they are in.
    static constexpr const char* kComingSoonNotice = screen_names::kMorelevelscommingsoon;
    // A run whose storage request never answered (identity not settled) no longer holds its mode back
    // after this many real seconds.
    static constexpr float kStaleRunSeconds = 120.0f;

    void CheckForRuntimeLevels(GameModes modeToCheck);
    // Fetches the pack that holds levelNo without listing first, with the waiting popup when asked.
    void DownloadBunchOfThisLevel(int levelNo, GameModes modeToCheck, bool showDownloadPopup);
    void downloadForThisVersion(int versionToDownload, GameModes modeToCheck);
    // Installs a downloaded archive ("3.zip") on the background worker; `then` gets whether a level
    // of it is in place, on the main thread.
    void ZipDownloadResponse(engine::Bytes data, std::string fileName, GameModes modeToCheck,
                             std::function<void(bool)> then);
    static engine::Result<engine::ZipExtractReport> ZipFileExtractFunction(std::string_view zipPath,
                                                                           std::string_view filePath);

    // Kept for the callers that may come; nothing calls them.
    void DownloadRuntimeVersions(int LastDownloadedRuntimeVersion, int lastFoundVersion,
                                 GameModes modeToCheck);
    engine::Status UpdateDownloadResponse(const engine::Bytes& data, std::string_view fileName,
                                          std::string_view FolderInBucket);
    void DeleteLevels();
    void CheckLevelUpdateWSA() {}
    void DownloadResponseForCsv(const engine::Bytes& /*data*/, std::string_view /*fileName*/) {}

    // True while a check or download of the mode runs.
    bool IsBusy(GameModes mode) const;

    int checksStarted = 0;  // how many checks were asked for, for the record

private:
    using Step = std::function<void(unsigned run)>;
    struct ModeRuns {
        bool busy = false;
        unsigned run = 0;  // the number of the run in progress; answers of another run are dropped
        float startedAt = 0;
        std::deque<Step> waiting;
    };

    GameModes Resolve(GameModes mode) const;
    void Begin(GameModes mode, Step step);
    void Finish(GameModes mode, unsigned run);
    bool IsCurrent(GameModes mode, unsigned run) const;
    void Check(GameModes mode, unsigned run);
    void Download(int version, GameModes mode, unsigned run);
    void AfterInstall(bool installed, int version, GameModes mode, unsigned run);

    std::map<GameModes, ModeRuns> runs_;
};

}  // namespace game
