// Start-up: the loading screen's language, canvas scaling and paced removal, and the whole launch into
// the main scene with and without consent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/localisation/LocaleManager.h"
#include "engine/codec/Numbers.h"
#include "engine/core/objects/Scene.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Screen.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "engine/time/DateTime.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "frame/loading/LoadingScene.h"
#include "frame/orientation/DeviceRotation.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sessions/SessionManager.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"
#include "services/social/FacebookManager.h"
#include "services/FirebaseController.h"
#include "services/InAppUpdateController.h"
#include "startup/GameSetup.h"
#include "startup/SDKInitializer.h"
#include "startup/StartupScenes.h"

namespace game::testing {
namespace {

using engine::Screen;

// Screen size, rotation, the input gate and the length of a scene load are static state that
// outlives a single test. The fixture therefore resets them before and after each test, so a case
// that turns the screen or slows the load cannot colour the next one.
class StartupTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Prefs::Reload();
        Screen::Reset();
        DeviceRotation::Reset();
        InputController::ResetGate();
        engine::AnalyticsRecorder::SetDependencyStatus("");
        // Three frames keep the main scene's load short, about 0.05 s at 60 frames a second. The
        // slow-load test raises this, which is why TearDown puts it back.
        engine::SceneManager::SetAsyncLoadFrames(3);
        GameSetup::RegisterAll();
    }
    void TearDown() override {
        AppFixture::TearDown();
        engine::SceneManager::SetAsyncLoadFrames(3);
        Screen::Reset();
        DeviceRotation::Reset();
        InputController::ResetGate();
    }

    // Looks the screen up afresh on each call and answers null once its object is gone, so tests
    // also use it to ask whether the screen is still up. After the removal, a pointer kept from an
    // earlier call must not be used.
    LoadingScene* Loading() const {
        engine::GameObject* screen = Find("LoadingCanvas/LoadingScreen");
        return screen ? screen->GetComponent<LoadingScene>() : nullptr;
    }
    std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    // A click in the middle of the named button, through the real event system.
    void TapButton(const char* path) {
        engine::GameObject* target = Find(path);
        // A fatal assertion returns only from this helper. With a missing button the failure is
        // recorded, no click is sent, and the calling test carries on.
        ASSERT_NE(target, nullptr) << path;
        Advance(0.5);  // the popup has scaled in
        // Read after the wait, so that the click is aimed at the button where the finished popup
        // shows it.
        const engine::Rect rect = target->GetComponent<engine::RectTransform>()->worldRect();
        engine::EventSystem::Get().InjectClick(rect.center());
        Step();
    }
    // Gives an empty string while no locale is chosen, so a comparison fails plainly instead of
    // dereferencing nothing.
    static std::string CurrentLanguage() {
        const LocaleManager& locales = LocaleManager::Instance();
        return locales.currentLocale ? locales.currentLocale->languageLocale : "";
    }
};

// Every case starts from French, so "FR" as the result means the check left the language alone.
// Danish gives DA with the flag at 0 but stays FR with the flag at 1; Japanese, which the game
// does not offer, falls back to EN.
TEST_F(StartupTest, DeviceLanguageAppliesWhileNoneWasPickedByHand) {
    struct Case {
        const char* device;
        int pickedByHand;
        const char* expected;
    };
    const Case cases[] = {
        {"Danish", 0, "DA"},     {"German", 0, "DE"},   {"Portuguese (Brazil)", 0, "PT"},
        {"Vietnamese", 0, "VI"}, {"Japanese", 0, "EN"},  // not a language of the game
        {"Danish", 1, "FR"},                             // the player chose French by hand
    };
    auto& loading = Make("LoadingScreen").AddComponent<LoadingScene>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        LocaleManager::Instance().ChangeLocale("French");
        // Written after ChangeLocale, so the case's own value is the last one set before the check
        // runs.
        engine::Prefs::SetInt("systemLanguageOnLaunch", c.pickedByHand);
        engine::Device::SetLanguage(c.device);
        loading.CheckForUserLanguage();
        EXPECT_EQ(CurrentLanguage(), c.expected);
    }
}

// The counterpart of the Japanese case above: Danish is a language the game knows, but its entry
// has been taken out of the list. The lookup then finds nothing to switch to and French stays,
// with no fallback to English.
TEST_F(StartupTest, DeviceLanguageMissingFromTheListLeavesTheLanguage) {
    auto& loading = Make("LoadingScreen").AddComponent<LoadingScene>();
    LocaleManager& locales = LocaleManager::Instance();
    locales.ChangeLocale("French");
    std::erase_if(locales.locales, [](const Locale& locale) { return locale.languageLocale == "DA"; });
    engine::Device::SetLanguage("Danish");
    loading.CheckForUserLanguage();
    EXPECT_EQ(CurrentLanguage(), "FR");
}

TEST_F(StartupTest, LoadingCanvasMatchesByOrientationAndShape) {
    struct Case {
        int width, height;
        float match;
        bool extraTall;
    };
    const Case cases[] = {
        {2160, 1080, 0.77f, true},  // landscape, ratio 2.0
        {1728, 1080, 0.7f, false},  // landscape, ratio 1.6
        {1080, 2160, 1.0f, false},  // portrait, however tall
        {1080, 1728, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        // Done after the new size and before the load, so the scene does not start with the
        // rotation state of the previous case.
        DeviceRotation::Reset();
        engine::SceneManager::LoadScene("LoadingScene");
        Step();
        ASSERT_NE(Loading(), nullptr);
        auto* scaler = Find("LoadingCanvas")->GetComponent<engine::CanvasScaler>();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
        EXPECT_EQ(Loading()->isExtraTallResolutionDetected, c.extraTall);
        // The loading canvas outlives a scene change, so it is removed by hand and at once.
        // Otherwise the next pass could find this case's canvas and read its old match value.
        engine::DestroyImmediate(*Find("LoadingCanvas"));
    }
}

// From its first frame the loading screen shows the game's name, its maze and a bar, and the bar follows
// the paced value.
TEST_F(StartupTest, LoadingScreenShowsItsArtAndProgressFromTheFirstFrame) {
    engine::SceneManager::LoadScene("LoadingScene");
    Step();
    LoadingScene* loading = Loading();
    ASSERT_NE(loading, nullptr);
    for (const char* part : {"LoadingCanvas/LoadingScreen/Title", "LoadingCanvas/LoadingScreen/MazeArt",
                             "LoadingCanvas/LoadingScreen/ProgressBar/Fill"}) {
        SCOPED_TRACE(part);
        engine::GameObject* object = Find(part);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->activeInHierarchy());
    }
    ASSERT_TRUE(loading->progressFill);
    // The paced value is still 0 at this point, so the sliver cannot come from it; the bar has a
    // starting fill of its own.
    EXPECT_GT(loading->progressFill->fillAmount, 0) << "a sliver before the paced value starts";
    Advance(1.5);
    // The bar is the paced percentage as a fraction: a value of 40 would fill 0.4 of it.
    EXPECT_FLOAT_EQ(loading->progressFill->fillAmount, loading->lastLoadingPercentage / 100);
    Advance(1);
    EXPECT_GE(loading->progressFill->fillAmount, 0.99f);
}

TEST_F(StartupTest, LoadingScreenGoesHalfASecondAfterTheMainSceneAndTheFullPacedValue) {
    engine::SceneManager::LoadScene("LoadingScene");
    Step();
    LoadingScene* loading = Loading();
    ASSERT_NE(loading, nullptr);
    Advance(0.95);
    EXPECT_EQ(loading->lastLoadingPercentage, 0) << "the paced value starts at 1 s";
    Advance(0.5);
    EXPECT_GT(loading->lastLoadingPercentage, 0);
    EXPECT_EQ(ActiveScene(), "LoadingScene") << "the main scene loads from 1.5 s";
    // The load begins at 1.5 s and takes three frames, so it is over near 1.55 s, ahead of this
    // check at about 1.65 s.
    Advance(0.2);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_TRUE(loading->isMainSceneLoaded);
    EXPECT_EQ(loading->ProgressValue, 100);
    EXPECT_GE(loading->lastLoadingPercentage, 99);
    ASSERT_NE(Loading(), nullptr) << "it covers the main scene until the paced value passed 100";

    // From 99 the value creeps by 0.5 and then 0.05 every 0.1 s: about a second to pass 100.
    double removedAfter = 0;
    // Moves in small steps to measure the removal to within 0.05 s. The limit of 5 s turns a
    // screen that never leaves into a failed check instead of an endless loop.
    while (Loading() && removedAfter < 5) {
        Advance(0.05);
        removedAfter += 0.05;
    }
    EXPECT_EQ(Loading(), nullptr);
    // From 99, one step of 0.5 and about ten of 0.05 take some 1.1 s, and the closing half second
    // brings it to about 1.6 s. The bounds leave room on both sides for frame rounding.
    EXPECT_GT(removedAfter, 1.0);
    EXPECT_LT(removedAfter, 2.5);
    EXPECT_EQ(Find("LoadingCanvas"), nullptr) << "its canvas goes with it";
}

TEST_F(StartupTest, LoadingScreenWaitsForASlowMainScene) {
    engine::SceneManager::SetAsyncLoadFrames(60 * 12);  // twelve seconds of frames
    engine::SceneManager::LoadScene("LoadingScene");
    Step();
    LoadingScene* loading = Loading();
    // The load starts at 1.5 s and needs 720 frames, so it ends near 13.5 s. It is still pending
    // here and finished after the further 1.5 s below.
    Advance(12);
    EXPECT_FLOAT_EQ(loading->lastLoadingPercentage, 100) << "the paced value ran out long ago";
    EXPECT_FALSE(loading->isMainSceneLoaded);
    EXPECT_NE(Loading(), nullptr);
    Advance(1.5);
    ASSERT_EQ(ActiveScene(), "MainScene");
    ASSERT_NE(Loading(), nullptr);
    // The paced value was complete long before, so only the half second after the scene's arrival
    // is left to wait for.
    Advance(0.7);
    EXPECT_EQ(Loading(), nullptr) << "0.5 s after the main scene arrived";
}

TEST_F(StartupTest, LaunchWithoutConsentAsksAndStartsNoService) {
    GameSetup::Start();
    // Long enough for the load, the paced value and the removal of the loading screen, so the
    // checks see the settled main scene.
    Advance(8);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_EQ(Find("LoadingCanvas"), nullptr);
    ASSERT_NE(StackManager::Instance(), nullptr);
    EXPECT_EQ(StackManager::Instance()->PeekScreenName(), "GDPRPopup");
    EXPECT_FALSE(UserProfile::Instance()->IsGdprDone);
    EXPECT_EQ(SessionManager::Instance().GetSessionInfo().currentSessionCount, 1);
    EXPECT_EQ(OrientationDetector::Instance().gameOrientation(), GameOrientation::AutoRotation);
    EXPECT_FALSE(SDKInitializer::Instance().isSDkInitializeCalled);
    EXPECT_FALSE(FirebaseController::IsServiceReady());
    EXPECT_FALSE(FacebookManager::Instance()->IsInitialized());
    EXPECT_EQ(InAppUpdateController::Instance().checksStarted, 0);

    // The back key cannot dismiss it; its accept button records the answer and closes it.
    InputController::Instance().HandleBackKey();
    EXPECT_EQ(StackManager::Instance()->PeekScreenName(), "GDPRPopup");
    // Taken before the tap as the lower bound for the consent time stamps checked below.
    const double before = engine::DateTime::UtcNow().ToUnixSeconds();
    TapButton("Canvas/GDPRPopup/MainContent/btn-accept");
    Advance(1.05);  // the accept acts a second after the tap
    EXPECT_EQ(engine::Prefs::GetInt("GDPRPopup", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("PersonalizeOfferAcceptSet", -1), 1);
    EXPECT_TRUE(UserProfile::Instance()->IsGdprDone);
    // The answer starts the services in this session, each once, on their delays.
    EXPECT_TRUE(SDKInitializer::Instance().isSDkInitializeCalled);
    // A second call by hand, after the answer has already started the services. The counts of
    // exactly 1 below show that it starts nothing again.
    SDKInitializer::Instance().InitializeSDKs();
    Advance(1.1);
    EXPECT_TRUE(FirebaseController::IsServiceReady());
    EXPECT_TRUE(FacebookManager::Instance()->IsInitialized());
    EXPECT_EQ(FacebookManager::Instance()->activations(), 1) << "the start's own activation only";
    EXPECT_EQ(InAppUpdateController::Instance().checksStarted, 1);

    // The record says what was answered and when, in the preferences and in the saved profile.
    const UserProfileData& record = UserProfile::Instance()->Data();
    EXPECT_TRUE(record.ConsentReceived);
    EXPECT_EQ(record.PrivacyPolicyVersion, "1.0.0");
    EXPECT_EQ(engine::Prefs::GetInt("ConsentReceived", 0), 1);
    for (const std::string& stamp : {record.ConsentTimeStamp, engine::Prefs::GetString("ConsentTimeStamp")}) {
        SCOPED_TRACE(stamp);
        const auto seconds = engine::Numbers::ParseInt64(stamp);
        ASSERT_TRUE(seconds.ok());
        // Stamps hold whole seconds, so the bound is rounded down: an answer at 100.7 may rightly
        // be stamped 100.
        EXPECT_GE(static_cast<double>(*seconds), std::floor(before));
        EXPECT_LE(static_cast<double>(*seconds), before + 60);
    }
    EXPECT_TRUE(record.ads_personalized_status);
    EXPECT_EQ(record.ads_personalized_timeStamp, record.ConsentTimeStamp);
    // Reads the profile back from its saved form, so the last check covers what was stored and not
    // just the copy in memory.
    UserProfile::Instance()->GetUserDataFromXML();
    EXPECT_TRUE(UserProfile::Instance()->Data().ConsentReceived);
}

// The screen turns only once consent is recorded; the first launch's answer must make that happen.
TEST_F(StartupTest, AnsweringTheFirstLaunchLetsTheScreenTurn) {
    Screen::SetSize(540, 960);
    // Declared before the subscription and so destroyed after it, because the listener writes into
    // this vector by reference.
    std::vector<ScreenOrientation> turns;
    auto sub =
        OrientationDetector::OnOrientationChanged.Subscribe([&](ScreenOrientation o) { turns.push_back(o); });
    GameSetup::Start();
    Advance(8);
    Screen::SetSize(960, 540);
    Advance(1);
    // No consent yet: the device turned (which is announced) but the screen kept its shape.
    EXPECT_EQ(std::count(turns.begin(), turns.end(), ScreenOrientation::LandscapeLeft), 0);
    EXPECT_EQ(OrientationDetector::Instance().currentOrientation, ScreenOrientation::Portrait);
    // Back to portrait before the answer, so that the landscape size set afterwards is a new turn
    // and not one that was already there.
    Screen::SetSize(540, 960);
    Advance(1);

    TapButton("Canvas/GDPRPopup/MainContent/btn-accept");
    Advance(1.5);
    Screen::SetSize(960, 540);
    Advance(1);
    EXPECT_EQ(OrientationDetector::Instance().currentOrientation, ScreenOrientation::LandscapeLeft);
    ASSERT_FALSE(turns.empty());
    EXPECT_EQ(turns.back(), ScreenOrientation::LandscapeLeft);
}

TEST_F(StartupTest, ALaterLaunchDoesNotAskAgain) {
    engine::Prefs::SetInt("GDPRPopup", 1);
    engine::Prefs::SetInt("GDPRPopupNewFlow", 2);  // answered under the current consent flow
    GameSetup::Start();
    Advance(8);
    EXPECT_EQ(StackManager::Instance()->PeekScreenName(), "MainMenu");
    // This test never sets the key, and the default of -1 would show it as missing, so the 1 must
    // have been written by the launch itself.
    EXPECT_EQ(engine::Prefs::GetInt("PersonalizeOfferAcceptSet", -1), 1);
}

TEST_F(StartupTest, LaunchWithConsentStartsEachServiceOnce) {
    engine::Prefs::SetInt("GDPRPopup", 1);
    engine::Prefs::SetInt("GDPRPopupNewFlow", 2);
    engine::Prefs::SetInt("PersonalizeOfferAcceptSet", 1);
    int ready = 0;
    // Subscribed before the start, so an event raised early in the launch is counted too.
    auto readySub = FirebaseController::OnFirebaseInitializedEvent.Subscribe([&] { ++ready; });
    GameSetup::Start();
    Advance(10);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(FacebookManager::Instance()->IsInitialized());
    EXPECT_EQ(FacebookManager::Instance()->activations(), 1) << "the start's own activation only";
    EXPECT_EQ(InAppUpdateController::Instance().checksStarted, 1);
}

}  // namespace
}  // namespace game::testing
