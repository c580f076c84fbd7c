// The cloud side of the consent record on the scripted cloud: the personalised-ads choice in the
// profile row, an erasure request in the profile row and the table of pending requests, and its
// withdrawal.

#include <gtest/gtest.h>

#include "cloud/DataBaseManager.h"
#include "cloud/ErasureRequests.h"
#include "tests/cloud/CloudLayerFixture.h"

namespace {

using engine::cloud::DbValue;
using game::AWSManager;
using game::DataBaseManager;
using game::ErasureRequests;
using Status = AWSManager::RequestStatus;

// This id serves both as the signed-in player's unique id and as the key of the rows looked up
// below, so writes made for the current player land where the helpers read.
constexpr const char* kId = "us-west-2:5b2d1c3e-9a7f-4e61-b0d2-3c4b5a697887";

class ConsentRecordsTest : public cloudtest::CloudLayerFixture {
protected:
    void SetUp() override {
        CloudLayerFixture::SetUp();
        AWSManager::SetUniqueId(kId);
        // The two tables spell their key attribute differently, UniqueId here and Unique_Id for
        // the pending requests. A key built with the wrong spelling would not name a row in the
        // other table.
        cloud_->AddTable(DataBaseManager::TABLE_UserProfile, "UniqueId");
        cloud_->AddTable(AWSManager::kDeleteRequestTable, "Unique_Id");
        // The old time stamp gives the consent test a value to see replaced, and TotalCoins is a
        // bystander that a consent write must leave at 120.
        cloud_->AddRow(DataBaseManager::TABLE_UserProfile,
                       {{"UniqueId", DbValue::Text(kId)},
                        {"ads_personalized_timeStamp", DbValue::Text("1700000000")},
                        {"TotalCoins", DbValue::Number("120")}});
    }
    // The row pointer is dereferenced unchecked, which holds because SetUp adds this row and the
    // tests here never delete it.
    const engine::cloud::DbItem& Profile() const {
        return *cloud_->Row(DataBaseManager::TABLE_UserProfile, kId);
    }
    // A null result means that no request is pending. The row is looked up anew on each call, so
    // an insert or a delete shows at once.
    const engine::cloud::DbItem* Pending() const { return cloud_->Row(AWSManager::kDeleteRequestTable, kId); }
};

TEST_F(ConsentRecordsTest, SwitchingPersonalisedAdsOffWritesOnlyTheConsentAttributes) {
    // The three values are the modified flag, the status and the time stamp, in that order, so
    // true, false records a changed choice that is now off.
    AWSManager::UpdatePersonalizeData({true, false, "1766900000"});
    Advance(0.2);
    EXPECT_EQ(Profile().at("ads_personalized_status"), DbValue::Boolean(false));
    EXPECT_EQ(Profile().at("ads_personalized_modified"), DbValue::Boolean(true));
    EXPECT_EQ(Profile().at("ads_personalized_timeStamp"), DbValue::Text("1766900000"));
    EXPECT_EQ(Profile().at("TotalCoins"), DbValue::Number("120"));
    // Comparing the whole expression of the one update proves that no other attribute was sent,
    // which the unchanged coin count alone would not: a rewrite with the same value would look
    // alike.
    ASSERT_EQ(cloud_->updates.size(), 1u);
    EXPECT_EQ(cloud_->updates[0].updateExpression,
              "SET ads_personalized_modified = :ads_personalized_modified,ads_personalized_status = "
              ":ads_personalized_status,ads_personalized_timeStamp = :ads_personalized_timeStamp");
}

TEST_F(ConsentRecordsTest, ARequestAndItsWithdrawalLeaveTheRowsInTurn) {
    std::vector<Status> answers;
    ErasureRequests::Request("1767500000", "1766900000", "2027-01-04 05:33:20",
                             [&](Status status) { answers.push_back(status); });
    Advance(0.3);
    // A request touches two rows but answers once, so the caller gets one status for the pair.
    EXPECT_EQ(answers, std::vector<Status>{Status::Success});
    EXPECT_EQ(Profile().at("delete_request_status"), DbValue::Boolean(true));
    EXPECT_EQ(Profile().at("delete_request_timestamp"), DbValue::Text("1767500000"));
    EXPECT_EQ(Profile().at("delete_request_current_timestamp"), DbValue::Text("1766900000"));
    ASSERT_NE(Pending(), nullptr);  // made by the update: there was no row
    EXPECT_EQ(Pending()->at("GameName"), DbValue::Text(game::CloudSettings::Current().gameName));
    EXPECT_EQ(Pending()->at("Delete_Time"), DbValue::Text("2027-01-04 05:33:20"));

    ErasureRequests::Withdraw("1766900100", [&](Status status) { answers.push_back(status); });
    Advance(0.3);
    // The list still holds the answer to the request, so the withdrawal adds exactly one more.
    EXPECT_EQ(answers, (std::vector<Status>{Status::Success, Status::Success}));
    EXPECT_EQ(Profile().at("delete_request_status"), DbValue::Boolean(false));
    // Withdrawing keeps the attribute and overwrites it with the four-letter text NULL, so a
    // reader must compare text and not test for absence.
    EXPECT_EQ(Profile().at("delete_request_timestamp"), DbValue::Text("NULL"));
    EXPECT_EQ(Profile().at("delete_request_current_timestamp"), DbValue::Text("1766900100"));
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(ConsentRecordsTest, AFailedProfileUpdateKeepsThePendingRow) {
    ErasureRequests::Request("1767500000", "1766900000", "2027-01-04 05:33:20", [](Status) {});
    Advance(0.3);
    ASSERT_NE(Pending(), nullptr);
    // Writes start to fail only after the request has gone through, so there is a pending row for
    // the withdrawal to keep.
    cloud_->failWrites = true;
    std::vector<Status> answers;
    ErasureRequests::Withdraw("1766900100", [&](Status status) { answers.push_back(status); });
    Advance(0.3);
    EXPECT_EQ(answers, std::vector<Status>{Status::Exception});
    // The empty delete list shows that the withdrawal stopped at the failed profile update and did
    // not go on to the table. The profile and the pending row thus still agree that a request
    // stands.
    EXPECT_TRUE(cloud_->deletes.empty());
    EXPECT_NE(Pending(), nullptr);
}

TEST_F(ConsentRecordsTest, TheTableRowIsTheSameWhateverTheStatusPassed) {
    AWSManager::UpdateDeleteReqData_DeleteTable(false, "2027-01-04 05:33:20", [](Status) {});
    AWSManager::UpdateDeleteReqData_DeleteTable(true, "2027-01-04 05:33:20", [](Status) {});
    Advance(0.3);
    ASSERT_EQ(cloud_->updates.size(), 2u);
    // The calls differ only in the boolean, so equal expressions and equal values show that it
    // does not reach the table row.
    EXPECT_EQ(cloud_->updates[0].updateExpression, cloud_->updates[1].updateExpression);
    EXPECT_EQ(cloud_->updates[0].expressionValues, cloud_->updates[1].expressionValues);
    EXPECT_EQ(cloud_->updates[0].key.at("Unique_Id"), DbValue::Text(kId));
}

TEST_F(ConsentRecordsTest, OfflineNoneOfTheFourSendsOrAnswers) {
    Offline();
    int answers = 0;
    AWSManager::UpdatePersonalizeData({});
    AWSManager::UpdateDeleteReqData_Userprofile(true, "1", "2", [&](Status) { ++answers; });
    AWSManager::UpdateDeleteReqData_DeleteTable(true, "1", [&](Status) { ++answers; });
    AWSManager::DeleteRecordFrom_DeleteReqTable([&](Status) { ++answers; });
    Advance(1.0);
    // Offline, a callback is not run even with a failure status, so a caller must not rely on an
    // answer to carry on. The second advanced above is longer than the 0.3 that the online tests
    // need.
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(cloud_->updates.empty());
    EXPECT_TRUE(cloud_->deletes.empty());
}

}  // namespace
