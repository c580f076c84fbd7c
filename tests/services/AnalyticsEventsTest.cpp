// The analytics wrappers: gated on the service, levels by high-water mark, the doubled completion
// event, failure reports, the consent user properties and the screen view that follows the stack.

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "base/Screen.h"
#include "engine/core/objects/Templates.h"

namespace game::testing {
namespace {

// Adds nothing to the shared fixture; it exists to give these tests a suite name of their own.
class AnalyticsEventsTest : public ServicesFixture {};

// A level event is sent only when the level is higher than the stored mark for the same event and
// mode. Of the three classic starts, 5 is sent, the second 5 is not higher, and 4 is lower, so one
// event remains.
TEST_F(AnalyticsEventsTest, LevelsGoOutOncePerModeAboveTheHighestSoFar) {
    PlaceReadyController();
    // The link is an object with an overloaded arrow; calling the operator by name gives the plain
    // pointer behind it, so that one reference can serve several calls.
    Analytics& events = *FirebaseController::analytics.operator->();
    events.LevelStart_Common(5, GameModes::ClassicMode);
    events.LevelStart_Common(5, GameModes::ClassicMode);
    events.LevelStart_Common(4, GameModes::ClassicMode);
    events.LevelStart_Common(1, GameModes::EnemyMode);
    events.LevelEnd_Common(5, GameModes::ClassicMode);  // its own mark

    const auto starts = Events("level_start_ClassicMode");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].params.at("level_name"), "Level-5");
    // The mark is kept under the event name followed by the mode name, which is what gives
    // EnemyMode and the completion event marks of their own.
    EXPECT_EQ(engine::Prefs::GetInt("LevelStart_CommonClassicMode"), 5);
    EXPECT_EQ(Events("level_start_EnemyMode").size(), 1u);
    EXPECT_EQ(Events("level_complete_ClassicMode").size(), 1u);
}

// One call sends two events with the same name: first with the mode word as the parameter key,
// then with "all". The order matters here because the records are checked by index.
TEST_F(AnalyticsEventsTest, ACompletionIsReportedByModeWordAndByAll) {
    PlaceReadyController();
    FirebaseController::analytics->LogLevelCompletedEvent("classic", 7);
    const auto completed = Events("level_completed");
    ASSERT_EQ(completed.size(), 2u);
    EXPECT_EQ(completed[0].params, (std::map<std::string, std::string>{{"classic", "level-7"}}));
    EXPECT_EQ(completed[1].params, (std::map<std::string, std::string>{{"all", "level-7"}}));
}

TEST_F(AnalyticsEventsTest, FailureReportsNeedADomainAndAMessage) {
    PlaceReadyController();
    const Analytics& events = *FirebaseController::analytics.operator->();
    // The three calls cover the rule between them: an empty message, an empty domain, and both
    // present. Only the last may reach the record; the code is 3 in each, so it cannot be what
    // decides.
    events.LogVideoAdsFailInfo("com.ads", 3, "");
    events.LogBannerAdsFailInfo("", 3, "No fill");
    events.LogInterstitialAdsFailInfo("com.ads", 3, "No fill");
    EXPECT_TRUE(Events("adfailinfo_video").empty());
    EXPECT_TRUE(Events("adfailinfo_banner").empty());
    const auto sent = Events("adfailinfo_interstitial");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params, (std::map<std::string, std::string>{
                                  {"domain", "com.ads"}, {"code", "3"}, {"message", "No fill"}}));
}

TEST_F(AnalyticsEventsTest, TutorialEventsGoOutOncePerInstallAndUseTheServiceNames) {
    PlaceReadyController();
    // The second round finds the marks left by the first and sends nothing. The event names
    // checked below are Firebase's own reserved ones, which differ from the method names.
    for (int i = 0; i < 2; ++i) {
        FirebaseController::analytics->TutorialStart();
        FirebaseController::analytics->TutorialEnd();
    }
    FirebaseController::analytics->LogVirtualCurrencySpent(VirtualCurrency::Coin, "hint", 25);
    EXPECT_EQ(Events("tutorial_begin").size(), 1u);
    EXPECT_EQ(Events("tutorial_complete").size(), 1u);
    const auto spent = Events("spend_virtual_currency");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].params,
              (std::map<std::string, std::string>{
                  {"virtual_currency_name", "Coin"}, {"item_name", "hint"}, {"value", "25"}}));
}

// Without a controller (the editor scene) or before the service is ready, every wrapper is silent and
// a wrapper reached through the link does not crash.
TEST_F(AnalyticsEventsTest, WrappersDoNothingWithoutAReadyController) {
    // No controller exists yet, so these calls go through a link with nothing behind it to send
    // them.
    FirebaseController::analytics->LogModePlayedEvent("classic");
    FirebaseController::analytics->LogEventWithSingleParameter("custom", "a", "b");
    FirebaseController::analytics->SetScreenName("EpisodeScreen");
    // From here the controller exists but its initialisation has not run, which is the second way
    // for a wrapper to be silent.
    PlaceController();
    FirebaseController::analytics->LogModePlayedEvent("classic");
    FirebaseController::analytics->TutorialStart();
    FirebaseController::analytics->SetUserProperty("Levelcomplete", "3");
    // Longer than the 0.4 s delay of a screen view, so a view wrongly scheduled by the calls above
    // would have been sent by now.
    Advance(1);
    EXPECT_TRUE(engine::AnalyticsRecorder::ReadAll().empty());
    EXPECT_EQ(engine::Prefs::GetInt("TutorialBegin", 0), 0) << "the once-per-install mark is kept for later";
}

// One row of the consent table: the two stored flags and the two user property values they must
// turn into.
struct ConsentPropertiesCase {
    bool personalised;
    bool regionUser;
    const char* adsType;
    const char* gdprType;
};

// Runs the services fixture once for each row of the table.
class ConsentPropertiesTest : public ServicesFixture,
                              public ::testing::WithParamInterface<ConsentPropertiesCase> {};

TEST_P(ConsentPropertiesTest, ReadinessSetsTheConsentPropertiesAndTheCurrentScreen) {
    const ConsentPropertiesCase& c = GetParam();
    // Both flags are static and are read when the service becomes ready, so they have to be set
    // before the ready controller is placed.
    GDPRController::UserGDPR_Data.ads_personalized_status = c.personalised;
    GDPRController::UserGDPR_Data.GDPR_user = c.regionUser;
    StackManager& stack = PlaceStack();
    engine::GameObject& menu = engine::GameObject::Create("MainMenu", stack.UICanvas.get());
    stack.PushScreen(menu);  // before the service is ready: no key yet
    PlaceReadyController();

    // Collected by name, so the order of the properties does not matter, while an additional
    // property with another name would break the comparison.
    std::map<std::string, std::string> properties;
    for (const auto& record : engine::AnalyticsRecorder::ReadAll("user_property"))
        properties[record.name] = record.value;
    EXPECT_EQ(properties, (std::map<std::string, std::string>{{"Ads_UserType", c.adsType},
                                                              {"GDPR_UserType", c.gdprType}}));
    // Exactly one key: the screen was pushed before the service was ready, so its name is sent
    // once, when readiness is reached, and not a second time.
    const auto keys = engine::AnalyticsRecorder::ReadAll("key");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].name, "CurrentScreen");
    EXPECT_EQ(keys[0].value, "MainMenu");
}

// The flags take opposite values in the two rows, so mixing up one with the other gives wrong
// property values in both.
INSTANTIATE_TEST_SUITE_P(Record, ConsentPropertiesTest,
                         ::testing::Values(ConsentPropertiesCase{true, false, "Personalize", "NonGDPRUser"},
                                           ConsentPropertiesCase{false, true, "NonPersonalize", "GDPRUser"}));

// Has no behaviour of its own; it is just enough of a screen for the stack to open and close.
class PlainScreen final : public Screen {};

// Screen views are sent after a delay of 0.4 s for whichever screen is then current, so these
// tests advance time in pieces around that limit.
class ScreenViewTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The names are registered before any spawn, because the stack builds a screen from the
        // template of that name. The real screens are not needed.
        for (const char* name : {"EpisodeScreen", "PausePopup"})
            engine::Templates::Register(name,
                                        [](engine::GameObject& root) { root.AddComponent<PlainScreen>(); });
        stack_ = &PlaceStack();
    }
    // Lists the views in the order they were sent. A view without a screen_name makes at() throw,
    // so it cannot pass unnoticed.
    std::vector<std::string> Views() const {
        std::vector<std::string> names;
        for (const auto& record : Events("screen_view")) names.push_back(record.params.at("screen_name"));
        return names;
    }
    StackManager& stack() { return *stack_; }

private:
    // Not owned. SetUp fills it before each test body runs, so stack() must not be called earlier
    // than that.
    StackManager* stack_ = nullptr;
};

TEST_F(ScreenViewTest, APopupClosedWithinTheDelayLeavesOneViewOfTheScreenBelow) {
    PlaceReadyController();
    stack().SpawnUIScreen("EpisodeScreen");
    // The two advances come to 0.39 s and 0.44 s, one on each side of the delay.
    Advance(0.39);
    EXPECT_TRUE(Views().empty()) << "not before 0.4 s";
    Advance(0.05);
    ASSERT_EQ(Views(), std::vector<std::string>{"EpisodeScreen"});

    // The popup lasts 0.2 s, half the delay. Closing it makes EpisodeScreen current again, so a
    // second view of that screen is sent and PausePopup never appears.
    stack().SpawnUIScreen("PausePopup");
    Advance(0.2);
    stack().OnBackButtonPressed(true);
    Advance(1);
    EXPECT_EQ(Views(), (std::vector<std::string>{"EpisodeScreen", "EpisodeScreen"}));
}

TEST_F(ScreenViewTest, TheEarlyMainMenuCallSendsNothingAndHoldsTheName) {
    // As at start: the component wakes long before the service is ready.
    PlaceController();
    // The name is remembered at wake-up even though nothing can be sent yet, and this is what
    // later makes the same name count as no change.
    EXPECT_EQ(analytics->PreScreenName, "MainMenu");
    Advance(1);
    FirebaseController& controller = *FirebaseController::Instance();
    controller.StartCoroutine(controller.InitializeFirebase());
    Step(3);
    analytics->SetScreenName("MainMenu");  // the same as the last one scheduled: nothing new
    Advance(1);
    EXPECT_TRUE(Views().empty());

    // A name that differs from the remembered one schedules a view again, and 0.5 s is enough to
    // pass the delay.
    stack().SpawnUIScreen("EpisodeScreen");
    Advance(0.5);
    EXPECT_EQ(Views(), std::vector<std::string>{"EpisodeScreen"});
}

}  // namespace
}  // namespace game::testing
