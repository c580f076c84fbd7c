// The analytics service starts once per run after consent; reports before that, or empty ones, vanish.

#include <gtest/gtest.h>

#include <filesystem>

#include "ServicesFixture.h"
#include "ads/AdMobController.h"
#include "startup/SDKInitializer.h"

namespace game::testing {
namespace {

// Runs the controller's start coroutine frame by frame and compares its status fields, the ready
// event, the ad network's state and the written records. SetUp subscribes before a test places its
// controller, so readyEvents covers the whole start. PlaceController leaves the service unstarted,
// while PlaceReadyController also runs InitializeFirebase and three frames. A dependency status
// therefore has to be set before that coroutine runs for the check to see it. The fixture's
// warning list shows whether a check reported a failure.
class FirebaseStartupTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ready_ = FirebaseController::OnFirebaseInitializedEvent.Subscribe([this] { ++readyEvents; });
    }
    int readyEvents = 0;
    // Keeps the handler attached to a static event. The handler captures this, so the subscription
    // must not outlive the fixture; Reset() detaches it early for the test without listeners.
    engine::Subscription ready_;
};

TEST_F(FirebaseStartupTest, WithoutConsentNothingIsCheckedRecordedOrRequested) {
    FirebaseController& controller = PlaceController();
    Make("AdsManager").AddComponent<AdMobController>();
    Make("SDKInitializer").AddComponent<SDKInitializer>();
    Advance(5);

    EXPECT_EQ(controller.dependencyStatus, "UnavailableOther") << "no check was made";
    controller.LogCrashlyticsLogs("MainMenu_btnClassicMode");
    controller.LogCrashlyticsCustomKeys("CurrentScreen", "MainMenu");
    // The static analytics pointer is linked when the controller wakes, which is why
    // PlaceController adds Analytics first. These calls go through a live object and still leave
    // no record.
    FirebaseController::analytics->LevelStart_Common(1, GameModes::ClassicMode);
    FirebaseController::analytics->SetUserProperty("Levelcomplete", "1");
    EXPECT_TRUE(engine::AnalyticsRecorder::ReadAll().empty());
    EXPECT_FALSE(std::filesystem::exists(engine::AnalyticsRecorder::RecordPath()));
    EXPECT_FALSE(AdMobController::isAdsInitialize());
    EXPECT_EQ(AdMobController::instance()->videoRequests, 0);
    EXPECT_EQ(readyEvents, 0);
}

TEST_F(FirebaseStartupTest, AFailedCheckLogsOneErrorAndLeavesEverythingOff) {
    engine::AnalyticsRecorder::SetDependencyStatus("UnavailableMissing");
    FirebaseController& controller = PlaceReadyController();

    // The sink keeps every line of Warning level or above, so a size of one also rules out a
    // second complaint from elsewhere in the start.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Could not resolve all Firebase dependencies: UnavailableMissing");
    EXPECT_EQ(controller.dependencyStatus, "UnavailableMissing");
    EXPECT_FALSE(controller.firebaseInitialized);
    EXPECT_FALSE(controller.isFirebaseInitializeCalled);
    EXPECT_EQ(readyEvents, 0);
    EXPECT_FALSE(AdMobController::isAdsInitialize());

    // No second try within the run, even once the service would answer.
    engine::AnalyticsRecorder::SetDependencyStatus("");
    controller.StartCoroutine(controller.InitializeFirebase());
    // Three frames are what a normal start gets in PlaceReadyController, so a flag still false
    // here means the try was refused, not that its answer is pending.
    Step(3);
    EXPECT_FALSE(controller.firebaseInitialized);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(FirebaseStartupTest, ASecondStartChangesNothing) {
    Make("AdsManager").AddComponent<AdMobController>();
    FirebaseController& controller = PlaceReadyController();
    ASSERT_TRUE(controller.firebaseInitialized);
    EXPECT_TRUE(controller.isFirebaseInitializeCalled);
    EXPECT_EQ(controller.dependencyStatus, "Available");
    Step();  // the ad network answers its start a frame later
    EXPECT_TRUE(AdMobController::isAdsInitialize());
    const auto before = engine::AnalyticsRecorder::ReadAll().size();

    // A failing status makes a repeated check visible: it would overwrite "Available" and log an
    // error. With a good status, a second check could pass unnoticed.
    engine::AnalyticsRecorder::SetDependencyStatus("UnavailableMissing");
    controller.StartCoroutine(controller.InitializeFirebase());
    Step(3);
    EXPECT_EQ(readyEvents, 1);
    EXPECT_TRUE(controller.firebaseInitialized);
    EXPECT_EQ(controller.dependencyStatus, "Available") << "no second check";
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(engine::AnalyticsRecorder::ReadAll().size(), before);
}

TEST_F(FirebaseStartupTest, ReadyWithoutListenersStillStartsTheAds) {
    ready_.Reset();
    Make("AdsManager").AddComponent<AdMobController>();
    FirebaseController& controller = Make("FirebaseController").AddComponent<FirebaseController>();
    ASSERT_FALSE(FirebaseController::OnFirebaseInitializedEvent.HasSubscribers());
    controller.StartCoroutine(controller.InitializeFirebase());
    Step(4);  // the ad network answers its start a frame after it was asked
    EXPECT_TRUE(controller.firebaseInitialized);
    EXPECT_TRUE(AdMobController::isAdsInitialize());
}

TEST_F(FirebaseStartupTest, EmptyCrashLinesKeysAndValuesAreDropped) {
    FirebaseController& controller = PlaceReadyController();
    engine::AnalyticsRecorder::SetDependencyStatus("");
    // A difference in count is tested instead of an empty record, so anything written during the
    // start does not matter.
    const auto before = engine::AnalyticsRecorder::ReadAll().size();
    controller.LogCrashlyticsLogs("");
    controller.LogCrashlyticsCustomKeys("", "MainMenu");
    controller.LogCrashlyticsCustomKeys("CurrentScreen", "");
    EXPECT_EQ(engine::AnalyticsRecorder::ReadAll().size(), before);

    controller.LogCrashlyticsLogs("admob_video_show");
    controller.LogCrashlyticsCustomKeys("CurrentScreen", "EpisodeScreen");
    const auto logs = engine::AnalyticsRecorder::ReadAll("log");
    const auto keys = engine::AnalyticsRecorder::ReadAll("key");
    // Exactly one entry of each kind also shows that the empty calls above left nothing behind
    // under "log" or "key".
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].value, "admob_video_show");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].name, "CurrentScreen");
    EXPECT_EQ(keys[0].value, "EpisodeScreen");
}

}  // namespace
}  // namespace game::testing
