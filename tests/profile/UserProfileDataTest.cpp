/*
 * Changes UserProfileData records and checks the places a change can reach: the fields, the
 * enciphered save file and the updates AWSManager records. Layout tests decipher the file and look
 * at its raw elements, while round-trip tests load it again through XmlToClass. Tests of whether a
 * call saves or pushes first delete the file and clear the recorded updates, because both persist
 * from one call to the next. The achievement hook is static as well, so the test that installs it
 * also takes it down.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/codec/Xml.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "profile/CustomiseData_Scriptable.h"
#include "profile/DataEncryptor.h"
#include "profile/XmlToClass.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

// The helpers read the file without the record's own loader, so a layout mistake made alike in
// writing and reading would still be noticed.
class UserProfileDataTest : public testing::ProfileFixture {
protected:
    // The save file's XML as it is on disk, deciphered.
    engine::XmlDocument SavedDocument() {
        // Dereferenced unchecked, so a save must already exist; callers assert the write first.
        const std::string stored = *engine::Files::ReadText(SavePath());
        // Plain XML can't avoid this character, so its absence shows that the text was not stored
        // as it is.
        EXPECT_EQ(stored.find('<'), std::string::npos) << "the save must be cipher text";
        auto document = engine::XmlDocument::Parse(*DataEncryptor::Decrypt(stored));
        EXPECT_TRUE(document.ok());
        // The document sits inside a result object, so returning it without the move would ask for
        // a copy.
        return std::move(*document);
    }
    // Keeps document order and repeated names, which is what the layout tests compare.
    std::vector<std::string> ElementNames(const engine::XmlDocument& document) {
        std::vector<std::string> names;
        for (const engine::XmlNode& child : document.Root().Children()) names.push_back(child.Name());
        return names;
    }
};

TEST_F(UserProfileDataTest, EmptyListsGive44ElementsInTheRecordsOrder) {
    UserProfileData record;
    ASSERT_TRUE(record.UserProfileDataClassToXml(false));
    const engine::XmlDocument document = SavedDocument();
    EXPECT_EQ(document.Root().Name(), "Resources");
    // List fields without items write no element at all, so names such as Themes and
    // SkipedLevelsEnemy are missing here. Comparing whole vectors checks the count, the spelling
    // and the order together.
    const std::vector<std::string> expected = {"PlayerType",
                                               "Coins",
                                               "SpentCoin",
                                               "FreeCoin",
                                               "PurchasedCoin",
                                               "HintPowerCount",
                                               "LastPlayedTime",
                                               "LastUnlockLevel",
                                               "LastUnlockLevelEnemy",
                                               "LastUnlockLevelSlippery",
                                               "LastUnlockLevelTrap",
                                               "LastUnlockLevelHard",
                                               "LastUnlockLevelClassicBonus",
                                               "DailyChallangeLevel",
                                               "AdvertisingId",
                                               "Version",
                                               "UpdatedDateTime",
                                               "UserNickName",
                                               "UserName",
                                               "TotalMultiplayerWon",
                                               "TotalMultiplayerLost",
                                               "TotalMultiplayerTied",
                                               "CompletedAchievementIds",
                                               "UserRank",
                                               "WinStrike",
                                               "TotalAdSeen_10",
                                               "PushNotificationId",
                                               "ConsentReceived",
                                               "ConsentTimeStamp",
                                               "PrivacyPolicyVersion",
                                               "GDPR_user",
                                               "ads_personalized_status",
                                               "ads_personalized_modified",
                                               "ads_personalized_timeStamp",
                                               "delete_request_timestamp",
                                               "delete_request_current_timestamp",
                                               "delete_request_status",
                                               "BarFill_value",
                                               "FirstGiftRewardValueDone",
                                               "LastCompletedMaxClassicMode",
                                               "LastCompletedMaxEnemyMode",
                                               "LastCompletedMaxSlipperyMode",
                                               "LastCompletedMaxTrapMode",
                                               "LastCompletedMaxHardMode"};
    EXPECT_EQ(ElementNames(document), expected);
    EXPECT_EQ(document.Root().Child("Coins").Text(), "50");
    EXPECT_EQ(document.Root().Child("ads_personalized_status").Text(), "true");
    // The pattern must match the whole text. Minutes and seconds need two digits while the hour
    // may have one: 9:05:07 PM passes, 9:5:07 PM does not.
    EXPECT_TRUE(std::regex_match(document.Root().Child("LastPlayedTime").Text(),
                                 std::regex(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} (AM|PM))")));
}

TEST_F(UserProfileDataTest, ListItemsAreRepeatedElementsInPlace) {
    UserProfileData record;
    record._SkipedLevelsEnemy = {4, 9};
    record._EnableTheme = {"10", "3", "7"};
    ASSERT_TRUE(record.UserProfileDataClassToXml(false));
    const auto names = ElementNames(SavedDocument());
    // The 44 elements of a record with empty lists, plus 2 skipped levels and 3 themes.
    ASSERT_EQ(names.size(), 49u);
    // Thirteen single elements, PlayerType to LastUnlockLevelClassicBonus, fill indices 0 to 12.
    // The two skipped levels take 13 and 14, DailyChallangeLevel moves to 15 and the themes take
    // 16 to 18; the end iterator at 19 is exclusive.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 13, names.begin() + 19),
              (std::vector<std::string>{"SkipedLevelsEnemy", "SkipedLevelsEnemy", "DailyChallangeLevel",
                                        "Themes", "Themes", "Themes"}));
    // Takes the file's name without its extension, and the folder separately.
    auto back = XmlToClass::xmlToClass<UserProfileData>("UserData", dataDir());
    ASSERT_TRUE(back.ok() && back->has_value());
    EXPECT_EQ((*back)->_SkipedLevelsEnemy, (std::vector<int>{4, 9}));
    // Items return in the order they were added; a numeric sort would have moved "10" to the end.
    EXPECT_EQ((*back)->_EnableTheme, (std::vector<std::string>{"10", "3", "7"}));
}

TEST_F(UserProfileDataTest, NonAsciiNamesRoundTrip) {
    UserProfileData record;
    // Mixes multi-byte letters with characters that XML treats as markup, so the name survives
    // only if escaping on write and unescaping on read agree.
    record._UserName = "Дмитрий 健太 <&> \"Zoë\"";
    record._UserNickName = "مريم ✓";
    ASSERT_TRUE(record.UserProfileDataClassToXml(false));
    auto back = XmlToClass::xmlToClass<UserProfileData>("UserData", dataDir());
    ASSERT_TRUE(back.ok() && back->has_value());
    EXPECT_EQ((*back)->_UserName, record._UserName);
    EXPECT_EQ((*back)->_UserNickName, record._UserNickName);
}

TEST_F(UserProfileDataTest, FirstRunOwnsTheFreeCatalogueItemsAndAGuestName) {
    CustomiseData_Scriptable catalogue;
    // Shapes 0 and 2 are DefaultOn and end up owned, while shape 1, a Coin item, does not.
    catalogue.ShapeDataList = {
        {0, ProductType::DefaultOn}, {1, ProductType::Coin}, {2, ProductType::DefaultOn}};
    // Both themes carry the same third value, yet only the DefaultOff one is owned afterwards, so
    // it is the product type that makes the difference.
    catalogue.ThemeDataList = {{0, ProductType::Video, true}, {1, ProductType::DefaultOff, true}};
    const UserProfileData record(true, &catalogue);
    EXPECT_EQ(record._EnableShape, (std::vector<std::string>{"0", "2"}));
    EXPECT_EQ(record._EnableTheme, (std::vector<std::string>{"1"}));
    EXPECT_TRUE(record._EnableAvatar.empty());
    // Asserted rather than expected, because std::stoi below would throw if no digits followed
    // "Guest". Seven digits are allowed only because the upper bound, 1000000, has that many.
    ASSERT_TRUE(std::regex_match(record._UserName, std::regex(R"(Guest\d{6,7})")));
    const int number = std::stoi(record._UserName.substr(5));
    EXPECT_GE(number, 100000);
    EXPECT_LE(number, 1000000);
    // Nothing here asks for a save, so the file comes from the first-run constructor itself.
    EXPECT_TRUE(engine::Files::Exists(SavePath()));
}

TEST_F(UserProfileDataTest, CoinAccounting) {
    // A spend is a negative change: -30 takes the balance from 50 to 20 and raises spent to 30.
    // Bought coins leave the free total alone: 200 of them give a balance of 250 and purchased
    // 200, with free still 100. Spending down to exactly 0 is allowed, so -50 passes and -51 is
    // refused.
    struct Case {
        int change;
        CoinType kind;
        bool admin;
        bool applied;
        int balance, spent, free, purchased;
    };
    // From the defaults: balance 50, spent 0, free 100, purchased 0.
    const Case cases[] = {
        {-30, CoinType::spentCoins, false, true, 20, 30, 100, 0},
        {40, CoinType::spentCoins, true, true, 90, 0, 140, 0},  // an admin grant counts as free
        {25, CoinType::freeCoins, false, true, 75, 0, 125, 0},
        {200, CoinType::purchasedCoins, false, true, 250, 0, 100, 200},
        {-50, CoinType::spentCoins, false, true, 0, 50, 100, 0},
        {-51, CoinType::spentCoins, false, false, 50, 0, 100, 0},  // below zero: refused, nothing saved
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The previous case may have left a file and a recorded push, which would hide whether
        // this one made its own.
        std::filesystem::remove(SavePath());
        AWSManager::ClearRecords();
        // A new record for each case, so that every row starts from the defaults and the cases
        // don't add up.
        UserProfileData record;
        EXPECT_EQ(record.setTotalCoinsInDatabase(c.change, c.kind, c.admin), c.applied);
        EXPECT_EQ(record._TotalCoins, c.balance);
        EXPECT_EQ(record._SpentCoins, c.spent);
        EXPECT_EQ(record._FreeCoins, c.free);
        EXPECT_EQ(record._PurchasedCoins, c.purchased);
        EXPECT_EQ(engine::Files::Exists(SavePath()), c.applied);
        // An accepted change is both saved and pushed, exactly once; a refused one does neither.
        EXPECT_EQ(AWSManager::RecordedUpdates().size(), c.applied ? 1u : 0u);
    }
}

TEST_F(UserProfileDataTest, RankAndStreakFollowResults) {
    // A result of 1 is a win, -1 a loss and 0 a tie; the other numbers are the totals expected
    // after it. The rank moves by one and stops at 0.
    struct Step {
        int result;
        int rank, streak, won, lost, tied;
    };
    // One record goes through all the steps, so each row depends on those before it and their
    // order matters. From rank 2 and streak 2, three losses give ranks 1, 0, 0 and streaks 0, -1,
    // -2.
    UserProfileData record;
    const Step steps[] = {
        {-1, 0, -1, 0, 1, 0},                       // a loss at rank 0 keeps rank 0
        {1, 1, 1, 1, 1, 0},                         // a win after a losing streak starts at 1
        {1, 2, 2, 2, 1, 0},   {-1, 1, 0, 2, 2, 0},  // the first loss after a winning streak clears it
        {-1, 0, -1, 2, 3, 0}, {-1, 0, -2, 2, 4, 0}, {0, 0, -2, 2, 4, 1},  // a tie changes neither
    };
    for (const Step& s : steps) {
        record.setMultiplayerMatchResult(s.result);
        EXPECT_EQ(record._UserRank, s.rank);
        EXPECT_EQ(record._WinStrike, s.streak);
        EXPECT_EQ(record._TotalMultiplayerWon, s.won);
        EXPECT_EQ(record._TotalMultiplayerLost, s.lost);
        EXPECT_EQ(record._TotalMultiplayerTied, s.tied);
    }
}

TEST_F(UserProfileDataTest, SmallMutators) {
    UserProfileData record;
    record.AddToEnabledThemes(4);
    const std::string saved = *engine::Files::ReadText(SavePath());
    // The first call did save, so the file has to go before the repeated call can be shown to
    // write nothing.
    std::filesystem::remove(SavePath());
    AWSManager::ClearRecords();
    record.AddToEnabledThemes(4);  // already owned: no save, no push
    EXPECT_FALSE(engine::Files::Exists(SavePath()));
    EXPECT_TRUE(AWSManager::RecordedUpdates().empty());
    EXPECT_EQ(record._EnableTheme, std::vector<std::string>{"4"});

    // With false the id is appended after a semicolon; with true, as below, the text replaces the
    // whole field.
    record.setCompletedAchievementID("3_1", false);
    record.setCompletedAchievementID("5_2", false);
    EXPECT_EQ(record._CompletedAchievementIds, "3_1;5_2");
    record.setCompletedAchievementID("NA", true);
    EXPECT_EQ(record._CompletedAchievementIds, "NA");

    // An empty name is stored as "NA", so the field is never left blank by these setters.
    record.setUserName("");
    record.setUserNickName("");
    EXPECT_EQ(record._UserName, "NA");
    EXPECT_EQ(record._UserNickName, "NA");

    // 3 is the top of the range: increasing leaves the value as it is but still writes the save.
    record._PlayerType = 3;
    std::filesystem::remove(SavePath());
    record.IncreasePlayerType();
    EXPECT_EQ(record._PlayerType, 3);
    EXPECT_TRUE(engine::Files::Exists(SavePath()));
    // The values go 3, 2, 1, 1; the third call is there to show the lower bound.
    record.DecreasePlayerType();
    record.DecreasePlayerType();
    record.DecreasePlayerType();
    EXPECT_EQ(record._PlayerType, 1);
    // A negative count is refused and the default of 3 stays.
    EXPECT_FALSE(record.SetHintPowerCountInDatabase(-1));
    EXPECT_EQ(record._HintPowerCount, 3);
}

TEST_F(UserProfileDataTest, AchievementsFromTheCloudGoToTheStoreWithoutASaveOrPush) {
    std::vector<std::string> rewritten;
    // The hook is static and captures a local by reference, so it must be cleared before this test
    // ends or a later call would write to a dead vector.
    UserProfileData::AchievementSaveInXml = [&](const std::string& ids) { rewritten.push_back(ids); };
    UserProfileData record;
    std::filesystem::remove(SavePath());
    AWSManager::ClearRecords();
    // Only the first text holds ids. "NA" and the empty text must not reach the hook, or they
    // would overwrite the stored achievements with nothing.
    for (const char* text : {"1_3;4_1", "NA", ""}) record.setCompletedAchievementID(text, true);
    UserProfileData::AchievementSaveInXml = nullptr;
    EXPECT_EQ(rewritten, std::vector<std::string>{"1_3;4_1"});
    // While the hook is set it receives the ids in place of the record, so the field stays empty.
    EXPECT_EQ(record._CompletedAchievementIds, "");
    EXPECT_FALSE(engine::Files::Exists(SavePath()));
    EXPECT_TRUE(AWSManager::RecordedUpdates().empty());
    record.setCompletedAchievementID("2_2", true);  // no store yet: only the field changes
    EXPECT_EQ(record._CompletedAchievementIds, "2_2");
}

TEST_F(UserProfileDataTest, PushSendsTheWholeRowUnderTheDeviceId) {
    AWSManager::SetUniqueId("us-west-2:abc");
    // Set before the push, which sends this count of 10 as a TotalAdSeen_10 of "1".
    engine::Prefs::SetInt("TotalAdsSeen", 10);
    UserProfileData record;
    record._EnableAvatar = {"0", "3"};
    record.UserProfileDataClassToAWS();
    ASSERT_EQ(AWSManager::RecordedUpdates().size(), 1u);
    const AWSManager::UpdateRequest& push = AWSManager::RecordedUpdates()[0];
    EXPECT_EQ(push.tableName, "Vantor_UserProfile");
    EXPECT_EQ(push.keys, (std::vector<AttributeField>{{"UniqueId", "us-west-2:abc", DataType::String}}));
    EXPECT_EQ(push.kind, UpdateExpressionType::SET);
    EXPECT_FALSE(push.hasCallback);
    // Values are checked by position as well as by content, so adding or moving a field in the row
    // shifts the indices below.
    ASSERT_EQ(push.values.size(), 35u);
    EXPECT_EQ(push.values.front().fieldKey, "LastPlayedTime");
    EXPECT_EQ(push.values[5], (AttributeField{"TotalAdSeen_10", "1", DataType::String}));
    EXPECT_EQ(push.values[17].fieldKey, "CompletedAchievementIds");
    // Numbers travel as text too; the data type beside them tells which they are.
    EXPECT_EQ(push.values[22], (AttributeField{"CoinsToAdd", "0", DataType::Number}));
    EXPECT_EQ(push.values[29], (AttributeField{"Avatars", "0,3", DataType::String}));
    // An empty list still sends its field, as an empty string, whereas in the save file it leaves
    // no element.
    EXPECT_EQ(push.values[30], (AttributeField{"Themes", "", DataType::String}));
    EXPECT_EQ(push.values.back(), (AttributeField{"PlayerType", "2", DataType::Number}));
}

}  // namespace
}  // namespace game
