/*
 * Translates between the named attributes of the cloud row and local state, which is spread over
 * the profile record, the consent record, Prefs and a few managers. LaunchAttributes and
 * UploadFigures read that state, while ApplyRow writes it back and then saves the record.
 * BeginAccountSwitch sets the current record aside and puts a blank one in its place, and
 * KeepAccountSwitch or RestoreAccountSwitch ends the switch by dropping the old record or bringing
 * it back. The methods that work on the profile need UserProfile's instance to exist already.
 */
#include "profile/sync/ProfileCloudSide.h"

#include <string>

#include "ads/AdPlacement.h"
#include "cloud/AWSManager.h"
#include "cloud/AppleSignInManager.h"
#include "cloud/sync/RowValues.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "services/social/FacebookManager.h"
#include "services/consent/GDPRController.h"

namespace game {

namespace {

// The comma goes before each item but the first, so "a" and "b" give "a,b" and an empty list gives
// "". An id must not contain a comma itself, because Split would cut it in two.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? "," : "") + items[i];
    return text;
}

// Every piece kept, empty ones included: "" gives one empty id.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma, find gives npos, and npos minus start still exceeds what is
        // left, so substr takes the whole tail. "a,b" gives "a" from position 0, then "b" from
        // position 2. After a trailing comma start equals the length, which substr accepts and
        // answers with an empty piece.
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

AttributeField Text(const char* name, std::string value) {
    return {name, std::move(value), DataType::String};
}
// Numbers travel as decimal text, and the type beside them tells the receiver how to take it.
AttributeField Number(const char* name, int value) {
    return {name, std::to_string(value), DataType::Number};
}
AttributeField Boolean(const char* name, bool value) {
    return {name, value ? "True" : "False", DataType::Boolean};
}

// Without the Facebook component the default id stands in, so the attribute is present in each
// launch list.
std::string FacebookId() {
    const FacebookManager* facebook = FacebookManager::Instance();
    return facebook ? facebook->meId : std::string(FacebookManager::kDefaultId);
}

// The result may be empty if the profile's own field is. LaunchAttributes then leaves the
// attribute out, while UploadFigures passes the empty text on.
std::string Platform() {
    const UserProfile* facade = UserProfile::Instance();
    return facade ? facade->PlatForm : std::string("Google");
}

// A count of 0 is reported as 1, so a player's first day is already a day played; 5 stays 5.
int PlayedDays() {
    const int days = engine::Prefs::GetInt("TotalPlayedDays");
    return days == 0 ? 1 : days;
}

// Calls apply only if the row yields a value under this name. An attribute the row lacks therefore
// leaves the local value as it was, which is what lets ApplyRow take partial rows.
template <typename Apply>
void WithInt(const CloudItem& row, const char* name, Apply apply) {
    if (const std::optional<int> value = RowInt(row, name)) apply(*value);
}
template <typename Apply>
void WithText(const CloudItem& row, const char* name, Apply apply) {
    if (const std::optional<std::string> value = RowText(row, name)) apply(*value);
}
template <typename Apply>
void WithBool(const CloudItem& row, const char* name, Apply apply) {
    if (const std::optional<bool> value = RowBool(row, name)) apply(*value);
}

}  // namespace

// Defined here and not in the header, where UserProfileData is only declared: deleting the stashed
// record through unique_ptr needs the complete type.
ProfileCloudSide::ProfileCloudSide() = default;
ProfileCloudSide::~ProfileCloudSide() = default;

// Insert and update lists differ only in UniqueId, which goes in when insertRequest is set. The
// names must match those ApplyRow reads, or a value sent up would not find its way back.
std::vector<AttributeField> ProfileCloudSide::LaunchAttributes(bool insertRequest) {
    UserProfileData& data = UserProfile::Instance()->Data();
    const GDPR_Data& consent = GDPRController::UserGDPR_Data;
    // The controller's version takes precedence over the one in the consent record, which serves
    // only while no controller exists.
    const std::string policy = GDPRController::Exists() ? GDPRController::Instance().PrivacyPolicyVersion
                                                        : consent.PrivacyPolicyVersion;
    std::vector<AttributeField> list;
    if (insertRequest) list.push_back(Text("UniqueId", AWSManager::UniqueId()));
    list.push_back(Text("FacebookId", FacebookId()));
    // The other store's sign-in is not in this platform's scene; where it exists and was used, its id.
    if (const AppleSignInManager* apple = AppleSignInManager::Instance(); apple && apple->HasSignedIn())
        list.push_back(Text("Apple_Id", apple->appleUserId));
    list.push_back(Number("CoinBalance", data._TotalCoins));
    list.push_back(Number("PurchasedCoins", data._PurchasedCoins));
    // Sent as 0 because ApplyRow pays out a positive CoinsToAdd on top of the balance. Once the
    // row holds 0, the next fetch has nothing further to pay.
    list.push_back(Number("CoinsToAdd", 0));
    list.push_back(Number("UserRank", data._UserRank));
    list.push_back(Number("WinStrike", data._WinStrike));
    list.push_back(Number("TotalMultiplayerLost", data._TotalMultiplayerLost));
    list.push_back(Number("TotalMultiplayerWon", data._TotalMultiplayerWon));
    list.push_back(Number("TotalMultiplayerTied", data._TotalMultiplayerTied));
    list.push_back(Text("CompletedAchievementIds", data._CompletedAchievementIds));
    list.push_back(Number("LastUnlockLevel", data._LastUnlockLevel));
    list.push_back(Number("LastUnlockLevelEnemy", data._LastUnlockLevelEnemy));
    list.push_back(Number("LastUnlockLevelSlippery", data._LastUnlockLevelSlippery));
    list.push_back(Number("LastUnlockLevelTrap", data._LastUnlockLevelTrap));
    list.push_back(Number("LastUnlockLevelHard", data._LastUnlockLevelHard));
    list.push_back(Number("LastUnlockLevelClassicBonus", data._LastUnlockLevelClassicBonus));
    list.push_back(Text("LastPlayedTime", data._LastPlayedTime));
    list.push_back(Text("PushNotificationId", data._PushNotificationId));
    list.push_back(Boolean("ConsentReceived", consent.ConsentReceived));
    list.push_back(Text("ConsentTimeStamp", consent.ConsentTimeStamp));
    list.push_back(Text("PrivacyPolicyVersion", policy));
    list.push_back(Boolean("GDPR_user", consent.GDPR_user));
    list.push_back(Boolean("ads_personalized_status", consent.ads_personalized_status));
    list.push_back(Boolean("ads_personalized_modified", consent.ads_personalized_modified));
    list.push_back(Text("ads_personalized_timeStamp", consent.ads_personalized_timeStamp));
    list.push_back(Text("delete_request_timestamp", consent.DeleteReqTime));
    list.push_back(Text("delete_request_current_timestamp", consent.DeleteReqCurretTimeStamp));
    list.push_back(Boolean("delete_request_status", consent.DeleteReqStatus));
    // Each list travels as one comma-separated text, which Split takes apart again in ApplyRow.
    list.push_back(Text("Themes", Joined(data._EnableTheme)));
    list.push_back(Text("Shapes", Joined(data._EnableShape)));
    list.push_back(Text("Avatars", Joined(data._EnableAvatar)));
    // This and the other guarded texts below are left out when empty, so a value not yet known on
    // this device is not sent as a blank.
    if (!data._AdvertisingId.empty()) list.push_back(Text("AdvertisingId", data._AdvertisingId));
    if (!data._Version.empty()) list.push_back(Text("Version", data._Version));
    list.push_back(Text("UpdatedDateTime", data._UpdatedDateTime));
    if (!data._UserName.empty()) list.push_back(Text("UserName", data._UserName));
    if (!data._UserNickName.empty()) list.push_back(Text("UserNickName", data._UserNickName));
    // A flag sent as text, not a count: 9 ads seen give "0" and 10 give "1".
    list.push_back(Text("TotalAdSeen_10", engine::Prefs::GetInt("TotalAdsSeen") > 9 ? "1" : "0"));
    // This count and the playing days are kept in Prefs and not in the profile record, so
    // replacing the record in an account switch does not change them.
    list.push_back(Number("TotalInApps", engine::Prefs::GetInt("TotalInApps")));
    list.push_back(Number("TotalPlayingDays", PlayedDays()));
    if (const std::string platform = Platform(); !platform.empty())
        list.push_back(Text("Platform", platform));
    return list;
}

// The values are matched by position, so the order of the six levels must stay in step with
// LocalProgress.
LocalProgress ProfileCloudSide::Progress() {
    const UserProfileData& data = UserProfile::Instance()->Data();
    return {data._TotalCoins,
            {data._LastUnlockLevel, data._LastUnlockLevelEnemy, data._LastUnlockLevelSlippery,
             data._LastUnlockLevelTrap, data._LastUnlockLevelHard, data._LastUnlockLevelClassicBonus}};
}

// Each attribute is applied on its own, and one that is absent changes nothing. The pending coins
// wait until all fields are in, and the save comes last so that it covers everything written to
// the record.
void ProfileCloudSide::ApplyRow(const CloudItem& row) {
    UserProfile& facade = *UserProfile::Instance();
    UserProfileData& data = facade.Data();
    GDPR_Data& consent = GDPRController::UserGDPR_Data;
    int coinsToAdd = 0;

    WithText(row, "UniqueId", [](const std::string& id) {
        // An empty id is ignored, so the one already in use is not wiped.
        if (!id.empty()) AWSManager::SetUniqueId(id);
    });
    WithText(row, "FacebookId", [](const std::string& id) {
        if (FacebookManager* facebook = FacebookManager::Instance()) facebook->meId = id;
    });
    WithInt(row, "CoinBalance", [&](int v) {
        // The record gets the new balance first, because the facade call after it is given no
        // amount.
        data._TotalCoins = v;
        facade.setTotalCoinsFromDataBase();
    });
    WithInt(row, "PurchasedCoins", [&](int v) { data._PurchasedCoins = v; });
    WithInt(row, "FreeCoins", [&](int v) { data._FreeCoins = v; });
    WithInt(row, "SpentCoins", [&](int v) { data._SpentCoins = v; });
    // Only noted here and paid after the walk, since CoinBalance replaces the balance outright. A
    // row with CoinBalance 500 and CoinsToAdd 50 sets 500 first and then hands the 50 over
    // separately.
    WithInt(row, "CoinsToAdd", [&](int v) { coinsToAdd = v; });
    WithInt(row, "UserRank", [&](int v) { data._UserRank = v; });
    WithInt(row, "WinStrike", [&](int v) { data._WinStrike = v; });
    WithInt(row, "TotalMultiplayerLost", [&](int v) { data._TotalMultiplayerLost = v; });
    WithInt(row, "TotalMultiplayerWon", [&](int v) { data._TotalMultiplayerWon = v; });
    WithInt(row, "TotalMultiplayerTied", [&](int v) { data._TotalMultiplayerTied = v; });
    WithText(row, "CompletedAchievementIds",
             [&](const std::string& v) { data.setCompletedAchievementID(v, true); });
    // Unlock levels go through the facade's setters, with the mode naming the ladder, and are not
    // written to the record's fields directly. The classic bonus ladder has a setter of its own
    // that takes no mode.
    WithInt(row, "LastUnlockLevel", [&](int v) { facade.SetLastUnlockLevel(v, GameModes::ClassicMode); });
    WithInt(row, "LastUnlockLevelEnemy", [&](int v) { facade.SetLastUnlockLevel(v, GameModes::EnemyMode); });
    WithInt(row, "LastUnlockLevelSlippery",
            [&](int v) { facade.SetLastUnlockLevel(v, GameModes::SlipperyMode); });
    WithInt(row, "LastUnlockLevelTrap", [&](int v) { facade.SetLastUnlockLevel(v, GameModes::TrapMode); });
    WithInt(row, "LastUnlockLevelHard", [&](int v) { facade.SetLastUnlockLevel(v, GameModes::HardMode); });
    WithInt(row, "LastUnlockLevelClassicBonus", [&](int v) { facade.SetLastUnlockLevelBonus(v); });
    WithInt(row, "HintPowerCount", [&](int v) { data._HintPowerCount = v; });
    WithInt(row, "PlayerType", [&](int v) { data._PlayerType = v; });
    // The fetched list replaces the local one and is not merged with it, so an item missing from
    // the row is gone locally too.
    WithText(row, "Themes", [&](const std::string& v) { data._EnableTheme = Split(v); });
    WithText(row, "Shapes", [&](const std::string& v) { data._EnableShape = Split(v); });
    WithText(row, "Avatars", [&](const std::string& v) { data._EnableAvatar = Split(v); });
    WithText(row, "LastPlayedTime", [&](const std::string& v) { data._LastPlayedTime = v; });
    WithText(row, "UserName", [&](const std::string& v) { data._UserName = v; });
    WithText(row, "UserNickName", [&](const std::string& v) { data._UserNickName = v; });
    // Goes to Prefs, where LaunchAttributes, UploadFigures and GetTotalInApps read it.
    WithInt(row, "TotalInApps", [](int v) { engine::Prefs::SetInt("TotalInApps", v); });
    // From here on each consent value is stored twice: in the profile record, which is saved
    // below, and in UserGDPR_Data, which LaunchAttributes reads. Setting only one of them would
    // let the two drift apart.
    WithText(row, "ConsentTimeStamp",
             [&](const std::string& v) { data.ConsentTimeStamp = consent.ConsentTimeStamp = v; });
    WithText(row, "PrivacyPolicyVersion",
             [&](const std::string& v) { data.PrivacyPolicyVersion = consent.PrivacyPolicyVersion = v; });
    WithBool(row, "GDPR_user", [&](bool v) { data.GDPR_user = consent.GDPR_user = v; });
    WithBool(row, "ads_personalized_status",
             [&](bool v) { data.ads_personalized_status = consent.ads_personalized_status = v; });
    WithBool(row, "ads_personalized_modified",
             [&](bool v) { data.ads_personalized_modified = consent.ads_personalized_modified = v; });
    WithText(row, "ads_personalized_timeStamp", [&](const std::string& v) {
        data.ads_personalized_timeStamp = consent.ads_personalized_timeStamp = v;
    });
    WithText(row, "delete_request_timestamp",
             [&](const std::string& v) { data.delete_request_timestamp = consent.DeleteReqTime = v; });
    WithText(row, "delete_request_current_timestamp", [&](const std::string& v) {
        data.delete_request_current_timestamp = consent.DeleteReqCurretTimeStamp = v;
    });
    WithBool(row, "delete_request_status",
             [&](bool v) { data.delete_request_status = consent.DeleteReqStatus = v; });

    // Zero and negative amounts are passed over, so this path cannot take coins away.
    if (coinsToAdd > 0) data.UpdateFromCoinsToAddData(coinsToAdd);
    // A failed save is only logged. The fetched values stay in memory and in use for this session.
    if (!data.UserProfileDataClassToXml(false).ok())
        engine::Log::Warning("profile sync: the fetched profile could not be saved");
}

UploadContext ProfileCloudSide::UploadFigures() {
    const UserProfileData& data = UserProfile::Instance()->Data();
    UploadContext context;
    context.coins = data._TotalCoins;
    context.freeCoins = data._FreeCoins;
    context.purchasedCoins = data._PurchasedCoins;
    context.spentCoins = data._SpentCoins;
    context.advertisingId = data._AdvertisingId;
    context.totalInApps = engine::Prefs::GetInt("TotalInApps");
    context.platform = Platform();
    return context;
}

// The reward is booked as free coins, which keeps it apart from purchased ones.
void ProfileCloudSide::PayLoginReward(int coins) {
    UserProfile::Instance()->UpdateTotalCoin(coins, CoinType::freeCoins, false);
}

// Until the remote configuration is up the reward is the 100 given here, not the default of the
// built-in record.
int ProfileCloudSide::LoginReward() const {
    const RemoteConfig* config = RemoteConfig::instance();
    return config ? config->remoteConfigData.fb_login_reward : 100;
}

void ProfileCloudSide::BeginAccountSwitch() {
    UserProfile& facade = *UserProfile::Instance();
    // The result is not needed. The call stands before the move so that there is a record to set
    // aside; stashing a null would leave AccountSwitchPending false.
    facade.Data();
    if (!stashed_) stashed_ = std::move(facade._UserProfileData);
    // A blank record keeps the old account's values from showing through where the fetched row
    // lacks an attribute. References obtained from Data() earlier still point at the stashed
    // record, so they must be fetched anew.
    facade._UserProfileData = std::make_unique<UserProfileData>();
}

// Makes the switch final. With none pending it returns at once, so a stray call cannot clear the
// counters of an account that stays.
void ProfileCloudSide::KeepAccountSwitch() {
    if (!stashed_) return;
    stashed_.reset();
    // The counters belong to the account left behind.
    UserProfile& facade = *UserProfile::Instance();
    // With reset set, the counter methods write zeros and send nothing to analytics; the placement
    // plays no part.
    facade.UpdateTotalAdsSeen(true, AdPlacement::NotDefine);
    facade.UpdateTotalAdBannerClicked(true);
    facade.UpdateTotalInApps(true);
    facade.UpdateTotalPlayedDays(true);
}

void ProfileCloudSide::RestoreAccountSwitch() {
    if (!stashed_) return;
    UserProfile::Instance()->_UserProfileData = std::move(stashed_);
    engine::Log::Warning("profile sync: the other account could not be fetched; the player's profile stays");
}

}  // namespace game
