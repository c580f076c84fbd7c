// The outside services start only with both consent answers, once, staggered at 0, 0.3, 0.6 and 1 s.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdMobController.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "services/social/FacebookManager.h"
#include "services/FirebaseController.h"
#include "services/InAppUpdateController.h"
#include "startup/SDKInitializer.h"

#include "cloud/AWSManager.h"

namespace game::testing {
namespace {

// Start-up calls of the cloud layer so far.
int CloudStarts() {
    // Callers compare this only when the first reading is zero or more, and skip the cloud checks
    // on a negative one.
    return AWSManager::InitCallCount();
}

// Consent is written straight into the stored settings, and the service holders are placed
// together with the starter. Moments of readiness and logged errors are collected, so that tests
// can check when a service started and why one did not.
class StartupServicesTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Prefs::Reload();
        // The dependency status is static; setting it here and in TearDown keeps one test's
        // failure from reaching the next.
        engine::AnalyticsRecorder::SetDependencyStatus("");
        logs_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        ready_ =
            FirebaseController::OnFirebaseInitializedEvent.Subscribe([this] { readyAt.push_back(Now()); });
    }
    void TearDown() override {
        engine::AnalyticsRecorder::SetDependencyStatus("");
        AppFixture::TearDown();
    }

    void GiveConsent(int gdpr, int personalize) {
        // This only stores the answers and tells nobody. A starter that has already made its own
        // attempt needs a call to InitializeSDKs to act on them.
        engine::Prefs::SetInt("GDPRPopup", gdpr);
        engine::Prefs::SetInt("PersonalizeOfferAcceptSet", personalize);
    }
    // The main scene's service holders, then the starter.
    SDKInitializer& PlaceServices() {
        Make("FirebaseController").AddComponent<FirebaseController>();
        Make("AdsManager").AddComponent<AdMobController>();
        social = &Make("FacebookManager").AddComponent<FacebookManager>();
        return Make("SDKInitializer").AddComponent<SDKInitializer>();
    }
    double Now() { return runtime().realTime(); }

    FacebookManager* social = nullptr;
    std::vector<double> readyAt;
    std::vector<std::string> errors;

private:
    engine::Subscription logs_;
    engine::Subscription ready_;
};

TEST_F(StartupServicesTest, NothingStartsWithoutBothConsentAnswers) {
    struct Case {
        int gdpr, personalize;
    };
    // Both answers must be 1. The rows leave out one or the other, either refused with 0 or given
    // as -1.
    for (const Case c : {Case{0, -1}, Case{1, -1}, Case{0, 1}, Case{1, 0}}) {
        SCOPED_TRACE("GDPRPopup " + std::to_string(c.gdpr) + ", PersonalizeOfferAcceptSet " +
                     std::to_string(c.personalize));
        GiveConsent(c.gdpr, c.personalize);
        SDKInitializer& starter = PlaceServices();
        // Five seconds cover the starter's own attempt, 2 s after it is placed, and the last
        // service 1 s later. The explicit call below must be refused in the same way.
        Advance(5);
        starter.InitializeSDKs();
        Advance(2);
        EXPECT_FALSE(starter.isSDkInitializeCalled);
        EXPECT_TRUE(readyAt.empty());
        EXPECT_FALSE(social->IsInitialized());
        EXPECT_EQ(InAppUpdateController::Instance().checksStarted, 0);
        // The starter and the social manager are removed, so the next row checks new ones.
        engine::Destroy(starter.gameObject());
        engine::Destroy(social->gameObject());
        Step();
    }
}

TEST_F(StartupServicesTest, ConsentGivenLaterStartsEachServiceOnceOnItsDelay) {
    SDKInitializer& starter = PlaceServices();
    // Lets the starter's own attempt at 2 s pass without consent, so that whatever starts later
    // comes from the explicit calls.
    Advance(3);
    ASSERT_FALSE(starter.isSDkInitializeCalled) << "no consent yet";

    GiveConsent(1, 1);
    const double accepted = Now();
    starter.InitializeSDKs();
    starter.InitializeSDKs();  // a second accept
    // From here the time steps stop just before and just after each delay: 0.29, 0.31, 0.59, 0.61,
    // 0.99 and 1.01 s after the accept.
    Advance(0.29);
    ASSERT_EQ(readyAt.size(), 1u) << "the analytics service starts at once";
    EXPECT_LT(readyAt[0] - accepted, 0.05);
    EXPECT_TRUE(FirebaseController::IsServiceReady());
    EXPECT_TRUE(AdMobController::isAdsInitialize()) << "its ready answer starts the ad network";
    EXPECT_FALSE(social->IsInitialized());
    Advance(0.02);
    EXPECT_TRUE(social->IsInitialized()) << "social network at 0.3 s";
    // Read at 0.31 s, so the check at 0.59 s expects no change and the one at 0.61 s exactly one
    // more.
    const int cloudBefore = CloudStarts();
    Advance(0.28);
    if (cloudBefore >= 0) {
        EXPECT_EQ(CloudStarts(), cloudBefore) << "not before 0.6 s";
    }
    Advance(0.02);
    if (cloudBefore >= 0) {
        EXPECT_EQ(CloudStarts(), cloudBefore + 1) << "cloud identity at 0.6 s";
    }
    Advance(0.38);
    EXPECT_EQ(InAppUpdateController::Instance().checksStarted, 0);
    Advance(0.02);
    EXPECT_EQ(InAppUpdateController::Instance().checksStarted, 1) << "update check at 1 s";

    // A third call after everything has started. The 3 s that follow outlast the longest delay, so
    // any second start would show in the counts below.
    starter.InitializeSDKs();
    Advance(3);
    if (cloudBefore >= 0) {
        EXPECT_EQ(CloudStarts(), cloudBefore + 1);
    }
    EXPECT_EQ(readyAt.size(), 1u);
    EXPECT_EQ(social->activations(), 1) << "the start's own activation, and no second start";
    EXPECT_EQ(InAppUpdateController::Instance().checksStarted, 1);
}

TEST_F(StartupServicesTest, ConsentFromAnEarlierRunStartsTwoSecondsAfterTheStarter) {
    GiveConsent(1, 1);
    PlaceServices();
    // The starter waits 2 s before its own attempt: nothing yet at 1.95 s, the first service by
    // 2.05 s.
    Advance(1.95);
    EXPECT_TRUE(readyAt.empty());
    Advance(0.1);
    EXPECT_EQ(readyAt.size(), 1u);
    // 3.15 s in all, just past the last service, which is due at 2 + 1 = 3 s.
    Advance(1.1);
    EXPECT_TRUE(social->IsInitialized());
    EXPECT_EQ(InAppUpdateController::Instance().checksStarted, 1);
}

TEST_F(StartupServicesTest, MissingServiceDependenciesAreLoggedAndNothingIsAnnounced) {
    engine::AnalyticsRecorder::SetDependencyStatus("UnavailableUpdaterequired");
    GiveConsent(1, 1);
    PlaceServices();
    // Past 3 s, so the services due after the analytics have had their turn as well.
    Advance(3.5);
    EXPECT_TRUE(readyAt.empty());
    EXPECT_FALSE(FirebaseController::IsServiceReady());
    // The ad network starts on the ready answer, which never comes here.
    EXPECT_FALSE(AdMobController::isAdsInitialize());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Could not resolve all Firebase dependencies: UnavailableUpdaterequired");
    // The other services do not depend on the analytics answer.
    EXPECT_TRUE(social->IsInitialized());
}

TEST_F(StartupServicesTest, CrashReportsAndEventsAreRecordedOnlyOnceTheServiceIsReady) {
    FirebaseController& controller = Make("FirebaseController").AddComponent<FirebaseController>();
    Step();
    // What is logged before the service is ready is dropped and not kept for later: the first
    // record read below is from after the start.
    controller.LogCrashlyticsLogs("before");
    FirebaseController::analytics->LogModePlayedEvent("classic");
    EXPECT_TRUE(engine::AnalyticsRecorder::ReadAll().empty());

    // Started directly, with no starter and no consent, because only the effect of readiness
    // matters here.
    controller.StartCoroutine(controller.InitializeFirebase());
    Step(2);
    ASSERT_TRUE(FirebaseController::IsServiceReady());
    // An empty log line leaves no record, and neither does an empty key value two lines below.
    controller.LogCrashlyticsLogs("");
    controller.LogCrashlyticsLogs("Opened: MainMenu");
    controller.LogCrashlyticsCustomKeys("CurrentScreen", "");
    controller.LogCrashlyticsCustomKeys("CurrentScreen", "MainMenu");
    FirebaseController::analytics->LogModePlayedEvent("classic");
    FirebaseController::analytics->LevelStart_Common(3, GameModes::ClassicMode);
    FirebaseController::analytics->LevelStart_Common(2, GameModes::ClassicMode);  // lower: not again
    FirebaseController::analytics->LevelStart_Common(3, GameModes::ClassicMode);
    // Each mode keeps its own highest level: 1 is new for EnemyMode although ClassicMode has
    // already reached 3.
    FirebaseController::analytics->LevelStart_Common(1, GameModes::EnemyMode);

    const auto records = engine::AnalyticsRecorder::ReadAll();
    // Nine calls were made after the start. The empty log, the empty key value, the lower level
    // and the repeated level drop out, which leaves five, in the order of the calls.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].kind, "log");
    EXPECT_EQ(records[0].value, "Opened: MainMenu");
    EXPECT_EQ(records[1].kind, "key");
    EXPECT_EQ(records[1].name, "CurrentScreen");
    EXPECT_EQ(records[1].value, "MainMenu");
    EXPECT_EQ(records[2].name, "mode_played");
    EXPECT_EQ(records[2].params.at("mode"), "classic");
    EXPECT_EQ(records[3].name, "level_start_ClassicMode");
    EXPECT_EQ(records[3].params.at("level_name"), "Level-3");
    EXPECT_EQ(records[4].name, "level_start_EnemyMode");
}

}  // namespace
}  // namespace game::testing
