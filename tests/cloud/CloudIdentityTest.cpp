// The installation's cloud identity on the scripted cloud: start-up with and without a stored id,
// the bounded start-up retry, offline starts, and an operation that waits for the environment and
// the identity before it goes out.

#include <gtest/gtest.h>

#include <chrono>

#include "cloud/DataBaseManager.h"
#include "tests/cloud/CloudLayerFixture.h"

namespace {

using game::AWSManager;
using game::GameUserType;
using game::IpAddressManager;
using Answer = engine::cloud::FakeCloud::IdentityAnswer;
using Status = AWSManager::RequestStatus;

// Sets no identity of its own, so a test that needs a stored id has to set it first.
class CloudIdentityTest : public cloudtest::CloudLayerFixture {};

// Both events are raised inside the call, before any frame runs. The wait that follows is longer
// than the one-second retry delay, so a late fetch or a second event would be noticed.
TEST_F(CloudIdentityTest, AStoredIdIsAnnouncedAtOnceWithoutAFetch) {
    AWSManager::SetUniqueId("us-west-2:5b2d1c3e-9a7f-4e61-b0d2-3c4b5a697887");
    AWSManager::callInitOfAwsData();
    EXPECT_EQ(initEvents_, std::vector<bool>{true});
    EXPECT_EQ(idEvents_, std::vector<bool>{true});
    Advance(3.0);
    EXPECT_TRUE(cloud_->fetches.empty());
    EXPECT_EQ(idEvents_.size(), 1u);
}

// Getting a new id takes two calls: the first starts the fetch and reports Processing, and the
// second finds the cached id, stores it and reports Success.
TEST_F(CloudIdentityTest, AFirstLaunchReportsProcessingThenFindsTheCachedId) {
    std::vector<Status> seen;
    AWSManager& manager = AWSManager::Instance();
    manager.FetchUserCognitoId([&](Status status) { seen.push_back(status); });
    Step();
    ASSERT_EQ(seen, std::vector<Status>{Status::Processing});
    // Processing does not store anything yet; the id exists in the cache but not in AWSManager.
    EXPECT_TRUE(AWSManager::UniqueId().empty());
    manager.FetchUserCognitoId([&](Status status) { seen.push_back(status); });
    // No frame runs after the second call, so its answer came from within the call.
    EXPECT_EQ(seen, (std::vector<Status>{Status::Processing, Status::Success}));
    EXPECT_EQ(AWSManager::UniqueId(), cloud_->identityCache.at(cloudtest::kLivePool));
    // rfind with position 0 tests for a prefix, here the region of the live pool.
    EXPECT_EQ(AWSManager::UniqueId().rfind("us-west-2:", 0), 0u);

    // The start-up path: one fetch, the immediate second attempt reads the cache, one event.
    AWSManager::SetUniqueId("");
    // The cache has to be emptied along with the stored id, or start-up would find the old
    // identity and need no fetch.
    cloud_->identityCache.clear();
    cloud_->fetches.clear();
    AWSManager::callInitOfAwsData();
    Advance(3.0);
    EXPECT_EQ(cloud_->fetches.size(), 1u);
    EXPECT_EQ(idEvents_, std::vector<bool>{true});
    EXPECT_FALSE(AWSManager::UniqueId().empty());
}

// The fetch answers but leaves no id in the cache. Start-up then tries again almost at once, a
// third time one second later, and gives up without raising the id event.
TEST_F(CloudIdentityTest, AServiceThatNeverYieldsAnIdGetsThreeFetchesTheThirdASecondLater) {
    cloud_->identityAnswer = Answer::CachesNothing;
    AWSManager::callInitOfAwsData();
    Advance(5.0);
    ASSERT_EQ(cloud_->fetches.size(), 3u);
    EXPECT_LT(cloud_->fetches[1].time - cloud_->fetches[0].time, 0.1f);
    EXPECT_NEAR(cloud_->fetches[2].time - cloud_->fetches[1].time, 1.0f, 0.05f);
    EXPECT_TRUE(idEvents_.empty());
    // Ten more seconds show that no fourth attempt is pending.
    Advance(10.0);
    EXPECT_EQ(cloud_->fetches.size(), 3u);
}

// An error ends start-up after one fetch, in contrast to an answer that merely brings no id, which
// is retried.
TEST_F(CloudIdentityTest, AFailingServiceStopsAfterOneFetch) {
    cloud_->identityAnswer = Answer::Fails;
    AWSManager::callInitOfAwsData();
    Advance(3.0);
    EXPECT_EQ(cloud_->fetches.size(), 1u);
    EXPECT_TRUE(idEvents_.empty());
}

// The init event is raised even offline, so it says nothing about whether an id exists; the id
// event stays silent.
TEST_F(CloudIdentityTest, OfflineRaisesNothingAndTheFirstOperationAfterwardsFetches) {
    Offline();
    AWSManager::callInitOfAwsData();
    Advance(3.0);
    EXPECT_TRUE(cloud_->fetches.empty());
    EXPECT_TRUE(idEvents_.empty());
    EXPECT_EQ(initEvents_, std::vector<bool>{true});

    // Coming online is done with mobile data here, which has to count as a connection just like
    // the local network.
    engine::Device::SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    cloud_->AddTable(game::DataBaseManager::TABLE_UserProfile, "UniqueId");
    int answers = 0;
    AWSManager::UpdateDataInAWS(
        game::DataBaseManager::TABLE_UserProfile, {{"UniqueId", "x", game::DataType::String}},
        {{"Coins", "5", game::DataType::Number}}, game::UpdateExpressionType::SET, [&](bool) { ++answers; });
    Advance(1.0);
    // The update itself sets off the single fetch that start-up could not make, and its callback
    // still runs once.
    EXPECT_EQ(cloud_->fetches.size(), 1u);
    EXPECT_EQ(idEvents_, std::vector<bool>{true});
    EXPECT_EQ(answers, 1);
}

TEST_F(CloudIdentityTest, AnUpdateBeforeTheEnvironmentAndIdentityForwardsItsCallbackOnce) {
    // Undoes the Live type that the fixture set, so the update first has to wait for the
    // environment.
    IpAddressManager::gameUserType = GameUserType::NotDefined;
    cloud_->AddTable(game::DataBaseManager::TABLE_UserProfile, "UniqueId");
    std::vector<bool> answers;
    // The key is taken from the identity as it is at the call: still empty.
    AWSManager::UpdateDataInAWS(game::DataBaseManager::TABLE_UserProfile,
                                {{"UniqueId", AWSManager::UniqueId(), game::DataType::String}},
                                {{"Coins", "5", game::DataType::Number}}, game::UpdateExpressionType::SET,
                                [&](bool ok) { answers.push_back(ok); });
    Advance(2.0);
    EXPECT_EQ(IpAddressManager::gameUserType, GameUserType::Live);
    EXPECT_EQ(answers, std::vector<bool>{true});
    ASSERT_EQ(cloud_->updates.size(), 1u);
    // The waiting update keeps the key it was given; the id fetched in the meantime is not filled
    // in.
    EXPECT_EQ(cloud_->updates[0].key.at("UniqueId").text, "");
    EXPECT_EQ(idEvents_, std::vector<bool>{true});
}

// Live is the user type set by the fixture, so the live pool's entry goes and the test pool's
// entry stays.
TEST_F(CloudIdentityTest, AnIdentityResetClearsThePoolOfTheUserTypeOnly) {
    AWSManager& manager = AWSManager::Instance();
    cloud_->identityCache[cloudtest::kLivePool] = "us-west-2:aaaa";
    cloud_->identityCache[cloudtest::kTestPool] = "ap-southeast-1:bbbb";
    AWSManager::SetUniqueId("us-west-2:aaaa");
    manager.RemoveCognitoId();
    EXPECT_EQ(cloud_->identityCache.count(cloudtest::kLivePool), 0u);
    EXPECT_EQ(cloud_->identityCache.count(cloudtest::kTestPool), 1u);
    EXPECT_EQ(AWSManager::UniqueId(), "us-west-2:aaaa");  // the caller clears it
}

// Three calls give three outcomes: offline and unsigned requests end in Exception, and a stored id
// gives Success.
TEST_F(CloudIdentityTest, TheRestIdentityPathStoresOnlyAnIdItWasGiven) {
    AWSManager& manager = AWSManager::Instance();
    std::vector<Status> seen;
    Offline();
    manager.FetchUserCognitoIdForWindows([&](Status status) { seen.push_back(status); });
    // Back online, so the second failure comes from the missing credentials and not from the
    // connection.
    engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // No web service to hand out credentials: the identity request cannot be signed.
    manager.FetchUserCognitoIdForWindows([&](Status status) { seen.push_back(status); });
    for (int i = 0; i < 400 && seen.size() < 2; ++i) {
        (void)engine::Http::WaitForWorkers(std::chrono::milliseconds(25));
        Step();
    }
    AWSManager::SetUniqueId("us-west-2:aaaa");
    manager.FetchUserCognitoIdForWindows([&](Status status) { seen.push_back(status); });
    EXPECT_EQ(seen, (std::vector<Status>{Status::Exception, Status::Exception, Status::Success}));
    // This path does not use the identity client of the cloud layer, so the scripted cloud sees no
    // fetch.
    EXPECT_TRUE(cloud_->fetches.empty());
}

}  // namespace
