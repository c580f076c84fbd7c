// The profile row as the cloud keeps it, sent whole on every push.

#include <string>
#include <vector>

#include "cloud/AWSManager.h"
#include "cloud/AttributeField.h"
#include "cloud/DataBaseManager.h"
#include "engine/storage/Prefs.h"
#include "profile/ProfileClock.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"

namespace game {

namespace {

// Makes one comma-separated text of a list for a single cloud attribute: "1" and "4" become "1,4",
// and an empty list becomes an empty text.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += ",";
        text += item;
    }
    return text;
}

AttributeField Text(const char* name, std::string value) {
    return {name, std::move(value), DataType::String};
}
// The value travels as text here too; the DataType beside it is what marks it as a number.
AttributeField Number(const char* name, int value) {
    return {name, std::to_string(value), DataType::Number};
}

}  // namespace

// Not const, because it also brings _TotalAdSeen_10 up to date from the preferences while building
// the row.
std::vector<AttributeField> UserProfileData::getCommonUpdateForClassToAws() {
    const UserProfile* facade = UserProfile::Instance();
    // Without a UserProfile instance the row still needs a platform, and "Google" stands in.
    const std::string platform = facade ? facade->PlatForm : std::string("Google");
    std::vector<AttributeField> row;
    row.push_back(Text("LastPlayedTime", _LastPlayedTime));
    // An empty advertising id is left out of the row instead of being sent as an empty text;
    // platform and version are treated alike.
    if (!_AdvertisingId.empty()) row.push_back(Text("AdvertisingId", _AdvertisingId));
    // The date comes from a separate clock call, not from the local LastPlayedTime above, so the
    // two need not name the same day.
    row.push_back(Text("LastPlayedDate", ProfileClock::ServerDateText()));
    if (!platform.empty()) row.push_back(Text("Platform", platform));
    // The counters read from the preferences go as String, while the multiplayer totals below go
    // as Number. Keep each attribute's type when editing, since readers of the row see it.
    row.push_back(Text("ShopOpenCount", std::to_string(engine::Prefs::GetInt("ShopOpenCount"))));
    // A flag, not a count: 9 ads seen give 0, 10 or more give 1.
    _TotalAdSeen_10 = engine::Prefs::GetInt("TotalAdsSeen") > 9 ? 1 : 0;
    row.push_back(Text("TotalAdSeen_10", std::to_string(_TotalAdSeen_10)));
    row.push_back(
        Text("TotalAdBannerClicked", std::to_string(engine::Prefs::GetInt("TotalAdBannerClicked"))));
    if (!_Version.empty()) row.push_back(Text("Version", _Version));
    row.push_back(Text("UpdatedDateTime", _UpdatedDateTime));
    const int playedDays = engine::Prefs::GetInt("TotalPlayedDays");
    // A stored 0, as when no day has been counted yet, is sent as 1, so the row does not report
    // zero days of play.
    row.push_back(Text("TotalPlayingDays", std::to_string(playedDays == 0 ? 1 : playedDays)));
    row.push_back(Text("UserName", _UserName));
    row.push_back(Text("UserNickName", _UserNickName));
    row.push_back(Number("TotalMultiplayerLost", _TotalMultiplayerLost));
    row.push_back(Number("TotalMultiplayerTied", _TotalMultiplayerTied));
    row.push_back(Number("TotalMultiplayerWon", _TotalMultiplayerWon));
    row.push_back(Number("UserRank", _UserRank));
    row.push_back(Number("WinStrike", _WinStrike));
    row.push_back(Text("CompletedAchievementIds", _CompletedAchievementIds));
    return row;
}

// Adds coins, unlocks, owned items and difficulty to the common part. Values are absolute, not
// differences, so sending the same row twice leaves the same result. Skipped levels, consent
// fields and the gift bar are not part of it and stay in the save file.
void UserProfileData::UserProfileDataClassToAWS(fieldToUpdateInAWS /*ftuia*/) {
    std::vector<AttributeField> row = getCommonUpdateForClassToAws();
    row.push_back(Number("PurchasedCoins", _PurchasedCoins));
    row.push_back(Number("CoinBalance", _TotalCoins));
    row.push_back(Number("FreeCoins", _FreeCoins));
    row.push_back(Number("SpentCoins", _SpentCoins));
    // Clears a grant of the server once it has been credited.
    row.push_back(Number("CoinsToAdd", 0));
    row.push_back(Number("LastUnlockLevel", _LastUnlockLevel));
    row.push_back(Number("LastUnlockLevelEnemy", _LastUnlockLevelEnemy));
    row.push_back(Number("LastUnlockLevelSlippery", _LastUnlockLevelSlippery));
    row.push_back(Number("LastUnlockLevelTrap", _LastUnlockLevelTrap));
    row.push_back(Number("LastUnlockLevelHard", _LastUnlockLevelHard));
    row.push_back(Number("LastUnlockLevelClassicBonus", _LastUnlockLevelClassicBonus));
    // The owned lists are flattened to one text each here, whereas the save file keeps one element
    // per item.
    row.push_back(Text("Avatars", Joined(_EnableAvatar)));
    row.push_back(Text("Themes", Joined(_EnableTheme)));
    row.push_back(Text("Shapes", Joined(_EnableShape)));
    row.push_back(Number("TotalInApps", engine::Prefs::GetInt("TotalInApps")));
    row.push_back(Number("HintPowerCount", _HintPowerCount));
    row.push_back(Number("PlayerType", _PlayerType));

    // The id that selects the player's row goes in the key, apart from the attributes to set. Both
    // vectors are moved, so neither may be used after the call.
    std::vector<AttributeField> key = {Text("UniqueId", AWSManager::UniqueId())};
    AWSManager::UpdateDataInAWS(DataBaseManager::TABLE_UserProfile, std::move(key), std::move(row),
                                UpdateExpressionType::SET, nullptr);
}

}  // namespace game
