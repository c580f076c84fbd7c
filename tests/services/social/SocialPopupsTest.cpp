// The social login's popups: the invitation's layout by language and its reward, the logout question
// offline and online, and what closing a reward popup opens while the sync runs and after it.

#include <gtest/gtest.h>

#include "base/ScreenNames.h"
#include "base/localisation/LocaleManager.h"
#include "cloud/DataBaseManager.h"
#include "cloud/sync/SyncPopups.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "services/social/LoginToFacebookPopup.h"
#include "services/social/SocialPopupTemplates.h"
#include "tests/services/social/SocialFixture.h"

namespace game::testing {
namespace {

// Registers the popup templates and places a screen stack, so the tests can open popups by name,
// press their buttons by path and read what the stack shows.
class SocialPopupsTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        social_popups::RegisterTemplates();
        sync_popups::RegisterTemplates();
        // Empty popups are enough here, since the tests look just at their names on the stack. The
        // Exists check skips a name registered by an earlier SetUp, which runs again for every
        // test and for cases that rebuild the world.
        for (const char* name : {screen_names::kConnectionLostPopup, screen_names::kSettingsPopup}) {
            if (!engine::Templates::Exists(name))
                engine::Templates::Register(name, [](engine::GameObject&) {});
        }
        stack = &PlaceStack();
    }
    // The English entry of the language list, under another code.
    void SpeakCode(const char* code) {
        // Changes the code alone, not the language, so the words on the labels stay English: with
        // DE the line still reads "and get 100 coins".
        LocaleManager& locale = LocaleManager::Instance();
        for (Locale& entry : locale.locales)
            if (entry.languageName == "English") entry.languageLocale = code;
    }
    void Press(const std::string& path) {
        engine::GameObject* object = Find("Canvas/" + path);
        // A fatal failure leaves this helper but not the calling test, whose next lines still run.
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::Button>()->Press();
        Advance(0.3);
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* object = Find("Canvas/" + path);
        // Returns a readable marker instead of asserting, as the ASSERT macros need a function
        // that returns void.
        return object ? object->GetComponent<engine::Text>()->text.get() : "(missing)";
    }

    StackManager* stack = nullptr;
};

TEST_F(SocialPopupsTest, TheCoinShowsOnlyForTheCodeENAndTheLineStandsAloneOtherwise) {
    const struct {
        const char* code;
        bool coin;
    } cases[] = {{"EN", true}, {"en", false}, {"DE", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TearDown();
        SetUp();
        SpeakCode(c.code);
        stack->SpawnUIScreen("LoginToFacebookPopup");
        Advance(0.4);
        auto* popup = Find("Canvas/LoginToFacebookPopup")->GetComponent<LoginToFacebookPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->CoinImage->activeSelf(), c.coin);
        const auto* rect = popup->GetCoin->gameObject().GetComponent<engine::RectTransform>();
        // Standing alone takes all three: size, position and centring. With the coin shown, one of
        // them being different is enough to pass.
        const bool alone = rect->sizeDelta() == LoginToFacebookPopup::kAloneSize &&
                           rect->anchoredPosition() == LoginToFacebookPopup::kAlonePosition &&
                           popup->GetCoin->alignment.get() == engine::TextAnchor::MiddleCenter;
        EXPECT_EQ(alone, !c.coin);
        // Without the remote values the reward is 100, in both labels.
        EXPECT_EQ(popup->coinTxt->text.get(), "100");
        EXPECT_EQ(popup->GetCoin->text.get(), "and get 100 coins");
    }
}

TEST_F(SocialPopupsTest, ConnectLogsInOnlineAndOfflineOpensTheConnectionNotice) {
    // A login before the network has started would answer no, so it is started first.
    Manager().InitFacebook();
    // Captured by reference, so flipping it later changes what the already installed check
    // returns.
    bool online = false;
    SocialLinks::IsInternetAvailable = [&] { return online; };
    int chained = 0;
    SocialLinks::CheckForOtherPopups = [&] { ++chained; };
    stack->SpawnUIScreen("LoginToFacebookPopup");
    Advance(0.4);
    Press("LoginToFacebookPopup/MainContent/btnConnect");
    EXPECT_EQ(stack->PeekScreenName(), screen_names::kConnectionLostPopup);
    EXPECT_FALSE(Manager().IsUserLoggedIn());
    // Takes the notice off the stack; the invitation under it is still open, so the same button
    // can be pressed again.
    stack->OnBackButtonPressed(true);
    Advance(0.8);
    online = true;
    Press("LoginToFacebookPopup/MainContent/btnConnect");
    Advance(0.5);
    EXPECT_TRUE(Manager().IsUserLoggedIn());
    EXPECT_EQ(stack->PeekScreen(), nullptr) << "the invitation closed after the login";
    EXPECT_EQ(chained, 1) << "the start-up chain goes on once it is gone";
}

TEST_F(SocialPopupsTest, DisconnectOfflineClosesOnlyTheQuestionAndKeepsTheLogin) {
    LoggedIn();
    Advance(3);
    bool online = false;
    SocialLinks::IsInternetAvailable = [&] { return online; };
    // The settings popup lies under the question, so the stack shows which of the two a disconnect
    // closes: offline the question goes and the settings stay, online both go.
    stack->SpawnUIScreen(screen_names::kSettingsPopup);
    stack->SpawnUIScreen("DisconnectingFromFacebookPopup");
    Advance(0.4);
    EXPECT_TRUE(Find("Canvas/DisconnectingFromFacebookPopup/MainContent/Header-Social")->activeSelf());
    EXPECT_FALSE(Find("Canvas/DisconnectingFromFacebookPopup/MainContent/Header-Store")->activeSelf());
    Press("DisconnectingFromFacebookPopup/MainContent/btnDisconnect");
    EXPECT_EQ(stack->PeekScreenName(), screen_names::kConnectionLostPopup);
    EXPECT_TRUE(Manager().IsUserLoggedIn());

    stack->OnBackButtonPressed(true);
    Advance(0.8);
    online = true;
    // The offline press already closed the first question, so a new one is opened over the
    // settings popup.
    stack->SpawnUIScreen("DisconnectingFromFacebookPopup");
    Advance(0.8);
    Press("DisconnectingFromFacebookPopup/MainContent/btnDisconnect");
    EXPECT_FALSE(Manager().IsUserLoggedIn());
    EXPECT_EQ(stack->PeekScreen(), nullptr) << "the settings popup below went too";
}

TEST_F(SocialPopupsTest, TheRewardPopupShowsTheAmountAndItsCoinHalfASecondLater) {
    SocialLinks::LoginReward = [] { return 250; };
    stack->SpawnUIScreen("FbCoinsCollectPopup");
    Step();
    EXPECT_EQ(TextOf("FbCoinsCollectPopup/MainContent/SucessText"), "You got 250 free coins!");
    EXPECT_EQ(TextOf("FbCoinsCollectPopup/MainContent/NumberText"), "X 250");
    EXPECT_FALSE(Find("Canvas/FbCoinsCollectPopup/MainContent/CoinAnim")->activeSelf());
    // Just past the half second after which the coin comes on.
    Advance(0.55);
    EXPECT_TRUE(Find("Canvas/FbCoinsCollectPopup/MainContent/CoinAnim")->activeSelf());
    // Pressed directly, because the Press helper also lets 0.3 s pass and would hide a popup that
    // closes late.
    Find("Canvas/FbCoinsCollectPopup/MainContent/btnGreat")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(stack->PeekScreen(), nullptr) << "closed at once";
}

TEST_F(SocialPopupsTest, ClosingAResultPopupDuringTheSyncOpensItsProgressAndAfterItNothing) {
    auto& manager = Make("DataBaseManager").AddComponent<DataBaseManager>();
    // Leads the link to the manager, whose sync state decides whether the progress popup opens.
    SocialLinks::CallingFacebookCoinCollectPopup = [] { DataBaseManager::Instance().FacebookLoginPopUp(); };
    const struct {
        const char* popup;
        const char* button;
        bool syncRunning;
        const char* after;
    } cases[] = {
        {"FbCoinsCollectPopup", "btnGreat", true, "P_facebookSync"},
        {"FbCoinsCollectPopup", "btnGreat", false, ""},
        {"AlreadyClaimedRewardPopup", "btnClose", true, "P_facebookSync"},
        {"AlreadyClaimedRewardPopup", "btnClose", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + (c.syncRunning ? " during the sync" : " after it"));
        // The field has the opposite sense: while the sync runs it is false, and once it is true
        // no progress popup follows.
        manager.removedFBSyncLoading = !c.syncRunning;
        stack->SpawnUIScreen(c.popup);
        Advance(0.6);
        Press(std::string(c.popup) + "/MainContent/" + c.button);
        EXPECT_EQ(stack->PeekScreenName(), c.after);
        // The four cases share one stack, so a progress popup left open is closed before the next
        // case.
        if (stack->PeekScreen()) stack->OnBackButtonPressed(true);
        Advance(0.8);
    }
}

}  // namespace
}  // namespace game::testing
