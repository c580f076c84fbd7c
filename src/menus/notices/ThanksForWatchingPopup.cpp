/*
 * Shows what a rewarded video paid and then moves the player on. Show opens the screen and stores
 * the coin count, after which Start runs Opening: it fills the texts, sends the coins flying and
 * starts CountUp. OK starts OkRoutine, which closes the popups and, over a finished level, loads
 * or downloads the next one. The profile must already hold the coins when the popup opens, as
 * nothing here adds them.
 */
#include "menus/notices/ThanksForWatchingPopup.h"

#include <algorithm>
#include <string>

#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "base/localisation/TextFormation.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/levelend/CoinFlight.h"
#include "hud/levelend/LevelCompletedPopup.h"
#include "hud/levelend/LevelEndNextLevel.h"
#include "hud/levelend/LevelEndSounds.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using engine::GameObject;

// Divides the reward into steps and sets the pause between them, so both functions below have to
// use the same number.
constexpr int kMostSteps = 25;

}  // namespace

// Lists the numbers the counter passes through. From 100 with 110 coins the step is 110 / 25 = 4:
// 27 steps reach 208, the next would be 212, so the total of 210 closes the list. No coins give an
// empty list.
std::vector<int> ThanksForWatchingPopup::CountUpValues(int start, int coins) {
    std::vector<int> values;
    if (coins <= 0) return values;
    const int total = start + coins;
    const int steps = std::min(coins, kMostSteps);
    // With at least one coin, steps and step are both at least 1, so the division is valid and the
    // loop ends.
    const int step = coins / steps;
    for (int shown = start;;) {
        if (shown + step > total) {
            values.push_back(total);
            break;
        }
        shown += step;
        values.push_back(shown);
        if (shown == total) break;
    }
    return values;
}

// Ten coins give a pause of 0.05 s; from 25 coins on it stays at 0.02 s.
float ThanksForWatchingPopup::CountUpInterval(int coins) {
    return coins > 0 ? 0.5f / static_cast<float>(std::min(coins, kMostSteps)) : 0;
}

ThanksForWatchingPopup* ThanksForWatchingPopup::Show(int coins) {
    StackManager* stack = StackManager::Instance();
    engine::GameObject* screen =
        stack ? stack->SpawnUIScreen(screen_names::kThanksForWatchingPopup) : nullptr;
    auto* popup = screen ? screen->GetComponent<ThanksForWatchingPopup>() : nullptr;
    // Written after the spawn, so it has to arrive before Opening reads it. A caller can set
    // powerValue on the returned popup in the same way.
    if (popup) popup->coinValue = coins;
    return popup;
}

void ThanksForWatchingPopup::Start() {
    StartCoroutine("Opening", Opening());
}

engine::Routine ThanksForWatchingPopup::Opening() {
    if (UIAudioController::Exists())
        UIAudioController::Instance().OnPlayAudioOneShot(levelend_sounds::GiftBarPop());
    UserProfile* profile = UserProfile::Instance();
    // The total already includes the reward, so it is taken off again: with 250 in the profile and
    // 50 paid, the counter starts at 200.
    curValue = (profile ? profile->GetTotalCoin() : 0) - coinValue;
    if (coinText) coinText->text = std::to_string(curValue);
    if (txtCoinValue) txtCoinValue->text = " X " + std::to_string(coinValue);
    if (txtCoinCredite)
        LocalizationExtention::setFormattedTextWithID(*txtCoinCredite, "txt_coinsCredited",
                                                      TextFormation("###", std::to_string(coinValue)));
    if (powerValue <= 0) {
        if (PowerRoot) PowerRoot->SetActive(false);
        if (txtCoinCredite) txtCoinCredite->gameObject().SetActive(coinValue > 0);
    } else {
        if (txtPowerValue) txtPowerValue->text = " X " + std::to_string(powerValue);
        if (PowerRoot) PowerRoot->SetActive(true);
    }
    // Nothing of coins to show: the coin line goes with the count.
    if (coinValue <= 0 && txtCoinValue && txtCoinValue->gameObject().parent())
        txtCoinValue->gameObject().parent()->SetActive(false);
    co_await engine::WaitForSeconds{0.2f};
    if (coinValue <= 0) co_return;
    engine::Handle<GameObject> counterCoin(coinContainer ? coinContainer->FindChild("imgCoinPurchase_sliced")
                                                         : nullptr);
    StartCoroutine("CoinFlight", FlyCoins(counterCoin, coinAnimObj, counterCoin));
    // CountUp waits another 0.5 s itself, so the number begins to move 0.8 s after the coins take
    // off.
    co_await engine::WaitForSeconds{0.3f};
    StartCoroutine("CountUp", CountUp());
}

engine::Routine ThanksForWatchingPopup::CountUp() {
    const std::vector<int> values = CountUpValues(curValue, coinValue);
    const float interval = CountUpInterval(coinValue);
    co_await engine::WaitForSeconds{0.5f};
    for (std::size_t i = 0; i < values.size(); ++i) {
        curValue = values[i];
        if (coinText) coinText->text = std::to_string(curValue);
        // No pause after the last number, as nothing follows it.
        if (i + 1 < values.size()) co_await engine::WaitForSeconds{interval};
    }
}

void ThanksForWatchingPopup::OnOkButtonPressed() {
    // The flag stays set because the input block ends after 0.5001 s while OkRoutine is still in
    // its 0.6 s wait; a second tap must not start it again.
    if (okStarted_ || !InputController::canInput()) return;
    okStarted_ = true;
    InputController::Instance().DisableInputForDelay(0.5001f);
    if (UIAudioController::Exists()) UIAudioController::Instance().OnButtonTap();
    StartCoroutine("OkRoutine", OkRoutine());
}

engine::Routine ThanksForWatchingPopup::OkRoutine() {
    UserProfile* profile = UserProfile::Instance();
    const bool levelEnd = LevelCompletedPopup::Instance() != nullptr;
    if (levelEnd && profile) profile->ShowCommonLoadingScreen();
    co_await engine::WaitForSeconds{0.6f};
    // Asked again because the finished level's popup may have gone during the wait.
    if (!LevelCompletedPopup::Instance()) {
        ClosePopups();
        if (profile) profile->HideCommonLoadingScreen();
        co_return;
    }
    const NextLevelChoice choice = DecideNextLevel(LevelEndNextLevel::GatherInputs());
    if (choice.download) {
        ClosePopups();
        if (profile) profile->HideCommonLoadingScreen();
        LevelEndNextLevel::DownloadAndNotify(choice.level);
        co_return;
    }
    // The routine belongs to this popup, which closes below: the wait runs on the board's popup.
    LevelCompletedPopup* levelComplete = LevelCompletedPopup::Instance();
    co_await LevelEndNextLevel::WaitForReviewCheck(*levelComplete, LevelCompletedPopup::kLongestWait);
    StackManager* stack = StackManager::Instance();
    // Taken before the popups close and tested again before use, in case the screen is gone by
    // then.
    engine::Handle<GameObject> levelCompleteScreen(
        LevelCompletedPopup::Instance() ? &LevelCompletedPopup::Instance()->gameObject() : nullptr);
    // This closes the routine's own popup, so the code after it uses only local variables and
    // waits for nothing more.
    ClosePopups();
    if (!LevelEndNextLevel::LoadOnBoard(choice)) {
        if (profile) profile->HideCommonLoadingScreen();
        co_return;
    }
    if (stack && levelCompleteScreen) stack->CloseScreen(*levelCompleteScreen);
}

void ThanksForWatchingPopup::ClosePopups() {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // Each by name, so that a screen opened above them is never the one closed in their place.
    for (const char* name : {screen_names::kGiftBarRewardPopup, "levelUpScreen"}) {
        if (GameObject* screen = GameObject::Find(name)) stack->CloseScreen(*screen);
    }
    // This popup goes last, after the screens found by name.
    stack->CloseScreen(gameObject());
}

}  // namespace game
