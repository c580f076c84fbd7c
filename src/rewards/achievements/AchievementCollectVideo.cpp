/*
 * Runs the popup as a chain of timed steps started by OnEnable: OpeningRoutine schedules
 * ShowBasePayment, counts the amount down, then reveals either the video offer or the single
 * confirmation. A finished video arrives through the ad controller's event, is credited in
 * OnVideoCompleted and, after a delay, replays the coin flight and the count-up with the doubled
 * amount. Both payments end in EndPayment, which gives input back. Balances are read after
 * crediting, so a count-up finds its start by subtracting what was just paid. The steps share
 * rewardValue and rewardType.
 */
#include "rewards/achievements/AchievementCollectVideo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdMobController.h"
#include "base/Constants.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/objects/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/LevelEndArt.h"
#include "profile/UserProfile.h"
#include "rewards/RewardedVideoAsk.h"
#include "rewards/achievements/AchievementRow.h"
#include "rewards/achievements/AchievementScreen.h"
#include "rewards/achievements/AchievementSounds.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::GameObject;

void Show(const engine::Handle<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Invoke and PressButton reach these methods by name, so a renamed method needs the same change
// here and at its callers.
void AchievementCollectVideo::Awake() {
    RegisterMethod("onOkBtn", &AchievementCollectVideo::onOkBtn);
    RegisterMethod("OnVideoButton", &AchievementCollectVideo::OnVideoButton);
    RegisterMethod("ShowRewardValue", &AchievementCollectVideo::ShowRewardValue);
    RegisterMethod("ShowBasePayment", &AchievementCollectVideo::ShowBasePayment);
    RegisterMethod("OnVideoAdCompleted", &AchievementCollectVideo::OnVideoAdCompleted);
    RegisterMethod("EndPayment", &AchievementCollectVideo::EndPayment);
    if (!CoinCollectSound) CoinCollectSound = achievement_sounds::CoinCollect();
}

void AchievementCollectVideo::OnEnable() {
    videoCompleted_ =
        AdMobController::OnAdVideoCompleted.Subscribe([this](AdPlacement p) { OnVideoCompleted(p); });
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe([this](AdPlacement p) { OnVideoFailed(p); });
    // The screen sets the reward right after opening; the short wait lets it.
    Invoke("ShowRewardValue", 0.1f);
    SetTitle("txtDoubleYourCoins");
    StartCoroutine("OpeningRoutine", OpeningRoutine());
}

// Dropping the subscriptions keeps a closed popup from reacting to later video events; OnEnable
// subscribes afresh.
void AchievementCollectVideo::OnDisable() {
    videoCompleted_.Reset();
    videoFailed_.Reset();
    if (GameObject* screen = GameObject::Find(AchievementScreen::kScreenName)) {
        if (auto* achievements = screen->GetComponent<AchievementScreen>())
            achievements->OnReawrdVideoScreenBack(false);
    }
}

// An empty lookup leaves the current text standing, so a missing translation never blanks the
// title.
void AchievementCollectVideo::SetTitle(const char* txtID) {
    if (!TitleText) return;
    if (auto* text = TitleText->GetComponentInChildren<engine::Text>(true)) {
        const std::string shown = LocalizationExtention::GetTextFromID(txtID);
        if (!shown.empty()) text->text = shown;
    }
}

// Runs twice in the opening: first to show the reward, then after CountDown to put back the amount
// it ran down to 0.
void AchievementCollectVideo::ShowRewardValue() {
    if (CoinVal) CoinVal->text = std::to_string(rewardValue);
    if (coinAnim) achievement_row::ShowRewardIcon(*coinAnim, rewardType);
    if (targetObj) achievement_row::ShowRewardIcon(*targetObj, rewardType);
}

bool AchievementCollectVideo::VideoReady() const {
    const AdMobController* ads = AdMobController::instance();
    return ads && ads->IsAdAvailable();
}

void AchievementCollectVideo::ShowOnlyConfirmation() {
    Show(WatchVideoBtn, false);
    Show(NoThanksBtn, false);
    Show(GreatVideoBtn, true);
}

// Climbs from the counter's icon to its container and looks for the sibling "coin_text", so it
// depends on the template's names and nesting. A null result makes the callers skip the counter.
engine::Text* AchievementCollectVideo::CounterText() const {
    GameObject* parent = coinContainerImage ? coinContainerImage->gameObject().parent() : nullptr;
    GameObject* holder = parent ? parent->FindChild("coin_text") : nullptr;
    return holder ? holder->GetComponentInChildren<engine::Text>(true) : nullptr;
}

// Reward kinds other than HintPower are counted as coins, the same split OnVideoCompleted uses
// when it credits.
int AchievementCollectVideo::Balance() const {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return 0;
    return rewardType == GameDataType::HintPower ? profile->GetPowerCount(GameDataType::HintPower)
                                                 : profile->GetTotalCoin();
}

engine::Routine AchievementCollectVideo::OpeningRoutine() {
    // Until the coins land the counter shows the balance from before this reward.
    if (engine::Text* counter = CounterText()) counter->text = std::to_string(Balance() - rewardValue);
    if (!VideoReady()) ShowOnlyConfirmation();
    // Longer than the 0.1 s wait of ShowRewardValue, so the amount is already on show before
    // CountDown starts to lower it.
    co_await engine::WaitForSeconds{0.5f};
    // Invoke does not hold up this routine: the coins fly and the counter rises on their own
    // timers while the amount counts down.
    Invoke("ShowBasePayment", Constants::MethodInvokeDelay);
    co_await CountDown();
    Show(glowPar, true);
    co_await engine::WaitForSeconds{0.2f};
    ShowRewardValue();
    if (CoinSign) CoinSign->text = "X";
    co_await engine::WaitForSeconds{0.2f};
    if (CoinVal) {
        if (GameObject* amount = CoinVal->gameObject().parent()) {
            // Endless swing between normal size and 1.2 times; OnVideoCompleted pauses it.
            engine::DOScale(amount->transform(), engine::Vector3{1.2f, 1.2f, 1}, 0.5f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    if (TitleText) engine::DOScale(TitleText->transform(), 1.0f, 0.7f).SetEase(engine::Ease::OutBack);
    // Availability is asked again because an ad may have come or gone during the waits. Once a
    // video has paid, this popup makes no second offer.
    if (VideoReady() && !videoPaid_) {
        if (WatchVideoBtn)
            engine::DOScale(WatchVideoBtn->transform(), 1.0f, 0.7f).SetEase(engine::Ease::OutBack);
    } else {
        ShowOnlyConfirmation();
    }
}

// Lowers the shown amount to 0 in about half a second, whatever its size. A reward of 5 gives a
// step of 0.1 s, so after 0.25 s two steps have passed and 3 is shown. d_coinRemain keeps the
// starting amount; only the local count falls.
engine::Routine AchievementCollectVideo::CountDown() {
    co_await engine::WaitForSeconds{0.3f};
    d_coinRemain = std::max(rewardValue, 0);
    // Also prevents a division by zero in the step below.
    if (d_coinRemain == 0) co_return;
    const float step = 0.5f / static_cast<float>(d_coinRemain);
    float elapsed = 0;
    int shown = d_coinRemain;
    while (shown > 0) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime;
        shown = std::max(0, d_coinRemain - static_cast<int>(std::floor(elapsed / step)));
        if (CoinVal) CoinVal->text = std::to_string(shown);
    }
}

// Raises the counter from one balance to the other in about half a second after a short wait. From
// 100 to 110 the step is 0.05 s, so at 0.12 s the counter reads 102. The value comes from the
// elapsed time, not from counted frames, so a slow frame skips numbers but does not lengthen the
// count.
engine::Routine AchievementCollectVideo::CountUp(int from, int to) {
    co_await engine::WaitForSeconds{0.3f};
    const int amount = std::max(to - from, 0);
    coinRemain = from;
    if (amount > 0) {
        const float step = 0.5f / static_cast<float>(amount);
        float elapsed = 0;
        while (coinRemain < to) {
            co_await engine::NextFrame{};
            elapsed += engine::Time::deltaTime;
            coinRemain = std::min(to, from + static_cast<int>(std::floor(elapsed / step)));
            if (engine::Text* counter = CounterText()) counter->text = std::to_string(coinRemain);
        }
    }
    // The real balance has the last word, so a change made during the count, or a skipped count,
    // still ends on the right number.
    if (engine::Text* counter = CounterText()) counter->text = std::to_string(Balance());
}

engine::Routine AchievementCollectVideo::CoinFlight() {
    if (UIAudioController::Exists()) UIAudioController::Instance().OnPlayAudioOneShot(CoinCollectSound);
    if (!coinAnim || !targetObj) co_return;
    auto* targetRect = targetObj->GetComponent<engine::RectTransform>();
    // Moving the pivot alone would shift the icon, so its position moves by half the width too: 22
    // for a width of 44. The pivot is then no longer 0, which keeps a second flight from shifting
    // it again.
    if (targetRect && targetRect->pivot().x == 0) {
        // Land on the counter's centre rather than its left edge.
        targetRect->SetPivot({0.5f, targetRect->pivot().y});
        targetRect->SetAnchoredPosition(targetRect->anchoredPosition() +
                                        engine::Vector2{targetRect->sizeDelta().x / 2, 0});
    }
    for (int i = 0; i < kFlyingCoins; ++i) {
        // Checked on every round because the popup can be torn down during the wait at the end of
        // the loop; it also guards targetRect, which belongs to targetObj.
        if (!coinAnim || !targetObj) co_return;
        GameObject* parent = coinAnim->parent();
        GameObject& coin = GameObject::Create("flyingCoin", parent);
        auto& rect = coin.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(targetRect ? targetRect->sizeDelta() : engine::Vector2{40, 40});
        achievement_row::BuildRewardIcon(coin, 40);
        achievement_row::ShowRewardIcon(coin, rewardType);
        coin.transform().SetPosition(coinAnim->transform().position());
        engine::Handle<GameObject> flying(&coin);
        engine::DOMove(coin.transform(), targetObj->transform().position(), 0.35f).OnComplete([flying] {
            if (flying) engine::Destroy(*flying);
        });
        // Spaces the coins into a stream: the ninth leaves after about 0.32 s and lands 0.35 s
        // later.
        co_await engine::WaitForSeconds{0.04f};
    }
}

void AchievementCollectVideo::ShowBasePayment() {
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent("achievementcollect");
    InputController::Instance().DisableInputForDelay(2.5f);
    // The store paid this reward with the collection; here it only lands on the counter.
    const int balance = Balance();
    StartCoroutine("CoinFlight", CoinFlight());
    // With a reward of 5 and a balance of 105 the counter climbs from 100 to 105. Nothing is
    // credited here.
    StartCoroutine("CountUp", CountUp(balance - rewardValue, balance));
    // Comes before the 2.5 s input lock runs out, so EndPayment is what normally releases it.
    Invoke("EndPayment", 2);
}

// Shows what OnVideoCompleted has already credited. With a reward of 5 and a balance of 115 after
// the video, the counter climbs from 105 to 115.
void AchievementCollectVideo::OnVideoAdCompleted() {
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent("achievementcollect");
    InputController::Instance().DisableInputForDelay(2.5f);
    const int amount = 2 * rewardValue;
    if (CoinVal) CoinVal->text = std::to_string(amount);
    StartCoroutine("CoinFlight", CoinFlight());
    const int balance = Balance();
    StartCoroutine("CountUp", CountUp(balance - amount, balance));
    Invoke("EndPayment", 2);
    isFromWatchAd = false;
}

void AchievementCollectVideo::EndPayment() {
    InputController::Instance().EnableInput(true);
    isGotReward = true;
}

void AchievementCollectVideo::OnBackBtnPressed() {
    PressButton(*this, "onOkBtn");
}

void AchievementCollectVideo::onOkBtn() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void AchievementCollectVideo::OnDoubleVideoButtonPressed() {
    PressButton(*this, "OnVideoButton");
}

void AchievementCollectVideo::OnVideoButton() {
    const UserProfile* profile = UserProfile::Instance();
    AdMobController* ads =
        rewarded_video::ReadyToShow(AdPlacement::Achievement, profile && profile->isInternetAvailable(false));
    // Leaves before input is disabled: with no video shown, no completion or failure would follow
    // to give it back.
    if (!ads) return;
    InputController::Instance().DisableInput(true);
    ads->ShowRewardedVideo(AdPlacement::Achievement);
}

void AchievementCollectVideo::OnVideoCompleted(AdPlacement placement) {
    // Other placements raise the same event, and a repeated completion must not pay twice. The
    // flag is set before crediting and is not cleared in this class.
    if (placement != AdPlacement::Achievement || videoPaid_) return;
    videoPaid_ = true;
    isFromWatchAd = true;
    // The video's bonus is credited the moment it is earned; what follows only shows it.
    if (UserProfile* profile = UserProfile::Instance()) {
        if (rewardType == GameDataType::HintPower) {
            profile->UpdatePowerCount(GameDataType::HintPower, 2 * rewardValue);
        } else {
            profile->UpdateTotalCoin(2 * rewardValue, CoinType::freeCoins, false);
        }
    }
    if (CoinVal) {
        if (GameObject* amount = CoinVal->gameObject().parent()) engine::DOPause(amount->transform());
    }
    SetTitle("txt_congratulation");
    ShowOnlyConfirmation();
    // Holds off taps, including one on the confirmation that has just appeared, until
    // OnVideoAdCompleted sets its own lock.
    InputController::Instance().DisableInputForDelay(2);
    Invoke("OnVideoAdCompleted", Constants::MethodInvokeDelay);
}

// Undoes the lock set by OnVideoButton. The offer stays as it was, so the player can try again or
// decline.
void AchievementCollectVideo::OnVideoFailed(AdPlacement placement) {
    engine::Log::Error("AdMobAds_OnAdVideoFailed Callled : " + std::to_string(static_cast<int>(placement)));
    InputController::Instance().EnableInput(true);
}

}  // namespace game
