// The chest info: the cards sized to their rewards, the claim that waits for the first tier, the tier a
// claim reports, and a claim that opens the gift without touching the first-gift pace.

#include <gtest/gtest.h>

#include <string>

#include "GiftFixture.h"
#include "engine/core/objects/GameObject.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "rewards/gift/ChestBoxInfo.h"
#include "rewards/gift/GiftArt.h"
#include "services/FirebaseController.h"

namespace game::testing {
namespace {

using engine::GameObject;

// Opens the chest info popup at chosen bar fills and checks what it draws and what a claim does.
// OpenInfo stores the fill in the profile before it opens the popup, then advances 0.8, so each
// test reads a popup built from that fill. The profile, the preferences and the screen stack
// outlive a popup, so a test that loops over fills must take each popup down before it opens the
// next. The static helpers read the widgets themselves, not the bar, so the expectations rest on
// what the player would see.
class ChestBoxInfoTest : public GiftFixture {
protected:
    ChestBoxInfo& OpenInfo(float bar) {
        profile().SetGiftBarFill(bar);
        Step();
        ChestBoxInfo& info = *Open("ChestBoxInfoPopup").GetComponent<ChestBoxInfo>();
        Advance(0.8);
        return info;
    }
    // Takes the popup down without its close button: the object is destroyed and its stack entry
    // popped as two separate steps. The reference must not be used afterwards.
    void Close(ChestBoxInfo& info) {
        engine::Destroy(info.gameObject());
        StackManager::Instance()->PopScreeen();
        Step();
    }
    static float Height(const GameObject* object) {
        return object->GetComponent<engine::RectTransform>()->sizeDelta().y;
    }
    static bool Claimable(const ChestBoxInfo& info) {
        return info.claim_btn->GetComponent<engine::Button>()->interactable;
    }
    static float LabelAlpha(const ChestBoxInfo& info) {
        return info.claim_btn->FindChild("txt_Claim")->GetComponent<engine::Text>()->color.a;
    }
};

TEST_F(ChestBoxInfoTest, TheClaimWaitsForTheFirstTier) {
    // 0.339 and 0.34 sit on either side of the first tier's edge, and the edge itself already
    // counts as reached. Below it the label is drawn at half alpha.
    const struct {
        float bar;
        bool claimable;
        float labelAlpha;
    } cases[] = {
        {0, false, 0.5f}, {0.2f, false, 0.5f}, {0.339f, false, 0.5f}, {0.34f, true, 1}, {1, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar);
        ChestBoxInfo& info = OpenInfo(c.bar);
        EXPECT_EQ(Claimable(info), c.claimable);
        EXPECT_FLOAT_EQ(LabelAlpha(info), c.labelAlpha);
        // The popup's bar shows the stored fill as it is, not rounded to a tier: 0.2 stays 0.2.
        EXPECT_FLOAT_EQ(info.barImage->fillAmount, c.bar);
        Close(info);
    }
}

TEST_F(ChestBoxInfoTest, CardsTakeTheHeightOfTheirRewardsWithAPlusBetweenRows) {
    ChestBoxInfo& info = OpenInfo(0.5f);
    // An assertion, because the loop below indexes cards 0 to 2.
    ASSERT_EQ(info.gift_reward_bg.size(), 3u);
    // The container takes 100 a row, but the card adds 18 around one row and 24 around two, so a
    // card's height is not the container's plus a fixed margin.
    const struct {
        float card, container;
        std::vector<std::string> amounts;
    } cards[] = {{118, 100, {"100"}}, {224, 200, {"150", "1"}}, {224, 200, {"200", "2"}}};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const GameObject* card = info.gift_reward_bg[k].get();
        const GameObject* container = card->FindChild("Vertical_container");
        EXPECT_FLOAT_EQ(Height(card), cards[k].card);
        EXPECT_FLOAT_EQ(Height(container), cards[k].container);
        const std::size_t rows = cards[k].amounts.size();
        for (std::size_t i = 0; i < 3; ++i) {
            const GameObject* row = container->GetChild(static_cast<int>(i));
            // Each container has three row objects whatever its rewards; the spare ones are
            // switched off, not removed.
            ASSERT_EQ(row->activeSelf(), i < rows) << "row " << i;
            if (i >= rows) continue;
            EXPECT_EQ(row->FindChild("reward-value-bg/Text")->GetComponent<engine::Text>()->text.get(),
                      cards[k].amounts[i]);
            // With two rows, row 0 has the plus and row 1 does not; a single row has none.
            EXPECT_EQ(row->FindChild("plus-text")->activeSelf(), i + 1 < rows)
                << "a plus after all but the last";
            const auto icon = i == 0 ? GiftIcon::Coin : GiftIcon::HintPower;
            EXPECT_EQ(row->FindChild("icon")->GetComponent<engine::Image>()->sprite.get(),
                      GiftArt::Icon(icon));
        }
    }
    // None of the cards above holds three rewards, so that height is asked for directly.
    EXPECT_EQ(ChestBoxInfo::HeightsFor(3).card, 314);
    EXPECT_EQ(ChestBoxInfo::HeightsFor(3).container, 300);
}

TEST_F(ChestBoxInfoTest, AClaimOpensTheGiftLogsItsTierAndLeavesTheFirstGiftPace) {
    Make("FirebaseController").AddComponent<FirebaseController>().firebaseInitialized = true;
    Step();
    ASSERT_TRUE(FirebaseController::IsServiceReady());
    // One fill inside each tier, with the name the event must carry for it.
    const std::pair<float, const char*> cases[] = {{0.5f, "green"}, {0.7f, "blue"}, {1.0f, "red"}};
    for (const auto& [bar, tier] : cases) {
        SCOPED_TRACE(tier);
        // Read anew in each pass, since the coins of the earlier claims stay in the profile.
        const int coins = profile().GetTotalCoin();
        ChestBoxInfo& info = OpenInfo(bar);
        info.OnClaimButtonPressed();
        Advance(1.5);
        ASSERT_EQ(Top(), "GiftBarRewardPopup");
        EXPECT_EQ(GameObject::Find("ChestBoxInfoPopup"), nullptr);
        // The event read back last is the one checked, so events from earlier passes do not
        // matter.
        const auto events = engine::AnalyticsRecorder::ReadAll("event");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().name, "gift_claim");
        EXPECT_EQ(events.back().params.at("screen"), "rewardpopup");
        EXPECT_EQ(events.back().params.at("tier"), tier);
        // The tier changes only the reported name here: 0.5, 0.7 and 1.0 all pay the same 100
        // coins.
        EXPECT_EQ(profile().GetTotalCoin(), coins + 100) << "the default variant's gift";
        EXPECT_FLOAT_EQ(profile().GetGiftBarFill(), 0);
        EXPECT_EQ(engine::Prefs::GetInt("FirstGiftRewardValueDone", 0), 0);
        Advance(5);  // the gift's opening holds input
        // The gift popup is removed by hand so that the next pass opens the chest info on a stack
        // without it.
        engine::GameObject* gift = StackManager::Instance()->PeekScreen();
        engine::Destroy(*gift);
        StackManager::Instance()->PopScreeen();
        Step();
    }
}

TEST_F(ChestBoxInfoTest, BelowTheFirstTierATapClaimsNothing) {
    ChestBoxInfo& info = OpenInfo(0.2f);
    // Calling the handler directly bypasses the disabled button, so this proves that the handler
    // itself refuses a fill of 0.2.
    info.OnClaimButtonPressed();
    Advance(1);
    EXPECT_EQ(Top(), "ChestBoxInfoPopup");
    info.OnCloseButtonPressed();
    Advance(1);
    EXPECT_EQ(GameObject::Find("ChestBoxInfoPopup"), nullptr);
}

}  // namespace
}  // namespace game::testing
