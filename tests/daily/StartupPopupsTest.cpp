// The menu's start-up offers by session count, login and social network, timed from the menu's
// first start; the consent routing; a return from a level; the creator build.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DailyFixture.h"
#include "base/Constants.h"
#include "engine/storage/Prefs.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "profile/UserProfile.h"
#include "rewards/daily/DailyRewardManager.h"

namespace game::testing {
namespace {

class StartupPopupsTest : public DailyFixture {
protected:
    // Looks for the popup's name in the menu's list for this session. A list that does not exist
    // yet counts as not offered. An entry does not prove that the popup was seen: session 1 marks
    // the login offer while the menu stays uncovered.
    bool Offered(const std::string& popup) const {
        const auto& list = Menu().PopUpShowInSessionList;
        return list && std::find(list->begin(), list->end(), popup) != list->end();
    }
};

// The login offer appears in sessions 5 and 11 but not in 6, where the reward takes its place.
// Being logged in or having no social network removes the login from the chain, so session 5 goes
// straight to the reward. The creator build shows nothing even in a session that would bring the
// reward.
TEST_F(StartupPopupsTest, TheChainBySessionLoginAndSocialNetwork) {
    const struct {
        const char* name;
        int sessions;
        bool loggedIn, social, creator;
        const char* shownAt4s;  // top screen 4.3 s after the menu's first start
        bool loginMarked;
    } cases[] = {
        {"session 1", 1, false, true, false, "MainMenu", true},
        {"session 5", 5, false, true, false, "LoginToFacebookPopup", true},
        {"session 5 logged in", 5, true, true, false, "DailyRewardPopup", false},
        {"session 5 no social network", 5, false, false, false, "DailyRewardPopup", false},
        {"session 6", 6, false, true, false, "DailyRewardPopup", true},
        {"session 11", 11, false, true, false, "LoginToFacebookPopup", true},
        {"session 6 creator build", 6, false, true, true, "MainMenu", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each row first closes the previous run and
        // then opens its own. The framework's final TearDown closes the last one.
        TearDown();
        SetUp();
        // All three flags are assigned in each row because they are members and would otherwise
        // carry over from the row before. They must be set before Launch, which reads them.
        loggedIn = c.loggedIn;
        socialAvailable = c.social;
        creatorBuild = c.creator;
        Launch(c.sessions);
        // 3.7 s and then 0.6 s more place the two looks on either side of the chain's fourth
        // second.
        Advance(3.7);
        EXPECT_EQ(Top(), "MainMenu") << "nothing before the chain's second";
        Advance(0.6);
        EXPECT_EQ(Top(), c.shownAt4s);
        EXPECT_EQ(Offered("LoginToFacebookPopup"), c.loginMarked);
    }
}

TEST_F(StartupPopupsTest, ClosingTheLoginOfferOffersTheRewardOnceARun) {
    Launch(5);
    Advance(4.3);
    ASSERT_EQ(Top(), "LoginToFacebookPopup");
    // Going back from the login offer is what brings the reward forward; no second run of the
    // chain is needed.
    StackManager::Instance()->OnBackButtonPressed(false);
    Advance(1.5);
    EXPECT_EQ(Top(), "DailyRewardPopup");
    StackManager::Instance()->OnBackButtonPressed(false);
    Advance(3);
    EXPECT_EQ(Top(), "MainMenu") << "offered once: closing it does not open it again";
    // Closing the popup is not the same as collecting: the reward remains available although it is
    // no longer offered by itself.
    EXPECT_TRUE(DailyRewardManager::Instance().isDailyRewardAvailable) << "closed without a pick";
}

TEST_F(StartupPopupsTest, ARewardThatFindsTheMenuCoveredWaitsForTheNextRunOfTheChain) {
    Launch(6);
    Advance(3.5);
    // Something covers the menu when the reward's second comes.
    StackManager::Instance()->SpawnUIScreen("SettingsPopup", false, true);
    Advance(1);
    EXPECT_EQ(Top(), "SettingsPopup");
    // The missed offer leaves no mark. A mark here would stop the next run of the chain from
    // showing the reward.
    EXPECT_FALSE(Offered("DailyRewardPopup"));
    StackManager::Instance()->OnBackButtonPressed(false);
    Advance(1);
    // Runs the chain by hand once the menu is uncovered; the reward follows within 1.2 s.
    Menu().CheckForOtherPopups();
    Advance(1.2);
    EXPECT_EQ(Top(), "DailyRewardPopup");
}

TEST_F(StartupPopupsTest, AReturnToTheMenuStartsNoChain) {
    Launch(6);
    Advance(4.3);
    ASSERT_EQ(Top(), "DailyRewardPopup");
    StackManager::Instance()->OnBackButtonPressed(false);
    Advance(1);
    // A second day on the same run: the flag is up, but only the first start runs the chain.
    Menu().gameObject().SetActive(false);
    Menu().gameObject().SetActive(true);
    // Six seconds is longer than the whole chain needs, so a chain started by mistake would have
    // shown its popup by now.
    Advance(6);
    EXPECT_EQ(Top(), "MainMenu");
}

// Consent comes first: without it the consent popup is shown and the ads choice is not touched.
// Once consent is answered, only a stored 0 asks the question and stays 0 until it is answered. A
// missing choice and a choice of 2 are both turned into 1 without asking.
TEST_F(StartupPopupsTest, ConsentRoutingOnTheFirstStart) {
    const struct {
        const char* name;
        bool consent;
        int personalise;  // -1: key absent
        const char* top;
        int stored;
    } cases[] = {
        {"no consent yet", false, -1, "GDPRPopup", -1},
        {"answered, choice absent", true, -1, "MainMenu", 1},
        {"answered, choice 2", true, 2, "MainMenu", 1},
        {"answered, choice pending", true, 0, "PersonalizeOfferAccept", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        consentGiven = c.consent;
        // A negative value skips the write, so the key is really absent. It has to be written
        // between SetUp and Launch so that the menu's first start sees it.
        if (c.personalise >= 0) engine::Prefs::SetInt("PersonalizeOfferAcceptSet", c.personalise);
        Launch(1);
        Advance(1);
        EXPECT_EQ(Top(), c.top);
        EXPECT_EQ(engine::Prefs::GetInt("PersonalizeOfferAcceptSet", -1), c.stored);
    }
}

TEST_F(StartupPopupsTest, ThePersonalisedAdsAnswerLeadsToTheClassicTip) {
    engine::Prefs::SetInt("PersonalizeOfferAcceptSet", 0);
    Launch(1);
    // Launch itself writes 2 here when consent is given, so the value 1 can only be put in
    // afterwards, before the next frames run. The last check expects the answer to have led it
    // back to 2.
    engine::Prefs::SetInt("GDPRPopupNewFlow", 1);
    Advance(1);
    ASSERT_EQ(Top(), "PersonalizeOfferAccept");
    // A real tap on the button, so the popup's wiring is tested along with its handler.
    Tap("Canvas/PersonalizeOfferAccept/MainContent/btn-accept");
    Advance(1.2);
    EXPECT_EQ(engine::Prefs::GetInt("PersonalizeOfferAcceptSet", -1), 1);
    EXPECT_EQ(Top(), "HelpTipsPopup");
    EXPECT_EQ(engine::Prefs::GetInt("GDPRPopupNewFlow", 1), 2);
}

TEST_F(StartupPopupsTest, APendingErasureShowsItsNoticeHalfASecondAfterTheCheck) {
    Launch(1);
    Advance(5);
    // With no end date stored, the check has to do nothing at all.
    Menu().CheckForDelete();
    Advance(1);
    EXPECT_EQ(Top(), "MainMenu") << "no erasure pending";
    engine::Prefs::SetString("DataEraseEndDate", "1775952000");  // two days on
    Menu().CheckForDelete();
    // 0.4 s and then 0.2 s more bracket the half second: nothing may show before it, and the
    // notice must be up just after it.
    Advance(0.4);
    EXPECT_EQ(Top(), "MainMenu");
    Advance(0.2);
    EXPECT_EQ(Top(), "PersonalizeDeleteNotice");
}

}  // namespace
}  // namespace game::testing
