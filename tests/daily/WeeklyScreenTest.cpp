// The weekly screen on the launched game: the tiles drawn in both layouts, the paid routes (coins with
// a price, a video only for its own placement) and the week-complete view.

#include <gtest/gtest.h>

#include <string>

#include "DailyFixture.h"
#include "ads/AdMobController.h"
#include "base/StoredTime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "menus/weekly/WeeklyScreen.h"
#include "weekly/HexaPictureBoard.h"
#include "profile/UserProfile.h"
#include "tests/shared/VideoAds.h"

namespace game::testing {
namespace {

using engine::GameObject;

// Each test writes the stored week with Week(), then calls Open(), which spawns the screen over
// those values, and reads the tiles back by their path inside a layout. StartVideoAds has to come
// before Open() as well, because the buttons checked depend on it.
class WeeklyScreenTest : public DailyFixture {
protected:
    void SetUp() override {
        DailyFixture::SetUp();
        engine::Paths::SetAssetsFolder(CORRIDORS_ASSETS);
        Launch(1);
        Advance(1);
        UserProfile::Instance()->SetLastUnlockLevel(5, GameModes::ClassicMode);
    }
    // A week started two days ago whose last day was won `secondsAgo` seconds ago.
    void Week(const char* flags, int lastPlayed, int nextDay, double secondsAgo = 60) {
        // The three stored times come from this one reading of the clock, so the gaps between them
        // are exact.
        const engine::DateTime now = engine::Clock::Now();
        engine::Prefs::SetString("WeeklyLevelDateTime", (now - engine::TimeSpan::FromDays(2)).ToGeneralString());
        engine::Prefs::SetString("WeeklyLevelLastOpenDateTime", now.ToGeneralString());
        StoredTime::WriteGeneral("WeeklyDaypuzzle_Timer", now - engine::TimeSpan::FromSeconds(secondsAgo));
        engine::Prefs::SetString("TotalWeeklyPuzzlePlayed", flags);
        engine::Prefs::SetInt("LastPlayedWeeklyPuzzle", lastPlayed);
        engine::Prefs::SetInt("NextDayPuzzle", nextDay);
    }
    // The puzzle path is set after the spawn but before the clock moves, so the steps that follow
    // already work with level folder 1/1.
    WeeklyScreen& Open() {
        GameObject* root = StackManager::Instance()->SpawnUIScreen("WeeklyScreen", false, true);
        EXPECT_NE(root, nullptr);
        auto* screen = root->GetComponent<WeeklyScreen>();
        screen->puzzlePath = "WeeklyLevel/1/1";
        Advance(1);
        return *screen;
    }
    // A path that is not in the layout reads as not shown, the same as an inactive object. Only
    // the object's own flag is read, so an active child under a hidden parent still counts as
    // shown.
    static bool Shown(GameObject& layout, const std::string& path) {
        GameObject* object = layout.FindChild(path);
        return object && object->activeSelf();
    }
    static std::string Text(GameObject& layout, const std::string& path) {
        GameObject* object = layout.FindChild(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text.get() : "<none>";
    }
    static int Coins() { return UserProfile::Instance()->GetTotalCoin(); }
};

TEST_F(WeeklyScreenTest, AMissedDayIsOfferedForCoinsAndPlaysTheCurrentLevel) {
    StartVideoAds(false);
    // The flags run from day 1: 1_0_1 means days 1 and 3 are won and day 2 was missed. The last
    // day played is 3.
    Week("1_0_1_0_0_0_0", 3, 2);
    WeeklyScreen& screen = Open();
    EXPECT_EQ(UserProfile::Instance()->weeklyPuzzleSelectedDay, 2);
    for (GameObject* layout : {screen.potraitContainer.get(), screen.landscapeContainer.get()}) {
        ASSERT_NE(layout, nullptr);
        const std::string tiles = "Running/object/container/";
        EXPECT_TRUE(Shown(*layout, tiles + "day_1/img_complete"));
        EXPECT_TRUE(Shown(*layout, tiles + "day_2/img_video"));
        EXPECT_TRUE(Shown(*layout, tiles + "day_2/SmallGridGreen"));
        EXPECT_GT(layout->FindChild(tiles + "day_2/SmallGridGreen/holder/Content")->childCount(), 0);
        // Day 4 comes after the last day played, 3, and is not the selected one, so it keeps the
        // plain tile with no small grid.
        EXPECT_TRUE(Shown(*layout, tiles + "day_4/img_normal"));
        EXPECT_FALSE(Shown(*layout, tiles + "day_4/SmallGridPurple"));
        // Of the three play buttons one is shown. With video ads off it is the coin one; the next
        // test turns them on and gets the video one.
        EXPECT_TRUE(Shown(*layout, "Running/btn_weeklychallenge_Coin"));
        EXPECT_FALSE(Shown(*layout, "Running/btn_weeklychallenge_Video"));
        EXPECT_FALSE(Shown(*layout, "Running/btn_weeklychallenge"));
        EXPECT_EQ(Text(*layout, "Running/btn_weeklychallenge_Coin/txt_price"), "100");
        EXPECT_FLOAT_EQ(layout->FindChild("Running/object/barfill")->GetComponent<engine::RectTransform>()
                            ->sizeDelta().x, 224);
    }
    // Short of the price: nothing is spent and nothing opens.
    UserProfile& profile = *UserProfile::Instance();
    (void)profile.UpdateTotalCoin(99 - Coins(), CoinType::freeCoins, true);
    // UpdateTotalCoin takes a change, not a total, so 99 - Coins() left exactly 99, one short of
    // the price of 100.
    screen.OnPlayWithCoinButtonPressed();
    Advance(2);
    EXPECT_EQ(Top(), "WeeklyScreen");
    EXPECT_EQ(Coins(), 99);

    (void)profile.UpdateTotalCoin(1, CoinType::freeCoins, true);
    // One more coin makes 100, so the exact price is enough and leaves 0.
    screen.OnPlayWithCoinButtonPressed();
    Advance(2);
    EXPECT_EQ(Top(), "Gameplay");
    EXPECT_EQ(Coins(), 0);
    // The level is the last day played plus one, 3 + 1 = 4, although the selected day is 2.
    EXPECT_EQ(UserProfile::CurrentLevel(), 4);
    EXPECT_EQ(UserProfile::Instance()->gameMode, GameModes::WeeklyChallengeMode);
}

TEST_F(WeeklyScreenTest, OnlyTheScreensOwnVideoStartsTheLevel) {
    StartVideoAds(true);
    Week("1_1_0_0_0_0_0", 2, 1);
    WeeklyScreen& screen = Open();
    GameObject& portrait = *screen.potraitContainer;
    EXPECT_TRUE(Shown(portrait, "Running/btn_weeklychallenge_Video"));
    EXPECT_TRUE(Shown(portrait, "Running/object/container/day_3/SmallGridGreen"));
    // The event reaches the screen for any placement, so the screen must compare it with its own.
    // The wait gives a wrongly started level time to show up.
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::NotDefine);
    Advance(3);
    EXPECT_EQ(Top(), "WeeklyScreen");
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::WeeklyScreen);
    Advance(3);
    EXPECT_EQ(Top(), "Gameplay");
    // Days 1 and 2 are played, so the level is 2 + 1 = 3.
    EXPECT_EQ(UserProfile::CurrentLevel(), 3);
}

TEST_F(WeeklyScreenTest, AWonWeekShowsThePictureAndTheWaitForTheNextPuzzle) {
    // The last win lies 3600 seconds back, so part of the wait for the next puzzle is already
    // over.
    Week("1_1_1_1_1_1_1", 7, 2, 3600);
    WeeklyScreen& screen = Open();
    for (GameObject* layout : {screen.potraitContainer.get(), screen.landscapeContainer.get()}) {
        EXPECT_TRUE(Shown(*layout, "AllComplete"));
        EXPECT_FALSE(Shown(*layout, "Running"));
        // rfind from position 0 can match only at the start, so this is a prefix test. The rest of
        // the label changes with the time left and is not pinned.
        EXPECT_EQ(Text(*layout, "AllComplete/txt_nextavailable").rfind("Next puzzle in 2", 0), 0u)
            << Text(*layout, "AllComplete/txt_nextavailable");
    }
    EXPECT_EQ(screen.board->listOfPieces.size(), 0u) << "no board is built for a won week";
}

}  // namespace
}  // namespace game::testing
