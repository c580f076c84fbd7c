// Profile sync on the signed client against moto_server, every signature checked; skipped unless
// CORRIDORS_CLOUD_SETTINGS names the file scripts/cloud-server.sh wrote (the cloud_server fixture).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "cloud/CloudLayer.h"
#include "cloud/CloudSettings.h"
#include "engine/net/Http.h"
#include "tests/cloud/ProfileSyncFixture.h"

namespace {

using namespace std::chrono_literals;
using game::AWSManager;
using game::CloudItem;
using game::DataBaseManager;
using game::DataType;

// A set variable is not enough: the settings read must also name an endpoint. SetUp and TearDown
// both ask here, so they agree on whether the fixture was ever built.
bool HaveServer() {
    const char* file = std::getenv("CORRIDORS_CLOUD_SETTINGS");
    return file && *file && game::CloudSettings::Read().endpointSet;
}

class ProfileSyncServerTest : public cloudtest::ProfileSyncFixture {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so without a server nothing below runs and the member
        // defaults stay as they are.
        if (!HaveServer()) GTEST_SKIP() << "no cloud server (CORRIDORS_CLOUD_SETTINGS)";
        ProfileSyncFixture::SetUp();
        settings_ = game::CloudSettings::Read();
        game::CloudSettings::Set(settings_);
        AWSManager::UseCloud(game::CloudLayer::MakeSignedCloud(settings_));
        // Starting with no identity forces callInitOfAwsData to obtain one, which the first test
        // then reads back.
        AWSManager::SetUniqueId("");
        inserted_ = DataBaseManager::OnDataInsertTedInAws.Subscribe([this] { ++insertedEvents_; });
    }
    void TearDown() override {
        // gtest calls TearDown after a skipped SetUp too; the base fixture must not be torn down
        // when it was never set up.
        if (!HaveServer()) return;
        // The subscription's lambda holds this, so it goes first. Default settings are put back
        // near the end so that no later test inherits the server's.
        inserted_.Reset();
        AWSManager::UseCloud(nullptr);
        engine::Http::Shutdown();
        game::CloudSettings::Set(game::CloudSettings{});
        ProfileSyncFixture::TearDown();
    }
    // Steps the app until done() holds. 400 rounds with a wait limit of 25 ms bound the waiting at
    // about 10 s, and done() is asked once more at the end so that the last Step still counts.
    template <class Done>
    bool Until(Done done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            (void)engine::Http::WaitForWorkers(25ms);
            Step();
        }
        return done();
    }
    // Collects the rows whose key equals value over as many pages as arrive. An empty optional
    // means the query failed and ends the wait as the last page does, so a failure shows up as
    // missing rows.
    std::vector<CloudItem> Rows(const std::string& table, const std::string& key, const std::string& value) {
        std::vector<CloudItem> rows;
        bool completed = false;
        AWSManager::QueryDataFromAWS(
            table, {{key, value, DataType::String, game::conditionExpression::Equals}}, std::nullopt,
            std::nullopt, true, -1, {}, [&](const std::optional<std::vector<CloudItem>>& page, bool last) {
                if (page) rows.insert(rows.end(), page->begin(), page->end());
                completed = last || !page;
            });
        EXPECT_TRUE(Until([&] { return completed; }));
        return rows;
    }

    game::CloudSettings settings_;
    int insertedEvents_ = 0;
    engine::Subscription inserted_;
};

TEST_F(ProfileSyncServerTest, AFreshPlayerGetsARowAndAServerGrantIsCreditedOnce) {
    AWSManager::callInitOfAwsData();
    // The counter is compared with exact values, 1, 2 and 3 for the three starts, so an event
    // raised twice for one start fails the wait.
    ASSERT_TRUE(Until([&] { return insertedEvents_ == 1; }));
    const std::string id = AWSManager::UniqueId();
    ASSERT_FALSE(id.empty());
    std::vector<CloudItem> rows = Rows(DataBaseManager::TABLE_UserProfile, "UniqueId", id);
    ASSERT_EQ(rows.size(), 1u);
    // Compares only the number of attributes with the launch list; the values are left to the
    // checks around it.
    EXPECT_EQ(rows[0].size(), DataBaseManager::GetUserDataAttributesForLaunch(true).size());
    EXPECT_EQ(rows[0].at("CoinsToAdd"), engine::cloud::DbValue::Number("0"));

    // The makers grant 50 coins in the table; the next start lets the cloud win and credits them once.
    const int before = Data()._TotalCoins;
    bool granted = false;
    AWSManager::UpdateDataInAWS(DataBaseManager::TABLE_UserProfile, {{"UniqueId", id, DataType::String}},
                                {{"CoinsToAdd", "50", DataType::Number}}, game::UpdateExpressionType::SET,
                                [&](bool ok) { granted = ok; });
    ASSERT_TRUE(Until([&] { return granted; }));
    // Raising the identity event again stands in for the next start without a restart of the
    // process.
    AWSManager::OnAWSUniqueIdFatched.Invoke(true);
    ASSERT_TRUE(Until([&] { return insertedEvents_ == 2; }));
    EXPECT_EQ(manager_->lastDirection, DataBaseManager::SyncDirection::AWSToLocal);
    EXPECT_EQ(Data()._TotalCoins, before + 50);
    // The push that clears the grant finishes some time after the event, so the table is asked
    // again until it reads 0. With 300 coins before the grant, the row must then hold a
    // CoinBalance of 350.
    ASSERT_TRUE(Until([&] {
        const auto now = Rows(DataBaseManager::TABLE_UserProfile, "UniqueId", id);
        return now.size() == 1 && now[0].at("CoinsToAdd") == engine::cloud::DbValue::Number("0");
    }));
    rows = Rows(DataBaseManager::TABLE_UserProfile, "UniqueId", id);
    EXPECT_EQ(rows[0].at("CoinBalance"), engine::cloud::DbValue::Number(std::to_string(before + 50)));

    // A third start finds nothing more to credit.
    AWSManager::OnAWSUniqueIdFatched.Invoke(true);
    // Waiting for the third event matters: an unchanged balance proves nothing until that start
    // has finished.
    ASSERT_TRUE(Until([&] { return insertedEvents_ == 3; }));
    EXPECT_EQ(Data()._TotalCoins, before + 50);
}

TEST_F(ProfileSyncServerTest, ASupportMessageArrivesInItsTable) {
    AWSManager::SetUniqueId(cloudtest::kPlayerId);
    // The optional tells "no answer yet" from an answer of false, which ends the wait and then
    // fails the expectation.
    std::optional<bool> outcome;
    const std::string message = "Stuck on level " + std::to_string(std::rand() % 100000);
    manager_->SendSupportDataToAWS("player@example.com", message, "Levels", [&](bool ok) { outcome = ok; });
    ASSERT_TRUE(Until([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome);
    bool found = false;
    bool completed = false;
    AWSManager::ScanDataFromAWS(DataBaseManager::TABLE_SupportData, std::nullopt, {},
                                [&](const std::optional<std::vector<CloudItem>>& page, bool last) {
                                    // A failed page counts as an empty one here. The |= keeps a
                                    // match found on an earlier page, since the scan covers the
                                    // whole table and other rows may follow.
                                    for (const CloudItem& row : page.value_or(std::vector<CloudItem>{}))
                                        found |= row.at("Comment") == engine::cloud::DbValue::Text(message);
                                    completed = last || !page;
                                });
    ASSERT_TRUE(Until([&] { return completed; }));
    EXPECT_TRUE(found);
}

}  // namespace
