// The consent and erasure screens over the whole game: the first launch's consent question inside and
// outside the consent region, the personalised-ads offer and its confirmation, and an erasure request
// against a local server time with the cloud answering as scripted.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "cloud/ErasureRequests.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/net/Http.h"
#include "engine/platform/Screen.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/DeviceRotation.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "services/consent/ConsentScreens.h"
#include "services/consent/ErasureScreens.h"
#include "services/consent/ErasureTime.h"
#include "services/consent/GDPRController.h"
#include "startup/GameSetup.h"
#include "startup/SDKInitializer.h"
#include "tests/shared/LoopbackServer.h"

namespace game::testing {
namespace {

using engine::Prefs;

// Runs the whole game from a clean start and drives it by clicks on named objects, then reads the
// top screen and the stored keys. Tests put any stored answers into Prefs first, call Launch, and
// then alternate Tap with Advance, since screens open and close over time. Much of the state lies
// in statics and singletons, so both SetUp and TearDown reset it.
class ConsentFlowTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Prefs::Reload();
        engine::Screen::Reset();
        DeviceRotation::Reset();
        InputController::ResetGate();
        engine::AnalyticsRecorder::SetDependencyStatus("");
        engine::AppStoreStandIn::Reset();
        // This record is static and would otherwise carry one test's consent choices into the
        // next.
        GDPRController::UserGDPR_Data = GDPRController::GDPR_Data{};
        ErasureRequests::SetStandInAnswers("");
        GameSetup::RegisterAll();
    }
    void TearDown() override {
        AppFixture::TearDown();
        engine::AppStoreStandIn::SetPriceCurrencyCode(std::nullopt);
        engine::AppStoreStandIn::Reset();
        ErasureRequests::SetStandInAnswers("");
        // Set only by ErasureFlowTest; unsetting a variable that does not exist does no harm, so
        // the shared tear-down can do it for both fixtures.
        unsetenv("CORRIDORS_SERVER_TIME_HOST");
        engine::Screen::Reset();
        DeviceRotation::Reset();
        InputController::ResetGate();
    }

    // The store's currency decides which flow comes: with USD the offer is not shown, with GBP or
    // EUR it is. The currency must be set before Start, and the eight seconds let start-up reach
    // its first screen.
    void Launch(const char* currency) {
        engine::AppStoreStandIn::SetPriceCurrencyCode(std::string(currency));
        GameSetup::Start();
        Advance(8);
    }
    std::string Top() const { return StackManager::Instance()->PeekScreenName(); }
    // Clicks the centre of an object, given by its path below Canvas, through the event system
    // instead of calling its handler. The object is looked up before the wait, so it has to exist
    // already when Tap is called. A failed lookup leaves only this helper; the test itself goes
    // on.
    void Tap(const std::string& path) {
        engine::GameObject* target = Find("Canvas/" + path);
        ASSERT_NE(target, nullptr) << path;
        Advance(0.8);  // scaled in, and any earlier block has run out
        engine::EventSystem::Get().InjectClick(
            target->GetComponent<engine::RectTransform>()->worldRect().center());
        // The injected click is handled in a frame, so one is run before returning.
        Step();
    }
    static bool ServicesStarted() { return SDKInitializer::Instance().isSDkInitializeCalled; }
};

TEST_F(ConsentFlowTest, OutsideTheRegionOneAcceptSettlesConsentAndStartsTheServices) {
    Launch("USD");
    ASSERT_EQ(Top(), "GDPRPopup");
    Tap("GDPRPopup/MainContent/btn-accept");
    Advance(1.5);
    EXPECT_EQ(Prefs::GetInt("GDPRPopup", 0), 1);
    // Marked as settled although no offer was shown, since outside the region the one accept
    // answers both questions.
    EXPECT_EQ(Prefs::GetInt("PersonalizeOfferAcceptSet", -1), 1);
    EXPECT_EQ(Prefs::GetInt("ads_personalized_status", 0), 1);
    // "NULL" is the fallback for a missing key, so any other value shows that a time stamp was
    // stored.
    EXPECT_NE(Prefs::GetString("ads_personalized_timeStamp", "NULL"), "NULL");
    EXPECT_TRUE(ServicesStarted());
    EXPECT_EQ(Top(), "HelpTipsPopup");
}

TEST_F(ConsentFlowTest, InTheRegionTheOfferHoldsTheServicesAndTheBackKeyUntilAnswered) {
    Launch("GBP");
    Tap("GDPRPopup/MainContent/btn-accept");
    Advance(1.5);
    ASSERT_EQ(Top(), "PersonalizeOfferAccept");
    // The offer is open but unanswered: the key is already written as 0, which the fallback of -1
    // tells apart from missing.
    EXPECT_EQ(Prefs::GetInt("PersonalizeOfferAcceptSet", -1), 0);
    EXPECT_FALSE(ServicesStarted());
    // The back key must not get round the question, or the player would go on without a choice and
    // with the services still held back.
    InputController::Instance().HandleBackKey();
    Advance(1);
    EXPECT_EQ(Top(), "PersonalizeOfferAccept");

    Tap("PersonalizeOfferAccept/MainContent/btn-accept");
    Advance(1);
    EXPECT_EQ(Prefs::GetInt("PersonalizeOfferAcceptSet", -1), 1);
    // Stored at once, not left for a later store of the record.
    EXPECT_EQ(Prefs::GetInt("ads_personalized_modified", 0), 1);
    EXPECT_EQ(Prefs::GetInt("ads_personalized_status", 0), 1);
    EXPECT_TRUE(ServicesStarted());
}

TEST_F(ConsentFlowTest, DecliningThenGoingBackLeavesTheOfferAndStoresNothing) {
    Launch("EUR");
    Tap("GDPRPopup/MainContent/btn-accept");
    Advance(1.5);
    Tap("PersonalizeOfferAccept/MainContent/btn-thanks");
    Advance(0.5);
    ASSERT_EQ(Top(), "PersonalizeOfferOffConfiration");
    Tap("PersonalizeOfferOffConfiration/MainContent/btn-goback");
    Advance(0.5);
    EXPECT_EQ(Top(), "PersonalizeOfferAccept");
    EXPECT_EQ(Prefs::GetInt("PersonalizeOfferAcceptSet", -1), 0);
    // Holds when the key is missing as well as when it is stored with a value other than 1.
    EXPECT_FALSE(Prefs::HasKey("ads_personalized_modified") &&
                 Prefs::GetInt("ads_personalized_modified", 0) == 1);

    // Agreeing closes the offer too and starts the services with personalised ads off.
    Tap("PersonalizeOfferAccept/MainContent/btn-thanks");
    Advance(0.5);
    Tap("PersonalizeOfferOffConfiration/MainContent/btn-agree");
    Advance(1);
    EXPECT_NE(Top(), "PersonalizeOfferAccept");
    // The fallback is 1 here, the opposite of the expected value, so a missing key fails the
    // check.
    EXPECT_EQ(Prefs::GetInt("ads_personalized_status", 1), 0);
    EXPECT_TRUE(ServicesStarted());
}

TEST_F(ConsentFlowTest, TurningPersonalisedAdsOffOnTheTermsScreenSkipsTheOffer) {
    Launch("GBP");
    Tap("GDPRPopup/MainContent/btn-terms");
    Advance(1.2);
    ASSERT_EQ(Top(), "PersonalizeOfferTermsAndPolicy");
    Tap("PersonalizeOfferTermsAndPolicy/MainContent/Personalizeoff");
    Advance(0.6);
    ASSERT_EQ(Top(), "PersonalizeOfferTemsPolicyConfirmation");
    Tap("PersonalizeOfferTemsPolicyConfirmation/MainContent/btn-agree");
    Advance(1);
    // Agreeing closes the confirmation and the terms screen under it, which brings the first
    // question back; it still has to be accepted.
    EXPECT_EQ(Top(), "GDPRPopup");
    Tap("GDPRPopup/MainContent/btn-accept");
    Advance(1.5);
    EXPECT_NE(Top(), "PersonalizeOfferAccept");
    // The choice made on the terms screen counts as the answer to the offer, so accepting goes
    // straight on to the services.
    EXPECT_EQ(Prefs::GetInt("PersonalizeOfferAcceptSet", -1), 1);
    EXPECT_EQ(Prefs::GetInt("ads_personalized_status", 1), 0);
    EXPECT_TRUE(ServicesStarted());
}

TEST_F(ConsentFlowTest, TheSettingsScreenMovesTheChoiceOnlyTheOtherWay) {
    // Stored before Launch so that start-up finds consent already settled and asks nothing.
    Prefs::SetInt("GDPRPopup", 1);
    Prefs::SetInt("GDPRPopupNewFlow", 2);
    Prefs::SetInt("PersonalizeOfferAcceptSet", 1);
    Launch("EUR");
    ASSERT_TRUE(GDPRController::UserGDPR_Data.ads_personalized_status);
    // The screen is picked by the current status: while personalised ads are on, only the one for
    // turning them off is given, and the other way round below.
    ASSERT_STREQ(consent_screens::PersonalizeScreenName(), "PersonalizeOfferOff");
    StackManager::Instance()->SpawnUIScreen(consent_screens::PersonalizeScreenName());
    Tap("PersonalizeOfferOff/MainContent/btn-off");
    Advance(0.5);
    Tap("PersonalizeOfferOffConfiration/MainContent/btn-agree");
    Advance(1);
    EXPECT_EQ(Top(), "MainMenu") << "the confirmation takes the screen below with it";
    EXPECT_EQ(Prefs::GetInt("ads_personalized_status", 1), 0);

    ASSERT_STREQ(consent_screens::PersonalizeScreenName(), "PersonalizeOfferOn");
    StackManager::Instance()->SpawnUIScreen(consent_screens::PersonalizeScreenName());
    Tap("PersonalizeOfferOn/MainContent/btn-on");
    Advance(1);
    EXPECT_EQ(Top(), "MainMenu");
    EXPECT_EQ(Prefs::GetInt("ads_personalized_status", 0), 1);
    EXPECT_EQ(Prefs::GetInt("ads_personalized_modified", 0), 1);
}

TEST(ErasureTimeTest, TheServerDayGivesTheEraseTimeAWeekOnInBothForms) {
    const auto server = erasure_time::ParseServerTime(" 2024-12-03 10:15:30\n");
    ASSERT_TRUE(server);
    // The date moves seven days on, from December 3 to December 10, and the time of day is
    // replaced by 11:59 PM, whatever the server's clock said.
    const std::string stamp = GDPRController::GetDataErasureTimestampServer(*server);
    const auto erase = GDPRController::UnixTimeStampToDateTime(stamp);
    ASSERT_TRUE(erase);
    EXPECT_EQ(erasure_time::ForDisplay(*erase), "December 10, 2024 11:59 PM UTC");
    EXPECT_EQ(erasure_time::ForTable(*erase), "2024-12-10 11:59:00");

    // Both the year-first form and the slashed form with AM or PM are read, and seconds may be
    // left out. A day that does not exist, hour 13 with PM and trailing text are refused, while
    // the blanks around the first text above are accepted.
    const struct {
        const char* text;
        bool reads;
    } cases[] = {
        {"12/3/2024 10:15:30 AM", true},
        {"12/3/2024 12:00 PM", true},
        {"2024-12-03T23:59", true},
        {"2024-02-30 10:00:00", false},
        {"yesterday", false},
        {"", false},
        {"12/3/2024 13:00 PM", false},
        {"2024-12-03 10:15:30 junk", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(erasure_time::ParseServerTime(c.text).has_value(), c.reads) << c.text;
    // Midnight in the twelve-hour form must become hour 0, not 12.
    EXPECT_EQ(erasure_time::ParseServerTime("12/3/2024 12:00 AM")->Hour(), 0);

    // A development build erases five minutes after the server's time instead.
    GDPRController::isDevelopmentBuild = true;
    // With the flag set, 10:15:30 becomes 10:20:30 on the same day.
    const auto soon =
        GDPRController::UnixTimeStampToDateTime(GDPRController::GetDataErasureTimestampServer(*server));
    // Put back before the assertion below, which would leave the test on failure and keep the
    // static flag set for later tests.
    GDPRController::isDevelopmentBuild = false;
    ASSERT_TRUE(soon);
    EXPECT_EQ(erasure_time::ForTable(*soon), "2024-12-03 10:20:30");
}

// Adds a local server that gives the time, and launches the game with consent already settled. A
// test scripts the server through answer_ and the cloud through SetStandInAnswers, then calls
// Request to go through the erase button and the exchange behind it.
class ErasureFlowTest : public ConsentFlowTest {
protected:
    void SetUp() override {
        ConsentFlowTest::SetUp();
        // The handler reads answer_ when a request arrives, so a test can change the reply after
        // the server has started.
        server_ = std::make_unique<LoopbackServer>(
            [this](LoopbackServer::Line& line, const SeenRequest&) { line.Reply(200, answer_); });
        // The host is in place before Launch, so the game runs against the local server from its
        // start.
        setenv("CORRIDORS_SERVER_TIME_HOST", server_->Url().c_str(), 1);
        Prefs::SetInt("GDPRPopup", 1);
        Prefs::SetInt("GDPRPopupNewFlow", 2);
        Prefs::SetInt("PersonalizeOfferAcceptSet", 1);
        Launch("USD");
    }
    // Runs the exchange: the request's delay, the server's answer, the cloud's.
    void Exchange() {
        Advance(0.5);
        // The reply comes through worker threads, which advancing the game does not wait for. The
        // first Advance lets the request go out, this wait lets it finish, and the second Advance
        // lets the game take up the result.
        engine::Http::WaitForWorkers(std::chrono::seconds(5));
        Advance(0.5);
    }
    void Request() {
        StackManager::Instance()->SpawnUIScreen("PersonalizeDataDeleteRequest");
        Tap("PersonalizeDataDeleteRequest/MainContent/popup_P/btn-erase");
        Exchange();
    }

    std::string answer_ = "2024-12-03 10:15:30";
    // Declared after answer_, so it is destroyed first and its handler cannot read a string that
    // is already gone.
    std::unique_ptr<LoopbackServer> server_;
};

TEST_F(ErasureFlowTest, ARequestShowsThePendingTimeAndItsWithdrawalLetsBackClose) {
    Request();
    ASSERT_EQ(Top(), "PersonalizeDataDeleteInfo");
    // The cloud is asked in two steps, in this order; the failure cases below rely on it.
    EXPECT_EQ(ErasureRequests::StandInSteps(), (std::vector<std::string>{"profile", "table"}));
    const auto erase = GDPRController::UnixTimeStampToDateTime(Prefs::GetString("DataEraseEndDate"));
    ASSERT_TRUE(erase);
    EXPECT_EQ(erasure_time::ForDisplay(*erase), "December 10, 2024 11:59 PM UTC");
    EXPECT_EQ(Find("Canvas/PersonalizeDataDeleteInfo/MainContent/popup_P/Text-EraseTime/Text")
                  ->GetComponent<engine::Text>()
                  ->text,
              "December 10, 2024 11:59 PM UTC");

    Tap("PersonalizeDataDeleteInfo/MainContent/popup_P/btn-withdraw");
    Advance(3);
    // Withdrawing has an exchange of its own, so the stored end date is checked only after that
    // has run.
    Exchange();
    EXPECT_FALSE(Prefs::HasKey("DataEraseEndDate"));
    EXPECT_NE(Top(), "PersonalizeDataDeleteInfo");
    EXPECT_FALSE(GDPRController::IsDeleteRequestInProcess());
}

// The cases fail one step further each time: an unreadable server time, then the first cloud step,
// then the second after a successful first. The last scripts "none" as the cloud's answer. Every
// case must end alike, with no end date stored.
TEST_F(ErasureFlowTest, EachFailingStepEndsInTheErrorPopupAfterTheTimeOutWithNothingStored) {
    const struct {
        const char* serverAnswer;
        const char* cloudAnswers;
    } cases[] = {
        {"not a time", ""},
        {"2024-12-03 10:15:30", "Exception"},
        {"2024-12-03 10:15:30", "Success,Exception"},
        {"2024-12-03 10:15:30", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.serverAnswer) + " / " + c.cloudAnswers);
        answer_ = c.serverAnswer;
        ErasureRequests::SetStandInAnswers(c.cloudAnswers);
        Request();
        // Right after the failure the request screen is still on top; the error popup appears only
        // once the time-out has passed.
        EXPECT_EQ(Top(), "PersonalizeDataDeleteRequest");
        EXPECT_FALSE(Prefs::HasKey("DataEraseEndDate"));
        Advance(ErasureScreen::kExchangeTimeOut);
        EXPECT_EQ(Top(), "GDPRConnectionError");
        EXPECT_FALSE(Prefs::HasKey("DataEraseEndDate"));
        // Holds for a missing key too, since the fallback is 0.
        EXPECT_EQ(Prefs::GetInt("DeleteReqStatus", 0), 0);
        Tap("GDPRConnectionError/MainContent/btn-ok");
        Advance(0.5);
        // The OK button removes only the popup. The request screen below is closed by hand,
        // because the next case opens its own.
        StackManager::Instance()->CloseScreen(*StackManager::Instance()->PeekScreen());
        Advance(0.8);
    }
}

TEST_F(ErasureFlowTest, TheBackKeyOnTheNoticeAsksToQuitAndKeepsIt) {
    StackManager::Instance()->SpawnUIScreen("PersonalizeDeleteNotice");
    Advance(0.8);
    InputController::Instance().HandleBackKey();
    Advance(0.8);
    EXPECT_EQ(Top(), "QuitGamePopup");
    const auto& windows = StackManager::Instance()->GameWindowStack;
    // Guards the index below: with fewer than two windows, the unsigned size minus 2 would wrap
    // round to a huge number.
    ASSERT_GE(windows.size(), 2u);
    // The quit question lies on top of the notice, which stays open directly beneath it.
    EXPECT_EQ(windows[windows.size() - 2]->name(), "PersonalizeDeleteNotice");
}

}  // namespace
}  // namespace game::testing
