// Lives on a hand-set clock: offline refills counted once, the once-a-second tick, spending and the
// pause and resume of the app.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/StoredTime.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "engine/time/Clock.h"
#include "engine/time/ManualClock.h"
#include "frame/orientation/OrientationDetector.h"
#include "profile/lives/LifeController.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game {
namespace {

// Runs the controller against a clock the test moves by hand. Launch and Quit stand for the app's
// start and end, and between them only the preferences and the clock carry over.
class LifeControllerTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Prefs::DeleteAll();
        // Static state outlives the objects of a test, so it is reset here, in TearDown and in
        // Quit.
        LifeController::ResetStatics();
        clock_ = std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2026, 5, 4, 12, 0).value(),
                                                       engine::TimeSpan::FromHours(2));
        // The source is installed before anything is stored or launched, so stored stamps and
        // later readings come from the same clock.
        engine::Clock::SetSource(clock_);
        counts_ = LifeController::OnLifeCountUpdatedEvent.Subscribe([this](int count, bool full) {
            counts.push_back({count, full});
        });
    }
    void TearDown() override {
        // The handler writes into this fixture, so the subscription ends before the rest is taken
        // down.
        counts_.Reset();
        LifeController::ResetStatics();
        AppFixture::TearDown();
    }

    // Lives as the last store left them, `secondsAgo` before now.
    void Stored(int lives, double secondsAgo) {
        engine::Prefs::SetInt("livesCount", lives);
        StoredTime::WriteBinary("lastLifeRefilledTime", engine::Clock::Now().AddSeconds(-secondsAgo));
    }
    // A controller started the way the main scene starts it.
    LifeController& Launch() {
        // Remembers only the latest object, so a second Launch needs a Quit first or the earlier
        // controller stays alive beside the new one.
        object_ = &Make("LifeController");
        LifeController& controller = object_->AddComponent<LifeController>();
        Step();
        return controller;
    }
    // The app closed: the object goes, the next launch finds only what was stored.
    void Quit() {
        // Destroys at once rather than later, so the old controller cannot tick or store anything
        // during the next launch.
        engine::DestroyImmediate(*object_);
        LifeController::ResetStatics();
    }

    struct Count {
        int count;
        bool full;
    };
    std::vector<Count> counts;
    std::shared_ptr<engine::ManualClock> clock_;

private:
    engine::GameObject* object_ = nullptr;
    engine::Subscription counts_;
};

// 3700 seconds are two periods of 1800 with 100 left over: two lives are added to the stored two,
// and the next is due in 1800 - 100 = 1700 seconds, shown as 28:20.
TEST_F(LifeControllerTest, OfflineTimeGivesWholeLivesOnceAndTheRestRunsOn) {
    Stored(2, 3700);
    LifeController& controller = Launch();
    EXPECT_EQ(controller.livesCount(), 4);
    EXPECT_EQ(controller.RefillTime, 1700);
    EXPECT_EQ(LifeController::CountdownText(controller.RefillTime), "28:20");
    EXPECT_TRUE(controller.IsTicking());
    EXPECT_EQ(engine::Prefs::GetInt("livesCount"), 4);

    // Started again straight away: the two hours already granted are not granted again.
    Quit();
    // This holds only if the stored time moves forward by the periods already granted. With the
    // old stamp, two more lives would be added.
    LifeController& again = Launch();
    EXPECT_EQ(again.livesCount(), 4);
    EXPECT_EQ(again.RefillTime, 1700);

    // The same holds for a return from the background.
    Advance(2.5);
    // The 2.5 seconds before this take the controller past its settling time, during which pause
    // events are ignored.
    OrientationDetector::OnApplicationPauseEvent.Invoke(true);
    clock_->Advance(engine::TimeSpan::FromSeconds(100));
    OrientationDetector::OnApplicationPauseEvent.Invoke(false);
    EXPECT_EQ(again.livesCount(), 4);
    // 1700 less the 100 seconds away and two ticks gives 1598. The tolerance covers the half
    // second that may or may not have counted.
    EXPECT_NEAR(again.RefillTime, 1600 - 2, 1);
}

// Two hours are four periods, but only one life fits below the maximum of 5. A full count has
// nothing to wait for, so ticking stops, and ten more seconds away change nothing.
TEST_F(LifeControllerTest, EnoughOfflineTimeFillsUpAndStopsTheClock) {
    Stored(4, 2 * 3600);
    LifeController& controller = Launch();
    EXPECT_EQ(controller.livesCount(), 5);
    EXPECT_FALSE(controller.IsTicking());
    EXPECT_TRUE(controller.IsFull());
    Quit();
    clock_->Advance(engine::TimeSpan::FromSeconds(10));
    EXPECT_EQ(Launch().livesCount(), 5);
    EXPECT_EQ(engine::Prefs::GetInt("livesCount"), 5);
}

TEST_F(LifeControllerTest, MissingOrDamagedStampRefillsToTheMaximum) {
    // The empty entry stands for a missing key, not for a stored empty string. In both cases no
    // elapsed time can be worked out, and the count goes from 1 to the maximum.
    for (const char* stamp : {"", "not a time"}) {
        engine::Prefs::SetInt("livesCount", 1);
        if (*stamp) {
            engine::Prefs::SetString("lastLifeRefilledTime", stamp);
        } else {
            engine::Prefs::DeleteKey("lastLifeRefilledTime");
        }
        EXPECT_EQ(Launch().livesCount(), 5) << stamp;
        Quit();
    }
}

// Nothing is stored here, so the launch starts full. The first life spent starts a whole period of
// 1800 seconds; further ones are taken until the count is zero.
TEST_F(LifeControllerTest, SpendingAtFullStartsTheClockAndAtZeroChangesNothing) {
    LifeController& controller = Launch();
    ASSERT_TRUE(controller.IsFull());
    EXPECT_TRUE(controller.ReduceLife(1));
    EXPECT_EQ(controller.livesCount(), 4);
    EXPECT_EQ(controller.RefillTime, 1800);
    EXPECT_TRUE(controller.IsTicking());

    std::vector<std::string> texts;
    auto sub =
        LifeController::OnLifeTimerUpdateEvent.Subscribe([&](const std::string& t) { texts.push_back(t); });
    // Slightly more than a second, so that one tick has surely run: 1800 becomes 1799, or 29:59.
    Advance(1.01);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "29:59");

    for (int i = 0; i < 4; ++i) ASSERT_TRUE(controller.ReduceLife(1));
    const std::size_t before = counts.size();
    const std::string stamp = engine::Prefs::GetString("lastLifeRefilledTime");
    // A refused spend must leave no trace: no event, no changed count and no new stamp, since a
    // moved stamp would delay the next life.
    EXPECT_FALSE(controller.ReduceLife(1));
    EXPECT_EQ(controller.livesCount(), 0);
    EXPECT_EQ(counts.size(), before);
    EXPECT_EQ(engine::Prefs::GetInt("livesCount"), 0);
    EXPECT_EQ(engine::Prefs::GetString("lastLifeRefilledTime"), stamp);
}

TEST_F(LifeControllerTest, TheTickGainsALifeAtTheEndOfThePeriod) {
    Stored(3, 0);
    LifeController& controller = Launch();
    // Shortens the wait so that the next tick ends the period. The count goes from 3 to 4, which
    // is still below 5, so a new period of 1800 begins.
    controller.RefillTime = 1;
    Advance(1.01);
    EXPECT_EQ(controller.livesCount(), 4);
    EXPECT_EQ(controller.RefillTime, 1800);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back().count, 4);
}

TEST_F(LifeControllerTest, RefillsStopAtTheMaximum) {
    Stored(2, 0);
    LifeController& controller = Launch();
    controller.OnLifeRefilled(1, false);
    EXPECT_EQ(controller.livesCount(), 3);
    EXPECT_TRUE(controller.IsTicking());
    // 3 + 5 would be 8; the count is cut to 5, the event reports full and the ticking stops.
    controller.OnLifeRefilled(5, false);
    EXPECT_EQ(controller.livesCount(), 5);
    EXPECT_FALSE(controller.IsTicking());
    EXPECT_TRUE(counts.back().full);
}

// Leaving the app can raise both a pause and a focus event. PauseCalled makes the pair count as
// one: the first event sets it, and the first return event clears it.
TEST_F(LifeControllerTest, PauseAndFocusLossRunThePauseStepOnce) {
    Stored(3, 0);
    LifeController& controller = Launch();
    // Before the game has settled, the app's comings and goings are ignored.
    OrientationDetector::OnApplicationPauseEvent.Invoke(true);
    EXPECT_FALSE(controller.PauseCalled);
    Advance(2.1);
    OrientationDetector::OnApplicationPauseEvent.Invoke(true);
    OrientationDetector::OnApplicationFocusEvent.Invoke(false);
    EXPECT_TRUE(controller.PauseCalled);
    const std::size_t before = counts.size();
    OrientationDetector::OnApplicationFocusEvent.Invoke(true);
    OrientationDetector::OnApplicationPauseEvent.Invoke(false);
    EXPECT_FALSE(controller.PauseCalled);
    // Two return events arrived but only one count update was sent, so the second one did nothing.
    EXPECT_EQ(counts.size(), before + 1);
}

TEST_F(LifeControllerTest, CountdownTextAndOfflineArithmetic) {
    EXPECT_EQ(LifeController::CountdownText(605), "10:05");
    EXPECT_EQ(LifeController::CountdownText(1800), "30:00");
    EXPECT_EQ(LifeController::CountdownText(59), "00:59");
    // The stored count and the seconds away, then the expected count, the periods granted and the
    // seconds left over.
    struct Case {
        int stored;
        double elapsed;
        int lives, gained, rest;
    };
    // Gained counts the periods up to the maximum, not the lives that fit: 4 stored plus 7200
    // seconds gives 5 lives but 4 gained. The rest is zero once the count is full, and 1799.4 is
    // cut to 1799. Negative or undefined time grants nothing. The very large count must be held to
    // the maximum before the 2 gained lives could overflow it.
    for (const Case& c : {Case{2, 3700, 4, 2, 100}, Case{4, 7200, 5, 4, 0}, Case{0, 1799.4, 0, 0, 1799},
                          Case{1, -50, 1, 0, 0}, Case{0, 6.4e10, 5, 5, 0},
                          // A stored count at the end of int, and a clock that gives no number.
                          Case{2147483647, 3700, 5, 2, 0}, Case{2, std::nan(""), 2, 0, 0}}) {
        const auto result = LifeController::CountOffline(c.stored, 5, 1800, c.elapsed);
        EXPECT_EQ(result.lives, c.lives) << c.elapsed;
        EXPECT_EQ(result.gained, c.gained) << c.elapsed;
        EXPECT_EQ(result.rest, c.rest) << c.elapsed;
    }
}

TEST_F(LifeControllerTest, RemoteValuesBelowOneFallBackToTheDefaults) {
    LifeController& controller = Launch();
    // Without a remote config the maximum comes from this preference, and the zero is replaced by
    // 5.
    engine::Prefs::SetInt("maxLivesCount", 0);
    EXPECT_EQ(controller.maxLivesCount(), 5);

    RemoteConfig& config = Make("RemoteConfig").AddComponent<RemoteConfig>();
    Step();
    config.remoteConfigData.Energy_maxLivesCount = 3;
    config.remoteConfigData.Energy_refillDurationSeconds = 600;
    EXPECT_EQ(controller.maxLivesCount(), 3);
    EXPECT_EQ(controller.livesCount(), 3);  // a lowered maximum lowers the count on its next read
    EXPECT_EQ(controller.RefillPeriod(), 600);
    EXPECT_EQ(engine::Prefs::GetInt("maxLivesCount"), 3);
    // The maximum of 3 was stored just above, yet unusable remote values lead to the defaults of 5
    // and 1800, not back to the stored number.
    config.remoteConfigData.Energy_maxLivesCount = 0;
    config.remoteConfigData.Energy_refillDurationSeconds = -5;
    EXPECT_EQ(controller.maxLivesCount(), 5);
    EXPECT_EQ(controller.RefillPeriod(), 1800);
}

// The window opened 100 seconds ago and has 600 left. Spending inside it reports success but takes
// nothing. After 700 more seconds the check returns -1 and itself stores the state as ended.
TEST_F(LifeControllerTest, AnUnlimitedWindowKeepsLivesWhenSpent) {
    const auto now = static_cast<long long>(engine::Clock::UtcNow().ToUnixSeconds());
    engine::Prefs::SetString("InfinteEnergyTimerState", "started");
    engine::Prefs::SetString("InfinteEnergyPauseTimer", std::to_string(now - 100));
    engine::Prefs::SetString("InfinteEnergyEndTimer", std::to_string(now + 600));
    LifeController& controller = Launch();
    EXPECT_NEAR(controller.CheckForInfiniteEnergyTimer(), 600, 1);
    EXPECT_TRUE(controller.ReduceLife(1));
    EXPECT_EQ(controller.livesCount(), 5);
    clock_->Advance(engine::TimeSpan::FromSeconds(700));
    EXPECT_EQ(controller.CheckForInfiniteEnergyTimer(), -1);
    EXPECT_EQ(engine::Prefs::GetString("InfinteEnergyTimerState"), "ended");
}

}  // namespace
}  // namespace game
