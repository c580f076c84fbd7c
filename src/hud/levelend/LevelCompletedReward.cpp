// The level-complete popup's coins: the earned panel coming in, the coins flying into the balance while
// it counts up, and the doubled reward paid for a video.

#include <string>

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/ScreenNames.h"
#include "base/views/MenuView.h"
#include "board/scene/Gameplay.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/levelend/CoinFlight.h"
#include "hud/levelend/LevelCompletedPopup.h"
#include "hud/levelend/LevelEndAnalytics.h"
#include "hud/levelend/LevelEndSounds.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using engine::GameObject;

// Reads back a number as the label shows it: commas are dropped and reading stops at the first
// other character. "1,250" gives 1250, "12K" gives 12, and an empty or negative text gives 0. The
// value must fit an int.
int ParseShownNumber(std::string text) {
    std::erase(text, ',');
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return value;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

// Runs as a timed sequence: the panel comes in, then the coins fly while the balance counts up.
// Without a board, or when no gift was achieved, it ends after the panel's entrance.
engine::Routine LevelCompletedPopup::RewardCollection() {
    co_await engine::WaitForSeconds{0.35f};
    const Gameplay* board = Gameplay::Instance();
    const bool earned = board && board->outcome.isGiftAchieved;
    if (EarnedCoins) EarnedCoins->SetActive(true);
    if (EarnedCoinWithRewards) EarnedCoinWithRewards->SetActive(false);
    if (EarnedCoins && EarnedCoins->parent()) {
        GameObject& holder = *EarnedCoins->parent();
        holder.transform().localScale = engine::Vector3{0.6f, 0.6f, 1};
        // The tween takes 0.4 seconds and the wait below 0.5, so the panel has settled before the
        // coins leave it.
        engine::DOScale(holder.transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
    }
    co_await engine::WaitForSeconds{0.5f};
    if (!earned) co_return;

    if (UIAudioController::Exists())
        UIAudioController::Instance().OnPlayAudioOneShot(levelend_sounds::CoinCollect());
    Obj coin(EarnedCoins ? EarnedCoins->FindChild("coins/img_CoinIcon") : nullptr);
    Obj start = coin;
    CoinFlightOptions flight;
    // On a bonus level the coins start from the chest picture, and the bonus view's own coin is
    // used if it is found.
    if (bonuslevellocal && rewardbonus) {
        start = Obj(rewardbonus->FindChild("rewardimage"));
        if (board && board->bonusChestBoxCollected) flight.raise = engine::Vector3{0, 0.3f, 0};
        if (GameObject* bonusCoin = rewardbonus->FindChild("coinIcon")) coin = Obj(bonusCoin);
    }
    Obj target(btnCoinPurchase ? btnCoinPurchase->FindChild("imgCoinPurchase_sliced") : nullptr);
    // The flight is started as a separate coroutine and not awaited, so it overlaps the count-up.
    // The saved balance is put on the label only after the last counted coin.
    StartCoroutine("CoinFlight", FlyCoins(coin, start, target, flight));
    co_await CoinCountUp(levelCompleteCoins);
    countingUp_ = false;
    ShowSavedCoinBalance();
    if (UserProfile* profile = UserProfile::Instance())
        profile->UpdateTotalCoin(0, CoinType::freeCoins, false);
}

engine::Routine LevelCompletedPopup::CoinCountUp(int coins) {
    d_coinRemain = coins;
    co_await engine::WaitForSeconds{0.5f};
    // The counting steps share half a second: 10 coins wait 0.05 seconds each. The test avoids a
    // division by zero; with no coins the loop is skipped and only the opening wait remains.
    const float step = coins > 0 ? 0.5f / static_cast<float>(coins) : 0;
    while (d_coinRemain > 0) {
        if (coinPurchaseText)
            coinPurchaseText->text = std::to_string(ParseShownNumber(coinPurchaseText->text) + 1);
        co_await engine::WaitForSeconds{step};
        --d_coinRemain;
    }
}

void LevelCompletedPopup::OnGet2XRewardsButtonPressed() {
    PressButton(*this, "onDoubleRewardBtn", ButtonSound::Tap, 2);
}

void LevelCompletedPopup::onDoubleRewardBtn() {
    const UserProfile* profile = UserProfile::Instance();
    StackManager* stack = StackManager::Instance();
    // A missing profile is treated like a missing connection. Nothing is paid in this method; the
    // reward waits for OnVideoCompleted with the same placement.
    if (!profile || !profile->isInternetAvailable(false)) {
        if (stack) stack->SpawnUIScreen(screen_names::kConnectionLostPopup);
        return;
    }
    AdMobController* ads = AdMobController::instance();
    if (ads && ads->IsAdAvailable()) {
        ads->ShowRewardedVideo(AdPlacement::LevelCompletedPopup);
    } else {
        WatchMoreVideosPopup::Open(AdPlacement::LevelCompletedPopup);
    }
}

void LevelCompletedPopup::OnVideoCompleted(AdPlacement placement) {
    // Ignores videos watched for other placements, and a second completion after the flag is set
    // below, so the bonus is paid once.
    if (placement != AdPlacement::LevelCompletedPopup || is2xWatched) return;
    levelend_analytics::WatchedVideo("levelcompletepopup");
    // A level worth 25 coins pays 50 here.
    const int bonus = 2 * levelCompleteCoins;
    if (UserProfile* profile = UserProfile::Instance())
        profile->UpdateTotalCoin(bonus, CoinType::freeCoins, false);
    if (MenuView* menus = MenuView::Current()) menus->ShowThanksForWatching(bonus);
    is2xWatched = true;
    // With the offer used up, it and the no-thanks button give way to the next-level button, in
    // both orientations.
    ShowPair(videoRewardsBtn_P, videoRewardsBtn_L, false);
    ShowPair(nothanksBtn_P, nothanksBtn_L, false);
    ShowPair(nextlevelBtn_P, nextLevelBtn_L, true);
    ScalePair(nextlevelBtn_P, nextLevelBtn_L);
}

}  // namespace game
