#pragma once
// The player's saved record: coin accounts, hint powers, the dynamic-difficulty class, unlocked and
// skipped levels per mode, owned themes, shapes and avatars, names, two-player results and the consent
// fields. The public fields are, in this order, the elements of "UserData.xml". Each mutator saves the
// file itself and most push the changed row to the cloud.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ProfileEnums.h"
#include "engine/core/Event.h"
#include "engine/core/Result.h"

namespace engine {
class XmlDocument;
}

namespace game {

struct CustomiseData_Scriptable;
struct AttributeField;

// The argument of the cloud push; it plays no part in what is sent.
enum class fieldToUpdateInAWS { LastUnlockedLevel = 0 };

class UserProfileData {
public:
    static constexpr const char* kFileName = "UserData";  // "UserData.xml" in the data folder
    static constexpr const char* kRootElement = "Resources";

    int _PlayerType = 2;
    int _TotalCoins = 50;
    int _SpentCoins = 0;
    int _FreeCoins = 100;
    int _PurchasedCoins = 0;
    int _HintPowerCount = 3;
    std::string _LastPlayedTime;
    int _LastUnlockLevel = 1;
    int _LastUnlockLevelEnemy = 1;
    int _LastUnlockLevelSlippery = 1;
    int _LastUnlockLevelTrap = 1;
    int _LastUnlockLevelHard = 1;
    int _LastUnlockLevelClassicBonus = 1;
    std::vector<int> _SkipedLevelsClassic;
    std::vector<int> _SkipedLevelsEnemy;
    std::vector<int> _SkipedLevelsTrap;
    std::vector<int> _SkipedLevelsSlippery;
    std::vector<int> _SkipedLevelsHard;
    std::vector<int> _SkipedLevelsBonus;
    int _DailyChallangeLevel = 3;
    std::vector<std::string> _EnableTheme;
    std::vector<std::string> _EnableShape;
    std::vector<std::string> _EnableAvatar;
    std::string _AdvertisingId = "NA";
    std::string _Version;
    std::string _UpdatedDateTime;
    std::string _UserNickName = "NA";
    std::string _UserName = "NA";
    int _TotalMultiplayerWon = 0;
    int _TotalMultiplayerLost = 0;
    int _TotalMultiplayerTied = 0;
    std::string _CompletedAchievementIds = "NA";
    int _UserRank = 0;
    int _WinStrike = 0;
    int _TotalAdSeen_10 = 0;
    std::string _PushNotificationId = "NA";
    bool ConsentReceived = false;
    std::string ConsentTimeStamp = "NA";
    std::string PrivacyPolicyVersion = "NA";
    bool GDPR_user = false;
    bool ads_personalized_status = true;
    bool ads_personalized_modified = false;
    std::string ads_personalized_timeStamp = "NA";
    std::string delete_request_timestamp = "NA";
    std::string delete_request_current_timestamp = "NA";
    bool delete_request_status = false;
    // The gift bar and the progress that decides a level's gift, kept here so that a completion's
    // coins, unlock and bar share land in one save. A save from before they were kept here has none
    // of them; the load then takes them from the preferences store, where they lived.
    float BarFill_value = 0;
    int FirstGiftRewardValueDone = 0;
    int LastCompletedMaxClassicMode = 0;
    int LastCompletedMaxEnemyMode = 0;
    int LastCompletedMaxSlipperyMode = 0;
    int LastCompletedMaxTrapMode = 0;
    int LastCompletedMaxHardMode = 0;

    // The defaults of the table, stamped with the local time now; nothing is saved.
    UserProfileData();
    // The first-run record: owned items from the catalogue, a guest name; saves the file.
    explicit UserProfileData(bool ObjectCreation, const CustomiseData_Scriptable* catalogue = nullptr);

    // The file mapping, one element per field in order, one element per list item.
    void WriteXml(engine::XmlDocument& document) const;
    static engine::Result<UserProfileData> ReadXml(const engine::XmlDocument& document);

    // Set when a damaged save could not be moved aside, or the data key opens none of the saves:
    // nothing may be written over the file on disk.
    static inline bool writesBlocked = false;
    // The achievement store's rewrite of its records from the cloud row's completed-achievement text
    // (its AchievementSaveInXml); the store sets it when it starts.
    static inline std::function<void(const std::string&)> AchievementSaveInXml;

    // The save. A failed write leaves the change in memory and is logged; the next save writes it all.
    engine::Status UserProfileDataClassToXml(bool updateTimeStamp);

    void setUserName(std::string_view name);
    // The cleaned name is taken and pushed; false, changing nothing, when nothing printable was typed.
    bool setUserNickName(std::string_view name);
    void setCompletedAchievementID(std::string_view AchievementIDString, bool fromServer);
    void setMultiplayerMatchResult(int iWin);
    void AddToEnabledThemes(int id);
    void AddToEnabledShapes(int id);
    void AddToEnabledAvatars(int id);
    void UpdateLastUnlockedLevel();
    // False, with a log line and nothing saved, when the balance would go below zero.
    bool setTotalCoinsInDatabase(int countsToUpdate, CoinType coinType, bool coinsFromAdmin);
    // The balance and its counter only, for changes that save together with others. False, changing
    // nothing, when the balance would leave 0..INT_MAX.
    bool ApplyCoins(int countsToUpdate, CoinType coinType, bool coinsFromAdmin);
    void UpdateFromCoinsToAddData(int coinsToAdd);
    // False, with a log line and nothing saved, for a count below zero.
    bool SetHintPowerCountInDatabase(int count);
    // The class after a change, while the difficulty debug switch is on (the debug toast shows it).
    static inline engine::Event<PlayerType> OnPlayerTypeShownEvent;
    void IncreasePlayerType();
    void DecreasePlayerType();
    void SetPlayerType(PlayerType pt);
    void setAdvertisingIdInDatabase(std::string_view advertisingId);
    void CheckForVersionUpdate();
    void UpdateAchivement();
    void UpdateTotalInAppsInAWS();
    void MultiplayerDataUpdates(int i);

    // The whole row again on every push, so the first push after being offline brings the cloud up to date.
    void UserProfileDataClassToAWS(fieldToUpdateInAWS ftuia = fieldToUpdateInAWS::LastUnlockedLevel);
    // The first part of the row, shared with the cloud's own requests.
    std::vector<AttributeField> getCommonUpdateForClassToAws();

    // Whether the file this record was read from held the gift bar (saves made before it was kept
    // here do not).
    bool HoldsGiftBar() const { return holdsGiftBar_; }

private:
    bool holdsGiftBar_ = false;
    void Save();
    void AddToOwned(std::vector<std::string>& owned, int id);
};

}  // namespace game
