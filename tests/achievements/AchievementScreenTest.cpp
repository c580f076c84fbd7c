// The achievement screen and its reward popup on the stepped clock: which rows show and in what order,
// what a collection pays and when, and the row's star animation once the popup closes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../shared/LabelFit.h"
#include "AchievementFixture.h"
#include "ads/AdMobController.h"
#include "base/localisation/LocaleManager.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "rewards/achievements/AchievementCollectVideo.h"
#include "rewards/achievements/AchievementRow.h"
#include "tests/shared/VideoAds.h"

namespace game::testing {
namespace {

using engine::GameObject;

constexpr const char* kRows = "Canvas/AchievementScreen/MainContent/achievementList/Content";
constexpr const char* kPopup = "Canvas/AchievementCollectVideo";

// Rows are named by position in the store, counted from 1, and not by achievement id: id 10 stands
// fifth, so its row is ach-5 and its record achDetails[4], and id 6 stands first as ach-1. Tests
// open the screen, take a row, collect from it and then close the popup, in that order.
class AchievementScreenTest : public AchievementFixture {
protected:
    void SetUp() override {
        AchievementFixture::SetUp();
        StoreFixtureSet();
        StartStore();
        // The one-step ladder at position 5 is reached; position 2 was reached in the file.
        store().UpdateAchievementsProgress(10, 1, false);
    }
    void OpenScreen() {
        ASSERT_NE(StackManager::Instance()->SpawnUIScreen("AchievementScreen"), nullptr);
        Advance(1);
    }
    // After a failed lookup the list itself is returned, so the caller still gets a reference. The
    // screen must be open, as the fallback needs the list to exist.
    GameObject& Row(const std::string& name) {
        GameObject* row = Find(std::string(kRows) + "/" + name);
        EXPECT_NE(row, nullptr) << name;
        return row ? *row : *Find(kRows);
    }
    // A part that does not exist counts as not shown, so a false answer alone does not prove the
    // path right.
    static bool Shown(GameObject& row, const std::string& path) {
        GameObject* part = row.FindChild(path);
        return part && part->activeInHierarchy();
    }
    static std::string TextOf(GameObject& row, const std::string& path) {
        GameObject* part = row.FindChild(path);
        auto* text = part ? part->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text.get() : "<no text>";
    }
    // Counts the lasting stars; the passing glow is a separate part, achievement_star, and does
    // not add to the number.
    static int LitStars(GameObject& row) {
        int lit = 0;
        for (int n = 1; n <= 3; ++n) lit += Shown(row, achievement_row::StarPath(n, "enable-star")) ? 1 : 0;
        return lit;
    }
    // The step after the press gives the game a frame to act on it before the test looks.
    void Press(GameObject& object) {
        auto* button = object.GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << object.Path();
        button->Press();
        Step();
    }
    // Taps the row's collect button and lets the reward popup open and finish its payment.
    AchievementCollectVideo& Collect(GameObject& row) {
        Press(*row.FindChild("reward-content/btn-collect"));
        Advance(0.5);
        EXPECT_EQ(Top(), "AchievementCollectVideo");
        Advance(3);
        // The reference belongs to the open popup, so read what is needed from it before closing.
        return *Find(kPopup)->GetComponent<AchievementCollectVideo>();
    }
    // Presses the button and steps until the popup has gone; the row's animation starts there.
    void ClosePopupWith(const engine::Handle<GameObject>& button) {
        ASSERT_TRUE(button && button->activeInHierarchy());
        Press(*button);
        // Returns on the first frame with the popup gone or inactive, as the star timings are
        // counted from that moment. The limit of 240 frames turns a popup that stays open into a
        // failure instead of an endless loop.
        for (int frame = 0; frame < 240; ++frame) {
            GameObject* popup = Find(kPopup);
            if (!popup || !popup->activeInHierarchy()) return;
            Step();
        }
        ADD_FAILURE() << "the reward popup did not close";
    }
    std::string PopupText(const char* path) {
        GameObject* object = Find(std::string(kPopup) + "/MainContent/" + path);
        auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text.get() : "<no text>";
    }
};

TEST_F(AchievementScreenTest, CollectableRowsComeFirstAndHiddenOnesAreLeftOut) {
    OpenScreen();
    std::vector<std::string> names;
    for (GameObject* row : Find(kRows)->children()) names.push_back(row->name());
    // Collectable rows lead, open ones follow and the completed one ends the list. Position 4 is
    // hidden and missing. Among the collectable rows the fifth comes before the second, so
    // position alone does not decide the order.
    EXPECT_EQ(names, (std::vector<std::string>{"ach-5", "ach-2", "ach-1", "ach-3", "ach-6"}));
    GameObject& collectable = Row("ach-2");
    EXPECT_TRUE(Shown(collectable, "reward-content/btn-collect"));
    EXPECT_FALSE(Shown(collectable, "reward-content/txt-reward"));
    GameObject& open = Row("ach-1");
    EXPECT_FALSE(Shown(open, "reward-content/btn-collect"));
    EXPECT_TRUE(Shown(open, "reward-content/txt-reward"));
    EXPECT_EQ(TextOf(open, "progress-content/txt_achScore"), "0/3");
    EXPECT_EQ(TextOf(open, "reward-content/txt-rewardValue"), "50");
    // The completed one: every star, the check mark, no reward, its goal as reached.
    GameObject& done = Row("ach-6");
    EXPECT_EQ(LitStars(done), 3);
    EXPECT_TRUE(Shown(done, "img-checkmark"));
    EXPECT_FALSE(Shown(done, "reward-content"));
    EXPECT_EQ(TextOf(done, "progress-content/txt_achScore"), "4/4");
    EXPECT_FALSE(Shown(Row("ach-6"), "text-contents/img-Line")) << "the last row has no separator";
}

TEST_F(AchievementScreenTest, CollectingTheFirstTargetEmptiesTheBarLightsAStarAndShowsTheNext) {
    OpenScreen();
    GameObject& row = Row("ach-2");
    const int coins = profile().GetTotalCoin();
    AchievementCollectVideo& popup = Collect(row);
    // The 30 coins are in the profile while the popup is still open; closing it only starts the
    // row's animation.
    EXPECT_EQ(profile().GetTotalCoin(), coins + 30);
    ClosePopupWith(popup.NoThanksBtn);
    // The row still shows its old stars when the popup closes; the new one lights during the
    // animation, which is over by 2.1 seconds.
    EXPECT_EQ(LitStars(row), 0);
    Advance(2.1);
    EXPECT_EQ(LitStars(row), 1);
    // The glow has gone out again while the star beneath it stays lit.
    EXPECT_FALSE(Shown(row, achievement_row::StarPath(1, "achievement_star")));
    // The bar now belongs to the second target, which starts at 0 of 10 and pays 40.
    EXPECT_EQ(row.FindChild("progress-content/bar-enable")->GetComponent<engine::Image>()->FillFraction(), 0);
    EXPECT_EQ(TextOf(row, "progress-content/txt_achScore"), "0/10");
    EXPECT_EQ(TextOf(row, "reward-content/txt-rewardValue"), "40");
    EXPECT_FALSE(Shown(row, "reward-content/btn-collect"));
    EXPECT_TRUE(Shown(row, "reward-content/txt-reward"));
    EXPECT_EQ(profile().GetTotalCoin(), coins + 30) << "closing without the video pays nothing more";
}

TEST_F(AchievementScreenTest, AOneTargetAchievementLightsItsMissingStarsOneAfterAnotherThenTheCheckMark) {
    OpenScreen();
    GameObject& row = Row("ach-5");
    ClosePopupWith(Collect(row).NoThanksBtn);
    auto glow = [&](int n) { return Shown(row, achievement_row::StarPath(n, "achievement_star")); };
    // The checks bracket the start of each glow: the second is still off at 0.55 and on by 0.85,
    // the third is off at 0.85 and on by 1.15. Changing a wait in the animation means moving these
    // times too.
    Advance(0.55);
    EXPECT_TRUE(glow(1));
    EXPECT_FALSE(glow(2));
    Advance(0.3);  // 0.85
    EXPECT_TRUE(glow(2));
    EXPECT_FALSE(glow(3));
    Advance(0.3);  // 1.15
    EXPECT_TRUE(glow(3));
    Advance(0.28);  // 1.43: the last star's wait and the short pause are not over
    EXPECT_FALSE(Shown(row, "img-checkmark"));
    Advance(0.1);  // 1.53
    EXPECT_TRUE(Shown(row, "img-checkmark"));
    EXPECT_EQ(LitStars(row), 3);
    // The glows are out by the time the check mark shows, and the three lit stars remain.
    EXPECT_FALSE(glow(1) || glow(2) || glow(3));
    EXPECT_FALSE(Shown(row, "reward-content"));
    EXPECT_TRUE(store().achDetails[4].completed);
}

// The collection pays 50 at once and a watched video adds 100, so the last case ends at 150. The
// popup's amount shows the latest payment alone, 100, while its coin text shows the whole balance.
TEST_F(AchievementScreenTest, TheRewardIsPaidOnceWithoutAVideoAndTwiceMoreAfterOne) {
    struct Case {
        bool videoReady;
        bool watch;
        int paid;
        const char* shown;
    } cases[] = {
        {false, false, 50, "50"},
        {true, false, 50, "50"},
        {true, true, 150, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.paid) + (c.videoReady ? " with a video ready" : " without a video"));
        game::testing::SetVideoReady(c.videoReady);
        // Each case needs achievement 6 untouched, so the old store goes before the file is
        // rewritten and a new store loads it. The profile's coins carry over, which is why the
        // balance is read again in every case.
        engine::DestroyImmediate(store().gameObject());
        StoreFixtureSet();
        StartStore();
        // Three calls of 1 reach the first goal of achievement 6, which makes row ach-1
        // collectable.
        for (int i = 0; i < 3; ++i) store().UpdateAchievementsProgress(6, 1, false);
        OpenScreen();
        const int coins = profile().GetTotalCoin();
        AchievementCollectVideo& popup = Collect(Row("ach-1"));
        EXPECT_EQ(profile().GetTotalCoin(), coins + 50) << "paid with the collection";
        // One of the two buttons shows at a time: the video offer when a video is ready, otherwise
        // the plain closing button.
        EXPECT_EQ(popup.WatchVideoBtn->activeInHierarchy(), c.videoReady);
        EXPECT_EQ(popup.GreatVideoBtn->activeInHierarchy(), !c.videoReady);
        EXPECT_EQ(PopupText("coinContainer/coin_text"), std::to_string(coins + 50));
        if (c.watch) {
            Press(*popup.WatchVideoBtn);
            Advance(4);
            EXPECT_TRUE(popup.GreatVideoBtn->activeInHierarchy());
            EXPECT_FALSE(popup.WatchVideoBtn->activeInHierarchy());
            // Someone else's video pays nothing here.
            AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::LevelCompletedPopup);
            // Raised by hand after the foreign placement. If both had paid, the balance would
            // stand at 250 above the start instead of 150.
            AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::Achievement);
            Advance(3);
        }
        EXPECT_EQ(profile().GetTotalCoin(), coins + c.paid);
        EXPECT_EQ(PopupText("amount/CoinVal"), c.shown);
        EXPECT_EQ(PopupText("coinContainer/coin_text"), std::to_string(coins + c.paid));
        // An offer that was not taken is closed with NoThanksBtn; without an offer, or after the
        // video, GreatVideoBtn is the one showing.
        ClosePopupWith(c.videoReady && !c.watch ? popup.NoThanksBtn : popup.GreatVideoBtn);
        Advance(3);
        EXPECT_EQ(profile().GetTotalCoin(), coins + c.paid);
        // The screen has to leave before the next case opens it over a new store; gone and
        // inactive both count as closed.
        StackManager::Instance()->OnBackButtonPressed(true);
        Advance(1);
        ASSERT_EQ(
            Find("Canvas/AchievementScreen") ? Find("Canvas/AchievementScreen")->activeInHierarchy() : false,
            false);
    }
}

// The screen with its rows, the reward popup over it and the toast, in every language at a phone's two
// sizes: labels shrink or wrap at spaces, none loses a word or runs out of its box.
TEST_F(AchievementScreenTest, EveryLabelFitsInEveryLanguageAtBothSizes) {
    OpenScreen();
    const std::filesystem::path shots = std::filesystem::path(CORRIDORS_BINARY_DIR) / "screenshots";
    // Taken before the collection, so the picture shows the rows without the popup over them.
    EXPECT_TRUE(SaveScreenshot(shots / "achievement-screen.png", 540, 960));
    AchievementCollectVideo& popup = Collect(Row("ach-2"));
    // Three points in one call reach achievement 6's goal and bring up the toast while the popup
    // is open, so the loop can measure screen, popup and toast together.
    store().UpdateAchievementsProgress(6, 3, false);
    Step();
    ASSERT_NE(Find("Canvas/AchievementNotification"), nullptr);
    std::vector<std::string> names;
    for (const Locale& locale : LocaleManager::Instance().locales) names.push_back(locale.languageName);
    // A fixed count, so a language that drops out of the list fails here instead of going
    // unmeasured.
    ASSERT_EQ(names.size(), 14u);
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        engine::Screen::SetSize(w, h);
        for (const std::string& name : names) {
            LocaleManager::Instance().ChangeLocale(name);
            // The labels are measured a frame after the language changes, not in the same one.
            Step();
            const std::string where = name + " " + std::to_string(w);
            ExpectLabelsFit(*Find("Canvas/AchievementScreen"), "AchievementScreen " + where);
            ExpectLabelsFit(popup.gameObject(), "AchievementCollectVideo " + where);
            ExpectLabelsFit(*Find("Canvas/AchievementNotification"), "AchievementNotification " + where);
        }
    }
    // The loop ends at the large size in the last language; both are set back so that the second
    // picture matches the first.
    engine::Screen::SetSize(540, 960);
    LocaleManager::Instance().ChangeLocale("English");
    EXPECT_TRUE(SaveScreenshot(shots / "achievement-reward.png", 540, 960));
}

}  // namespace
}  // namespace game::testing
