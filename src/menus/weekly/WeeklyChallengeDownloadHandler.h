#pragma once
// Settles where the current week's puzzle file and picture lie, for the weekly screens to load them:
// packaged resources for weeks 1 and 2, a week folder in the data folder after that. The week is the
// preference "WeeklyChallengeProgress" (1 when absent). Also holds the step that installs a later
// week's downloaded archive; nothing fetches one yet.

#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"
#include "engine/core/Result.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/services/delivery/AssetPackDelivery.h"

namespace game {

class WeeklyChallengeDownloadHandler final : public engine::Component {
public:
    static WeeklyChallengeDownloadHandler* Instance() { return instance_.get(); }

    std::string xmlPath;
    std::string imagePath;
    bool IsDownloadRunning = false;

    void Awake() override;
    void Start() override;

    static int WeekNumber();
    void DataLoad();
    void LoadDataFromResources();
    void LoadDataFromPersistancePath();
    static bool IsLevelDownloaded(int challengeNo);
    static void DeleteComplete(int challengeNo);

    // Installs a week's zip archive: its week folders go to "WeeklyLevel/LevelData/" + week (the name
    // up to the first "_"), pictures left as the ordinary encoded files they arrived as, so the week's
    // picture loader reads what was installed. An installed week is never replaced.
    [[nodiscard]] engine::Status DownloadResponse(engine::ByteView data, std::string_view fileName);
    // Copies a weekly asset pack into the week folders its asset paths name, pictures as they are.
    int DownloadResponseOfPlayAsset(const engine::AssetPack& downloadedPlayAsset, std::string_view fileName);
    engine::Routine DownloadPlayAssetBundle(int /*challengeNo*/) { co_await engine::NextFrame{}; }
    void SetDownloadVariableFalseIfTakeLongTime() { IsDownloadRunning = false; }
    void DownloadDataFromServer(int /*challengeNo*/) {}
    void StartDowload(int /*challengeNo*/) {}

private:
    engine::Routine StartUp();

    static inline engine::Handle<WeeklyChallengeDownloadHandler> instance_;
};

}  // namespace game
