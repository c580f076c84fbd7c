// The achievement store over a small stored set: how progress calls move targets (ordinary, daily,
// hidden, completed), collections, lists from the cloud, the load with its refusals, and the day change.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "AchievementFixture.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Text.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"
#include "rewards/achievements/AchievementNotification.h"
#include "rewards/achievements/AchievementProgress.h"

namespace game::testing {
namespace {

class AchievementStoreTest : public AchievementFixture {
protected:
    // Sends separate calls of 1 rather than one call with the sum, so a goal can be reached
    // partway and the calls after it are tested too.
    void Progress(int id, int calls) {
        for (int i = 0; i < calls; ++i) store().UpdateAchievementsProgress(id, 1, false);
    }
};

// One store, one call after another: each row is the state after its calls.
TEST_F(AchievementStoreTest, ProgressMovesOnlyOpenShownTargetsAndDailyTargetsByTheDay) {
    StoreFixtureSet();
    StartStore();
    // The rows build on one another: toasts is the total since the start of the test, and the
    // scores are those left by all calls so far. For achievement 7, two calls give a day score of
    // 2; the third reaches the day goal of 3, puts the day score back to 0 and raises the main
    // score to 1.
    struct Row {
        int id;
        int calls;
        float score;
        float dayScore;
        bool reached;
        bool dayDone;
        int toasts;
    } rows[] = {
        {6, 2, 2, 0, false, false, 0}, {6, 1, 3, 0, true, true, 1},  // the goal of 3: reached, one toast
        {6, 1, 3, 0, true, true, 1},    // a fourth call is lost: no score past the goal, no toast
        {8, 3, 0, 0, false, false, 1},  // hidden: never moves
        {9, 3, 1, 0, true, false, 1},   // completed: never moves
        {7, 2, 0, 2, false, false, 1},  // day goal 3: the day's score counts first
        {7, 1, 1, 0, false, true, 1},   // the day is done: one day counted
        {7, 2, 1, 0, false, true, 1},   // nothing more until the day changes
    };
    for (const Row& row : rows) {
        Progress(row.id, row.calls);
        const Achievements& record = Record(std::to_string(row.id).c_str());
        const Ach_Target& target = record.target[0];
        const std::string where =
            "achievement " + std::to_string(row.id) + " after " + std::to_string(row.calls);
        EXPECT_EQ(target.currentScore, row.score) << where;
        EXPECT_EQ(target.subCurrentScore, row.dayScore) << where;
        EXPECT_EQ(target.targetCompleted, row.reached) << where;
        EXPECT_EQ(record.toDayDone, row.dayDone) << where;
        EXPECT_EQ(Toasts(), row.toasts) << where;
    }
    // These read the saved file without any explicit save, so the progress calls themselves must
    // have written it.
    EXPECT_EQ(StoredTarget("6", 1, "targetCompleted"), "True");
    EXPECT_EQ(StoredTarget("6", 1, "currentScore"), "3");
    EXPECT_EQ(StoredAchievement("7", "toDayDone"), "True");
    EXPECT_EQ(StoredTarget("7", 1, "subCurrentScore"), "0");

    // The next local day: the done day may count again; the day's score starts from nothing.
    clock->Advance(engine::TimeSpan::FromDays(1));
    // Coming back from the pause makes the store look at the date; moving the clock alone is not
    // enough.
    runtime().SetApplicationPause(true);
    runtime().SetApplicationPause(false);
    EXPECT_FALSE(Record("7").toDayDone);
    // The day change writes this value in lower case while progress writes "True"; the comparison
    // is by exact text.
    EXPECT_EQ(StoredAchievement("7", "toDayDone"), "false");
    // Three calls fill the new day, so the main score goes from 1 to 2.
    Progress(7, 3);
    EXPECT_EQ(Record("7").target[0].currentScore, 2);
    // The same day again changes nothing; a day left unfinished starts the target over.
    runtime().SetApplicationPause(true);
    runtime().SetApplicationPause(false);
    EXPECT_TRUE(Record("7").toDayDone);
    Progress(7, 0);
    // The first day change follows a finished day and keeps the score of 2. The next day gets one
    // call of the three it needs, so the change after it finds the day unfinished and sets both
    // scores to 0.
    clock->Advance(engine::TimeSpan::FromDays(1));
    store().CheckForNewDay();
    Progress(7, 1);
    clock->Advance(engine::TimeSpan::FromDays(1));
    store().CheckForNewDay();
    EXPECT_EQ(Record("7").target[0].currentScore, 0);
    EXPECT_EQ(Record("7").target[0].subCurrentScore, 0);
    EXPECT_EQ(StoredTarget("7", 1, "currentScore"), "0");
}

TEST_F(AchievementStoreTest, AReachedTargetShowsOneToastThatASecondOneReusesAndThatLeavesByItself) {
    StoreFixtureSet();
    StartStore();
    // Counts toast objects on the canvas, unlike Toasts(), which counts sounds. One already marked
    // for destruction may still hang there and is left out.
    auto toasts = [&] {
        int count = 0;
        for (engine::GameObject* child : Find("Canvas")->children())
            count += child->name() == "AchievementNotification" && !child->destroyRequested() ? 1 : 0;
        return count;
    };
    // Both targets are reached before a frame passes, so the second finds the first one's toast
    // still up and takes it over.
    store().UpdateAchievementsProgress(10, 1, false);
    Progress(6, 3);
    Step();
    EXPECT_EQ(toasts(), 1);
    engine::GameObject* toast = Find("Canvas/AchievementNotification");
    ASSERT_NE(toast, nullptr);
    auto text = [&](const char* path) {
        engine::GameObject* holder = toast->FindChild(path);
        auto* label = holder ? holder->GetComponentInChildren<engine::Text>(true) : nullptr;
        return label ? label->text.get() : std::string("<no text>");
    };
    EXPECT_EQ(text("img_WhiteBg/txt-title"), "Gift Hunter") << "the later target's texts";
    EXPECT_EQ(text("img_WhiteBg/txt-desc"), "Open 3 gift boxes");
    EXPECT_EQ(Toasts(), 2) << "each reached target rings once";
    // Long enough for the slide in, the hold and the slide out, with 0.3 seconds to spare.
    Advance(2 * AchievementNotification::kSlideSeconds + AchievementNotification::kHoldSeconds + 0.3);
    EXPECT_EQ(toasts(), 0);
}

TEST_F(AchievementStoreTest, AProgressCallBeforeTheStoreHasLoadedIsLost) {
    StoreFixtureSet();
    auto& early = Make("UserDataManager").AddComponent<UserDataManager>();
    // Stops 0.1 seconds short of the load. The later 0.2 seconds carry the store just past it, so
    // both calls below come before any achievement is there.
    Advance(UserDataManager::kLoadDelay - 0.1);
    early.UpdateAchievementsProgress(10, 1, false);
    early.AchievementSaveInXml("6_1_0");
    Advance(0.2);
    ASSERT_TRUE(early.isLoaded());
    // The two early calls end differently: the progress is dropped and the score stays 0, while
    // the list is kept and applied after the load, giving one star.
    EXPECT_EQ(early.achDetails[static_cast<std::size_t>(early.PositionOf("10"))].target[0].currentScore, 0);
    EXPECT_EQ(early.achDetails[static_cast<std::size_t>(early.PositionOf("6"))].star, 1)
        << "a list from the cloud waits for the achievements instead";
}

TEST_F(AchievementStoreTest, CollectingTheLastTargetCompletesAndPaysTheRecordsOwnReward) {
    StoreFixtureSet();
    StartStore();
    ASSERT_EQ(profile().Data()._CompletedAchievementIds, "NA");
    // Marks two of the three targets as collected, so the progress below goes to the last one and
    // its collection completes the achievement.
    store().AchievementSaveInXml("6_2_0");
    Progress(6, 8);
    const int coins = profile().GetTotalCoin();
    const int hints = profile().GetPowerCount(GameDataType::HintPower);
    const std::optional<RewardData> paid = store().UpdateAchievementsData(6);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->RewardType, GameDataType::HintPower);
    EXPECT_EQ(Record("6").star, 3);
    EXPECT_TRUE(Record("6").completed);
    EXPECT_EQ(StoredAchievement("6", "star"), "3");
    EXPECT_EQ(StoredAchievement("6", "completed"), "True");
    EXPECT_EQ(StoredTarget("6", 3, "rewardCollected"), "True");
    // The three fields are the id, the stars and whether the achievement is completed; a first
    // collection that leaves targets open ends in 0, as in "2_1_0". The entry takes the place of
    // the initial "NA".
    EXPECT_EQ(profile().Data()._CompletedAchievementIds, "6_3_1");
    EXPECT_EQ(profile().GetPowerCount(GameDataType::HintPower), hints + 2) << "paid in hint powers, its kind";
    EXPECT_EQ(profile().GetTotalCoin(), coins);

    // Nothing more to take: neither a completed achievement nor a target not yet reached pays.
    EXPECT_FALSE(store().UpdateAchievementsData(6));
    // Each refusal returns no reward and leaves stars, coins and the profile's list alone: 6 is
    // completed, 10 has not reached its goal and 42 is not in the store.
    EXPECT_EQ(Record("6").star, 3);
    EXPECT_FALSE(store().UpdateAchievementsData(10));
    EXPECT_EQ(Record("10").star, 0);
    EXPECT_FALSE(store().UpdateAchievementsData(42));
    EXPECT_EQ(profile().Data()._CompletedAchievementIds, "6_3_1");
    EXPECT_EQ(profile().GetTotalCoin(), coins);
}

TEST_F(AchievementStoreTest, ACollectionRecordsAndPaysInOneStepThatSurvivesARestart) {
    StoreFixtureSet();
    StartStore();
    const int coins = profile().GetTotalCoin();
    ASSERT_TRUE(store().UpdateAchievementsData(2));
    EXPECT_EQ(profile().GetTotalCoin(), coins + 30);
    EXPECT_EQ(profile().Data()._CompletedAchievementIds, "2_1_0");
    // The next launch reads the collection back from the stored file.
    engine::DestroyImmediate(store().gameObject());
    UserDataManager& again = StartStore();
    EXPECT_EQ(again.achDetails[static_cast<std::size_t>(again.PositionOf("2"))].star, 1);
    EXPECT_FALSE(again.UpdateAchievementsData(2)) << "the reward is not paid twice";
}

// Entries are judged one at a time, so a bad one costs a warning and the next still applies:
// "x_1_0;6_1_0" gives one skip and one star. An unknown id is passed over without a warning.
TEST_F(AchievementStoreTest, ServerListsApplyTheirGoodEntriesAndSkipTheRest) {
    struct Case {
        const char* list;
        int star;
        int skipped;
    } cases[] = {
        {"6_1_0;6_2_0", 2, 0},
        {"6_9_0", 0, 1},        // past the achievement's three targets
        {"x_1_0;6_1_0", 1, 1},  // an id that is no number
        {"6", 0, 1},            // not three fields
        {"6_1", 0, 1},
        {"", 0, 0},
        {"42_1_0;6_1_1", 1, 0},  // an achievement this store does not hold: passed over quietly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        StoreFixtureSet();
        UserDataManager& store = StartStore();
        // Cleared after the load, so the count covers the list alone.
        warnings.clear();
        store.AchievementSaveInXml(c.list);
        const Achievements& six = Record("6");
        EXPECT_EQ(six.star, c.star);
        EXPECT_EQ(CountWarnings("skipped"), c.skipped);
        for (int t = 0; t < 3; ++t) {
            const bool collected = t < c.star;
            EXPECT_EQ(six.target[static_cast<std::size_t>(t)].rewardCollected, collected) << t;
            EXPECT_EQ(StoredTarget("6", t + 1, "rewardCollected"), collected ? "True" : "False") << t;
            // A target collected through a list also gets its full score, although no progress was
            // made here; the others stay at 0.
            EXPECT_EQ(six.target[static_cast<std::size_t>(t)].currentScore,
                      collected ? six.target[static_cast<std::size_t>(t)].totalScore : 0);
        }
        // Holds for "6_1_1" too: its last field is 1, but with one of three targets collected the
        // achievement stays open.
        EXPECT_FALSE(six.completed);
        engine::DestroyImmediate(store.gameObject());
    }
}

TEST_F(AchievementStoreTest, WithoutTheTwoPlayerModeTheFreshCopyLeavesOutItsAchievements) {
    engine::Prefs::SetInt("is_multiplayer_enabled", 0);
    StartStore();
    // No fixture set is stored here, so the store copies the packaged ten achievements and leaves
    // out 8 and 9.
    ASSERT_EQ(store().achDetails.size(), 8u);
    EXPECT_EQ(store().PositionOf("8"), -1);
    EXPECT_EQ(store().PositionOf("9"), -1);
    EXPECT_EQ(StoredAchievement("8", "id"), "<no achievement>");
    // A list from the cloud that names the removed one still applies the others.
    profile().Data().setCompletedAchievementID("8_1_0;6_1_0", true);
    EXPECT_EQ(Record("6").star, 1);
    EXPECT_EQ(store().PositionOf("8"), -1);
    // The stored copy stays as it is when the mode comes back.
    engine::Prefs::SetInt("is_multiplayer_enabled", 1);
    engine::DestroyImmediate(store().gameObject());
    StartStore();
    EXPECT_EQ(store().PositionOf("8"), -1);
}

TEST_F(AchievementStoreTest, AStoredFileThatDoesNotReadIsReplacedByAFreshCopy) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"not enciphered XML", "this is not a saved file"},
        {"enciphered nonsense", "QUJDREVGR0hJSktMTU5PUA=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks the file as current, so what makes the store replace it is that it cannot be read.
        engine::Prefs::SetInt("AchievementDataUpdated", 1);
        ASSERT_TRUE(engine::Files::WriteAtomic(
            engine::Paths::DataFolder() / UserDataManager::Achievement_XML_Name, c.text));
        warnings.clear();
        UserDataManager& fresh = StartStore();
        EXPECT_EQ(fresh.achDetails.size(), 10u);
        EXPECT_EQ(CountWarnings("AchievementData.xml"), 1);
        // Read from disk, which shows that the fresh copy was saved over the unreadable one and
        // not just held in memory.
        EXPECT_EQ(StoredAchievement("1", "star"), "0");
        engine::DestroyImmediate(fresh.gameObject());
    }
}

TEST_F(AchievementStoreTest, NumbersAreWrittenShortestAndReadTheSameUnderADecimalCommaLocale) {
    StoreFixtureSet();
    StartStore();
    store().UpdateAchievementsProgress(6, 2.5f, false);
    // The expected text has a point and no padding: 2.5 stays "2.5", and the sum of 2.5 and 0.5 is
    // "3", not "3.0".
    EXPECT_EQ(StoredTarget("6", 1, "currentScore"), "2.5");
    store().UpdateAchievementsProgress(6, 0.5f, false);
    EXPECT_EQ(StoredTarget("6", 1, "currentScore"), "3");
    store().UpdateAchievementsProgress(6, -1, false);  // a reached goal keeps its score
    EXPECT_EQ(StoredTarget("6", 1, "currentScore"), "3");
    // Collecting the first target makes the next progress land on target[1], which the reload
    // below reads.
    store().AchievementSaveInXml("6_1_0");
    store().UpdateAchievementsProgress(6, 2.5f, false);
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the next setlocale call may overwrite the text behind the returned pointer.
    const std::string saved = before ? before : "C";
    // Systems name this locale in two ways. If neither is installed the locale stays as it was,
    // and the message at the end says so.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE");
    // The file is read again under the decimal comma, where a parser that follows the locale would
    // stop at the point and give 2.
    engine::DestroyImmediate(store().gameObject());
    UserDataManager& again = StartStore();
    const float read =
        again.achDetails[static_cast<std::size_t>(again.PositionOf("6"))].target[1].currentScore;
    // Put back before the check, so a failure does not leave the comma locale to later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(read, 2.5f) << (comma ? "under de_DE" : "de_DE is not installed here; read under C");
}

// Works on a bare record with no store or file. The goal is two days of one point each: the first
// point makes the score 1, the reset opens a new day and the second point reaches 2. Of the two
// resets that follow, the second ends a day without progress, which would clear an open target but
// leaves this reached one alone.
TEST_F(AchievementStoreTest, DailyResetLeavesAReachedTargetWaitingForItsCollection) {
    Achievements daily;
    daily.targetCount = 2;
    daily.target.resize(2);
    daily.target[0].totalScore = 2;
    daily.target[0].subTotalScore = 1;
    ApplyProgress(daily, 1, false);
    ApplyDailyReset(daily);
    ApplyProgress(daily, 1, false);
    ASSERT_TRUE(daily.target[0].targetCompleted);
    for (int day = 0; day < 2; ++day) ApplyDailyReset(daily);
    EXPECT_EQ(daily.target[0].currentScore, 2) << "a missed day does not take a reached goal away";
}

}  // namespace
}  // namespace game::testing
