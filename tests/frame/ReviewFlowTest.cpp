// The store review plan, the rate-us prompts and the store's update offer over the game: when a review
// is due, what the gift before it pays, what a shown review sheet records, the rate-us gate, the star
// rating's slider, and the sessions between two update offers.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/localisation/LocaleManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/objects/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Screen.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "frame/orientation/DeviceRotation.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "services/InAppUpdateController.h"
#include "services/review/NativeReview_Manager.h"
#include "services/review/RateUsPopups.h"
#include "services/review/RateUs_Manage.h"
#include "services/review/ReviewReward.h"
#include "startup/GameSetup.h"

namespace game::testing {
namespace {

using engine::Prefs;

class ReviewFlowTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Prefs::Reload();
        engine::Screen::Reset();
        DeviceRotation::Reset();
        InputController::ResetGate();
        engine::AnalyticsRecorder::SetDependencyStatus("");
        engine::AppStoreStandIn::Reset();
        // The consent keys are written before Start, so the launch already meets a player who has
        // answered. Otherwise a consent popup could lie over the menu and be what Top() reports.
        Prefs::SetInt("GDPRPopup", 1);
        Prefs::SetInt("GDPRPopupNewFlow", 2);
        Prefs::SetInt("PersonalizeOfferAcceptSet", 1);
        GameSetup::RegisterAll();
        GameSetup::Start();
        // The launch runs over game time; tests begin with the menu up, not with the first frame
        // after Start.
        Advance(8);
    }
    // The store outcome, screen, rotation and input gate are static and outlive the fixture. They
    // are put back after the base has taken the game down, so that one test's failed sheet or
    // turned screen does not reach the next.
    void TearDown() override {
        AppFixture::TearDown();
        engine::AppStoreStandIn::Reset();
        engine::Screen::Reset();
        DeviceRotation::Reset();
        InputController::ResetGate();
    }
    UserProfile& Profile() { return *UserProfile::Instance(); }
    std::string Top() const { return StackManager::Instance()->PeekScreenName(); }
    // The path is taken below "Canvas/". A fatal assertion cannot be used in a function that
    // returns a value, so a missing object records a failure and gives the point (0, 0); the test
    // then goes on and clicks there.
    engine::Vector2 Center(const std::string& path) {
        engine::GameObject* target = Find("Canvas/" + path);
        EXPECT_NE(target, nullptr) << path;
        return target ? target->GetComponent<engine::RectTransform>()->worldRect().center()
                      : engine::Vector2{};
    }
};

// The level is compared per mode: 14 is due in Classic but not in Enemy, where 12 is. The two
// modes without a review are tried at 14 as well, a level that is due elsewhere, so the false
// comes from the mode and not from the level.
TEST_F(ReviewFlowTest, TheFirstReviewIsDueAtEachModesLevelAndNeverInOtherModes) {
    const struct {
        GameModes mode;
        int level;
        bool due;
    } cases[] = {
        {GameModes::ClassicMode, 14, true},
        {GameModes::ClassicMode, 13, false},
        {GameModes::EnemyMode, 12, true},
        {GameModes::EnemyMode, 14, false},
        {GameModes::SlipperyMode, 9, true},
        {GameModes::TrapMode, 14, true},
        {GameModes::HardMode, 9, true},
        {GameModes::MultiplayerMode, 14, false},
        {GameModes::WeeklyChallengeMode, 14, false},
    };
    for (const auto& c : cases) {
        // IsFirstReviewAvailable is given just the level and takes the mode from the profile, so
        // the mode has to be set before each call.
        Profile().gameMode = c.mode;
        EXPECT_EQ(NativeReview_Manager::IsFirstReviewAvailable(c.level), c.due)
            << static_cast<int>(c.mode) << " level " << c.level;
    }
    // The loop ends in a mode that has no review. Back in Classic, level 14 would be due, so the
    // false below can come from RateUsDone alone.
    Profile().gameMode = GameModes::ClassicMode;
    Prefs::SetInt("RateUsDone", 1);
    EXPECT_FALSE(NativeReview_Manager::IsFirstReviewAvailable(14)) << "rated already";
}

// Both conditions have to hold. With the first review in session 10, session 44 is 34 later and
// too early, while 45 is 35 later and due; level 299 in that same session is one short. The last
// row is 60 sessions on at level 450, yet not due: a stored session of 0 means that no first
// review was launched.
TEST_F(ReviewFlowTest, TheSecondReviewComesThirtyFiveSessionsAfterTheFirstFromLevel300) {
    const struct {
        int launched, session, level;
        bool due;
    } cases[] = {
        {10, 44, 300, false}, {10, 45, 300, true}, {10, 45, 299, false},
        {10, 60, 450, true},  {0, 60, 450, false},
    };
    for (const auto& c : cases) {
        Prefs::SetInt("NativeFlowLaunchedSession", c.launched);
        Prefs::SetInt("currentSessionCount", c.session);
        EXPECT_EQ(NativeReview_Manager::IsSecondRateUsFlow(c.level), c.due)
            << c.launched << " " << c.session << " " << c.level;
    }
    Prefs::SetInt("SecondReviewFlag", 1);
    EXPECT_FALSE(NativeReview_Manager::IsSecondRateUsFlow(300));
}

// Follows one player through the whole plan: the gift before level 14, the first sheet in session
// 10, a failed sheet in session 45, and the success that follows it. The steps build on each
// other's stored flags, so their order matters.
TEST_F(ReviewFlowTest, BeforeClassic14TheGiftPaysAndCompletingItShowsTheSheet) {
    Profile().gameMode = GameModes::ClassicMode;
    Profile().SetLastUnlockLevel(14, GameModes::ClassicMode);
    Prefs::SetInt("currentSessionCount", 10);
    // The totals are read before the check starts, so the gift is measured as a difference and the
    // starting balance may change freely.
    const int coins = Profile().GetTotalCoin();
    const int hints = Profile().GetPowerCount(GameDataType::HintPower);
    // The handle is kept because the check goes on running while the popup is open; further down
    // it shows that the check ended once the popup was gone.
    engine::Coroutine check = Profile().StartCoroutine(Profile().CheckingForNativeRewardPopup());
    Advance(1);
    ASSERT_EQ(Top(), "ReviewRewardPopup");
    // The gift is paid as the popup opens, not by the claim button: the 50 coins and the hint are
    // in the profile before anything has been tapped.
    EXPECT_EQ(Profile().GetTotalCoin(), coins + 50);
    EXPECT_EQ(Profile().GetPowerCount(GameDataType::HintPower), hints + 1);
    // Each collected level is stored with a comma after it, so that entries can be told apart as
    // the text grows.
    EXPECT_EQ(Prefs::GetString("collectedgift"), "14,");
    EXPECT_TRUE(NativeReview_Manager::Instance().isRequestSuccess);

    Advance(0.8);  // the block the check put up as the popup opened
    // Taken just before the tap. The list compared below starts with the tap's own sound, so
    // nothing from the launch or the popup's opening may be in it.
    engine::SilentAudioBackend& audio = engine::Audio::UseSilent();
    engine::EventSystem::Get().InjectClick(Center("ReviewRewardPopup/MainContent/btn-claim"));
    // The claim and the opening of the box play out one after the other in this time; btn-great is
    // tapped after both.
    Advance(3.5);
    std::vector<std::string> sounds;
    for (const engine::AudioCall& call : audio.CallsOf(engine::AudioCall::Kind::PlayOneShot))
        sounds.push_back(call.clip);
    EXPECT_EQ(sounds, (std::vector<std::string>{"ButtonTapSound", "ReviewClaim", "ReviewGiftOpen"}))
        << "the tap, the claim, then the box";
    engine::EventSystem::Get().InjectClick(Center("ReviewRewardPopup/MainContent/btn-great"));
    Advance(1);
    EXPECT_NE(Top(), "ReviewRewardPopup");
    EXPECT_FALSE(check.IsRunning()) << "the check before the level goes on once the gift is gone";

    // The level-end launch: the first success records the session and the first flag only.
    NativeReview_Manager::Instance().LaunchReviewFlow();
    Advance(0.5);
    EXPECT_EQ(engine::AppStoreStandIn::ReviewSheetsShown(), 1);
    EXPECT_EQ(Prefs::GetInt("FirstReviewFlag", 0), 1);
    EXPECT_EQ(Prefs::GetInt("SecondReviewFlag", 0), 0);
    // The stored session is the current one, 10. The second review counts its 35 sessions from
    // this value.
    EXPECT_EQ(Prefs::GetInt("NativeFlowLaunchedSession", 0), 10);

    // A failed sheet changes no flag; a later success sets the second.
    Prefs::SetInt("currentSessionCount", 45);
    engine::AppStoreStandIn::SetReviewOutcome(engine::AppStoreStandIn::ReviewOutcome::LaunchError);
    // No gift popup comes before this launch, so the test raises the flag itself, and does so
    // again before the retry.
    NativeReview_Manager::_playReviewInfo = true;
    NativeReview_Manager::Instance().LaunchReviewFlow();
    Advance(0.5);
    EXPECT_EQ(Prefs::GetInt("SecondReviewFlag", 0), 0);
    // Still 10 although the current session is 45. A sheet that failed must not restart the count,
    // or the player would wait another 35 sessions for a review never shown.
    EXPECT_EQ(Prefs::GetInt("NativeFlowLaunchedSession", 0), 10);
    engine::AppStoreStandIn::SetReviewOutcome(engine::AppStoreStandIn::ReviewOutcome::Ok);
    NativeReview_Manager::_playReviewInfo = true;
    NativeReview_Manager::Instance().LaunchReviewFlow();
    Advance(0.5);
    // FirstReviewFlag is already 1, so this success goes to the second flag, and the stored
    // session moves from 10 to 45.
    EXPECT_EQ(Prefs::GetInt("SecondReviewFlag", 0), 1);
    EXPECT_EQ(Prefs::GetInt("NativeFlowLaunchedSession", 0), 45);
}

TEST_F(ReviewFlowTest, AnUpdateIsOfferedAtOnceThenFiveSessionsLaterAndForgottenWhenNoneIsPending) {
    using Store = engine::AppStoreStandIn;
    // Plays one session's update check and returns the running total of updates started, not a yes
    // or no. An offer therefore shows as the total rising by one, and a check without an offer as
    // the same total again.
    auto check = [&](int session, Store::UpdateCheck outcome) {
        Prefs::SetInt("currentSessionCount", session);
        Store::SetUpdateCheck(outcome);
        InAppUpdateController::Instance().StartInAppUpdateFlow();
        Advance(0.2);
        return Store::ImmediateUpdatesStarted();
    };
    const int before = Store::ImmediateUpdatesStarted();
    EXPECT_EQ(check(12, Store::UpdateCheck::Available), before + 1) << "the first offer comes at once";
    EXPECT_EQ(Prefs::GetInt("EAP_InAppUpdate_Session", 0), 12);
    // The last offer was in session 12. Session 16 is four later and gets none; session 17 is five
    // later, gets one, and becomes the new starting point.
    EXPECT_EQ(check(16, Store::UpdateCheck::Available), before + 1);
    EXPECT_EQ(check(17, Store::UpdateCheck::Available), before + 2);
    EXPECT_EQ(Prefs::GetInt("EAP_InAppUpdate_Session", 0), 17);
    EXPECT_EQ(check(18, Store::UpdateCheck::Error), before + 2);
    EXPECT_EQ(Prefs::GetInt("EAP_InAppUpdate_Session", 0), 17) << "a failed check changes nothing";
    EXPECT_EQ(check(18, Store::UpdateCheck::None), before + 2);
    // When the store has no update, the stored session goes back to 0. Session 19 is just two
    // after the offer in 17 and would be too early, but with 0 stored it counts as a first offer.
    EXPECT_EQ(Prefs::GetInt("EAP_InAppUpdate_Session", 0), 0);
    EXPECT_EQ(check(19, Store::UpdateCheck::Available), before + 3) << "a new update is offered at once";
}

TEST_F(ReviewFlowTest, InAWindowTheStoreSheetsWaitForThePlayersAnswer) {
    using Store = engine::AppStoreStandIn;
    // From here a sheet stays open as objects under StoreSheetCanvas until one of its buttons is
    // pressed, so the state before the answer can be checked as well as the state after it.
    Store::SetSheetsWaitForPlayer(true);
    // A sheet that does not exist and one that is hidden, itself or through a parent, both count
    // as not active.
    const auto active = [&](const char* sheet) {
        engine::GameObject* object = Find(std::string("StoreSheetCanvas/") + sheet);
        return object && object->activeInHierarchy();
    };
    // The fatal assertion leaves this lambda alone and not the test, so after a missing button the
    // checks that follow still run. Press() works on the button directly, without a pointer
    // position.
    const auto press = [&](const std::string& path) {
        engine::GameObject* object = Find("StoreSheetCanvas/" + path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::Button>()->Press();
        Advance(0.1);
    };
    // Saves the open sheet in two languages and four window shapes, eight pictures a call, with
    // names such as store-update-sheet-English-540x960.png. English is put back at the end because
    // the locale is shared with the rest of the test.
    const auto shoot = [&](const std::string& name) {
        for (const char* language : {"English", "Russian"}) {
            LocaleManager::Instance().ChangeLocale(language);
            for (const auto& [w, h] : {std::pair{540, 960}, {960, 540}, {1080, 1920}, {1920, 1080}}) {
                const std::string shape = std::to_string(w) + "x" + std::to_string(h);
                EXPECT_TRUE(SaveScreenshot(std::filesystem::path(CORRIDORS_BINARY_DIR) / "screenshots" /
                                               (name + "-" + language + "-" + shape + ".png"),
                                           w, h));
            }
        }
        LocaleManager::Instance().ChangeLocale("English");
    };

    // The update waits on the sheet: no session is stored until the player answers.
    Prefs::SetInt("currentSessionCount", 12);
    Store::SetUpdateCheck(Store::UpdateCheck::Available);
    InAppUpdateController::Instance().StartInAppUpdateFlow();
    Advance(0.3);
    ASSERT_TRUE(active("StoreUpdateSheet"));
    EXPECT_EQ(Prefs::GetInt("EAP_InAppUpdate_Session", 0), 0);
    shoot("store-update-sheet");
    // A refusal stores the session just as an accepted offer does: with 12 stored, the next offer
    // is due in session 17.
    press("StoreUpdateSheet/Sheet/btn-store-no");
    EXPECT_FALSE(active("StoreUpdateSheet"));
    EXPECT_EQ(Prefs::GetInt("EAP_InAppUpdate_Session", 0), 12) << "declined: the next offer waits";
    EXPECT_EQ(Store::SheetsAccepted(), 0);

    // The review sheet sends only with a star chosen; the flags follow once it has closed.
    Prefs::SetInt("currentSessionCount", 14);
    NativeReview_Manager::_playReviewInfo = true;
    NativeReview_Manager::Instance().LaunchReviewFlow();
    Advance(0.5);
    ASSERT_TRUE(active("StoreReviewSheet"));
    EXPECT_EQ(Prefs::GetInt("FirstReviewFlag", 0), 0);
    press("StoreReviewSheet/Sheet/btn-store-yes");
    EXPECT_TRUE(active("StoreReviewSheet")) << "no star, nothing sent";
    press("StoreReviewSheet/Sheet/Stars/Star4");
    shoot("store-review-sheet");
    press("StoreReviewSheet/Sheet/btn-store-yes");
    EXPECT_FALSE(active("StoreReviewSheet"));
    // One, not two: the update sheet was declined, and the review sheet counts once it has been
    // sent with a star.
    EXPECT_EQ(Store::SheetsAccepted(), 1);
    EXPECT_EQ(Prefs::GetInt("FirstReviewFlag", 0), 1);
    EXPECT_EQ(Prefs::GetInt("NativeFlowLaunchedSession", 0), 14);
}

// In Enemy mode the gift is due at 12, and the stored text "112," ends in "12,". A plain search
// for "12," would find it there and hold the gift back, so entries have to be compared whole.
TEST_F(ReviewFlowTest, AGiftCollectedAtOneLevelDoesNotBlockAnother) {
    Profile().gameMode = GameModes::EnemyMode;
    Profile().SetLastUnlockLevel(12, GameModes::EnemyMode);
    Prefs::SetString("collectedgift", "112,");
    Profile().StartCoroutine(Profile().CheckingForNativeRewardPopup());
    Advance(1);
    EXPECT_EQ(Top(), "ReviewRewardPopup");
}

// Items are split at commas and read as kind, underscore, amount. A repeated kind replaces the
// earlier one: "Coin_10,Coin_30" pays 30, not 40. SwapPower gives a yes or no, whatever its
// amount. A malformed item is counted and passed over without stopping the rest: in
// "Coin50,HintPower_x,HintPower_2" two are skipped and the two hints still pay.
TEST(ReviewRewardTest, ItemsPayByKindAndMalformedOnesAreSkipped) {
    const struct {
        const char* text;
        int coins, hints;
        bool swap;
        int skipped;
    } cases[] = {
        {"Coin_50,HintPower_1", 50, 1, false, 0},
        {"Coin_100,HintPower_1", 100, 1, false, 0},
        {"Coin_10,Coin_30", 30, 0, false, 0},
        {"Coin_50,SwapPower_3", 50, 0, true, 0},
        {"Coin50,HintPower_x,HintPower_2", 0, 2, false, 2},
        {"Gems_5,,Coin_", 0, 0, false, 1},
    };
    for (const auto& c : cases) {
        const ReviewReward reward = ReviewReward::Parse(c.text);
        EXPECT_EQ(reward.coins, c.coins) << c.text;
        EXPECT_EQ(reward.hints, c.hints) << c.text;
        EXPECT_EQ(reward.swapPicture, c.swap) << c.text;
        EXPECT_EQ(reward.skipped, c.skipped) << c.text;
    }
}

// The answers weigh differently: one refusal leaves the gate open, while one "ask later", a
// dislike, given feedback or a finished rating closes it. A refusal together with "ask later" is
// closed too, so the refusal does not win the gate back.
TEST_F(ReviewFlowTest, TheRateGateEndsOnOneAskLaterOrDislikeButNotOnOneRefusal) {
    const struct {
        int dislike, later, refused, feedback, rated;
        bool open;
    } cases[] = {
        {0, 0, 0, 0, 0, true},  {0, 0, 1, 0, 0, true},  {0, 1, 0, 0, 0, false}, {1, 0, 0, 0, 0, false},
        {0, 1, 1, 0, 0, false}, {0, 0, 0, 1, 0, false}, {0, 0, 0, 0, 1, false},
    };
    // Each row writes all five keys, zeros included, so nothing of the row before it remains. The
    // manager is made after they are written.
    for (const auto& c : cases) {
        Prefs::SetInt("UserDislikeGame", c.dislike);
        Prefs::SetInt("PressedAskLater", c.later);
        Prefs::SetInt("PressedNoThanks", c.refused);
        Prefs::SetInt("FeedBackGiven", c.feedback);
        Prefs::SetInt("RateUsDone", c.rated);
        RateUs_Manage manager;
        EXPECT_EQ(manager.IsRateUSFlowEnabled(), c.open)
            << c.dislike << c.later << c.refused << c.feedback << c.rated;
    }
}

// A lower second choice is normally ignored: after 3, a 2 leaves 3 standing, while a 4 is taken.
// After 5 the choice starts afresh, so even a 1 is accepted.
TEST_F(ReviewFlowTest, AfterFiveStarsOneIsAcceptedAfterThreeTwoIsNot) {
    const struct { int first, second, kept; } cases[] = {{5, 1, 1}, {3, 2, 3}, {3, 4, 4}};
    for (const auto& c : cases) {
        engine::GameObject* popup = StackManager::Instance()->SpawnUIScreen("RateUsStarPopup");
        ASSERT_NE(popup, nullptr);
        Advance(0.8);
        auto* stars = popup->GetComponent<RateUsStarPopup>();
        // The track is measured after the popup has had its opening time, because the pointer is
        // sent to window positions worked out from this rectangle.
        const engine::Rect track =
            stars->starSlider->gameObject().GetComponent<engine::RectTransform>()->worldRect();
        // Gives a point inside the nth fifth of the track, away from the borders where rounding
        // could pick a neighbour: star 1 lies at 0.6 / 5 = 0.12 of the width, star 3 at 0.52, star
        // 5 at 0.92.
        auto at = [&](int n) {
            return engine::Vector2{track.xMin() + track.width * (static_cast<float>(n) - 0.4f) / 5,
                                   track.center().y};
        };
        auto& events = engine::EventSystem::Get();
        events.InjectPointerDown(at(c.first));
        events.InjectPointerUp(at(c.first));
        // A frame has to pass so that the first rating is in place before the second arrives; the
        // rule under test depends on the value already kept.
        Step();
        events.InjectPointerDown(at(c.second));
        events.InjectPointerUp(at(c.second));
        Step();
        EXPECT_EQ(stars->previousValue, c.kept) << c.first << " then " << c.second;
        // The popup gets time to leave before the next row spawns its own, which must start
        // without an earlier rating.
        StackManager::Instance()->CloseScreen(*popup);
        Advance(0.8);
    }
    EXPECT_EQ(Prefs::GetInt("RateUsDone", 0), 1) << "a star rating ends the prompts";
}

}  // namespace
}  // namespace game::testing
