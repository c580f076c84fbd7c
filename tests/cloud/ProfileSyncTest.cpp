// Profile sync: which copy wins a fetch, when the row is fetched, the first start's insert, and the
// social-login merges.

#include <gtest/gtest.h>

#include <string>

#include "cloud/sync/DirectionRule.h"
#include "frame/sessions/SessionManager.h"
#include "tests/cloud/ProfileSyncFixture.h"

namespace {

using engine::cloud::DbItem;
using engine::cloud::DbValue;
using game::DataBaseManager;
using Direction = game::DataBaseManager::SyncDirection;

// Numbers travel as decimal text in the database's format, hence the conversion.
DbValue N(int value) {
    return DbValue::Number(std::to_string(value));
}

// Each row differs from an even one in a single attribute, so the expected reason can name the one
// rule that decided. The reason is that attribute's name, or "local" when no rule favoured the
// cloud.
TEST(SyncDirectionTest, TheCloudWinsOnAGrantAFurtherModeOrAHigherBalance) {
    // Local: 300 coins, every mode at level 5.
    const game::LocalProgress local{300, {5, 5, 5, 5, 5, 5}};
    const DbItem even = {{"CoinBalance", N(300)},
                         {"LastUnlockLevel", N(5)},
                         {"LastUnlockLevelEnemy", N(5)},
                         {"LastUnlockLevelSlippery", N(5)},
                         {"LastUnlockLevelTrap", N(5)},
                         {"LastUnlockLevelHard", N(5)},
                         {"LastUnlockLevelClassicBonus", N(5)}};
    // Works on a copy, so the cases can't affect each other. The index operator also adds an
    // attribute that the even row lacks, such as CoinsToAdd.
    auto with = [&](const char* name, DbValue value) {
        DbItem row = even;
        row[name] = std::move(value);
        return row;
    };
    // Drops one attribute to show what an absent one counts as: a missing level is 1 and loses to
    // the local 5, and a missing balance can't win at all.
    auto without = [&](const char* name) {
        DbItem row = even;
        row.erase(name);
        return row;
    };
    // The comparisons are strict: 301 coins beat the local 300, while 300 and 299 do not, and
    // level 6 beats 5 while 4 does not. Values of the wrong kind, such as a text balance or a
    // boolean level, leave the local copy in place.
    const struct {
        const char* what;
        DbItem row;
        Direction expected;
        std::string reason;
    } cases[] = {
        {"equal everywhere keeps the local copy", even, Direction::LocalToAWS, "local"},
        {"a grant wins", with("CoinsToAdd", N(50)), Direction::AWSToLocal, "CoinsToAdd"},
        {"a zero grant does not", with("CoinsToAdd", N(0)), Direction::LocalToAWS, "local"},
        {"a negative grant does not", with("CoinsToAdd", N(-5)), Direction::LocalToAWS, "local"},
        {"classic further", with("LastUnlockLevel", N(6)), Direction::AWSToLocal, "LastUnlockLevel"},
        {"enemy further", with("LastUnlockLevelEnemy", N(6)), Direction::AWSToLocal, "LastUnlockLevelEnemy"},
        {"slippery further", with("LastUnlockLevelSlippery", N(6)), Direction::AWSToLocal,
         "LastUnlockLevelSlippery"},
        {"trap further", with("LastUnlockLevelTrap", N(6)), Direction::AWSToLocal, "LastUnlockLevelTrap"},
        {"hard further", with("LastUnlockLevelHard", N(6)), Direction::AWSToLocal, "LastUnlockLevelHard"},
        {"bonus further", with("LastUnlockLevelClassicBonus", N(6)), Direction::AWSToLocal,
         "LastUnlockLevelClassicBonus"},
        {"a lower level does not", with("LastUnlockLevelHard", N(4)), Direction::LocalToAWS, "local"},
        {"an absent level counts as 1", without("LastUnlockLevelHard"), Direction::LocalToAWS, "local"},
        {"a higher balance wins", with("CoinBalance", N(301)), Direction::AWSToLocal, "CoinBalance"},
        {"a lower balance does not", with("CoinBalance", N(299)), Direction::LocalToAWS, "local"},
        {"no balance never wins on coins", without("CoinBalance"), Direction::LocalToAWS, "local"},
        {"an unreadable balance never wins", with("CoinBalance", DbValue::Text("1e9")), Direction::LocalToAWS,
         "local"},
        {"an unreadable level never wins", with("LastUnlockLevel", DbValue::Boolean(true)),
         Direction::LocalToAWS, "local"},
    };
    for (const auto& c : cases) {
        const game::SyncDecision decision = game::DecideSyncDirection(c.row, local);
        EXPECT_EQ(decision.direction, c.expected) << c.what;
        EXPECT_EQ(decision.reason, c.reason) << c.what;
    }
    // An absent level counts as 1, so it beats a local level of 0.
    const game::LocalProgress bonusZero{300, {5, 5, 5, 5, 5, 0}};
    // Here the missing level's default of 1 is above the local 0, so the same kind of row that
    // lost against 5 now wins.
    EXPECT_EQ(game::DecideSyncDirection(without("LastUnlockLevelClassicBonus"), bonusZero).direction,
              Direction::AWSToLocal);
}

// Adds a count of the inserted event to the shared fixture, so that the tests can tell a finished
// sync from one that stopped early.
class ProfileSyncTest : public cloudtest::ProfileSyncFixture {
protected:
    void SetUp() override {
        ProfileSyncFixture::SetUp();
        inserted_ = DataBaseManager::OnDataInsertTedInAws.Subscribe([this] { ++insertedEvents_; });
    }
    void TearDown() override {
        // Dropped before the base fixture goes, because the handler writes to a member of this
        // object.
        inserted_.Reset();
        ProfileSyncFixture::TearDown();
    }
    void AddPlayerRow(DbItem row, const char* id = cloudtest::kPlayerId) {
        row["UniqueId"] = DbValue::Text(id);
        cloud_->AddRow(DataBaseManager::TABLE_UserProfile, std::move(row));
    }
    int insertedEvents_ = 0;

private:
    engine::Subscription inserted_;
};

// The fake cloud starts without a row for the player, so the fetch succeeds with nothing found and
// the insert path runs. The finished insert must leave its traces everywhere: the row, one event,
// the stored flag and the social-login state.
TEST_F(ProfileSyncTest, AFirstStartInsertsTheRowAndOffersTheSocialLogin) {
    game::AWSManager::OnAWSUniqueIdFatched.Invoke(true);
    Advance(1.0);
    const engine::cloud::DbItem* row = PlayerRow();
    // The checks below go through this pointer, so a missing row has to end the test here.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->size(), DataBaseManager::GetUserDataAttributesForLaunch(true).size());
    EXPECT_EQ(row->at("FacebookId"), DbValue::Text("1"));
    EXPECT_EQ(row->at("CoinBalance"), N(Data()._TotalCoins));
    EXPECT_EQ(insertedEvents_, 1);
    EXPECT_EQ(engine::Prefs::GetInt(DataBaseManager::kInsertedKey), 1);
    EXPECT_TRUE(game::Constants::IsFacebookAvailable);
    EXPECT_TRUE(manager_->removedFBSyncLoading);
}

// A failed read is not the same as an empty answer. A put replaces the whole item under its key,
// so inserting here could wipe a row that the read merely failed to show. The stored flag must
// stay 0 and the event must stay silent as well.
TEST_F(ProfileSyncTest, AFailedQueryInsertsNothing) {
    cloud_->failReadNumber = 1;
    game::AWSManager::OnAWSUniqueIdFatched.Invoke(true);
    Advance(1.0);
    EXPECT_TRUE(cloud_->puts.empty());
    EXPECT_EQ(insertedEvents_, 0);
    EXPECT_EQ(engine::Prefs::GetInt(DataBaseManager::kInsertedKey), 0);
}

// Runs the direction rule through the real fetch and looks at both sides afterwards: the local
// data and what was written to the cloud. Every case starts from 300 coins and level 9.
TEST_F(ProfileSyncTest, AFetchedRowIsAppliedOrOverwrittenByTheRule) {
    Data()._TotalCoins = 300;
    struct Case {
        const char* what;
        DbItem row;
        Direction direction;
        int coins;
        std::size_t pushes;  // the launch list, or the push after a grant; a plain cloud win writes nothing
    };
    const Case cases[] = {
        {"a higher cloud balance wins", {{"CoinBalance", N(500)}}, Direction::AWSToLocal, 500, 0},
        {"an equal row keeps the local copy",
         {{"CoinBalance", N(300)}, {"CoinsToAdd", N(0)}},
         Direction::LocalToAWS,
         300,
         1},
        {"a grant wins over lower figures and is credited",
         {{"CoinBalance", N(100)}, {"CoinsToAdd", N(50)}, {"LastUnlockLevel", N(1)}},
         Direction::AWSToLocal,
         150,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases change the coins, so the local side is put back each time. The recorded
        // updates are cleared too, which makes the count below that of this case alone.
        Data()._TotalCoins = 300;
        Data()._LastUnlockLevel = 9;
        cloud_->updates.clear();
        // A row of its own per case.
        const std::string id = std::string("us-west-2:case-") + c.what;
        game::AWSManager::SetUniqueId(id);
        DbItem row = c.row;
        row["UniqueId"] = DbValue::Text(id);
        // The row is placed in the fake table directly, not through a put, so the final check that
        // puts is empty speaks only of the sync code.
        cloud_->AddRow(DataBaseManager::TABLE_UserProfile, row);
        manager_->GetUserDataFromAWS();
        Advance(1.0);
        EXPECT_EQ(manager_->lastDirection, c.direction);
        EXPECT_EQ(Data()._TotalCoins, c.coins);
        ASSERT_EQ(cloud_->updates.size(), c.pushes);
        // A plain cloud win leaves no update, and the checks below would then read updates[0] from
        // an empty list.
        if (c.pushes == 0) continue;
        if (c.direction == Direction::LocalToAWS) {
            // rfind with position 0 is a test of how the text begins. The launch list starts with
            // FacebookId, which tells this write from the push after a grant.
            EXPECT_EQ(cloud_->updates[0].updateExpression.rfind("SET FacebookId = :FacebookId", 0), 0u);
            EXPECT_EQ(Data()._LastUnlockLevel, 9);
        } else {
            // The grant goes back to 0 together with the new balance; left at 50, it would win the
            // next fetch and be credited a second time.
            EXPECT_EQ(PlayerRow(id.c_str())->at("CoinsToAdd"), N(0));
            EXPECT_EQ(PlayerRow(id.c_str())->at("CoinBalance"), N(150));
        }
    }
    EXPECT_TRUE(cloud_->puts.empty());
    // One event for each of the three cases, including the one that wrote nothing: the event marks
    // the end of a sync, not a write.
    EXPECT_EQ(insertedEvents_, 3);
}

// Uses the number of queries sent as the sign of a fetch. Only a session that isn't the fresh
// launch and has an identity may send one.
TEST_F(ProfileSyncTest, ALaterSessionFetchesAgainButTheFreshLaunchDoesNot) {
    const struct {
        const char* what;
        bool fresh;
        const char* id;
        std::size_t queries;
    } cases[] = {
        {"the fresh launch", true, cloudtest::kPlayerId, 0},
        {"a later session", false, cloudtest::kPlayerId, 1},
        {"a later session without an identity", false, "", 0},
    };
    for (const auto& c : cases) {
        // Cleared per case, so the expected 0 or 1 is what this session change alone caused.
        cloud_->queries.clear();
        game::AWSManager::SetUniqueId(c.id);
        game::SessionInfo session;
        session.isFreshLaunchSession = c.fresh;
        game::SessionManager::OnSessionChangedEvent.Invoke(session);
        Advance(1.0);
        EXPECT_EQ(cloud_->queries.size(), c.queries) << c.what;
    }
}

}  // namespace
