/*
 * Shows what the three gifts hold and how far the gift bar has filled, and lets the player claim
 * once the bar reaches the first tier. On enable, the reward texts from the remote config size and
 * fill the cards, then the stored bar value sets the fill and the claim button. That value stays
 * in PreBarFillValue, from which the claim later works out the tier it reports. Claiming closes
 * this popup and opens the gift popup, which is left to deal with the reward itself.
 */
#include "rewards/gift/ChestBoxInfo.h"

#include <string>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "rewards/gift/RewardString.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::GameObject;

// The width is kept; a missing object or one without a RectTransform is passed over.
void SetHeight(GameObject* object, float height) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

// The result is an index into gift_sprites, so the order of that list has to match; -1 means there
// is no icon for the kind.
int IconFor(std::string_view kind) {
    if (kind == "Coin") return 0;
    if (kind == "HintPower") return 1;
    if (kind == "SwapPower") return 2;
    return -1;
}

}  // namespace

// No rewards gets the same size as one, and more than three the same as three.
ChestBoxInfo::CardHeights ChestBoxInfo::HeightsFor(int rewards) {
    if (rewards <= 1) return {118, 100};
    if (rewards == 2) return {224, 200};
    return {314, 300};
}

// Tests from the highest tier down, so the tiers have to rise. With 0.34, 0.67 and 1.0, a bar of
// 0.7 fails the third, passes the second and gives "blue"; 0.2 gives an empty name.
std::string_view ChestBoxInfo::ClaimTier(float bar, float tier1, float tier2, float tier3) {
    if (bar >= tier3) return "red";
    if (bar >= tier2) return "blue";
    if (bar >= tier1) return "green";
    return {};
}

void ChestBoxInfo::Awake() {
    RegisterMethod("OnClaimButton", &ChestBoxInfo::OnClaimButton);
    RegisterMethod("OnCloseButton", &ChestBoxInfo::OnCloseButton);
}

void ChestBoxInfo::OnEnable() {
    const RemoteConfigData& config = RemoteConfigValues();
    coinValueGift1 = RewardString::Split(config.GiftReward_Gift1);
    coinValueGift2 = RewardString::Split(config.GiftReward_Gift2);
    coinValueGift3 = RewardString::Split(config.GiftReward_Gift3);
    const std::string* texts[] = {&config.GiftReward_Gift1, &config.GiftReward_Gift2,
                                  &config.GiftReward_Gift3};
    // Stops at the shorter of the two lists, so extra cards are left as they are and missing ones
    // are not reached.
    for (std::size_t k = 0; k < gift_reward_bg.size() && k < 3; ++k) {
        if (gift_reward_bg[k]) FillCard(*gift_reward_bg[k], *texts[k]);
    }
    ShowBar();
}

// Fits one card to its reward text. Two rewards give a card 224 high and a container 200 high,
// with rows 0 and 1 on, a plus on row 0 only and later rows off. Rewards beyond the number of rows
// are not shown.
void ChestBoxInfo::FillCard(GameObject& card, std::string_view rewards) {
    const std::vector<GiftRewardItem> items = RewardString::Parse(rewards);
    const CardHeights heights = HeightsFor(static_cast<int>(items.size()));
    SetHeight(&card, heights.card);
    GameObject* container = card.FindChild("Vertical_container");
    SetHeight(container, heights.container);
    // The card has its height by now, even when there are no rows to fill.
    if (!container) return;
    for (int i = 0; i < container->childCount(); ++i) {
        GameObject* row = container->GetChild(i);
        const bool used = i < static_cast<int>(items.size());
        row->SetActive(used);
        if (!used) continue;
        const GiftRewardItem& item = items[static_cast<std::size_t>(i)];
        // A kind the card has no icon for keeps the row's own picture and amount.
        const int icon = IconFor(item.kind);
        if (icon >= 0) {
            if (GameObject* picture = row->FindChild("icon")) {
                auto* image = picture->GetComponent<engine::Image>();
                if (image && icon < static_cast<int>(gift_sprites.size()))
                    image->sprite = gift_sprites[static_cast<std::size_t>(icon)];
            }
            if (GameObject* value = row->FindChild("reward-value-bg/Text")) {
                if (auto* text = value->GetComponent<engine::Text>())
                    text->text = std::to_string(item.amount);
            }
        }
        // The plus joins a row to the next, so the last used row has none.
        if (GameObject* plus = row->FindChild("plus-text"))
            plus->SetActive(i + 1 < static_cast<int>(items.size()));
    }
}

void ChestBoxInfo::ShowBar() {
    const UserProfile* profile = UserProfile::Instance();
    const float tier1 = profile ? profile->GiftBarLevel_1 : 0.34f;
    const float tier3 = profile ? profile->GiftBarLevel_3 : 1.0f;
    PreBarFillValue = engine::Prefs::GetFloat("BarFill_value", 0);
    bool claimable = false;
    float shown = PreBarFillValue;
    // An overfull bar is drawn at the third level and can be claimed whatever the first level is.
    // Only the drawn value is replaced; PreBarFillValue keeps the stored one.
    if (PreBarFillValue >= kOverfullBar) {
        shown = tier3;
        claimable = true;
    } else {
        claimable = PreBarFillValue >= tier1;
    }
    if (barImage) barImage->fillAmount = shown;
    if (!claim_btn) return;
    if (auto* button = claim_btn->GetComponent<engine::Button>()) button->interactable = claimable;
    if (GameObject* label = claim_btn->FindChild("txt_Claim")) {
        if (auto* text = label->GetComponent<engine::Text>()) {
            engine::Color color = text->color;
            // Only the alpha changes, so the label keeps its own colour in both states.
            color.a = claimable ? 1.0f : kDisabledLabelAlpha;
            text->color = color;
        }
    }
}

void ChestBoxInfo::OnClaimButtonPressed() {
    auto* button = claim_btn ? claim_btn->GetComponent<engine::Button>() : nullptr;
    // The state set by ShowBar is tested here too, so a direct call can't claim on a bar that is
    // too low. If no button is found, the press goes through.
    if (button && !button->interactable) return;
    PressButton(*this, "OnClaimButton", ButtonSound::Close);
}

void ChestBoxInfo::OnClaimButton() {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // The claim opens the gift like a full bar does, but it is not the first-gift claim of the
    // level-complete popup: the bar's pace and the achievements stay as they are.
    stack->CloseScreen(gameObject());
    stack->SpawnUIScreen(screen_names::kGiftBarRewardPopup, false, true);
    const UserProfile* profile = UserProfile::Instance();
    const std::string_view tier = profile ? ClaimTier(PreBarFillValue, profile->GiftBarLevel_1,
                                                      profile->GiftBarLevel_2, profile->GiftBarLevel_3)
                                          : ClaimTier(PreBarFillValue, 0.34f, 0.67f, 1.0f);
    // An empty tier, from a bar below the first level, is not logged.
    if (FirebaseController::IsServiceReady() && !tier.empty())
        engine::AnalyticsRecorder::LogEvent("gift_claim",
                                            {{"screen", "rewardpopup"}, {"tier", std::string(tier)}});
}

void ChestBoxInfo::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void ChestBoxInfo::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
}

}  // namespace game
