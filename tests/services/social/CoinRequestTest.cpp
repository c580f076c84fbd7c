// Coin requests between friends: the once-a-day rule over the local log, sending and its log entries,
// and the incoming list with its duplicates and invitations.

#include <gtest/gtest.h>

#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "tests/services/social/SocialFixture.h"

namespace game::testing {
namespace {

// Plays a logged-in account with two friends against a clock the test moves by hand. A send goes
// through SendAppRequest, which logs an entry per recipient and clears that friend's flag;
// UpdateRequest later compares the logged times with the clock and sets the flags again.
// WithFriends prepares this state in a fixed order: clock, login, account with friends, friends
// list. The incoming side is fed by replacing the account's JSON and read back from the manager's
// list and its recorded graph calls.
constexpr const char* kFriendA = "11";
constexpr const char* kFriendB = "12";

class CoinRequestTest : public SocialFixture {
protected:
    // Logged in with two playing friends listed, the clock at `now`.
    FacebookManager& WithFriends(RequestTime now) {
        // Set before the login so that the manager reads the test's time, not the real one, from
        // its first use of the clock.
        SetClock(now);
        FacebookManager& manager = LoggedIn();
        // LoggedIn puts in an account without friends, so the friends have to be added after it
        // and before the list is fetched. In the other order the list would come back without
        // them.
        UseAccount(kMe, R"("friends": [{"id": "11", "name": "Ann"}, {"id": "12", "name": "Ben"}])");
        manager.GetPlayingFriendsList();
        return manager;
    }
    void SetClock(RequestTime now) {
        clock = now;
        // The hook reads the member at each call, so a test can move time under a running manager.
        // It captures this, and the fixture's TearDown clears it.
        FacebookManager::Clock = [this] { return clock; };
    }
    // The reference points into the manager's own list. Look the friend up again after anything
    // that may rebuild that list, as the tests do by calling this in each check.
    PlayingFriendsData& Friend(const char* id) {
        for (auto& f : Manager().lstPlayingFriendsData)
            if (f.Id == id) return f;
        throw std::runtime_error("no such friend");
    }
    std::vector<std::string> Sent(const std::string& data, const std::string& to) {
        std::vector<std::string> got;
        bool ok = false;
        // The callback fills locals by reference, so this relies on the answer arriving before
        // SendAppRequest returns. If it came a frame later, ok would still be false and the
        // expectation would fail.
        Manager().SendAppRequest("Coins", "Here you go", data, to,
                                 [&](bool success, const std::vector<std::string>& ids) {
                                     ok = success;
                                     got = ids;
                                 });
        EXPECT_TRUE(ok);
        return got;
    }
    std::string LogText() const {
        auto text = engine::Files::ReadText(dataDir() / RequestLog::kFileName);
        // A missing file reads as empty text, so a check that some text is absent from the log
        // also passes when there is no log.
        return text ? *text : std::string();
    }

    RequestTime clock{2026, 6, 15, 10, 0, 0};
};

// One larger part is enough. 20 March seen on 25 February counts as changed because 25 is above
// 20, although the month went back; seen on 10 March no part is larger, so it does not. 1 January
// 2027 passes on the year alone. Identical times are a case of their own and count as changed.
TEST_F(CoinRequestTest, TheDayRuleComparesYearMonthAndDayEachOnItsOwn) {
    const struct {
        const char* name;
        RequestTime now, sent;
        bool changed;
    } cases[] = {
        {"earlier the same day", {2026, 3, 5, 18, 0, 0}, {2026, 3, 5, 9, 30, 0}, false},
        {"the next day", {2026, 3, 6, 0, 0, 1}, {2026, 3, 5, 23, 59, 59}, true},
        {"31 December to 1 January", {2027, 1, 1, 0, 0, 0}, {2026, 12, 31, 23, 0, 0}, true},
        {"clock set back: 20 March seen on 25 February",
         {2026, 2, 25, 12, 0, 0},
         {2026, 3, 20, 12, 0, 0},
         true},
        {"clock set back: 20 March seen on 10 March",
         {2026, 3, 10, 12, 0, 0},
         {2026, 3, 20, 12, 0, 0},
         false},
        {"the very same second", {2026, 3, 5, 9, 30, 0}, {2026, 3, 5, 9, 30, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FacebookManager::IsDayChanged(c.now, c.sent), c.changed);
    }
}

TEST_F(CoinRequestTest, TimeTextsReadBackAndBadOnesCountAsTheSmallestTime) {
    const RequestTime afternoon{2024, 3, 5, 16, 7, 9};
    EXPECT_EQ(afternoon.ToText(), "3/5/2024 4:07:09 PM");
    EXPECT_EQ(RequestTime::Parse("3/5/2024 4:07:09 PM"), afternoon);
    // Twelve is the odd hour of this format: 12 AM is hour 0 and 12 PM stays 12, while 4 PM above
    // becomes 16.
    EXPECT_EQ(RequestTime::Parse("12/31/2026 12:00:00 AM"), (RequestTime{2026, 12, 31, 0, 0, 0}));
    EXPECT_EQ(RequestTime::Parse("12/31/2026 12:00:00 PM"), (RequestTime{2026, 12, 31, 12, 0, 0}));
    // Each text breaks one rule: nothing at all, another layout, a day February lacks, hour 13
    // beside PM, no AM or PM, and extra text after a valid time.
    for (const char* bad : {"", "2024-03-05 16:07:09", "2/30/2024 1:00:00 PM", "3/5/2024 13:07:09 PM",
                            "3/5/2024 4:07:09", "3/5/2024 4:07:09 PM trailing"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(RequestTime::Parse(bad));
    }
    FacebookManager& manager = WithFriends({2026, 6, 15, 10, 0, 0});
    manager.Insert_FBAppRequestNode(kMe, kFriendA, "send_coins", "not a time");
    // The clock passed in does not come back: the entry exists, and its unreadable stamp yields
    // the smallest time. That lies on a far earlier day, so UpdateRequest frees the friend.
    EXPECT_EQ(manager.Get_RequestTimeStamp(kMe, kFriendA, "send_coins", clock), RequestTime{});
    manager.UpdateRequest();
    EXPECT_TRUE(Friend(kFriendA).CanSendCoins) << "an unreadable stamp frees the friend";
}

TEST_F(CoinRequestTest, ASendBlocksOnlyThatKindUntilTheNextDay) {
    FacebookManager& manager = WithFriends({2026, 6, 15, 10, 0, 0});
    EXPECT_TRUE(Friend(kFriendA).CanSendCoins) << "no entry: free";
    EXPECT_TRUE(Friend(kFriendA).CanRequestCoins);
    EXPECT_EQ(Sent("send_coins", kFriendA), std::vector<std::string>{kFriendA});
    // The send itself clears the flag; no UpdateRequest is needed in between.
    EXPECT_FALSE(Friend(kFriendA).CanSendCoins);
    EXPECT_TRUE(Friend(kFriendA).CanRequestCoins) << "asking is independent";

    SetClock({2026, 6, 15, 22, 0, 0});
    manager.UpdateRequest();
    EXPECT_FALSE(Friend(kFriendA).CanSendCoins);
    EXPECT_TRUE(Friend(kFriendB).CanSendCoins);
    // Moving the clock alone changes no flag, so UpdateRequest follows. One second past midnight
    // is only about two hours after the last look and fourteen after the send, yet 16 is above 15:
    // the rule follows the calendar, not a span of 24 hours.
    SetClock({2026, 6, 16, 0, 0, 1});
    manager.UpdateRequest();
    EXPECT_TRUE(Friend(kFriendA).CanSendCoins);
    EXPECT_EQ(manager.xdoc_fbData.EntryCount(), 0) << "the expired entry is dropped";
}

TEST_F(CoinRequestTest, TwoRecipientsAppendTwoEntriesAndTheNextDayReplacesThem) {
    FacebookManager& manager = WithFriends({2026, 6, 15, 10, 0, 0});
    EXPECT_EQ(Sent("ask_coins", "11,12"), (std::vector<std::string>{kFriendA, kFriendB}));
    EXPECT_EQ(manager.xdoc_fbData.EntryCount(), 2);
    EXPECT_NE(LogText().find("6/15/2026 10:00:00 AM"), std::string::npos) << "written to the data folder";

    SetClock({2026, 6, 16, 9, 0, 0});
    // No UpdateRequest runs first, so the send has to replace yesterday's two entries by itself.
    // Plain appending would leave four.
    Sent("ask_coins", "11,12");
    EXPECT_EQ(manager.xdoc_fbData.EntryCount(), 2);
    EXPECT_EQ(LogText().find("6/15/2026"), std::string::npos);
    EXPECT_EQ(manager.Get_RequestTimeStamp(kMe, kFriendB, "ask_coins", {}),
              (RequestTime{2026, 6, 16, 9, 0, 0}));

    const std::string before = LogText();
    EXPECT_EQ(Sent("hello", kFriendA), std::vector<std::string>{kFriendA}) << "other data still goes out";
    EXPECT_EQ(LogText(), before) << "and leaves the log alone";
    EXPECT_TRUE(Friend(kFriendA).CanSendCoins);
}

TEST_F(CoinRequestTest, SendingNeedsALoginAndAClosedDialogSendsNothing) {
    Manager().InitFacebook();
    // ok starts true so that only the callback can turn it false, and it does so only when the
    // send failed and the id list is empty.
    bool called = false, ok = true;
    Manager().SendAppRequest("t", "m", "send_coins", kFriendA,
                             [&](bool success, const std::vector<std::string>& ids) {
                                 called = true;
                                 ok = success || !ids.empty();
                             });
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);

    FacebookManager& manager = WithFriends(clock);
    engine::SocialNetworkStandIn::SetRequestDialogSends(false);
    manager.SendAppRequest(
        "t", "m", "send_coins", kFriendA,
        [&](bool success, const std::vector<std::string>& ids) { ok = success || !ids.empty(); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(manager.xdoc_fbData.EntryCount(), 0);
    EXPECT_TRUE(Friend(kFriendA).CanSendCoins);
}

TEST_F(CoinRequestTest, IncomingRequestsKeepOnePerSenderAndKindAndDeleteInvitations) {
    FacebookManager& manager = WithFriends(clock);
    // Traced in order: 501_1 is kept, 502_1 repeats Ann's send_coins and is deleted, 503_1 is
    // another kind and kept, and 504_1 is an invitation and deleted. "../me" is Ben's first
    // send_coins and is kept, so 506_1 becomes the duplicate. That makes three listed and three
    // deleted.
    UseAccount(kMe, R"("apprequests": [
        {"id": "501_1", "from": {"id": "11", "name": "Ann"}, "data": "send_coins"},
        {"id": "502_1", "from": {"id": "11", "name": "Ann"}, "data": "send_coins"},
        {"id": "503_1", "from": {"id": "11", "name": "Ann"}, "data": "ask_coins"},
        {"id": "504_1", "from": {"id": "12", "name": "Ben"}, "data": "invite_friend"},
        {"id": "../me", "from": {"id": "12", "name": "Ben"}, "data": "send_coins"},
        {"id": "506_1", "from": {"id": "12", "name": "Ben"}, "data": "send_coins"}])");
    std::vector<std::size_t> announced;
    auto listed = FacebookManager::OnApprequestListReceived.Subscribe(
        [&](const std::vector<AppRequestsData>& list) { announced.push_back(list.size()); });
    manager.GetAppRequestData();
    ASSERT_EQ(manager.lstAppRequestsData.size(), 3u);
    EXPECT_EQ(manager.lstAppRequestsData[0].request_id, "501_1");
    EXPECT_EQ(manager.lstAppRequestsData[1].requestType, "ask_coins");
    EXPECT_EQ(manager.lstAppRequestsData[2].request_id, "../me") << "listed, but never a graph path";
    std::vector<std::string> deleted;
    for (const auto& call : manager.sdk().graphCalls())
        if (call.method == "DELETE") deleted.push_back(call.path);
    EXPECT_EQ(deleted, (std::vector<std::string>{"502_1", "504_1", "506_1"}));
    EXPECT_EQ(announced, std::vector<std::size_t>{3});

    // The same list again: nothing new is listed.
    manager.GetAppRequestData();
    EXPECT_EQ(manager.lstAppRequestsData.size(), 3u);

    // A query while one is under way only tells the list again.
    const auto calls = manager.sdk().graphCalls().size();
    // Set by hand to imitate a query still waiting for its answer. The unchanged call count then
    // shows that no second one was sent.
    manager.isAppRequesCalled = true;
    manager.GetAppRequestData();
    EXPECT_EQ(manager.sdk().graphCalls().size(), calls);
    EXPECT_EQ(announced.back(), 3u);
}

TEST_F(CoinRequestTest, AnUnreadableLogIsPutAsideAndAFreshOneStarts) {
    // Written before WithFriends creates the manager, so the broken file is what it finds. The
    // text stops inside a tag and cannot parse as XML.
    ASSERT_TRUE(engine::Files::WriteAtomic(dataDir() / RequestLog::kFileName,
                                           std::string_view("<FacebookData><FBReq"))
                    .ok());
    FacebookManager& manager = WithFriends(clock);
    EXPECT_EQ(manager.xdoc_fbData.EntryCount(), 0);
    EXPECT_EQ(WarningsWith("does not read"), 1);
    Sent("send_coins", kFriendA);
    EXPECT_EQ(manager.xdoc_fbData.EntryCount(), 1);
}

}  // namespace
}  // namespace game::testing
