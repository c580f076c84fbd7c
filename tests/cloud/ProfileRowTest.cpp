// The profile row: the insert, launch and push lists a profile writes, and the walk of a fetched row
// into the local profile.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/cloud/ProfileSyncFixture.h"

namespace {

using engine::cloud::DbItem;
using engine::cloud::DbValue;
using game::AttributeField;
using game::DataBaseManager;
using game::DataType;

constexpr DataType S = DataType::String;
constexpr DataType N = DataType::Number;
constexpr DataType B = DataType::Boolean;

// Drops the values and keeps name, type and position, so one comparison catches a missing, retyped
// or moved entry.
std::vector<std::pair<std::string, DataType>> Shape(const std::vector<AttributeField>& list) {
    std::vector<std::pair<std::string, DataType>> shape;
    for (const AttributeField& field : list) shape.emplace_back(field.fieldKey, field.fieldDataType);
    return shape;
}

// Returns the first match. The marker for a missing entry keeps it apart from one that is present
// with an empty value, as Themes is below.
std::string Value(const std::vector<AttributeField>& list, const std::string& name) {
    for (const AttributeField& field : list)
        if (field.fieldKey == name) return field.fieldValue;
    return "<absent>";
}

class ProfileRowTest : public cloudtest::ProfileSyncFixture {
protected:
    // A player part-way through: some progress, no themes, no advertising id, version or name.
    void FixtureProfile() {
        // The profile is changed in memory, field by field; nothing here saves or sends it.
        game::UserProfileData& data = Data();
        data._TotalCoins = 420;
        data._PurchasedCoins = 100;
        data._FreeCoins = 300;
        data._SpentCoins = 80;
        data._UserRank = 4;
        data._WinStrike = -2;
        data._LastUnlockLevel = 17;
        data._LastUnlockLevelEnemy = 3;
        data._LastUnlockLevelClassicBonus = 0;
        data._EnableTheme.clear();
        data._EnableShape = {"0", "2"};
        data._EnableAvatar = {"5"};
        data._AdvertisingId = "";
        data._Version = "";
        data._UserName = "";
        data._UserNickName = "Mira";
        data._LastPlayedTime = "stamp";
        data._UpdatedDateTime = "updated";
        // The lists also draw on state outside the profile data: the consent record is a static of
        // its controller, and the two counts below are preferences.
        game::GDPRController::UserGDPR_Data.ConsentReceived = true;
        engine::Prefs::SetInt("TotalInApps", 2);
        engine::Prefs::SetInt("TotalPlayedDays", 0);
    }
};

TEST_F(ProfileRowTest, InsertAndLaunchListsHoldTheirEntriesInOrder) {
    FixtureProfile();
    // Nine is one short of the ten ads at which the TotalAdSeen_10 flag turns on.
    engine::Prefs::SetInt("TotalAdsSeen", 9);
    // AdvertisingId, Version and UserName are missing because the fixture leaves them empty. The
    // empty Themes list is still written, so emptiness drops some entries but not others.
    const std::vector<std::pair<std::string, DataType>> launch = {
        {"FacebookId", S},
        {"CoinBalance", N},
        {"PurchasedCoins", N},
        {"CoinsToAdd", N},
        {"UserRank", N},
        {"WinStrike", N},
        {"TotalMultiplayerLost", N},
        {"TotalMultiplayerWon", N},
        {"TotalMultiplayerTied", N},
        {"CompletedAchievementIds", S},
        {"LastUnlockLevel", N},
        {"LastUnlockLevelEnemy", N},
        {"LastUnlockLevelSlippery", N},
        {"LastUnlockLevelTrap", N},
        {"LastUnlockLevelHard", N},
        {"LastUnlockLevelClassicBonus", N},
        {"LastPlayedTime", S},
        {"PushNotificationId", S},
        {"ConsentReceived", B},
        {"ConsentTimeStamp", S},
        {"PrivacyPolicyVersion", S},
        {"GDPR_user", B},
        {"ads_personalized_status", B},
        {"ads_personalized_modified", B},
        {"ads_personalized_timeStamp", S},
        {"delete_request_timestamp", S},
        {"delete_request_current_timestamp", S},
        {"delete_request_status", B},
        {"Themes", S},
        {"Shapes", S},
        {"Avatars", S},
        {"UpdatedDateTime", S},
        {"UserNickName", S},
        {"TotalAdSeen_10", S},
        {"TotalInApps", N},
        {"TotalPlayingDays", N},
        {"Platform", S},
    };
    std::vector<std::pair<std::string, DataType>> insert = launch;
    // The insert list is the launch list with the player's key in front, so a new entry belongs in
    // both.
    insert.insert(insert.begin(), {"UniqueId", S});

    const std::vector<AttributeField> launchList = DataBaseManager::GetUserDataAttributesForLaunch(false);
    const std::vector<AttributeField> insertList = DataBaseManager::GetUserDataAttributesForLaunch(true);
    EXPECT_EQ(Shape(launchList), launch);
    EXPECT_EQ(Shape(insertList), insert);
    EXPECT_EQ(Value(insertList, "UniqueId"), cloudtest::kPlayerId);
    EXPECT_EQ(Value(launchList, "FacebookId"), "1");
    EXPECT_EQ(Value(launchList, "CoinsToAdd"), "0");
    EXPECT_EQ(Value(launchList, "WinStrike"), "-2");
    EXPECT_EQ(Value(launchList, "Themes"), "");
    EXPECT_EQ(Value(launchList, "Shapes"), "0,2");
    // Booleans travel as the words True and False, with a capital.
    EXPECT_EQ(Value(launchList, "ConsentReceived"), "True");
    EXPECT_EQ(Value(launchList, "GDPR_user"), "False");
    EXPECT_EQ(Value(launchList, "TotalAdSeen_10"), "0");
    // The stored count of played days is 0, yet the row gets 1, so the written number is not the
    // bare preference.
    EXPECT_EQ(Value(launchList, "TotalPlayingDays"), "1");
    EXPECT_EQ(Value(launchList, "Platform"), "Google");

    // The conditional entries come back once they hold something, in their places.
    Data()._AdvertisingId = "ad-1";
    Data()._Version = "1.4.2";
    Data()._UserName = "Mira K";
    engine::Prefs::SetInt("TotalAdsSeen", 10);
    const std::vector<AttributeField> full = DataBaseManager::GetUserDataAttributesForLaunch(false);
    std::vector<std::string> tail;
    // The 37 entries grow to 40, and the last nine start at index 31, just after Avatars. That
    // range takes in all three returning entries with their neighbours, so their places are
    // checked and not just their presence.
    for (std::size_t i = full.size() - 9; i < full.size(); ++i) tail.push_back(full[i].fieldKey);
    EXPECT_EQ(tail, (std::vector<std::string>{"AdvertisingId", "Version", "UpdatedDateTime", "UserName",
                                              "UserNickName", "TotalAdSeen_10", "TotalInApps",
                                              "TotalPlayingDays", "Platform"}));
    EXPECT_EQ(Value(full, "TotalAdSeen_10"), "1");
}

TEST_F(ProfileRowTest, PushWritesTheWholeRowUnderThePlayersKey) {
    FixtureProfile();
    Data()._EnableTheme = {};
    // The two cases sit on either side of the ten-ad threshold.
    const struct {
        int adsSeen;
        std::string flag;
    } cases[] = {{9, "0"}, {10, "1"}};
    for (const auto& c : cases) {
        engine::Prefs::SetInt("TotalAdsSeen", c.adsSeen);
        // The recorded updates are cleared so that the size check and index 0 speak of this
        // round's push alone.
        cloud_->updates.clear();
        Data().UserProfileDataClassToAWS();
        Advance(0.5);
        ASSERT_EQ(cloud_->updates.size(), 1u) << c.adsSeen;
        const engine::cloud::UpdateItemRequest& push = cloud_->updates[0];
        EXPECT_EQ(push.table, DataBaseManager::TABLE_UserProfile);
        EXPECT_EQ(push.key.at("UniqueId"), DbValue::Text(cloudtest::kPlayerId));
        EXPECT_EQ(push.expressionValues.at(":TotalAdSeen_10"), DbValue::Text(c.flag)) << c.adsSeen;
        // The push also writes the flag back into the local profile, as a number, while the row
        // gets it as text.
        EXPECT_EQ(Data()._TotalAdSeen_10, c.flag == "1" ? 1 : 0);
        EXPECT_EQ(push.expressionValues.at(":Themes"), DbValue::Text(""));
        // The day count goes out as text here, whereas the launch list above types it as a number.
        // A reader of the row has to cope with both.
        EXPECT_EQ(push.expressionValues.at(":TotalPlayingDays"), DbValue::Text("1"));
        EXPECT_EQ(push.expressionValues.at(":CoinsToAdd"), DbValue::Number("0"));
        EXPECT_EQ(push.expressionValues.count(":AdvertisingId"), 0u);
        // The user name is empty but still pushed, unlike in the launch list; the empty
        // advertising id is left out of both.
        EXPECT_EQ(push.expressionValues.count(":UserName"), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It pins the push's own order, which opens with the last-played entries and not
        // with FacebookId.
        EXPECT_EQ(push.updateExpression.rfind("SET LastPlayedTime = :LastPlayedTime,LastPlayedDate", 0), 0u)
            << push.updateExpression;
    }
}

TEST_F(ProfileRowTest, TheWalkAppliesWhatTheRowHoldsAndKeepsTheRest) {
    // Each case is a partial row and a check on the profile after the walk. Attributes that a row
    // does not name must keep the fixture's values.
    struct Case {
        const char* what;
        DbItem row;
        std::function<void(const game::UserProfileData&)> check;
    };
    // A theme list is split at each comma, so an empty text yields one empty id and not an empty
    // list. Numbers must parse as a whole: 12abc is not read as 12, and 99999999999 is beyond the
    // 32-bit limit of 2147483647, so the win strike stays at -2. Level 0 is raised to 1, but the
    // classic bonus may be 0. The row wins even when it is lower: enemy level 2 replaces the local
    // 3.
    const Case cases[] = {
        {"empty themes give one empty id",
         {{"Themes", DbValue::Text("")}},
         [](const game::UserProfileData& d) { EXPECT_EQ(d._EnableTheme, std::vector<std::string>{""}); }},
        {"themes keep empty pieces",
         {{"Themes", DbValue::Text("1,,3")}},
         [](const game::UserProfileData& d) {
             EXPECT_EQ(d._EnableTheme, (std::vector<std::string>{"1", "", "3"}));
         }},
        {"level 0 is stored as 1, bonus 0 as 0",
         {{"LastUnlockLevel", DbValue::Number("0")}, {"LastUnlockLevelClassicBonus", DbValue::Number("0")}},
         [](const game::UserProfileData& d) {
             EXPECT_EQ(d._LastUnlockLevel, 1);
             EXPECT_EQ(d._LastUnlockLevelClassicBonus, 0);
         }},
        {"lower levels lower the local ones",
         {{"LastUnlockLevelEnemy", DbValue::Number("2")}},
         [](const game::UserProfileData& d) { EXPECT_EQ(d._LastUnlockLevelEnemy, 2); }},
        {"an absent attribute changes nothing",
         {{"UserRank", DbValue::Number("9")}},
         [](const game::UserProfileData& d) {
             EXPECT_EQ(d._UserRank, 9);
             EXPECT_EQ(d._TotalCoins, 420);
             EXPECT_EQ(d._LastUnlockLevel, 17);
         }},
        {"an unparsable number keeps the local value",
         {{"CoinBalance", DbValue::Number("12abc")},
          {"LastUnlockLevel", DbValue::Text("lots")},
          {"WinStrike", DbValue::Number("99999999999")}},
         [](const game::UserProfileData& d) {
             EXPECT_EQ(d._TotalCoins, 420);
             EXPECT_EQ(d._LastUnlockLevel, 17);
             EXPECT_EQ(d._WinStrike, -2);
         }},
        {"a boolean that is not one keeps the consent",
         {{"GDPR_user", DbValue::Text("yes")}, {"ads_personalized_status", DbValue::Boolean(false)}},
         [](const game::UserProfileData& d) {
             EXPECT_FALSE(d.GDPR_user);
             EXPECT_FALSE(d.ads_personalized_status);
             // The choice is held twice, in the profile and in the consent controller, and the
             // walk has to bring both into line.
             EXPECT_FALSE(game::GDPRController::UserGDPR_Data.ads_personalized_status);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one profile, so the fixture is applied again before each walk; otherwise
        // the level lowered by one case would leak into the next. Theme 7 is a value that the rows
        // do not contain, so a replaced list is easy to tell.
        FixtureProfile();
        Data()._EnableTheme = {"7"};
        manager_->SyncGameUserProfileData(c.row, DataBaseManager::SyncDirection::AWSToLocal, false);
        c.check(Data());
    }
    // The log is counted after the loop, over all cases together. Rejected values are thus
    // reported as well as ignored.
    EXPECT_GE(LinesWith("is not a whole number"), 2);
    EXPECT_GE(LinesWith("is not a boolean"), 1);
}

TEST_F(ProfileRowTest, AServerGrantIsCreditedAfterTheWalkAndClearedInTheRow) {
    FixtureProfile();
    const DbItem row = {{"UniqueId", DbValue::Text(cloudtest::kPlayerId)},
                        {"CoinBalance", DbValue::Number("1000")},
                        {"FreeCoins", DbValue::Number("600")},
                        {"CoinsToAdd", DbValue::Number("250")}};
    // The row's balances replace the local ones first, and then the grant is added: 1000 + 250 =
    // 1250 coins and 600 + 250 = 850 free coins. Crediting before the walk would lose the grant,
    // since the row's 1000 would overwrite the sum.
    manager_->SyncGameUserProfileData(row, DataBaseManager::SyncDirection::AWSToLocal, false);
    Advance(0.5);
    EXPECT_EQ(Data()._TotalCoins, 1250);
    EXPECT_EQ(Data()._FreeCoins, 850);
    ASSERT_EQ(cloud_->updates.size(), 1u);
    EXPECT_EQ(cloud_->updates[0].expressionValues.at(":CoinBalance"), DbValue::Number("1250"));
    // The new balance and the zeroed grant go out in the same update. If the balance were written
    // alone, the next sync would find 250 still waiting and credit it again.
    EXPECT_EQ(cloud_->updates[0].expressionValues.at(":CoinsToAdd"), DbValue::Number("0"));
    // Saved: a fresh read of the file has the credited balance.
    profile_->_UserProfileData.reset();
    EXPECT_EQ(profile_->Data()._TotalCoins, 1250);
}

}  // namespace
