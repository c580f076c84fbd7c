/*
 * Pressing unlock leaves the coins and the open popup as they were, although 25 coins would cover
 * the price of 20.
 */
#include <gtest/gtest.h>

#include "menus/categories/CategoryPopup.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

class CategoryPopupTest : public testing::ProfileFixture {};

TEST_F(CategoryPopupTest, UnlockNowTakesNoCoinsWhileItUnlocksNothing) {
    UserProfile& profile = MakeProfile();
    Step();
    // The call adds a difference, so this reaches 25 whatever total the profile starts with.
    profile.UpdateTotalCoin(25 - profile.GetTotalCoin(), CoinType::freeCoins, false);
    ASSERT_EQ(profile.GetTotalCoin(), 25);
    auto& popup = Make("CategoryPopup").AddComponent<CategoryPopup>();
    EXPECT_EQ(popup.coinValue, 20);
    popup.MC.CategoryId = "cat3";
    popup.OnUnlockNow();
    EXPECT_EQ(profile.GetTotalCoin(), 25);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    EXPECT_TRUE(Logged("no coins taken"));
}

}  // namespace
}  // namespace game
