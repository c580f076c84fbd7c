// The social-login merge: how the login id compares with the one before it, and whether the login id
// already has a row, decide which account the player ends up in.

#include <gtest/gtest.h>

#include <string>

#include "cloud/AppleSignInManager.h"
#include "cloud/sync/SyncPopups.h"
#include "engine/core/objects/Templates.h"
#include "frame/stack/StackManager.h"
#include "tests/cloud/ProfileSyncFixture.h"

namespace {

using engine::cloud::DbItem;
using engine::cloud::DbValue;
using game::DataBaseManager;
using Direction = game::DataBaseManager::SyncDirection;

constexpr const char* kLoginA = "2000000000000002";
constexpr const char* kLoginB = "3000000000000003";

class SocialMergeTest : public cloudtest::ProfileSyncFixture {
protected:
    void SetUp() override {
        ProfileSyncFixture::SetUp();
        stack_ = &Make("StackManager").AddComponent<game::StackManager>();
        stack_->UICanvas = &Make("Canvas");
        for (const char* name : {"FbCoinsCollectPopup", "AlreadyClaimedRewardPopup", "MainMenu"}) {
            if (!engine::Templates::Exists(name))
                engine::Templates::Register(name, [](engine::GameObject&) {});
        }
        stack_->SpawnUIScreen("MainMenu");
    }

    // Logs in as `before` (when not the default id) and then as `now`, with only the second login
    // reaching the sync.
    void LogIn(const char* before, const char* now) {
        const std::string id = game::AWSManager::UniqueId();
        game::AWSManager::SetUniqueId("");
        if (std::string(before) != game::FacebookManager::kDefaultId) LoginAs(before);
        game::AWSManager::SetUniqueId(id);
        LoginAs(now);
    }

    game::StackManager* stack_ = nullptr;
};

enum class Rows { Failed, None, One };
struct MergeCase {
    const char* before;
    Rows rows;
    Direction direction;   // NotDefined: no sync of this account
    const char* popup;     // the screen on top afterwards
    bool removed;          // removedFBSyncLoading once the merge settled
    const char* uniqueId;  // "new": a freshly fetched identity
    int coins;
};

const MergeCase kMergeCases[] = {
    {kLoginA, Rows::Failed, Direction::NotDefined, "MainMenu", true, cloudtest::kPlayerId, 50},
    {kLoginA, Rows::None, Direction::LocalToAWS, "MainMenu", true, cloudtest::kPlayerId, 50},
    {kLoginA, Rows::One, Direction::AWSToLocal, "MainMenu", true, cloudtest::kPlayerId, 700},
    {"1", Rows::Failed, Direction::NotDefined, "MainMenu", true, cloudtest::kPlayerId, 50},
    {"1", Rows::None, Direction::LocalToAWS, "FbCoinsCollectPopup", true, cloudtest::kPlayerId, 150},
    {"1", Rows::One, Direction::AWSToLocal, "AlreadyClaimedRewardPopup", true, cloudtest::kOtherId, 700},
    {kLoginB, Rows::Failed, Direction::NotDefined, "MainMenu", true, cloudtest::kPlayerId, 50},
    {kLoginB, Rows::None, Direction::NotDefined, "FbCoinsCollectPopup", true, "new", 0},
    {kLoginB, Rows::One, Direction::AWSToLocal, "AlreadyClaimedRewardPopup", true, cloudtest::kOtherId, 700},
};

class SocialMergeTableTest : public SocialMergeTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(SocialMergeTableTest, TheLoginCaseAndTheRowDecideTheAccount) {
    const MergeCase& c = GetParam();
    Data()._TotalCoins = 50;
    engine::Prefs::SetInt("fb_login_reward", 100);
    if (c.rows == Rows::One) {
        const char* owner = std::string(c.before) == kLoginA ? cloudtest::kPlayerId : cloudtest::kOtherId;
        cloud_->AddRow(DataBaseManager::TABLE_UserProfile, {{"UniqueId", DbValue::Text(owner)},
                                                            {"FacebookId", DbValue::Text(kLoginA)},
                                                            {"CoinBalance", DbValue::Number("700")}});
    }
    manager_->lastDirection = Direction::NotDefined;
    // The login merge is the first read of the cloud in each case.
    if (c.rows == Rows::Failed) cloud_->failReadNumber = static_cast<int>(cloud_->queries.size()) + 1;
    LogIn(c.before, kLoginA);
    Advance(2.0);
    EXPECT_EQ(manager_->lastDirection, c.direction);
    EXPECT_EQ(stack_->PeekScreenName(), c.popup);
    EXPECT_EQ(manager_->removedFBSyncLoading, c.removed);
    if (std::string(c.uniqueId) == "new") {
        EXPECT_FALSE(game::AWSManager::UniqueId().empty());
        EXPECT_NE(game::AWSManager::UniqueId(), cloudtest::kPlayerId);
        // The fresh account got a row of its own and the first-login reward.
        EXPECT_NE(PlayerRow(game::AWSManager::UniqueId().c_str()), nullptr);
        EXPECT_EQ(Data()._TotalCoins, game::UserProfileData()._TotalCoins + 100);
    } else {
        EXPECT_EQ(game::AWSManager::UniqueId(), c.uniqueId);
        EXPECT_EQ(Data()._TotalCoins, c.coins);
    }
}

INSTANTIATE_TEST_SUITE_P(LoginCases, SocialMergeTableTest, ::testing::ValuesIn(kMergeCases));

// The sign-in with the other store's account merges the same way but pays no reward.
struct AppleCase {
    const char* before;  // the id signed in before, "0" for none
    Rows rows;
    Direction direction;
    bool removed;
    const char* uniqueId;  // "new": a freshly fetched identity
    int coins;
};

constexpr const char* kAppleA = "001234.apple-a";
constexpr const char* kAppleB = "005678.apple-b";

const AppleCase kAppleCases[] = {
    {kAppleA, Rows::Failed, Direction::NotDefined, true, cloudtest::kPlayerId, 50},
    {kAppleA, Rows::None, Direction::LocalToAWS, true, cloudtest::kPlayerId, 50},
    {kAppleA, Rows::One, Direction::AWSToLocal, true, cloudtest::kPlayerId, 700},
    {"0", Rows::Failed, Direction::NotDefined, true, cloudtest::kPlayerId, 50},
    {"0", Rows::None, Direction::LocalToAWS, true, cloudtest::kPlayerId, 50},
    {"0", Rows::One, Direction::AWSToLocal, true, cloudtest::kOtherId, 700},
    {kAppleB, Rows::Failed, Direction::NotDefined, true, cloudtest::kPlayerId, 50},
    {kAppleB, Rows::None, Direction::NotDefined, true, "new", 0},
    {kAppleB, Rows::One, Direction::AWSToLocal, true, cloudtest::kOtherId, 700},
};

class AppleMergeTableTest : public SocialMergeTest, public ::testing::WithParamInterface<AppleCase> {
protected:
    void SetUp() override {
        SocialMergeTest::SetUp();
        apple_ = &Make("AppleSignInManager").AddComponent<game::AppleSignInManager>();
    }
    game::AppleSignInManager* apple_ = nullptr;
};

TEST_P(AppleMergeTableTest, TheSignInCaseAndTheRowDecideTheAccount) {
    const AppleCase& c = GetParam();
    Data()._TotalCoins = 50;
    if (c.rows == Rows::One) {
        const char* owner = std::string(c.before) == kAppleA ? cloudtest::kPlayerId : cloudtest::kOtherId;
        cloud_->AddRow(DataBaseManager::TABLE_UserProfile, {{"UniqueId", DbValue::Text(owner)},
                                                            {"Apple_Id", DbValue::Text(kAppleA)},
                                                            {"CoinBalance", DbValue::Number("700")}});
    }
    if (std::string(c.before) != game::AppleSignInManager::kDefaultId) {
        const std::string id = game::AWSManager::UniqueId();
        game::AWSManager::SetUniqueId("");  // the earlier sign-in reaches no sync
        apple_->SignIn(c.before);
        game::AWSManager::SetUniqueId(id);
    }
    manager_->lastDirection = Direction::NotDefined;
    if (c.rows == Rows::Failed) cloud_->failReadNumber = static_cast<int>(cloud_->queries.size()) + 1;
    apple_->SignIn(kAppleA);
    Advance(2.0);
    EXPECT_EQ(manager_->lastDirection, c.direction);
    EXPECT_EQ(stack_->PeekScreenName(), "MainMenu");
    EXPECT_EQ(manager_->removedFBSyncLoading, c.removed);
    if (std::string(c.uniqueId) == "new") {
        EXPECT_FALSE(game::AWSManager::UniqueId().empty());
        EXPECT_NE(game::AWSManager::UniqueId(), cloudtest::kPlayerId);
        EXPECT_NE(PlayerRow(game::AWSManager::UniqueId().c_str()), nullptr);
        EXPECT_EQ(Data()._TotalCoins, game::UserProfileData()._TotalCoins);
    } else {
        EXPECT_EQ(game::AWSManager::UniqueId(), c.uniqueId);
        EXPECT_EQ(Data()._TotalCoins, c.coins);
    }
    // The player's own row carries the sign-in id once it was pushed.
    if (c.direction == Direction::LocalToAWS) {
        const engine::cloud::DbItem* row = PlayerRow();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->at("Apple_Id"), DbValue::Text(kAppleA));
    }
}

INSTANTIATE_TEST_SUITE_P(SignInCases, AppleMergeTableTest, ::testing::ValuesIn(kAppleCases));

TEST_F(SocialMergeTest, AnUnprovedStoreSignInNeverSwitchesTheAccount) {
    auto& apple = Make("AppleSignInManager").AddComponent<game::AppleSignInManager>();
    cloud_->AddRow(DataBaseManager::TABLE_UserProfile, {{"UniqueId", DbValue::Text(cloudtest::kOtherId)},
                                                        {"Apple_Id", DbValue::Text(kAppleA)},
                                                        {"CoinBalance", DbValue::Number("700")}});
    Data()._TotalCoins = 50;
    apple.previousAppleId = kAppleB;
    apple.appleUserId = kAppleA;
    apple.identityToken = "forged";
    manager_->AppleSync();
    Advance(2.0);
    EXPECT_EQ(game::AWSManager::UniqueId(), cloudtest::kPlayerId);
    EXPECT_EQ(Data()._TotalCoins, 50);
    EXPECT_EQ(LinesWith("was not proved"), 1);
}

TEST_F(SocialMergeTest, AnUnprovedIdNeverSwitchesTheAccount) {
    cloud_->AddRow(DataBaseManager::TABLE_UserProfile, {{"UniqueId", DbValue::Text(cloudtest::kOtherId)},
                                                        {"FacebookId", DbValue::Text(kLoginA)},
                                                        {"CoinBalance", DbValue::Number("700")}});
    Data()._TotalCoins = 50;
    const std::string id = game::AWSManager::UniqueId();
    game::AWSManager::SetUniqueId("");
    LoginAs(kLoginB);
    game::AWSManager::SetUniqueId(id);
    // An id that did not come from the network's login, with no token for it.
    facebook_->previousFacebookId = kLoginB;
    facebook_->meId = kLoginA;
    facebook_->accessToken = "forged";
    manager_->FacebookSync();
    Advance(2.0);
    EXPECT_EQ(game::AWSManager::UniqueId(), cloudtest::kPlayerId);
    EXPECT_EQ(Data()._TotalCoins, 50);
    EXPECT_EQ(LinesWith("was not proved"), 1);
}

TEST_F(SocialMergeTest, AFailedFetchOfTheOtherAccountLeavesThePlayerAsTheyWere) {
    Data()._TotalCoins = 640;
    ASSERT_TRUE(Data().UserProfileDataClassToXml(false).ok());
    const DbItem row = {{"UniqueId", DbValue::Text(cloudtest::kOtherId)},
                        {"CoinBalance", DbValue::Number("9")}};
    cloud_->failReadNumber = 1;
    manager_->ResetSyncData(row);
    Advance(2.0);
    EXPECT_EQ(game::AWSManager::UniqueId(), cloudtest::kPlayerId);
    EXPECT_EQ(Data()._TotalCoins, 640);
    profile_->_UserProfileData.reset();
    EXPECT_EQ(profile_->Data()._TotalCoins, 640);
}

}  // namespace

namespace {

TEST_F(SocialMergeTest, TheProgressPopupClosesWithTheSyncOrAfterTwoMinutes) {
    game::sync_popups::RegisterTemplates();
    const struct {
        const char* what;
        float endsAt;  // when the sync ends; negative: never
        float openAt;  // still open here
        float closedBy;
    } cases[] = {
        {"a sync ending at once", 0.5f, 0.1f, 5.5f},
        {"a sync ending after 12 s", 12.0f, 11.0f, 15.5f},
        {"a sync that never ends", -1.0f, 119.0f, 120.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manager_->removedFBSyncLoading = false;
        manager_->FacebookLoginPopUp();
        Step();
        ASSERT_EQ(stack_->PeekScreenName(), "P_facebookSync");
        float now = 0;
        auto advanceTo = [&](float t) {
            while (now + 0.25f <= t) {
                Advance(0.25f);
                now += 0.25f;
                // Only the flag: the sync's own close of the popup is left out, so the popup's
                // own checks are what closes it.
                if (c.endsAt >= 0 && now >= c.endsAt) manager_->removedFBSyncLoading = true;
            }
        };
        advanceTo(c.openAt);
        EXPECT_EQ(stack_->PeekScreenName(), "P_facebookSync");
        advanceTo(c.closedBy);
        EXPECT_EQ(stack_->PeekScreenName(), "MainMenu");
    }
    // Closing a reward popup after the sync ended opens no progress popup.
    manager_->removedFBSyncLoading = true;
    manager_->FacebookLoginPopUp();
    Step();
    EXPECT_EQ(stack_->PeekScreenName(), "MainMenu");
}

}  // namespace
