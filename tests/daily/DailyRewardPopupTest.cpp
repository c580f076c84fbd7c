// The daily reward popup over the menu: the roll's table, one pick that pays and marks the day, a
// second card that pays nothing, and the video that pays twice the reward again.

#include <gtest/gtest.h>

#include <string>

#include "DailyFixture.h"
#include "ads/AdMobController.h"
#include "engine/core/Random.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "rewards/UserDataManager.h"
#include "rewards/daily/DailyRewardManager.h"
#include "rewards/daily/DailyRewardPopup.h"
#include "tests/shared/VideoAds.h"

namespace game::testing {
namespace {

// Common path of the cards and their animation object; the tests append the child's name.
constexpr char kBody[] = "Canvas/DailyRewardPopup/MainContent/DailyReward/";

// The bands are 1 to 10, 11 to 25, 26 to 50 and 51 to 100, so half of the rolls give a hint
// instead of coins. Both ends of each band are listed, which catches a boundary moved by one.
TEST(DailyRewardRoll, EachBandOfTheRollPaysItsReward) {
    const struct {
        int roll;
        GameDataType type;
        int value;
    } cases[] = {
        {1, GameDataType::Coin, 75},      {10, GameDataType::Coin, 75},      {11, GameDataType::Coin, 50},
        {25, GameDataType::Coin, 50},     {26, GameDataType::Coin, 25},      {50, GameDataType::Coin, 25},
        {51, GameDataType::HintPower, 1}, {100, GameDataType::HintPower, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        const RewardData reward = DailyRewardPopup::RewardForRoll(c.roll);
        EXPECT_EQ(reward.RewardType, c.type);
        EXPECT_EQ(reward.Value, c.value);
    }
}

// A seed whose first roll falls in [low, high].
std::uint32_t SeedRolling(int low, int high) {
    // The search has no upper limit, so the band asked for must overlap the rolls Range(1, 101)
    // can give. The seed found is useful only while the popup's first draw after seeding uses the
    // same range.
    for (std::uint32_t seed = 1;; ++seed) {
        const int roll = engine::RandomSource(seed).Range(1, 101);
        if (roll >= low && roll <= high) return seed;
    }
}

class DailyRewardPopupTest : public DailyFixture {
protected:
    DailyRewardPopup& OpenPopup(std::uint32_t seed) {
        Launch(1);
        Advance(5);
        // Seeded after the menu has settled and just before the popup opens. Seeding earlier would
        // let any other random draw in between use up the number that was chosen.
        engine::Random::InitState(seed);
        engine::GameObject* opened = StackManager::Instance()->SpawnUIScreen("DailyRewardPopup", false, true);
        EXPECT_NE(opened, nullptr);
        Advance(1);
        return *opened->GetComponent<DailyRewardPopup>();
    }
    // Current score of achievement "7", the one a daily pick advances. -1 means that the
    // achievement or its target is missing, which keeps that case apart from a score of 0.
    float DailyScore() const {
        for (const Achievements& a : UserDataManager::instance()->achDetails) {
            if (a.id == "7") return a.target.empty() ? -1 : a.target[0].currentScore;
        }
        return -1;
    }
    // Lifts the once-a-day mark of the achievement. Without this, a score that stays put after a
    // second card could be due to the mark and not to the popup refusing the card.
    void ResetDailyAchievementDay() {
        for (Achievements& a : UserDataManager::instance()->achDetails) {
            if (a.id == "7") a.toDayDone = false;
        }
    }
};

TEST_F(DailyRewardPopupTest, OnePickPaysTheRollMarksTheDayAndAdvancesTheDailyAchievement) {
    // Rolls 51 to 100 pay one hint, so the coin balance has to stay the same while the hint count
    // rises by one.
    DailyRewardPopup& popup = OpenPopup(SeedRolling(51, 100));
    UserProfile& profile = *UserProfile::Instance();
    ASSERT_NE(UserDataManager::instance(), nullptr);
    // Balances are read after the popup has opened and before the tap, so the differences below
    // belong to the pick alone.
    const int hints = profile.GetPowerCount(GameDataType::HintPower);
    const int coins = profile.GetTotalCoin();
    const float score = DailyScore();
    ASSERT_TRUE(DailyRewardManager::Instance().isDailyRewardAvailable);

    Tap(std::string(kBody) + "card_2");
    EXPECT_TRUE(popup.picked());
    EXPECT_EQ(profile.GetPowerCount(GameDataType::HintPower), hints + 1);
    EXPECT_EQ(profile.GetTotalCoin(), coins);
    EXPECT_EQ(popup.rewadTxt->text.get(), "1");
    EXPECT_EQ(DailyScore(), score + 1);
    EXPECT_FALSE(DailyRewardManager::Instance().isDailyRewardAvailable);
    EXPECT_EQ(engine::Prefs::GetInt(DailyRewardManager::kDayKey, 0), 100);
    EXPECT_FALSE(Find(std::string(kBody) + "card_2")->activeSelf()) << "the turning card took its place";
    // Right after the pick the player chooses between the video and declining it; the OK button
    // stays hidden until that is settled.
    EXPECT_TRUE(popup.doubleRewardBtn->activeSelf());
    EXPECT_TRUE(popup.nothanks_text->activeSelf());
    EXPECT_FALSE(popup.okBtn->activeSelf());

    // Another card, once input is back, pays nothing and counts nothing, even on a fresh day's count.
    Advance(2.5);
    ResetDailyAchievementDay();
    // Calls the handler directly, so the refusal has to come from the popup's own picked state and
    // not from blocked input. The card also stays visible, which shows that no turn was started.
    popup.onCardSelected(*Find(std::string(kBody) + "card_3")->GetComponent<engine::RectTransform>());
    EXPECT_EQ(profile.GetPowerCount(GameDataType::HintPower), hints + 1);
    EXPECT_EQ(DailyScore(), score + 1);
    EXPECT_TRUE(Find(std::string(kBody) + "card_3")->activeSelf());
}

TEST_F(DailyRewardPopupTest, TwentyFiveCoinsWithTheVideoPayTwentyFiveThenFiftyAndShowFifty) {
    // Rolls 26 to 50 pay 25 coins. The plain reward is paid at the pick and does not wait for the
    // video.
    DailyRewardPopup& popup = OpenPopup(SeedRolling(26, 50));
    UserProfile& profile = *UserProfile::Instance();
    const int coins = profile.GetTotalCoin();
    Tap(std::string(kBody) + "card_1");
    EXPECT_EQ(profile.GetTotalCoin(), coins + 25);
    EXPECT_NE(popup.rewadTxt->text.get().find("25"), std::string::npos) << popup.rewadTxt->text.get();

    Advance(2.5);
    // The video has to be ready before the button is pressed.
    game::testing::SetVideoReady(true);
    popup.onDoubleRewardBtnPressed();
    Advance(5);
    // The video pays twice the reward on top of what was already paid: 25 + 2 * 25 = 75 in all.
    // The text shows only the second payment, 50.
    EXPECT_EQ(profile.GetTotalCoin(), coins + 75);
    EXPECT_NE(popup.rewadTxt->text.get().find("50"), std::string::npos) << popup.rewadTxt->text.get();
    EXPECT_FALSE(popup.doubleRewardBtn->activeSelf());
    EXPECT_TRUE(popup.okBtn->activeSelf());
    // A second completion of the same placement pays nothing more.
    AdMobController::OnAdVideoCompleted.Invoke(AdPlacement::DailyRewardsPopup);
    EXPECT_EQ(profile.GetTotalCoin(), coins + 75);

    // The coins have flown and gone; closing leaves the menu on top.
    EXPECT_EQ(Find(std::string(kBody) + "cardAnimObj/FlyingDailyCoin"), nullptr);
    // By now the buttons have changed over, so closing goes through OK.
    popup.onOkBtnPressed();
    Advance(1);
    EXPECT_EQ(Top(), "MainMenu");
}

}  // namespace
}  // namespace game::testing
