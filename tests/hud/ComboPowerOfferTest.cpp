// The combo-power offer as a table of its rule, and the offer played on a board: the free first use,
// the video afterwards and the payout's coins and hint walks.

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "ads/AdMobController.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "frame/stack/StackManager.h"
#include "hud/ComboPowerOffer.h"
#include "profile/UserProfile.h"

namespace game::testing {
namespace {

// Checks the combo-power offer first as a pure decision and then as played on a board.
// DecideComboOffer turns a set of inputs into availability, look, help start and the hint button's
// place, and each table row starts from inputs that pass and changes a few of them. The flow tests
// open a long level, tap the offer and compare coins, hints and started walks with the values
// before. Two saved flags steer the flow: ComboPowerHelpDone is set for every flow test, and
// ComboPowerFreeDone separates the free use from the one paid by a video.
struct OfferCase {
    const char* name;
    ComboOfferInputs in;
    bool available;
    bool shown;
    ComboLook look;
    bool startHelp;
};

// Only the completed levels are set, well above the required 8; the defaults of ComboOfferInputs
// meet the other conditions, so a change of those defaults would shift every row.
ComboOfferInputs Ready() {
    ComboOfferInputs in;
    in.totalCompleted = 20;
    return in;
}

// Each call changes a fresh copy of the ready inputs, so rows cannot affect each other. The
// parameter is a plain function pointer, which accepts only lambdas without captures.
ComboOfferInputs With(void (*change)(ComboOfferInputs&)) {
    ComboOfferInputs in = Ready();
    change(in);
    return in;
}

TEST(ComboPowerOfferRule, DecidesAvailabilityLookHelpAndTheHintButtonsPlace) {
    // Both limits are tested on each side: 2 uses in this run still pass and 3 do not, while 8
    // completed levels pass and 7 do not.
    const OfferCase cases[] = {
        {"every condition holds, free one taken", With([](ComboOfferInputs& i) { i.freeDone = true; }), true,
         true, ComboLook::EveryTime, false},
        {"free one still to take", Ready(), true, true, ComboLook::FirstTime, false},
        {"count cap reached", With([](ComboOfferInputs& i) { i.usedThisRun = 3; }), false, false,
         ComboLook::Unchanged, false},
        {"one below the cap", With([](ComboOfferInputs& i) { i.usedThisRun = 2; }), true, true,
         ComboLook::FirstTime, false},
        {"cap level reached exactly", With([](ComboOfferInputs& i) { i.totalCompleted = 8; }), true, true,
         ComboLook::FirstTime, false},
        {"one level short of the cap", With([](ComboOfferInputs& i) { i.totalCompleted = 7; }), false, false,
         ComboLook::Unchanged, false},
        {"AB flag 0", With([](ComboOfferInputs& i) { i.abFlag = 0; }), false, false, ComboLook::Unchanged,
         false},
        {"bonus level", With([](ComboOfferInputs& i) { i.bonusLevel = true; }), false, false,
         ComboLook::Unchanged, false},
        {"classic level 1 shows it and starts nothing", With([](ComboOfferInputs& i) {
             i.classicLevelOne = true;
             // Room for the help is given on purpose: with forhelp set, the help would start on
             // another level, so this row shows that classic level 1 takes precedence.
             i.forhelp = true;
         }),
         true, true, ComboLook::Unchanged, false},
        {"help not done and room for it", With([](ComboOfferInputs& i) {
             i.forhelp = true;
             // With the free one taken the look would be EveryTime, as the next row shows; a help
             // about to start overrides that with the FirstTime look.
             i.freeDone = true;
         }),
         true, true, ComboLook::FirstTime, true},
        {"help not done, no room for it", With([](ComboOfferInputs& i) { i.freeDone = true; }), true, true,
         ComboLook::EveryTime, false},
        {"help done", With([](ComboOfferInputs& i) {
             i.forhelp = true;
             // The finished help no longer starts although there is room for it. The look is
             // FirstTime because the free one is still open, not because of the help.
             i.helpDone = true;
         }),
         true, true, ComboLook::FirstTime, false},
        {"creator build", With([](ComboOfferInputs& i) { i.creatorBuild = true; }), false, false,
         ComboLook::Unchanged, false},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ComboOfferDecision d = DecideComboOffer(c.in);
        EXPECT_EQ(d.available, c.available);
        EXPECT_EQ(d.shown, c.shown);
        EXPECT_EQ(d.look, c.look);
        EXPECT_EQ(d.startHelp, c.startHelp);
        // The hint button makes room for the offer: it sits at y 280 while the offer is available
        // and drops to 120 when it is not. The x value stays the same.
        const engine::Vector2 anchor = c.available ? engine::Vector2{-25, 280} : engine::Vector2{-25, 120};
        EXPECT_EQ(d.hintButtonLandscape.x, anchor.x);
        EXPECT_EQ(d.hintButtonLandscape.y, anchor.y);
    }
}

class ComboPowerFlowTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // Marks the help as seen, so that it does not start and get in the way of the taps in
        // these tests.
        engine::Prefs::SetInt("ComboPowerHelpDone", 1);
        engine::GameObject& ads = Make("Ads");
        ads.AddComponent<AdMobController>();
    }
    engine::GameObject* Offer() { return display().rewardedPowerVideo.get(); }
    // A long corridor with a side branch at cells 7, 13 and 19: three hints in a row stop at each.
    Gameplay& OpenLongLevel() { return OpenLevel("../../play/HintJunctions.xml"); }
    // The hints show their arrows and walk the token, about a second and a half each.
    void TapOffer() {
        display().OnWatchVideoButtonPressed();
        // Three hints at about 1.5 s each need some 4.5 s, which leaves about 2 s to spare for the
        // payout and the steps between walks.
        Advance(6.5);
    }
};

TEST_F(ComboPowerFlowTest, TheFirstComboIsFreeOfflineCreditsOnceAndWalksTheHintsWithoutSpendingOne) {
    profile().Data()._LastUnlockLevel = 12;
    Gameplay& board = OpenLongLevel();
    // The returned value does not tell whether the offer is visible: it is false here while the
    // offer is shown, as the next check proves.
    ASSERT_TRUE(display().ResetWatchVideoPowers(false) == false);
    ASSERT_TRUE(Offer()->activeSelf()) << "cap level 9, and the fixture player has completed enough levels";
    // Goes offline before the tap, so a free combo that asked for a connection would open a popup
    // and pay nothing.
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    const int coins = profile().GetTotalCoin();
    const int hints = profile().GetPowerCount(GameDataType::HintPower);

    TapOffer();

    EXPECT_EQ(profile().GetTotalCoin(), coins + 50);
    // The three walks come from the combo itself, so the player's own hint count must stay as it
    // was.
    EXPECT_EQ(profile().GetPowerCount(GameDataType::HintPower), hints);
    EXPECT_EQ(board.hints.hintWalksStarted, 3);
    EXPECT_EQ(board.hints.ComboHintCountRemaining, 0);
    EXPECT_EQ(engine::Prefs::GetInt("ComboPowerFreeDone", 0), 1);
    EXPECT_EQ(profile().countOfVideoPowerUsed, 1);
    EXPECT_FALSE(Offer()->activeSelf());
    EXPECT_EQ(Top(), "Gameplay");
}

TEST_F(ComboPowerFlowTest, AfterTheFreeOneAComboNeedsAConnectionAndAVideoAndPaysOnItsCompletion) {
    // Set before the level opens, so the offer is already past its free use when it is refreshed
    // below.
    engine::Prefs::SetInt("ComboPowerFreeDone", 1);
    profile().Data()._LastUnlockLevel = 12;
    Gameplay& board = OpenLongLevel();
    display().ResetWatchVideoPowers(false);
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    const int coins = profile().GetTotalCoin();

    TapOffer();
    EXPECT_EQ(Top(), "ConnectionLostPopup");
    EXPECT_EQ(profile().GetTotalCoin(), coins) << "nothing is paid without a video";

    StackManager::Instance()->OnBackButtonPressed(true);
    Advance(1);
    // The failure has to release the video flag, or the board would stay in its watching state.
    AdMobController::OnAdVideoFailed.Invoke(AdPlacement::GameplayFreePower);
    EXPECT_FALSE(board.pause.IsVideoWatching);
    // The event is raised by hand and no video runs, so this shows that the payout hangs on the
    // event and its placement.
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::GameplayFreePower);
    Advance(6);
    EXPECT_EQ(profile().GetTotalCoin(), coins + 50);
    EXPECT_EQ(board.hints.hintWalksStarted, 3);
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::LevelCompletedPopup);
    Advance(3);
    EXPECT_EQ(profile().GetTotalCoin(), coins + 50) << "another placement's video pays nothing here";
}

}  // namespace
}  // namespace game::testing
