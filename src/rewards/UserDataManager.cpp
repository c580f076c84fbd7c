/*
 * Keeps the achievements in two forms, the achDetails records and the XML document they were read
 * from, and writes the document to disk after changes. Progress, collection, cloud lists and the
 * daily reset each change a record and then the XML element at the same position, so the two must
 * keep the same order. Loading runs after a short delay, then the day check, then a cloud list
 * that arrived early. A reached target waits until UpdateAchievementsData collects it and moves
 * the star on to the next one.
 */
#include "rewards/UserDataManager.h"

#include <limits>

#include "base/localisation/LocalizationExtention.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "frame/sound/UIAudioController.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"
#include "profile/XMLParser.h"
#include "rewards/achievements/AchievementNotification.h"
#include "rewards/achievements/AchievementProgress.h"
#include "rewards/achievements/AchievementSounds.h"
#include "rewards/achievements/AchievementXml.h"
#include "rewards/achievements/CompletedAchievementList.h"

namespace game {

namespace {

using Location = XMLParser::FileLocation;
namespace ax = achievement_xml;

// Packs the date into one number: month 3 and day 7 add 307 to the year times 10000. Different
// days give different numbers, and no real day gives 0, which CheckForNewDay uses for "no day
// stored".
int TodayStamp() {
    const engine::DateTime now = engine::Clock::Now();
    return now.Year() * 10000 + now.Month() * 100 + now.Day();
}

// The loop goes on after a match, so several elements with the same id are all removed.
void RemoveAchievements(engine::XmlDocument& document, std::string_view id) {
    engine::XmlNode root = document.Root();
    for (const engine::XmlNode& element : root.Children("Achievement")) {
        if (element.Attribute("id") == id) root.RemoveChild(element);
    }
}

}  // namespace

void UserDataManager::Awake() {
    // Only the first store stays. A second one destroys its own object and returns before it can
    // replace the save hook below.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = engine::Handle<UserDataManager>(this);
    if (!Notification_Sound) Notification_Sound = achievement_sounds::Notification();
    // The hook looks the store up at each call instead of keeping a pointer, so a call after the
    // store is destroyed does nothing.
    UserProfileData::AchievementSaveInXml = [](const std::string& list) {
        if (UserDataManager* store = UserDataManager::instance()) store->AchievementSaveInXml(list);
    };
}

void UserDataManager::Start() {
    // A duplicate rejected in Awake must not load the file a second time.
    if (instance_.get() != this) return;
    StartCoroutine("LoadAfterDelay", LoadAfterDelay());
}

void UserDataManager::OnDestroy() {
    // A duplicate being destroyed must not clear the handle of the store that is in use.
    if (instance_.get() == this) instance_ = {};
}

void UserDataManager::OnApplicationPause(bool paused) {
    // The day may have changed while the app was in the background. Before loading is done the
    // check is left to LoadAfterDelay, which makes it itself.
    if (!paused && isLoaded()) CheckForNewDay();
}

engine::Routine UserDataManager::LoadAfterDelay() {
    co_await engine::WaitForSeconds{kLoadDelay};
    ParseXML_AchievementData();
    // After a failed load neither the day check nor a waiting cloud list is applied.
    if (!isLoaded()) co_return;
    CheckForNewDay();
    if (pendingServerList_) {
        // The list is moved out and the pending slot emptied before it is applied. The store is
        // loaded by now, so the call works on the records instead of parking the list again.
        const std::string list = std::move(*pendingServerList_);
        pendingServerList_.reset();
        AchievementSaveInXml(list);
    }
}

// Writes the packaged achievements over the stored file and returns what is read back from that
// file, so the document in memory is the one on disk. Null means the package could not be read or
// the file could not be written.
std::optional<engine::XmlDocument> UserDataManager::FreshPackagedCopy() {
    // ParseXML_AchievementData takes a fresh copy while this is 0, so setting it lets later
    // launches keep the player's stored file.
    engine::Prefs::SetInt("AchievementDataUpdated", 1);
    auto packaged = XMLParser::ParseXML(kPackagedAchievements, Location::ApplicationResource, false,
                                        XMLParser::kNoDirectory);
    if (!packaged) {
        engine::Log::Error(std::string("the packaged ") + kPackagedAchievements + " is missing or not XML");
        return std::nullopt;
    }
    // A missing setting counts as enabled, so the two achievements are dropped only on an explicit
    // 0.
    if (engine::Prefs::GetInt("is_multiplayer_enabled", 1) == 0) {
        RemoveAchievements(*packaged, "8");
        RemoveAchievements(*packaged, "9");
    }
    if (engine::Status saved = XMLParser::SaveXML(*packaged, Achievement_XML_Name, true); !saved) {
        engine::Log::Error(std::string(Achievement_XML_Name) + " could not be written: " + saved.error());
        return std::nullopt;
    }
    return XMLParser::ParseXML(Achievement_XML_Name, Location::PersistantResource, true,
                               XMLParser::kNoDirectory);
}

// Uses the stored file if it parses and its records read, otherwise a fresh packaged copy.
// Everything is collected in locals and stored in the members only at the end, so a failure leaves
// the store empty rather than half filled.
void UserDataManager::ParseXML_AchievementData() {
    if (isLoaded()) return;  // once per store
    std::optional<engine::XmlDocument> document;
    std::vector<Achievements> records;
    if (XMLParser::FileExists(Achievement_XML_Name, Location::PersistantResource)) {
        document = XMLParser::ParseXML(Achievement_XML_Name, Location::PersistantResource, true,
                                       XMLParser::kNoDirectory);
        if (document) {
            auto read = ax::ReadAchievements(*document);
            if (read) {
                records = std::move(*read);
            } else {
                engine::Log::Warning(std::string(Achievement_XML_Name) + " refused (" + read.error() +
                                     "); a fresh packaged copy replaces it");
                document.reset();
            }
        } else {
            engine::Log::Warning(std::string(Achievement_XML_Name) +
                                 " does not decipher or parse; a fresh packaged copy replaces it");
        }
    }
    // Even a readable stored file is replaced while the flag is 0. The document and records are
    // then replaced together, so they keep describing the same achievements.
    if (!document || engine::Prefs::GetInt("AchievementDataUpdated", 0) == 0) {
        document = FreshPackagedCopy();
        if (!document) return;
        auto read = ax::ReadAchievements(*document);
        if (!read) {
            engine::Log::Error(std::string("the packaged achievements do not read: ") + read.error());
            return;
        }
        records = std::move(*read);
    }
    xdoc_achievementData = std::move(document);
    for (Achievements& record : records) achDetails.push_back(std::move(record));
}

// Gives the XML element belonging to the record at that index in achDetails, or an empty node when
// there is no document or the position is out of range.
engine::XmlNode UserDataManager::ElementAt(int position) const {
    if (!xdoc_achievementData || position < 0) return {};
    const std::vector<engine::XmlNode> elements = xdoc_achievementData->Root().Children("Achievement");
    return position < static_cast<int>(elements.size()) ? elements[static_cast<std::size_t>(position)]
                                                        : engine::XmlNode{};
}

// Returns the first match whatever its state, and -1 when the id is unknown; callers must test for
// that before indexing.
int UserDataManager::PositionOf(std::string_view id) const {
    for (std::size_t i = 0; i < achDetails.size(); ++i) {
        if (achDetails[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

void UserDataManager::SaveAchievements() {
    if (!xdoc_achievementData) return;
    // The whole document is written each time, so after a failed write the next successful one
    // also stores the earlier changes.
    if (engine::Status saved = XMLParser::SaveXML(*xdoc_achievementData, Achievement_XML_Name, true); !saved)
        engine::Log::Error(std::string(Achievement_XML_Name) + " could not be written: " + saved.error());
}

// Adds progress to the current target of a shown, unfinished achievement. It returns without
// touching the disk when there is no such record, no current target or no movement.
void UserDataManager::UpdateAchievementsProgress(int id, float value, bool ResetValue) {
    if (!isLoaded() || achDetails.empty()) return;
    const std::string key = std::to_string(id);
    int position = -1;
    for (std::size_t i = 0; i < achDetails.size(); ++i) {
        const Achievements& record = achDetails[i];
        // PositionOf would also return completed or hidden records; this search passes over them
        // and takes the first open one.
        if (record.id == key && !record.completed && record.isShow) {
            position = static_cast<int>(i);
            break;
        }
    }
    if (position < 0) return;
    Achievements& record = achDetails[static_cast<std::size_t>(position)];
    const int index = CurrentTargetIndex(record);
    if (index < 0) return;
    const ProgressOutcome outcome = ApplyProgress(record, value, ResetValue);
    if (!outcome.moved) return;
    Ach_Target& target = record.target[static_cast<std::size_t>(index)];
    if (outcome.targetReached) ShowNotification(record, target);

    engine::XmlNode element = ElementAt(position);
    // Only elements that already carry the day flag have it updated; the attribute is not added to
    // others.
    if (record.toDayDone && element.HasAttribute("toDayDone"))
        element.SetAttribute("toDayDone", ax::FormatBool(true));
    // Targets are counted from 1 in the XML and from 0 in the record: with star 2 the current one
    // is element 3 and record.target[2].
    ax::WriteTarget(ax::TargetElement(element, record.star + 1), target,
                    {"currentScore", "subCurrentScore", "targetCompleted"});
    SaveAchievements();
}

// Collects the reward of a reached target and returns it, or returns nothing when the achievement
// is unknown, finished or its target is not yet reached. A second call for the same target is
// refused, because the star has moved on.
std::optional<RewardData> UserDataManager::UpdateAchievementsData(int id) {
    if (!isLoaded()) return std::nullopt;
    const int position = PositionOf(std::to_string(id));
    if (position < 0) {
        engine::Log::Warning("Achievement " + std::to_string(id) +
                             " is not in the store; nothing to collect");
        return std::nullopt;
    }
    Achievements& record = achDetails[static_cast<std::size_t>(position)];
    const int index = CurrentTargetIndex(record);
    if (record.completed || index < 0 || !record.target[static_cast<std::size_t>(index)].targetCompleted) {
        engine::Log::Warning("Achievement " + record.id + ": no reached target waits for collection");
        return std::nullopt;
    }
    Ach_Target& target = record.target[static_cast<std::size_t>(index)];
    target.rewardCollected = true;
    record.toDayDone = false;

    engine::XmlNode element = ElementAt(position);
    if (element.HasAttribute("toDayDone")) element.SetAttribute("toDayDone", "false");
    // Must come before the star is raised, since star + 1 has to name the target being collected.
    // With star 1 of 3 this writes target 2, then the star becomes 2.
    ax::WriteTarget(ax::TargetElement(element, record.star + 1), target,
                    {"rewardCollected", "targetCompleted"});
    record.star += 1;
    element.SetAttribute("star", std::to_string(record.star));
    // The star counts collected targets, so the achievement is finished when it equals their
    // number.
    if (record.star == record.targetCount) {
        record.completed = true;
        element.SetAttribute("completed", ax::FormatBool(true));
    }
    // The collection is on disk before the reward is paid, and the reward before the list entry: a stop
    // between the steps can leave the list short, never the reward unpaid or paid twice.
    SaveAchievements();
    // The reference still points to the target just collected, because the index was taken before
    // the star moved.
    const RewardData reward = TargetReward(target);
    UserProfile* profile = UserProfile::Instance();
    // A reward of 0 pays nothing, but the list entry and the event below still follow.
    if (profile && reward.Value > 0) {
        if (reward.RewardType == GameDataType::HintPower) {
            profile->UpdatePowerCount(GameDataType::HintPower, reward.Value);
        } else {
            // Every reward type other than hint power is paid as coins.
            profile->UpdateTotalCoin(reward.Value, CoinType::freeCoins, false);
        }
    }
    if (profile)
        profile->Data().setCompletedAchievementID(
            CompletedAchievementList::Entry(record.id, record.star, record.completed), false);
    OnAchievementStatusChanged.Invoke();
    return reward;
}

// Applies a saved list of achievement ids and stars to the records and the XML. No reward is paid
// here. While the store is not loaded the list is kept, and a newer one replaces an older one
// still waiting.
void UserDataManager::AchievementSaveInXml(const std::string& CompletedAchievementIds) {
    if (!isLoaded()) {
        // The cloud may answer before the achievements have loaded; the list waits for them.
        pendingServerList_ = CompletedAchievementIds;
        return;
    }
    for (const CompletedAchievementEntry& entry : CompletedAchievementList::Parse(CompletedAchievementIds)) {
        const int position = PositionOf(entry.id);
        if (position < 0) {
            engine::Log::Info("Achievement list entry for " + entry.id + " skipped: not in this store");
            continue;
        }
        Achievements& record = achDetails[static_cast<std::size_t>(position)];
        // The star sets how many targets the loop below touches, so a value above targetCount
        // would run past the target list. Both 0 and targetCount itself are allowed.
        if (entry.star < 0 || entry.star > record.targetCount) {
            engine::Log::Warning("Achievement list entry " + entry.id + "_" + std::to_string(entry.star) +
                                 " skipped: star outside 0 to " + std::to_string(record.targetCount));
            continue;
        }
        engine::XmlNode element = ElementAt(position);
        record.star = entry.star;
        if (record.star == record.targetCount) record.completed = true;
        // Marks the targets below the star as reached, collected and at full score. With star 2 of
        // 3, targets 1 and 2 are marked and the third is left as it was.
        for (int i = 0; i < record.star; ++i) {
            Ach_Target& target = record.target[static_cast<std::size_t>(i)];
            target.targetCompleted = true;
            target.rewardCollected = true;
            target.currentScore = target.totalScore;
            ax::WriteTarget(ax::TargetElement(element, i + 1), target,
                            {"targetCompleted", "rewardCollected", "currentScore"});
        }
        element.SetAttribute("star", std::to_string(record.star));
        element.SetAttribute("completed", ax::FormatBool(record.completed));
    }
    // One write covers the whole list, after every entry has been applied or skipped.
    SaveAchievements();
    OnAchievementStatusChanged.Invoke();
}

void UserDataManager::UpdateTotalPlayedDays(bool reset) {
    const int days = engine::Prefs::GetInt("TotalPlayedDays", 0);
    // At the largest int the count stays where it is, because adding one would overflow.
    const int next = days < std::numeric_limits<int>::max() ? days + 1 : days;
    engine::Prefs::SetInt("TotalPlayedDays", reset ? 0 : next);
    setDailyAchievementReset();
}

// Runs the reset at once when the records are there, otherwise waits for them in a coroutine. On
// an inactive object no wait is started and the reset is not made.
void UserDataManager::setDailyAchievementReset() {
    if (isLoaded()) {
        RunDailyReset();
        return;
    }
    if (gameObject().activeInHierarchy()) StartCoroutine("DailyResetWhenLoaded", DailyResetWhenLoaded());
}

engine::Routine UserDataManager::DailyResetWhenLoaded() {
    co_await engine::WaitUntil{[this] { return isLoaded(); }};
    RunDailyReset();
}

// Starts a new day for the records ApplyDailyReset reports as changed, and repeats each change in
// the XML. If the day's part was done, only the day flag is cleared and the score stays; if not,
// the current target's score goes back to 0.
void UserDataManager::RunDailyReset() {
    for (std::size_t i = 0; i < achDetails.size(); ++i) {
        Achievements& record = achDetails[i];
        // Read before ApplyDailyReset gets the record to change, since the old value decides which
        // attributes are written.
        const bool dayWasDone = record.toDayDone;
        if (!ApplyDailyReset(record)) continue;
        engine::XmlNode element = ElementAt(static_cast<int>(i));
        if (dayWasDone) {
            if (element.HasAttribute("toDayDone")) element.SetAttribute("toDayDone", "false");
            continue;
        }
        engine::XmlNode target = ax::TargetElement(element, record.star + 1);
        // The sub-score is reset only where the target already has one, while currentScore is
        // written in either case.
        if (target.HasAttribute("subCurrentScore")) target.SetAttribute("subCurrentScore", "0");
        target.SetAttribute("currentScore", "0");
    }
    SaveAchievements();
}

void UserDataManager::CheckForNewDay() {
    const int today = TodayStamp();
    const int last = engine::Prefs::GetInt(kAchievementDayKey, 0);
    if (last == today) return;
    // The day is stored before the reset, so a further check on the same day returns above and
    // does not reset again.
    engine::Prefs::SetInt(kAchievementDayKey, today);
    // The very first day has nothing of a day before to restart.
    if (last != 0) setDailyAchievementReset();
}

void UserDataManager::ShowNotification(const Achievements& achievement, const Ach_Target& target) {
    UserProfile* profile = UserProfile::Instance();
    // Without a profile the canvas is null, and the notification is still requested with it.
    engine::GameObject* canvas = profile ? profile->MainCanvas.get() : nullptr;
    AchievementNotification::Show(canvas, achievement.title, target.desc,
                                  ax::FormatNumber(target.totalScore));
    if (UIAudioController::Exists()) UIAudioController::Instance().OnPlayAudioOneShot(Notification_Sound);
}

}  // namespace game
