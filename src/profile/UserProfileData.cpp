/*
 * Changes the player's record in memory, then stores it whole: Save stamps the play time and
 * writes the file through UserProfileDataClassToXml, and UserProfileDataClassToAWS sends the cloud
 * row. A rejected change returns before either step, so memory, file and row keep their old
 * values. A few methods only touch memory and leave storing to their caller, so that several
 * changes can share one save. The UserProfile instance is optional throughout and is tested before
 * use.
 */
#include "profile/UserProfileData.h"

#include <algorithm>
#include <cstdlib>

#include "base/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Paths.h"
#include "profile/CustomiseData_Scriptable.h"
#include "profile/NickName.h"
#include "profile/ProfileClock.h"
#include "profile/UserProfile.h"
#include "profile/XmlToClass.h"

namespace game {

namespace {

// Fills an owned list with the ids of the items a new player starts with, whether those are
// switched on or off at first. One template serves shapes, themes and avatars, whose item types
// need only productType and Id.
template <class Item>
void AppendStartingItems(std::vector<std::string>& owned, const std::vector<Item>& catalogue) {
    // A list that already holds something is left alone, so the starting items are not added a
    // second time.
    if (!owned.empty()) return;
    for (const Item& item : catalogue) {
        if (item.productType == ProductType::DefaultOn || item.productType == ProductType::DefaultOff) {
            owned.push_back(std::to_string(item.Id));
        }
    }
}

}  // namespace

UserProfileData::UserProfileData()
    : _LastPlayedTime(ProfileClock::LocalNowText()),
      _Version(ProfileClock::AppVersion()),
      _UpdatedDateTime(ProfileClock::LocalNowText()) {}

// Delegates first, so the defaults and time stamps are in place before the flag is looked at; with
// ObjectCreation false the result equals the default record and no file is written.
UserProfileData::UserProfileData(bool ObjectCreation, const CustomiseData_Scriptable* catalogue)
    : UserProfileData() {
    if (!ObjectCreation) return;
    if (Constants::AIEditor) _TotalCoins = 9999;
    // A catalogue passed in wins over the one of the UserProfile instance. With neither, the owned
    // lists stay empty and the rest of the set-up still runs.
    if (catalogue == nullptr && UserProfile::Instance() != nullptr)
        catalogue = &UserProfile::Instance()->customiseData;
    if (catalogue != nullptr) {
        AppendStartingItems(_EnableShape, catalogue->ShapeDataList);
        AppendStartingItems(_EnableTheme, catalogue->ThemeDataList);
        AppendStartingItems(_EnableAvatar, catalogue->AvatarDataList);
    }
    if (_UserName == "NA") setUserName("Guest" + std::to_string(engine::Random::Range(100000, 1000001)));
    Save();
}

// The stamp is refreshed before the block is tested, so a cloud push that follows carries the new
// play time even in a run that writes no file. A blocked save returns a failure without logging it
// here.
engine::Status UserProfileData::UserProfileDataClassToXml(bool updateTimeStamp) {
    if (updateTimeStamp) _LastPlayedTime = ProfileClock::LocalNowText();
    if (writesBlocked)
        return engine::Fail("UserData.xml is not saved this run: the file on disk is kept as it is");
    engine::Status saved = XmlToClass::ClassToXml(*this, kFileName, engine::Paths::DataFolder());
    if (!saved) engine::Log::Error("UserData.xml not saved: " + saved.error());
    return saved;
}

void UserProfileData::Save() {
    (void)UserProfileDataClassToXml(true);
}

// An empty name keeps the current one, yet the record is still saved with a new play time.
void UserProfileData::setUserName(std::string_view name) {
    if (!name.empty()) _UserName = std::string(name);
    Save();
}

bool UserProfileData::setUserNickName(std::string_view name) {
    const std::string cleaned = NickName::Clean(name);
    if (cleaned.empty()) return false;
    _UserNickName = cleaned;
    // Saving before pushing gives the cloud row the same LastPlayedTime as the file.
    Save();
    UserProfileDataClassToAWS();
    return true;
}

// The two sources differ: text from the server replaces the stored list, while a local id is
// appended to it.
void UserProfileData::setCompletedAchievementID(std::string_view AchievementIDString, bool fromServer) {
    if (fromServer) {
        // The cloud row is the source here; the achievement store rewrites its records from it, and the
        // sync that called saves the record itself.
        _CompletedAchievementIds = std::string(AchievementIDString);
        if (!_CompletedAchievementIds.empty() && _CompletedAchievementIds != "NA" && AchievementSaveInXml) {
            AchievementSaveInXml(_CompletedAchievementIds);
        }
        return;
    }
    // Both the empty text and "NA" mean that nothing is completed yet, so the first id must
    // replace them. From "NA", adding "5" gives "5", and adding "7" then gives "5;7".
    if (_CompletedAchievementIds.empty() || _CompletedAchievementIds == "NA") {
        _CompletedAchievementIds = std::string(AchievementIDString);
    } else {
        _CompletedAchievementIds += ";" + std::string(AchievementIDString);
    }
    Save();
    UserProfileDataClassToAWS();
}

// Takes -1 for a loss and 1 for a win; every other value counts as a tie, which leaves rank and
// streak as they are. The rank before a win or loss is kept in PreUserRank, so it has to be copied
// before _UserRank changes.
void UserProfileData::setMultiplayerMatchResult(int iWin) {
    UserProfile* facade = UserProfile::Instance();
    if (iWin == -1) {
        ++_TotalMultiplayerLost;
        if (facade) facade->PreUserRank = _UserRank;
        _UserRank = std::max(0, _UserRank - 1);
        // The streak is signed: positive counts wins, negative counts losses. A loss after 3 wins
        // gives 0, the next loss gives -1, and a win after that gives max(-1, 0) + 1 = 1.
        _WinStrike = _WinStrike > 0 ? 0 : _WinStrike - 1;
    } else if (iWin == 1) {
        ++_TotalMultiplayerWon;
        if (facade) facade->PreUserRank = _UserRank;
        ++_UserRank;
        _WinStrike = std::max(_WinStrike, 0) + 1;
    } else {
        ++_TotalMultiplayerTied;
    }
    // The push refreshes _TotalAdSeen_10 in the record, so the save after it also puts that value
    // in the file.
    UserProfileDataClassToAWS();
    Save();
}

// Ids are kept as decimal text, so the search compares text. An id already owned ends here, with
// no save and no push.
void UserProfileData::AddToOwned(std::vector<std::string>& owned, int id) {
    const std::string text = std::to_string(id);
    if (std::find(owned.begin(), owned.end(), text) != owned.end()) return;
    owned.push_back(text);
    Save();
    UserProfileDataClassToAWS();
}

void UserProfileData::AddToEnabledThemes(int id) {
    AddToOwned(_EnableTheme, id);
}
void UserProfileData::AddToEnabledShapes(int id) {
    AddToOwned(_EnableShape, id);
}
void UserProfileData::AddToEnabledAvatars(int id) {
    AddToOwned(_EnableAvatar, id);
}

// The caller sets the level fields itself beforehand; this only stores and sends them.
void UserProfileData::UpdateLastUnlockedLevel() {
    Save();
    UserProfileDataClassToAWS();
}

bool UserProfileData::ApplyCoins(int countsToUpdate, CoinType coinType, bool coinsFromAdmin) {
    // The sum is made in 64 bits so that one beyond the int range can be seen and refused before
    // it is narrowed.
    const long long balance = static_cast<long long>(_TotalCoins) + countsToUpdate;
    if (balance < 0) {
        engine::Log::Error("Coins not changed: " + std::to_string(countsToUpdate) + " from a balance of " +
                           std::to_string(_TotalCoins) + " would go below zero");
        return false;
    }
    if (balance > 2147483647LL) {
        engine::Log::Error("Coins not changed: the balance would overflow");
        return false;
    }
    _TotalCoins = static_cast<int>(balance);
    // The counters grow by the size of the change whatever its sign. Spending 30 from 50 comes in
    // as -30: the balance becomes 20 and _SpentCoins rises by 30.
    const int amount = std::abs(countsToUpdate);
    // A grant from the admin side counts as free coins whatever type came with it.
    if (coinsFromAdmin || coinType == CoinType::freeCoins) {
        _FreeCoins += amount;
    } else if (coinType == CoinType::purchasedCoins) {
        _PurchasedCoins += amount;
    } else if (coinType == CoinType::spentCoins) {
        _SpentCoins += amount;
    }
    return true;
}

bool UserProfileData::setTotalCoinsInDatabase(int countsToUpdate, CoinType coinType, bool coinsFromAdmin) {
    if (!ApplyCoins(countsToUpdate, coinType, coinsFromAdmin)) return false;
    // A type without a counter still changes the balance and is saved, but waits for a later push
    // to reach the cloud.
    const bool counted = coinsFromAdmin || coinType == CoinType::freeCoins ||
                         coinType == CoinType::purchasedCoins || coinType == CoinType::spentCoins;
    if (counted) UserProfileDataClassToAWS();
    Save();
    return true;
}

// Credits coins granted by the server. Zero or less means there is no grant. The push made for a
// credit also writes CoinsToAdd as 0, which keeps the same grant from being credited again.
void UserProfileData::UpdateFromCoinsToAddData(int coinsToAdd) {
    if (coinsToAdd <= 0) return;
    if (UserProfile* facade = UserProfile::Instance()) {
        facade->UpdateTotalCoin(coinsToAdd, CoinType::freeCoins, true);
    } else {
        (void)setTotalCoinsInDatabase(coinsToAdd, CoinType::freeCoins, true);
    }
}

bool UserProfileData::SetHintPowerCountInDatabase(int count) {
    if (count < 0) {
        engine::Log::Error("Hint powers not changed: a count of " + std::to_string(count) + " is below zero");
        return false;
    }
    // The count replaces the old one; it is not added to it.
    _HintPowerCount = count;
    Save();
    UserProfileDataClassToAWS();
    return true;
}

void UserProfileData::IncreasePlayerType() {
    // The step up happens only from 2 or below, so 2 becomes 3 and 3 stays; the step down below
    // stops at 1 in the same way.
    if (_PlayerType <= 2) ++_PlayerType;
    if (Constants::difficultyGUI) {
        engine::Log::Info("PlayerType : " + std::to_string(_PlayerType));
        OnPlayerTypeShownEvent.Invoke(static_cast<PlayerType>(_PlayerType));
    }
    Save();
}

void UserProfileData::DecreasePlayerType() {
    if (_PlayerType > 1) {
        --_PlayerType;
        engine::Log::Error("DecreasePlayerType : " + std::to_string(_PlayerType));
    }
    if (Constants::difficultyGUI) {
        engine::Log::Info("PlayerType : " + std::to_string(_PlayerType));
        OnPlayerTypeShownEvent.Invoke(static_cast<PlayerType>(_PlayerType));
    }
    Save();
}

// Takes the class as given, without the limits of the two step methods, and does not raise the
// shown event.
void UserProfileData::SetPlayerType(PlayerType pt) {
    _PlayerType = static_cast<int>(pt);
    engine::Log::Error("SetPlayerType : " + std::to_string(_PlayerType));
    Save();
}

void UserProfileData::setAdvertisingIdInDatabase(std::string_view advertisingId) {
    if (!advertisingId.empty()) _AdvertisingId = std::string(advertisingId);
    Save();
}

// The update time moves only when the version differs, so it marks the first check under the new
// version. Nothing is saved here; the next save or push carries both fields.
void UserProfileData::CheckForVersionUpdate() {
    const std::string version = ProfileClock::AppVersion();
    if (_Version == version) return;
    _Version = version;
    _UpdatedDateTime = ProfileClock::LocalNowText();
}

void UserProfileData::UpdateAchivement() {
    UserProfileDataClassToAWS();
}
void UserProfileData::UpdateTotalInAppsInAWS() {
    UserProfileDataClassToAWS();
}

void UserProfileData::MultiplayerDataUpdates(int i) {
    // Accepts the same codes as setMultiplayerMatchResult, but only sends the row: no counter
    // changes, and a value outside -1 to 1 does nothing.
    if (i >= -1 && i <= 1) UserProfileDataClassToAWS();
}

}  // namespace game
