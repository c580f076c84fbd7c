/*
 * Runs the daily card pick: a tapped card rolls a reward, pays it and closes the day, and a
 * completed video pays the same roll again at double. The roll is kept in rewardData between the
 * two payments, and picked_ and videoPaid_ limit each to one per popup instance, since neither
 * flag is cleared. Button taps go through PressButton by name, so Awake has to register the
 * handlers first. The coin animation runs after the profile has been credited and decides nothing
 * about the payment.
 */
#include "rewards/daily/DailyRewardPopup.h"

#include <string>

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/Random.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "rewards/UserDataManager.h"
#include "rewards/daily/DailyRewardManager.h"
#include "services/Analytics.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::GameObject;

void SetShown(const DailyRewardPopup::Obj& object, bool shown) {
    if (object) object->SetActive(shown);
}

engine::RectTransform* Rect(GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && UIAudioController::Exists()) UIAudioController::Instance().OnPlayAudioOneShot(clip);
}

}  // namespace

// The limits are cumulative and tested from the lowest up: of the rolls 1 to 100, ten pay 75
// coins, fifteen pay 50, twenty-five pay 25 and the other fifty pay one hint.
RewardData DailyRewardPopup::RewardForRoll(int roll) {
    if (roll <= 10) return {GameDataType::Coin, 75};
    if (roll <= 25) return {GameDataType::Coin, 50};
    if (roll <= 50) return {GameDataType::Coin, 25};
    return {GameDataType::HintPower, 1};
}

void DailyRewardPopup::Awake() {
    // These names have to match the strings passed to PressButton in the onXxxPressed methods
    // below.
    RegisterMethod("onDoubleRewardBtn", &DailyRewardPopup::onDoubleRewardBtn);
    RegisterMethod("onOkBtn", &DailyRewardPopup::onOkBtn);
    RegisterMethod("onCloseBtn", &DailyRewardPopup::onCloseBtn);
}

void DailyRewardPopup::OnEnable() {
    videoCompleted_ =
        AdMobController::OnAdVideoCompleted.Subscribe([this](AdPlacement p) { OnAdVideoCompleted(p); });
    // A failed video or a turned screen changes nothing here.
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe([](AdPlacement) {});
    orientationChanged_ =
        OrientationDetector::OnOrientationChanged.Subscribe([](engine::ScreenOrientation) {});
}

void DailyRewardPopup::OnDisable() {
    videoCompleted_.Reset();
    videoFailed_.Reset();
    orientationChanged_.Reset();
    // Raised on any disable, whether or not a card was picked, so listeners can't take it as a
    // sign that a reward was paid.
    OnPopupClosed.Invoke();
}

void DailyRewardPopup::onCardSelected(engine::RectTransform& card) {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    if (UIAudioController::Exists()) UIAudioController::Instance().OnButtonTap();
    onCard(card);
}

void DailyRewardPopup::onCard(engine::RectTransform& card) {
    // One pick per popup: a tap on another card that slips through pays nothing and counts nothing.
    if (picked_) return;
    // Set before anything is paid, so a second call stops at the check above.
    picked_ = true;
    if (UserDataManager* store = UserDataManager::instance())
        store->UpdateAchievementsProgress(kDailyAchievementId, 1, false);
    rewardData = RewardForRoll(engine::Random::Range(1, 101));
    // Input stays blocked for two seconds, longer than the half second set by the tap, while the
    // reward is revealed.
    InputController::Instance().DisableInputForDelay(2);

    SetShown(doubleRewardBtn, true);
    SetShown(nothanks_text, true);
    SetShown(okBtn, false);
    SetShown(cardAnimBlackBg, true);
    if (engine::RectTransform* turning = Rect(cardAnimObj.get())) {
        // The turning card starts where the tapped card lies and the tapped card is hidden, so one
        // seems to become the other as it slides to its resting place at (0, 70).
        turning->transform().SetPosition(card.transform().position());
        card.gameObject().SetActive(false);
        PlayOnce(cardFlipSound);
        engine::DOAnchorPos(*turning, {0, 70}, 0.1f).SetEase(engine::Ease::Linear);
        cardAnimObj->SetActive(true);
    }
    // Payment does not wait for the animation or for a button, so closing the popup early loses
    // nothing.
    giveRewardData(rewardData, false);
    DailyRewardManager::Instance().DailyRewardCollected();
}

// Credits the profile and shows the amount for one payment. The double adds to what was paid
// before: a 75-coin card pays 75 on the pick and 150 after the video, 225 in all. Without a
// profile the reward is still shown but nothing is credited.
void DailyRewardPopup::giveRewardData(const RewardData& reward, bool makeDouble) {
    const int amount = reward.Value * (makeDouble ? 2 : 1);
    UserProfile* profile = UserProfile::Instance();
    // Icon 0 is the coin and icon 1 the hint, the order in which the template fills
    // reward_sprites; an index past the end gives no sprite.
    const auto iconFor = [this](std::size_t at) {
        return at < reward_sprites.size() ? reward_sprites[at] : nullptr;
    };
    if (reward.RewardType == GameDataType::HintPower) {
        if (profile) (void)profile->UpdatePowerCount(GameDataType::HintPower, amount);
        if (RewardImg) {
            RewardImg->sprite = iconFor(1);
            RewardImg->SetNativeSize();
        }
        if (rewadTxt) rewadTxt->text = std::to_string(amount);
        // A hint has no coins to fly, so it leaves before the coin routine starts.
        return;
    }
    if (reward.RewardType != GameDataType::Coin) return;
    if (profile) (void)profile->UpdateTotalCoin(amount, CoinType::freeCoins, false);
    if (RewardImg) {
        RewardImg->sprite = iconFor(0);
        RewardImg->SetNativeSize();
    }
    if (rewadTxt) {
        std::string text = LocalizationExtention::GetTextFromID("txt_coinCount");
        // The fallback keeps the ### mark, so 75 coins read "75 Coins". A translated text without
        // the mark is shown unchanged, with no amount.
        if (text.empty()) text = "### Coins";
        const auto at = text.find("###");
        if (at != std::string::npos) text.replace(at, 3, std::to_string(amount));
        rewadTxt->text = text;
    }
    // The video can pay while the first flight is still waiting or running, so the old routine is
    // stopped and only one runs at a time.
    StopCoroutine("CoinFlight");
    StartCoroutine("CoinFlight", CoinFlight());
}

// Waits for the card to be seen, grows the coin counter in, then sends coins from the card to the
// counter one after another.
engine::Routine DailyRewardPopup::CoinFlight() {
    co_await engine::WaitForSeconds{kCoinFlightDelay};
    // The counter is found by name among the turning card's siblings; without it the routine skips
    // the growth and its wait.
    GameObject* parent = cardAnimObj ? cardAnimObj->parent() : nullptr;
    GameObject* counter = parent ? parent->FindChild("btnPurchase") : nullptr;
    if (counter) {
        // The coins set off once the counter has grown in.
        constexpr float kCounterGrow = 0.2f;
        engine::DOScale(counter->transform(), 1, kCounterGrow);
        co_await engine::WaitForSeconds{kCounterGrow};
    }
    // The popup's parts may have gone during the waits, so the handles are tested again before
    // use.
    if (!coinImg || !AnimTarget) co_return;
    coinImg->SetActive(true);
    PlayOnce(CoinCollectSound);
    // Coins aim at the target's position, which is its pivot. A pivot on the left edge is moved to
    // the middle and the position shifted by half the width to keep the picture in place: 27 for a
    // width of 54. On a later flight the pivot is no longer 0, so the shift is not repeated.
    if (engine::RectTransform* target = Rect(AnimTarget.get()); target && target->pivot().x == 0) {
        const float width = target->sizeDelta().x;
        target->SetPivot({0.5f, target->pivot().y});
        const engine::Vector2 at = target->anchoredPosition();
        target->SetAnchoredPosition({at.x + width / 2, at.y});
    }
    const auto* coinPicture = coinImg->GetComponent<engine::Image>();
    for (int i = 0; i < kFlyingCoins; ++i) {
        // Each round follows a wait, during which the source, target or parent can disappear.
        if (!coinImg || !AnimTarget || !coinImg->parent()) co_return;
        GameObject& coin = GameObject::Create("FlyingDailyCoin", coinImg->parent());
        auto& rect = coin.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({48, 48});
        coin.transform().SetPosition(coinImg->transform().position());
        auto& image = coin.AddComponent<engine::Image>();
        image.raycastTarget = false;
        if (coinPicture) image.sprite = coinPicture->sprite.get();
        // The tween's callback holds a handle, not a reference, so a coin destroyed before landing
        // is not destroyed twice.
        engine::Handle<GameObject> flying(&coin);
        engine::DOMove(coin.transform(), AnimTarget->transform().position(), 0.35f).OnComplete([flying] {
            if (flying) engine::Destroy(*flying.get());
        });
        // With nine coins the last sets off 0.32 seconds after the first.
        co_await engine::WaitForSeconds{0.04f};
    }
}

void DailyRewardPopup::onDoubleRewardBtnPressed() {
    PressButton(*this, "onDoubleRewardBtn");
}
void DailyRewardPopup::onOkBtnPressed() {
    PressButton(*this, "onOkBtn");
}
void DailyRewardPopup::onCloseBtnPressed() {
    PressButton(*this, "onCloseBtn", ButtonSound::Close);
}

void DailyRewardPopup::onDoubleRewardBtn() {
    const UserProfile* profile = UserProfile::Instance();
    // Creator mode skips the connection check; otherwise a missing profile counts as being
    // offline.
    if (!(profile && profile->isInternetAvailable()) && !Constants::isCreator) {
        if (StackManager* stack = StackManager::Instance())
            stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
        return;
    }
    AdMobController* ads = AdMobController::instance();
    if (ads && ads->IsAdAvailable()) {
        ads->ShowRewardedVideo(AdPlacement::DailyRewardsPopup);
        return;
    }
    // With no ad ready, the other popup is opened for the same placement, the one
    // OnAdVideoCompleted accepts.
    WatchMoreVideosPopup::Open(AdPlacement::DailyRewardsPopup);
}

void DailyRewardPopup::OnAdVideoCompleted(AdPlacement placement) {
    // The event carries videos from other places too, and before a pick there is no rolled reward
    // to double. videoPaid_ drops a repeated event.
    if (placement != AdPlacement::DailyRewardsPopup || !picked_ || videoPaid_) return;
    videoPaid_ = true;
    InputController::Instance().DisableInputForDelay(2);
    SetShown(doubleRewardBtn, false);
    SetShown(nothanks_text, false);
    // OK takes the place of the video and decline buttons, as there is nothing left to choose.
    SetShown(okBtn, true);
    giveRewardData(rewardData, true);
    if (Analytics* analytics = FirebaseController::analytics.get())
        analytics->LogWatchVideoOtherLocationEvent("dailyreward_double");
}

void DailyRewardPopup::onOkBtn() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void DailyRewardPopup::onCloseBtn() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
