/*
 * Runs the gift popup from opening to closing. Enabling it resets the visible parts, parses the
 * plan's text for the current level and credits the amounts at once, so the coroutine started by
 * the claim tap is pure show and must not add amounts of its own. The board's pause flag is set by
 * a delayed call and cleared on disable. The delayed call and the closing tap name their target as
 * a string, which Awake ties to a method.
 */
#include "services/review/ReviewRewardPopup.h"

#include <string>

#include "base/Constants.h"
#include "base/views/BoardView.h"
#include "engine/core/objects/GameObject.h"
#include "engine/fx/Animator.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "services/review/NativeReview_Manager.h"
#include "services/review/ReviewHooks.h"
#include "services/review/ReviewReward.h"

namespace game {

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetPicture(engine::Image* image, const std::vector<std::shared_ptr<engine::Sprite>>& pictures,
                std::size_t index) {
    // A missing image, an index past the end or an empty entry leaves the present picture in
    // place.
    if (image && index < pictures.size() && pictures[index]) image->sprite = pictures[index];
}

}  // namespace

void ReviewRewardPopup::Awake() {
    // These strings must match the ones used in OnEnable and OnGreatButtonPressed exactly.
    RegisterMethod("PauseTime", &ReviewRewardPopup::PauseTime);
    RegisterMethod("OnGreatButton", &ReviewRewardPopup::OnGreatButton);
}

void ReviewRewardPopup::OnEnable() {
    Invoke("PauseTime", 0.4f);
    Show(claimButtonObj, true);
    Show(freeRewardObj, true);
    Show(animationObj, true);
    Show(giftObj, false);
    Show(greatButtonObj, false);
    Show(enjoyRewardObj, false);
    Show(rewardObj, false);

    // Without the hook the level counts as 0, and that value also goes into "collectedgift" below.
    const int level = ReviewHooks::LastUnlockLevel ? ReviewHooks::LastUnlockLevel() : 0;
    const ReviewPlanValues plan = ReviewHooks::Plan();
    const std::string& text = NativeReview_Manager::IsFirstReviewAvailable(level) ? plan.first_review_reward
                                                                                  : plan.second_review_reward;
    // "Coin_50,HintPower_1" gives 50 coins, 1 hint and no swap, so picture 0 is used; a
    // "SwapPower" item selects picture 1.
    const ReviewReward reward = ReviewReward::Parse(text);
    const std::size_t picture = reward.swapPicture ? 1 : 0;
    SetPicture(PowerInAnimation, PowerArray, picture);
    SetPicture(PowerOrignal, PowerArray, picture);
    if (reward.swapPicture && PowerOrignal) {
        if (auto* rect = PowerOrignal->gameObject().GetComponent<engine::RectTransform>())
            rect->SetSizeDelta({80, 76});
    }
    // Zero or negative amounts neither pay nor touch the label. With a positive amount the label
    // is set even when the paying hook is absent.
    if (reward.coins > 0) {
        if (ReviewHooks::AddFreeCoins) ReviewHooks::AddFreeCoins(reward.coins);
        if (coinValueText) coinValueText->text = std::to_string(reward.coins);
    }
    if (reward.hints > 0) {
        if (hintValueText) hintValueText->text = std::to_string(reward.hints);
        if (ReviewHooks::AddHintPowers) ReviewHooks::AddHintPowers(reward.hints);
    }
    engine::Prefs::SetString("collectedgift", std::to_string(level) + ",");
}

void ReviewRewardPopup::OnDisable() {
    if (BoardView::Current()) Constants::isGamePause = false;
    ReviewHooks::Call(ReviewHooks::ReviewRewardClosed);
}

void ReviewRewardPopup::PauseTime() {
    if (BoardView::Current()) Constants::isGamePause = true;
}

void ReviewRewardPopup::OnClaimButtonPressed() {
    if (!InputController::canInput()) return;
    // The two-second block outlasts the half second before ClaimRoutine hides the claim button, so
    // a second tap cannot start the routine again.
    InputController::Instance().DisableInputForDelay(2.0f);
    UIAudioController::Instance().OnButtonTap();
    StartCoroutine("Claim", ClaimRoutine());
}

void ReviewRewardPopup::OnGreatButtonPressed() {
    PressButton(*this, "OnGreatButton");
}

void ReviewRewardPopup::OnGreatButton() {
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
}

engine::Routine ReviewRewardPopup::ClaimRoutine() {
    if (Claim && UIAudioController::Exists()) UIAudioController::Instance().OnPlayAudioOneShot(Claim);
    co_await engine::WaitForSeconds{0.5f};
    Show(giftObj, false);
    Show(claimButtonObj, false);
    Show(freeRewardObj, false);
    Show(enjoyRewardObj, true);
    Show(greatButtonObj, true);
    Show(animationObj, true);
    engine::Animator* animator =
        animatorHolderObj ? animatorHolderObj->GetComponent<engine::Animator>() : nullptr;
    if (animator) animator->SetTrigger("open");
    if (giftSoundClip && UIAudioController::Exists())
        UIAudioController::Instance().OnPlayAudioOneShot(giftSoundClip);
    // The reward appears 0.5 + 2.7 = 3.2 seconds after the tap.
    co_await engine::WaitForSeconds{2.7f};
    if (animator) animator->SetEnabled(false);
    if (powerPanelTrans) powerPanelTrans->SetAnchoredPosition({14, 14});
    Show(rewardObj, true);
}

}  // namespace game
