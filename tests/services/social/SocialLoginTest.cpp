// The social login: starting the network, the dialog's outcomes, the profile read and what it keeps,
// malformed answers, the logout, and the friend list's refetch rule.

#include <gtest/gtest.h>

#include "engine/render/sprites/Sprite.h"
#include "engine/storage/Prefs.h"
#include "profile/UserProfile.h"
#include "startup/SocialWiring.h"
#include "tests/services/social/SocialFixture.h"

namespace game::testing {
namespace {

using Outcome = engine::SocialNetworkStandIn::LoginOutcome;

// Adds a count of graph calls by path and a counter for the logged-in event. A test that wants the
// counter subscribes itself, and the moment it does so decides which logins are counted.
class SocialLoginTest : public SocialFixture {
protected:
    // Compares whole paths, so a read of /me/friends does not count towards /me; each match adds
    // the 1 that true converts to.
    int GraphCallsTo(std::string_view path) {
        int count = 0;
        for (const auto& call : Manager().sdk().graphCalls()) count += call.path == path;
        return count;
    }
    int loggedInEvents = 0;
};

// With no InitFacebook beforehand the login finds the network down: it answers false within the
// call, yet starts the network, and the id stays at its default.
TEST_F(SocialLoginTest, ALoginWhileTheNetworkIsStillStartingAnswersNoAtOnce) {
    FacebookManager& manager = Manager();
    manager.Login();
    EXPECT_EQ(responses, std::vector<bool>{false});
    EXPECT_FALSE(manager.IsUserLoggedIn());
    EXPECT_TRUE(manager.IsInitialized()) << "the network starts for the next try";
    EXPECT_EQ(manager.meId, FacebookManager::kDefaultId);
}

TEST_F(SocialLoginTest, TheDialogsOutcomeDecidesTheAnswer) {
    const struct {
        const char* name;
        Outcome outcome;
        bool in;
    } cases[] = {{"logged in", Outcome::In, true},
                 {"cancelled", Outcome::Cancelled, false},
                 {"failed", Outcome::Failed, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp and TearDown round the whole test, not round each case, so the world is
        // rebuilt by hand. Tearing down comes first because gtest's SetUp has already run, and the
        // last case's SetUp is matched by gtest's own TearDown.
        TearDown();
        SetUp();
        engine::SocialNetworkStandIn::SetLoginOutcome(c.outcome);
        FacebookManager& manager = Manager();
        manager.InitFacebook();
        manager.Login();
        EXPECT_EQ(responses, std::vector<bool>{c.in});
        EXPECT_EQ(manager.IsUserLoggedIn(), c.in);
        // The "1" passed here is the fallback for a missing key, so getting it back shows that a
        // cancelled or failed login stored no id.
        EXPECT_EQ(engine::Prefs::GetString(FacebookManager::kIdKey, "1"), c.in ? kMe : "1");
        EXPECT_EQ(manager.meName, c.in ? "Sam Doe" : "");
    }
}

TEST_F(SocialLoginTest, ALoginWhenLoggedInSkipsTheDialogBlocksInputAndReadsTheProfileAgain) {
    FacebookManager& manager = LoggedIn();
    Advance(3);
    // Subscribing after the first login leaves that one out, so the count of 1 below belongs to
    // the second login alone.
    auto reads = FacebookManager::OnFacebookLoggedIn.Subscribe([this] { ++loggedInEvents; });
    // The dialog would now refuse: only a skipped dialog can answer yes.
    engine::SocialNetworkStandIn::SetLoginOutcome(Outcome::Cancelled);
    manager.Login();
    // One yes comes from LoggedIn and one from the second login. The extra parentheses keep the
    // comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(responses, (std::vector<bool>{true, true}));
    EXPECT_EQ(loggedInEvents, 1) << "the sync runs again";
    EXPECT_EQ(manager.previousFacebookId, kMe) << "the same account: the same-account rule";
    EXPECT_FALSE(InputController::canInput());
    // The two steps bracket the end of the block: 0.1 s before it input is still refused, and 0.3
    // s later, 0.2 s past it, input is free again.
    Advance(FacebookManager::kProfileReadBlockSeconds - 0.1);
    EXPECT_FALSE(InputController::canInput());
    Advance(0.3);
    EXPECT_TRUE(InputController::canInput());
}

TEST_F(SocialLoginTest, OfflineAtTheProfileReadEndsTheLoginWithoutAWord) {
    // Set before LoggedIn, whose login then gets as far as the profile read and stops: no answer,
    // no call to /me and the default id.
    SocialLinks::IsInternetAvailable = [] { return false; };
    FacebookManager& manager = LoggedIn();
    EXPECT_TRUE(responses.empty());
    EXPECT_EQ(manager.meId, FacebookManager::kDefaultId);
    EXPECT_EQ(GraphCallsTo("/me"), 0);
}

TEST_F(SocialLoginTest, AMalformedProfileAnswerEndsTheReadAsAFailedOne) {
    // An id becomes part of request paths, as in /11/picture, so one with dots and slashes is
    // turned down like a missing one. A JSON number does not pass either: the id has to be a
    // string.
    const struct {
        const char* name;
        const char* answer;
    } cases[] = {
        {"not JSON", R"({"id": "1000000000000042", "name": )"},
        {"not an object", R"(["1000000000000042"])"},
        {"no id", R"({"name": "Sam"})"},
        {"an id that is not a number", R"({"id": "../1/apprequests", "name": "Sam"})"},
        {"an id of the wrong type", R"({"id": 17, "name": "Sam"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::SocialNetworkStandIn::SetGraphAnswer("/me", c.answer);
        FacebookManager& manager = Manager();
        manager.InitFacebook();
        manager.Login();
        EXPECT_TRUE(responses.empty());
        EXPECT_EQ(manager.meId, FacebookManager::kDefaultId);
        EXPECT_EQ(engine::Prefs::GetString(FacebookManager::kIdKey, "1"), "1");
        EXPECT_EQ(warnings.size(), 1u) << "one line says why";
    }
}

TEST_F(SocialLoginTest, AProfileReadBeforeTheCloudIdentityKeepsTheIdAndHandsItOn) {
    auto reads = FacebookManager::OnFacebookLoggedIn.Subscribe([this] { ++loggedInEvents; });
    FacebookManager& manager = LoggedIn();
    EXPECT_EQ(manager.meId, kMe);
    EXPECT_EQ(manager.previousFacebookId, FacebookManager::kDefaultId);
    EXPECT_EQ(engine::Prefs::GetString(FacebookManager::kIdKey), kMe);
    EXPECT_TRUE(manager.IsLoginProved());
    // The cloud side decides whether to sync: it does only once it has an identity.
    EXPECT_EQ(loggedInEvents, 1);
    Step(2);
    ASSERT_NE(manager.mePhoto, nullptr) << "the own picture arrives a frame later";
    EXPECT_GT(manager.mePhoto->size().x, 0);
}

TEST_F(SocialLoginTest, TheSocialPictureReplacesOnlyTheDefaultPicture) {
    SocialWiring::Wire();
    auto& profile = Make("UserProfile").AddComponent<UserProfile>();
    for (const std::string& shown : {profile.defaultPhoto, std::string("Avatar_3")}) {
        SCOPED_TRACE(shown);
        profile.playerDisplayImage = shown;
        FacebookManager& manager = LoggedIn();
        Step(2);
        ASSERT_NE(manager.mePhoto, nullptr);
        // With the default photo shown the right side is false, so the picture must have changed;
        // with Avatar_3 it is true, so the picture must be the same as before.
        EXPECT_EQ(profile.playerDisplayImage == shown, shown != profile.defaultPhoto);
        manager.Logout();
    }
}

TEST_F(SocialLoginTest, LogoutKeepsTheIdSoAnotherAccountNextIsASwitch) {
    FacebookManager& manager = LoggedIn();
    manager.Logout();
    EXPECT_EQ(responses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(manager.IsUserLoggedIn());
    EXPECT_EQ(manager.meId, kMe);
    EXPECT_EQ(engine::Prefs::GetString(FacebookManager::kIdKey), kMe);

    // The stored id survived the logout, so the next login can compare: first a different account,
    // where previousFacebookId holds the old id, then the same one, where both ids are equal.
    UseAccount("2000000000000002");
    manager.Login();
    EXPECT_EQ(manager.previousFacebookId, kMe) << "another account than the stored one";
    EXPECT_EQ(manager.meId, "2000000000000002");

    manager.Logout();
    UseAccount("2000000000000002");
    manager.Login();
    EXPECT_EQ(manager.previousFacebookId, manager.meId) << "the same account again";

    manager.Logout();
    responses.clear();
    manager.Logout();
    EXPECT_TRUE(responses.empty()) << "nobody logged in: nothing to tell";
}

TEST_F(SocialLoginTest, ALoginLastsOverRuns) {
    LoggedIn();
    FacebookManager& manager = Manager();
    // Plays the end of a run: the object goes, while the stored values remain. Clearing the
    // fixture's pointer below keeps Manager() from returning the destroyed object.
    engine::Destroy(manager.gameObject());
    Step();
    social = nullptr;
    responses.clear();
    FacebookManager& next = Manager();
    EXPECT_TRUE(next.IsUserLoggedIn());
    EXPECT_EQ(next.meId, kMe) << "the stored id";
    next.InitFacebook();
    EXPECT_TRUE(responses.empty());
    Advance(0.6);
    EXPECT_EQ(responses, std::vector<bool>{true}) << "the start reads the profile again half a second later";
}

TEST_F(SocialLoginTest, OneFriendIsFetchedAgainTwoAreKept) {
    // The last number is the calls made for two requests. The rule goes by the friends kept, not
    // those sent: the third case sends three, keeps one and is fetched again. A refetch replaces
    // the list, since one friend fetched twice is still listed once.
    const struct {
        const char* name;
        const char* friends;
        std::size_t listed;
        int fetches;
    } cases[] = {
        {"one friend", R"("friends": [{"id": "11"}])", 1, 2},
        {"two friends", R"("friends": [{"id": "11"}, {"id": "12"}])", 2, 1},
        {"a friend without a valid id is left out",
         R"("friends": [{"id": "11"}, {"id": "a/b"}, {"name": "x"}])", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        FacebookManager& manager = LoggedIn();
        UseAccount(kMe, c.friends);
        int announced = 0;
        auto fetched = FacebookManager::OnFriendsDataFetched.Subscribe(
            [&](const std::vector<PlayingFriendsData>&) { ++announced; });
        manager.GetPlayingFriendsList();
        manager.GetPlayingFriendsList();
        EXPECT_EQ(manager.lstPlayingFriendsData.size(), c.listed);
        EXPECT_EQ(GraphCallsTo("/me/friends"), c.fetches);
        EXPECT_EQ(announced, 2);
        EXPECT_TRUE(manager.lstPlayingFriendsData.front().HasImage) << "pictures come one at a time";
        EXPECT_TRUE(manager.lstPlayingFriendsImage.empty());
    }
}

TEST_F(SocialLoginTest, PictureAddressesAndDeletesTakeOnlyTheNetworksIds) {
    FacebookManager& manager = LoggedIn();
    EXPECT_EQ(FacebookManager::PictureUrl("11"),
              engine::SocialNetworkStandIn::GraphHost() + "/11/picture?type=large");
    EXPECT_EQ(FacebookManager::PictureUrl("../me"), "");
    // Four of the five are refused with a warning each: the empty one and those with a dot, a
    // slash or a space. Digits joined by an underscore pass.
    for (const char* id : {"", "../me", "me/friends", "12 34", "1234_5678"}) manager.DeleteAppRequests(id);
    std::vector<std::string> deleted;
    for (const auto& call : manager.sdk().graphCalls())
        if (call.method == "DELETE") deleted.push_back(call.path);
    EXPECT_EQ(deleted, std::vector<std::string>{"1234_5678"});
    EXPECT_EQ(WarningsWith("no delete"), 4);
}

}  // namespace
}  // namespace game::testing
