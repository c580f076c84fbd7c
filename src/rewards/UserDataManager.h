#pragma once
// The achievement store: the ten achievements of "AchievementData.xml" as records, the progress every
// part of the game reports, the collection of a reached target's reward, the list the cloud brings
// back, the daily restart of day-counting targets, and the toast a reached target shows. It also keeps
// the level download records. One per main scene.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Xml.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "rewards/achievements/AchievementRecords.h"
#include "rewards/achievements/LevelDownloadRecords.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace game {

class UserDataManager final : public engine::Component {
public:
    // Set when it wakes; null when the scene holds none.
    static UserDataManager* instance() { return instance_.get(); }

    static constexpr const char* Achievement_XML_Name = "AchievementData.xml";
    static constexpr const char* kPackagedAchievements = "DataFiles/AchievementData";
    // Seconds after start before the achievements load; progress reported earlier is lost.
    static constexpr float kLoadDelay = 0.5f;
    // The local calendar day the daily restart last ran for, as yyyymmdd.
    static constexpr const char* kAchievementDayKey = "AchievementDay";

    // Raised after a collection and when the achievement screen closes: the menu's badge counts again.
    static inline engine::Event<> OnAchievementStatusChanged;

    std::optional<engine::XmlDocument> xdoc_achievementData;
    std::vector<Achievements> achDetails;
    std::shared_ptr<engine::AudioClip> Notification_Sound;
    // Pictures the share sheet may use; none are loaded, so it shares its own banner.
    std::vector<std::shared_ptr<engine::Sprite>> nativeShareBannerImages;
    LevelDownloadRecords downloadRecords;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    bool isLoaded() const { return xdoc_achievementData.has_value(); }

    void ParseXML_AchievementData();
    // Advances the first open, shown achievement of that id (see ApplyProgress).
    void UpdateAchievementsProgress(int id, float value, bool ResetValue);
    // Collects the reward of the reached current target of achievement id: marks it collected, moves
    // the star on, saves, credits the reward in its kind and appends the entry to the profile's list.
    // Nothing for a completed achievement or a target not yet reached; the reward paid, else nothing.
    std::optional<RewardData> UpdateAchievementsData(int id);
    // Applies the profile's completed-achievement list as the cloud brought it; a list that comes before
    // the achievements have loaded is applied once they have.
    void AchievementSaveInXml(const std::string& CompletedAchievementIds);
    // Counts a played day ("TotalPlayedDays", 0 on reset) and runs the daily restart.
    void UpdateTotalPlayedDays(bool reset);
    // The daily restart, once the achievements are loaded.
    void setDailyAchievementReset();
    // Runs the daily restart when the local calendar day differs from the one it last ran for.
    void CheckForNewDay();

    // The level download records.
    engine::Status InsertLevelDataIntoXml(const std::vector<DownloadData>& downloadData) {
        return downloadRecords.InsertLevelDataIntoXml(downloadData);
    }
    void UpdateCategoryLevelData(std::string_view categoryId, int levelNo) {
        downloadRecords.UpdateCategoryLevelData(categoryId, levelNo);
    }
    int GetCategoryLevelNo(std::string_view categoryId) {
        return downloadRecords.GetCategoryLevelNo(categoryId);
    }

    // The position of the achievement of that id in the records; -1 when there is none.
    int PositionOf(std::string_view id) const;

private:
    engine::Routine LoadAfterDelay();
    engine::Routine DailyResetWhenLoaded();
    void RunDailyReset();
    void ShowNotification(const Achievements& achievement, const Ach_Target& target);
    void SaveAchievements();
    engine::XmlNode ElementAt(int position) const;
    std::optional<engine::XmlDocument> FreshPackagedCopy();

    std::optional<std::string> pendingServerList_;
    static inline engine::Handle<UserDataManager> instance_;
};

}  // namespace game
