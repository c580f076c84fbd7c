// The player's messages to the makers (support and feedback records, the review form) and the
// constants table with its update check.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cloud/CloudSettings.h"
#include "cloud/sync/UploadRecords.h"
#include "cloud/sync/VersionText.h"
#include "engine/core/objects/Templates.h"
#include "engine/net/Http.h"
#include "frame/stack/StackManager.h"
#include "tests/cloud/LocalWebService.h"
#include "tests/cloud/ProfileSyncFixture.h"

namespace {

using namespace std::chrono_literals;
using engine::cloud::DbItem;
using engine::cloud::DbValue;
using game::AttributeField;
using game::DataBaseManager;

std::vector<std::string> Names(const std::vector<AttributeField>& record) {
    std::vector<std::string> names;
    for (const AttributeField& field : record) {
        EXPECT_EQ(field.fieldDataType, game::DataType::String) << field.fieldKey;
        names.push_back(field.fieldKey);
    }
    return names;
}

std::string Value(const std::vector<AttributeField>& record, const std::string& name) {
    for (const AttributeField& field : record)
        if (field.fieldKey == name) return field.fieldValue;
    return "<absent>";
}

game::UploadContext Context() {
    game::UploadContext context;
    context.gameName = "Corridors";
    context.utcNow = engine::DateTime::FromParts(2026, 3, 9, 15, 4, 5).value();
    context.uniqueId = "us-west-2:abc";
    context.appVersion = "1.4.1";
    context.coins = 420;
    context.freeCoins = 300;
    context.purchasedCoins = 100;
    context.spentCoins = 80;
    context.advertisingId = "ad-1";
    context.model = "PC";
    context.os = "Linux";
    context.platform = "Google";
    return context;
}

TEST(UploadRecordsTest, SupportAndFeedbackRecordsHoldTheirAttributesInOrder) {
    game::UploadContext context = Context();
    const std::vector<AttributeField> support = game::SupportRecord(context, "a@b.co", "Stuck", "Coins");
    EXPECT_EQ(Names(support), (std::vector<std::string>{
                                  "GameName", "RegisterDate", "Unique_Id", "AppVersion", "Coins", "Comment",
                                  "Email", "FacebookId", "FreeCoins", "GAID", "IsPaying", "Model", "OS",
                                  "Platform", "PurchasedCoins", "QueryType", "SpentCoins"}));
    EXPECT_EQ(Value(support, "RegisterDate"), "2026-03-09 03:04:05");
    EXPECT_EQ(Value(support, "Coins"), "420");
    EXPECT_EQ(Value(support, "FacebookId"), "1");
    EXPECT_EQ(Value(support, "GAID"), "ad-1");

    context.advertisingId = "";
    context.platform = "";
    const std::vector<AttributeField> bare = game::SupportRecord(context, "a@b.co", "Stuck", "Coins");
    EXPECT_EQ(Value(bare, "GAID"), "<absent>");
    EXPECT_EQ(Value(bare, "Platform"), "<absent>");
    EXPECT_EQ(bare.size(), support.size() - 2);
    // Where the other store's sign-in exists, its id follows the social one.
    context.appleId = "001234.apple";
    const std::vector<AttributeField> signedIn = game::SupportRecord(context, "a@b.co", "Stuck", "Coins");
    ASSERT_EQ(signedIn.size(), bare.size() + 1);
    EXPECT_EQ(signedIn[8].fieldKey, "Apple_Id");
    EXPECT_EQ(Value(signedIn, "Apple_Id"), "001234.apple");

    context = Context();
    EXPECT_EQ(Names(game::FeedbackRecord(context, "a@b.co", "Nice", "Mira")),
              (std::vector<std::string>{"GameName", "RegisterDate", "Comment", "Mail", "Platform",
                                        "Unique_Id", "UserName"}));
    context.platform = "";
    EXPECT_EQ(Names(game::FeedbackRecord(context, "", "Nice", "Mira")),
              (std::vector<std::string>{"GameName", "RegisterDate", "Comment", "Unique_Id", "UserName"}));
}

TEST(UploadRecordsTest, HoursAreWrittenOnTheTwelveHourClock) {
    const struct {
        int hour;
        const char* text;
    } cases[] = {{0, "2026-03-09 12:04:05"},
                 {11, "2026-03-09 11:04:05"},
                 {12, "2026-03-09 12:04:05"},
                 {15, "2026-03-09 03:04:05"},
                 {23, "2026-03-09 11:04:05"}};
    for (const auto& c : cases)
        EXPECT_EQ(game::RegisterDateText(engine::DateTime::FromParts(2026, 3, 9, c.hour, 4, 5).value()),
                  c.text);
}

TEST(UploadRecordsTest, APayerIsCountedDifferentlyByTheRecordAndTheForm) {
    const struct {
        int purchases;
        const char* record;
        const char* form;
    } cases[] = {{0, "0", "0"}, {1, "0", "1"}, {2, "1", "1"}};
    for (const auto& c : cases) {
        game::UploadContext context = Context();
        context.totalInApps = c.purchases;
        EXPECT_EQ(Value(game::SupportRecord(context, "", "", ""), "IsPaying"), c.record) << c.purchases;
        const game::FormFields form = game::ReviewForm(context, "a@b.co", "Coins", "Stuck");
        EXPECT_EQ(form[4], (std::pair<std::string, std::string>{"isPaying", c.form})) << c.purchases;
    }
}

TEST(VersionTextTest, VersionsCompareByTheirPartsAsNumbers) {
    const struct {
        const char* candidate;
        const char* own;
        bool newer;
    } cases[] = {
        {"1.4.2", "1.4.1", true},    {"1.4.2", "1.4.2", false}, {"1.4.1", "1.4.2", false},
        {"1.10", "1.9.5", true},     {"1.9.5", "1.10", false},  {"2", "1.99.99", true},
        {"1.4", "1.4.0", false},     {"1.4.0.1", "1.4", true},  {"garbage", "1.0", false},
        {"1.4.2", "garbage", false}, {"", "1.0", false},        {"1..2", "1.0", false},
        {"1.4.2 ", "1.4.1", false},  {"-1.5", "1.0", false},    {"99999999999", "1.0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::IsNewerVersion(c.candidate, c.own), c.newer) << c.candidate << " over " << c.own;
}

class UploadsAndConstantsTest : public cloudtest::ProfileSyncFixture {
protected:
    template <class Done>
    bool RunUntil(Done done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            (void)engine::Http::WaitForWorkers(20ms);
            Step();
        }
        return done();
    }
    DbItem Constant(const char* name, const char* value) {
        return {{"ConstantName", DbValue::Text(name)}, {"ConstantValue", DbValue::Text(value)}};
    }
};

TEST_F(UploadsAndConstantsTest, ASupportMessageReachesTheTableAndReportsItsOutcome) {
    std::vector<bool> outcomes;
    manager_->SendSupportDataToAWS("a@b.co", "Stuck on 12", "Coins",
                                   [&](bool ok) { outcomes.push_back(ok); });
    Advance(1.0);
    ASSERT_EQ(cloud_->Rows(DataBaseManager::TABLE_SupportData).size(), 1u);
    const DbItem& row = cloud_->Rows(DataBaseManager::TABLE_SupportData)[0];
    EXPECT_EQ(row.at("Comment"), DbValue::Text("Stuck on 12"));
    EXPECT_EQ(row.at("Unique_Id"), DbValue::Text(cloudtest::kPlayerId));
    EXPECT_EQ(row.at("Coins"), DbValue::Text(std::to_string(Data()._TotalCoins)));

    cloud_->failWrites = true;
    manager_->SendSupportDataToAWS("a@b.co", "Again", "Coins", [&](bool ok) { outcomes.push_back(ok); });
    Advance(1.0);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
    EXPECT_EQ(LinesWith("did not reach the table"), 1);
}

TEST_F(UploadsAndConstantsTest, TheReviewFormIsPostedToTheWebService) {
    cloudtest::LocalWebService service([](const cloudtest::SeenRequest&) {
        return cloudtest::Reply{200, "ok"};
    });
    game::CloudSettings settings = game::CloudSettings::Current();
    settings.webService = service.Base();
    game::CloudSettings::Set(settings);
    engine::Prefs::SetInt("TotalInApps", 1);
    manager_->SubmitUserQuery("a@b.co", "Coins", "Stuck & lost");
    ASSERT_TRUE(RunUntil([&] { return LinesWith("review form: answered 200") == 1; }));
    const std::vector<cloudtest::SeenRequest> seen = service.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, DataBaseManager::kReviewPath);
    EXPECT_NE(seen[0].body.find("&isPaying=1&Comment=a%40b.co%20%23%23%20Coins%20%23%23%20Stuck%20%26%20lost&"
                                "appname=Corridors"),
              std::string::npos)
        << seen[0].body;
    EXPECT_EQ(seen[0].body.rfind("AppVersion=", 0), 0u);
}

TEST_F(UploadsAndConstantsTest, KnownConstantsAreAppliedAndOthersIgnored) {
    manager_->FillConstantsData({Constant("SpotAdUpdateDateTime", "2026-03-01 10:00"),
                                 Constant("IsEnableFacebook", "0"), Constant("isenablefacebook", "1"),
                                 Constant("Unknown", "x"), Constant("spotadupdatedatetime", "wrong")});
    EXPECT_EQ(engine::Prefs::GetString("SpotAdDataUpdate"), "2026-03-01 10:00");
    EXPECT_EQ(engine::Prefs::GetInt(DataBaseManager::kEnableFacebookKey, 1), 0);

    // The stamp is rewritten at every fetch, even with the same value; a bad flag changes nothing.
    engine::Prefs::SetString("SpotAdDataUpdate", "local");
    cloud_->AddRow(DataBaseManager::TABLE_Constants, Constant("SpotAdUpdateDateTime", "2026-03-01 10:00"));
    cloud_->AddRow(DataBaseManager::TABLE_Constants, Constant("IsEnableFacebook", "yes"));
    manager_->GetUserDataFromAWS();
    Advance(1.0);
    EXPECT_EQ(engine::Prefs::GetString("SpotAdDataUpdate"), "2026-03-01 10:00");
    EXPECT_EQ(engine::Prefs::GetInt(DataBaseManager::kEnableFacebookKey, 1), 0);
    EXPECT_EQ(LinesWith("IsEnableFacebook is not 0 or 1"), 1);
}

TEST_F(UploadsAndConstantsTest, TheUpdateIsOfferedOnlyOverTheMainMenu) {
    auto& stack = Make("StackManager").AddComponent<game::StackManager>();
    stack.UICanvas = &Make("Canvas");
    for (const char* name : {"MainMenu", "EpisodeScreen", "UpdateAvailablePopup"}) {
        if (!engine::Templates::Exists(name)) engine::Templates::Register(name, [](engine::GameObject&) {});
    }
    engine::Device::SetVersion("1.4.1");
    const struct {
        const char* top;
        const char* row;
        bool offered;
    } cases[] = {{"MainMenu", "1.4.2", true},
                 {"MainMenu", "1.4.1", false},
                 {"EpisodeScreen", "1.4.2", false},
                 {"MainMenu", "garbage", false}};
    for (const auto& c : cases) {
        while (stack.PeekScreen()) stack.PopScreeen();
        Step();
        stack.SpawnUIScreen(c.top);
        manager_->CheckForGameUpdate(std::string(c.row));
        EXPECT_EQ(stack.PeekScreenName() == "UpdateAvailablePopup", c.offered) << c.top << " " << c.row;
    }
    manager_->CheckForGameUpdate(std::nullopt);
    engine::Device::SetVersion(std::nullopt);
}

}  // namespace
