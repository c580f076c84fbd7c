// Sessions: counted per launch and per day, and anew after two minutes or more in the background.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdMobController.h"
#include "ads/AdMobController_Interstitial.h"
#include "ads/AdsAttemptCounter.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "engine/time/Clock.h"
#include "engine/time/ManualClock.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sessions/SessionManager.h"
#include "tests/shared/VideoAds.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// The subscriptions opened in SetUp gather what SessionManager announces, while the tests act out
// an app's life with Launch, Quit and Background. Time of day comes from the manual clock, and
// frame time from Step and Advance, so hours away cost no frames.
class SessionTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Prefs::Reload();
        // The attempt count is static and outlives a test, so it is reset here and again in
        // TearDown.
        AdsAttemptCounter::Reset();
        // 21:00 local on 7 March, an hour east of UTC; the clock moves only by hand.
        clock = std::make_shared<engine::ManualClock>(DateTime::FromParts(2026, 3, 7, 20, 0).value(),
                                                      TimeSpan::FromHours(1), false);
        // The manual clock goes in before a manager exists, because the launch itself already
        // stores a time.
        engine::Clock::SetSource(clock);
        Make("OrientationDetector").AddComponent<OrientationDetector>();
        // Subscribed before any launch: the first session is announced while the manager starts,
        // and a later subscriber would miss it.
        sessions_ = SessionManager::OnSessionChangedEvent.Subscribe(
            [this](const SessionInfo& info) { announced.push_back(info); });
        expiries_ = SessionManager::OnAdsExpireEvent.Subscribe([this] { ++adsExpired; });
    }
    void TearDown() override {
        engine::Clock::SetSource(nullptr);
        AdsAttemptCounter::Reset();
        AppFixture::TearDown();
    }

    // A launch of the app: the manager is placed and starts.
    SessionManager& Launch() {
        manager_ = &Make("SessionManager").AddComponent<SessionManager>();
        // One frame lets the manager start, so the caller finds the session already counted and
        // announced.
        Step();
        return *manager_;
    }
    // The app ends: the manager goes with its scene.
    void Quit() {
        engine::Destroy(manager_->gameObject());
        // Destruction takes effect with the frame. manager_ keeps its old value afterwards, so
        // call Launch again before using the manager.
        Step();
    }
    void Background(TimeSpan away) {
        runtime().SetApplicationPause(true);
        clock->Advance(away);
        runtime().SetApplicationPause(false);
        // The check on return waits 0.1 s of frame time, so 0.2 s is enough for its result to be
        // there when this method returns.
        Advance(0.2);
    }
    // The key follows the clock at the moment of the call. To get the key of a day that is about
    // to pass, call this before advancing the clock.
    static std::string TodayKey() {
        const DateTime now = DateTime::Now();
        return SessionManager::PerDayKey(now.Year(), now.DayOfYear());
    }

    std::shared_ptr<engine::ManualClock> clock;
    std::vector<SessionInfo> announced;
    int adsExpired = 0;

private:
    SessionManager* manager_ = nullptr;
    engine::Subscription sessions_;
    engine::Subscription expiries_;
};

TEST_F(SessionTest, FirstLaunchEverIsSessionOneOfTheDay) {
    SessionManager& manager = Launch();
    ASSERT_EQ(announced.size(), 1u);
    const SessionInfo& info = manager.GetSessionInfo();
    EXPECT_EQ(info.currentSessionCount, 1);
    EXPECT_EQ(info.sessionCountOfDay, 1);
    // No earlier session was stored, so there is nothing to measure and the length is zero.
    EXPECT_EQ(info.lastSessionLength.Ticks(), 0);
    EXPECT_TRUE(info.isFreshLaunchSession);
    EXPECT_EQ(info.sessionBackgroundDuration.Ticks(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("currentSessionCount"), 1);
    // Year and day of the year are joined without padding or separator: 31 + 28 + 7 = 66 gives
    // SD2026 followed by 66.
    EXPECT_EQ(engine::Prefs::GetInt("SD202666"), 1) << "7 March is day 66";
    // The clock has not moved since the launch, so the stored time must match to the tick.
    EXPECT_EQ(DateTime::ParseBinaryText(engine::Prefs::GetString("SessionLastOpenedTime"))->Ticks(),
              DateTime::Now().Ticks());
    EXPECT_FALSE(AdsAttemptCounter::DoShowAd()) << "the very first session shows no ad at once";
}

TEST_F(SessionTest, SecondLaunchOnTheSameDayMeasuresThePreviousSession) {
    Launch();
    clock->Advance(TimeSpan::FromMinutes(25));
    Quit();
    // These 30 minutes lie between the two sessions and must not enter the length, which runs from
    // opening to closing: 25 minutes, not 55.
    clock->Advance(TimeSpan::FromMinutes(30));
    // A leftover count that differs from zero, so the zero expected at the end cannot simply be
    // the value from SetUp.
    AdsAttemptCounter::_AttemptCount = 3;
    const SessionInfo info = Launch().GetSessionInfo();
    EXPECT_EQ(info.currentSessionCount, 2);
    EXPECT_EQ(info.sessionCountOfDay, 2);
    EXPECT_DOUBLE_EQ(info.lastSessionLength.TotalMinutes(), 25);
    EXPECT_TRUE(info.isFreshLaunchSession);
    EXPECT_TRUE(AdsAttemptCounter::DoShowAd());
    EXPECT_EQ(AdsAttemptCounter::AttemptCount(), 0);
}

TEST_F(SessionTest, LaunchOnTheNextDayDropsYesterdaysCounter) {
    Launch();
    const std::string yesterday = TodayKey();
    clock->Advance(TimeSpan::FromMinutes(10));
    Quit();
    // 21:00 plus 10 minutes plus 3 hours is 00:10 on 8 March local time, but still 23:10 on 7
    // March in UTC. The new key therefore shows that the day is taken from local time.
    clock->Advance(TimeSpan::FromHours(3));  // past local midnight
    const SessionInfo info = Launch().GetSessionInfo();
    EXPECT_NE(TodayKey(), yesterday);
    // Yesterday's counter is removed, so daily keys do not pile up. The total goes on to 2 while
    // the count of the day begins again at 1.
    EXPECT_FALSE(engine::Prefs::HasKey(yesterday));
    EXPECT_EQ(engine::Prefs::GetInt(TodayKey()), 1);
    EXPECT_EQ(info.currentSessionCount, 2);
    EXPECT_EQ(info.sessionCountOfDay, 1);
}

TEST_F(SessionTest, ReturnFromTheBackgroundStartsANewSessionFromTwoMinutes) {
    struct Case {
        const char* name;
        TimeSpan away;
        bool newSession;
        int expiries;
    };
    // The rows sit on both sides of two limits, and both limits are inclusive: 119 s keeps the
    // session and 120 s opens a new one, 3599 s keeps the ads and 3600 s expires them. Three hours
    // still give a single expiry, not one per hour.
    const Case cases[] = {
        {"1:59", TimeSpan::FromSeconds(119), false, 0},  {"2:00", TimeSpan::FromMinutes(2), true, 0},
        {"59:59", TimeSpan::FromSeconds(3599), true, 0}, {"1:00:00", TimeSpan::FromHours(1), true, 1},
        {"3:00:00", TimeSpan::FromHours(3), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts as a first launch ever; without the wipe the session counts would carry
        // over and the expected 2 would hold for the first row only.
        engine::Prefs::DeleteAll();
        announced.clear();
        adsExpired = 0;
        Launch();
        clock->Advance(TimeSpan::FromMinutes(10));
        Background(c.away);
        EXPECT_FALSE(engine::Prefs::HasKey("SessionPauseTime"));
        EXPECT_EQ(adsExpired, c.expiries);
        // The launch accounts for one announcement, and the return adds the second one if it opens
        // a session.
        ASSERT_EQ(announced.size(), c.newSession ? 2u : 1u);
        if (c.newSession) {
            const SessionInfo& info = announced.back();
            EXPECT_EQ(info.currentSessionCount, 2);
            EXPECT_FALSE(info.isFreshLaunchSession);
            EXPECT_DOUBLE_EQ(info.sessionBackgroundDuration.TotalSeconds(), c.away.TotalSeconds());
            EXPECT_DOUBLE_EQ(info.lastSessionLength.TotalMinutes(), 10) << "it closed when it went away";
        }
        // The manager is removed before the next row launches another, so that two of them never
        // answer the same pause.
        Quit();
    }
}

TEST_F(SessionTest, LongAbsenceReloadsTheAdsOnce) {
    engine::GameObject& ads = Make("AdsManager");
    auto& videos = ads.AddComponent<AdMobController>();
    auto& interstitials = ads.AddComponent<AdMobController_Interstitial>();
    game::testing::StartVideoAds();
    Launch();
    // Taken after the launch, so requests made during start-up do not count as reloads.
    const int videosBefore = videos.videoRequests;
    const int interstitialsBefore = interstitials.interstitialRequests;
    // 59 minutes is enough for a new session but short of the hour that expires the ads, so no
    // request may follow.
    Background(TimeSpan::FromMinutes(59));
    EXPECT_EQ(videos.videoRequests, videosBefore);
    Background(TimeSpan::FromHours(3));
    // Background has already run 0.2 s, of which 0.1 s was the wait before the check. This brings
    // the time since expiry to about 1.1 s, and the next second to about 2.1 s, just past each
    // delay.
    Advance(1);  // the video is asked for again 1 s after the ads expired, the interstitial after 2 s
    EXPECT_EQ(videos.videoRequests, videosBefore + 1);
    Advance(1);
    EXPECT_EQ(interstitials.interstitialRequests, interstitialsBefore + 1);
}

TEST_F(SessionTest, ReturnCheckWaitsATenthOfASecond) {
    Launch();
    runtime().SetApplicationPause(true);
    clock->Advance(TimeSpan::FromMinutes(5));
    runtime().SetApplicationPause(false);
    // After 0.05 s only the launch has been announced; at 0.15 s in all the check has run and the
    // five minutes away count as a new session.
    Advance(0.05);
    EXPECT_EQ(announced.size(), 1u);
    Advance(0.1);
    EXPECT_EQ(announced.size(), 2u);
}

TEST_F(SessionTest, AppKilledInTheBackgroundRelaunchesFreshWithoutAdsExpiry) {
    Launch();
    runtime().SetApplicationPause(true);
    // The app ends while paused, so no return is ever reported and the next launch has to clear
    // the pause time itself. Five hours away would expire the ads on a return, but not on a fresh
    // launch.
    Quit();
    clock->Advance(TimeSpan::FromHours(5));
    const SessionInfo info = Launch().GetSessionInfo();
    Advance(1);
    EXPECT_FALSE(engine::Prefs::HasKey("SessionPauseTime"));
    EXPECT_EQ(adsExpired, 0);
    EXPECT_TRUE(info.isFreshLaunchSession);
    EXPECT_EQ(info.currentSessionCount, 2);
}

TEST_F(SessionTest, UnreadableStoredTimesCountAsAbsent) {
    // The count is readable, so it must go on from 4 to 5 although the times beside it are
    // damaged.
    engine::Prefs::SetInt("currentSessionCount", 4);
    engine::Prefs::SetString("SessionLastOpenedTime", "yesterday");
    engine::Prefs::SetString("SessionLastClosedTime", "-8584");
    engine::Prefs::SetString("SessionPauseTime", "12abc");
    std::vector<std::string> warnings;
    auto sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    SessionManager& manager = Launch();
    EXPECT_EQ(manager.GetSessionInfo().currentSessionCount, 5);
    EXPECT_EQ(manager.GetSessionInfo().lastSessionLength.Ticks(), 0);
    EXPECT_FALSE(warnings.empty());
    // The launch writes its own opening time over the damaged text, so the next one can read it.
    EXPECT_TRUE(DateTime::ParseBinaryText(engine::Prefs::GetString("SessionLastOpenedTime")).ok());

    // A damaged pause time on return: no session, no expiry, the key is cleared.
    runtime().SetApplicationPause(true);
    // Written after the pause, because going away stores a pause time that would replace it. Read
    // properly, two hours would bring both a new session and an expiry.
    engine::Prefs::SetString("SessionPauseTime", "not a time");
    clock->Advance(TimeSpan::FromHours(2));
    runtime().SetApplicationPause(false);
    Advance(0.2);
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(adsExpired, 0);
    EXPECT_FALSE(engine::Prefs::HasKey("SessionPauseTime"));
}

TEST_F(SessionTest, CountersStopAtTheirLargestValue) {
    constexpr int kMost = std::numeric_limits<int>::max();
    engine::Prefs::SetInt("currentSessionCount", kMost);
    engine::Prefs::SetInt(TodayKey(), kMost);
    const SessionInfo info = Launch().GetSessionInfo();
    EXPECT_EQ(info.currentSessionCount, kMost);
    EXPECT_EQ(info.sessionCountOfDay, kMost);
    EXPECT_EQ(engine::Prefs::GetInt("currentSessionCount"), kMost);
    EXPECT_EQ(engine::Prefs::GetInt(TodayKey()), kMost);

    // One below the limit: the first return takes the last step to kMost, and the second must stay
    // there instead of overflowing. Three minutes away is enough for a new session each time.
    engine::Prefs::SetInt("currentSessionCount", kMost - 1);
    Background(TimeSpan::FromMinutes(3));
    EXPECT_EQ(announced.back().currentSessionCount, kMost);
    Background(TimeSpan::FromMinutes(3));
    EXPECT_EQ(announced.back().currentSessionCount, kMost);
    EXPECT_EQ(engine::Prefs::GetInt("currentSessionCount"), kMost);
}

}  // namespace
}  // namespace game::testing
