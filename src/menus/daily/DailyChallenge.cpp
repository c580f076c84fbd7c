/*
 * Runs the popup from which the daily level is started, either directly, for coins or after a
 * rewarded video. OnEnable lays out the buttons from stored preferences and subscribes to the ad
 * events, which OnDisable drops again. A press names the method to run, and Awake registers those
 * names. The three ways meet in StartGame, which waits, closes two screens and then opens the
 * board or replays the one already open. The "CoinUsed" preference carries a paid second play from
 * one opening of the popup to the next.
 */
#include "menus/daily/DailyChallenge.h"

#include <string>

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/ScreenNames.h"
#include "base/StoredTime.h"
#include "base/localisation/LocalizationExtention.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/daily/DailyChallengeRules.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "services/Analytics.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Puts the value in place of the first "###" only: with 50, "Get ### coins" becomes "Get 50
// coins". A text without the mark is returned unchanged.
std::string WithNumber(const char* txtID, int value) {
    std::string text = LocalizationExtention::GetTextFromID(txtID);
    if (const auto at = text.find("###"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

}  // namespace

void DailyChallenge::Awake() {
    // Presses and timers refer to these methods by string, so renaming one means changing its
    // string here and at each use.
    RegisterMethod("onPlayBtn", &DailyChallenge::onPlayBtn);
    RegisterMethod("OnVideoButton", &DailyChallenge::OnVideoButton);
    RegisterMethod("OnCoinButton", &DailyChallenge::OnCoinButton);
    RegisterMethod("OnVideoAdCompleted", &DailyChallenge::OnVideoAdCompleted);
    RegisterMethod("onCloseBtn", &DailyChallenge::onCloseBtn);
    RegisterMethod("DP24HoursTimer", &DailyChallenge::DP24HoursTimer);
}

void DailyChallenge::OnEnable() {
    const DailyRewards rewards = daily_rules::ParseRewards(RemoteConfigValues().dailychallenge_rewardcoin);
    if (FirstRewardText) FirstRewardText->text = WithNumber("txtGetCoins", rewards.first);
    if (SecondRewardText) SecondRewardText->text = WithNumber("txtGetCoins", rewards.second);
    const UserProfile* profile = UserProfile::Instance();
    const daily_rules::PopupLayout layout = daily_rules::LayoutFor(
        engine::Prefs::GetString("DailyPuzzleLastPlayedMode", "Continue"),
        engine::Prefs::GetInt("CoinUsed", 0) == 1, profile && profile->isInternetAvailable(false));
    // Hides the parent of the text, and with it everything else placed under that parent.
    if (!layout.firstReward && FirstRewardText && FirstRewardText->gameObject().parent())
        FirstRewardText->gameObject().parent()->SetActive(false);
    // Buttons are only switched on here, never off; one that the layout leaves out keeps the state
    // it already had.
    if (layout.play) {
        Show(Play_btn, true);
        Show(lock_btn, true);
    }
    if (layout.tick) Show(tick_btn, true);
    if (layout.play2) Show(Play2_btn, true);
    if (layout.video) Show(video_btn, true);
    if (layout.coin) Show(coin_btn, true);

    // Both callbacks capture `this`, so the subscriptions are held as members and reset in
    // OnDisable, before an event could reach a closed popup.
    videoDone_ = AdMobController::OnAdVideoCompleted.Subscribe(
        [this](AdPlacement placement) { AdMobAds_OnAdVideoCompleted(placement); });
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe(
        [this](AdPlacement placement) { AdMobAds_OnAdVideoFailed(placement); });
}

void DailyChallenge::OnDisable() {
    videoDone_.Reset();
    videoFailed_.Reset();
    CancelInvoke("DP24HoursTimer");
}

void DailyChallenge::Start() {
    StartTimer();
}

void DailyChallenge::StartTimer() {
    // Without the cancel, a second call would leave two repeating timers running.
    CancelInvoke("DP24HoursTimer");
    InvokeRepeating("DP24HoursTimer", 0, 1);
}

void DailyChallenge::DP24HoursTimer() {
    UserProfile* profile = UserProfile::Instance();
    if (profile) profile->Daily_Puzzle_timer();
    const engine::DateTime now = engine::Clock::SteadyUtcNow();
    // With no stored time the fallback is now, so the elapsed time is 0. CountdownText is given
    // the seconds passed, not those left: 90 seconds after the opening it gets 90.
    const engine::DateTime opened = StoredTime::ReadGeneral("Dailypuzzle_Timer").value_or(now);
    if (txt_24HoutTimer) txt_24HoutTimer->text = daily_rules::CountdownText((now - opened).TotalSeconds());
}

void DailyChallenge::onPlayBtnPressed() {
    PressButton(*this, "onPlayBtn", ButtonSound::Close);
}

// The second play was paid already; it starts like the first.
void DailyChallenge::onPlay2BtnPressed() {
    PressButton(*this, "onPlayBtn", ButtonSound::Close);
}

void DailyChallenge::onPlayBtn() {
    StartCoroutine("StartGame", StartGame(0.3f));
}

void DailyChallenge::OnWatchVideoBtnPressed() {
    PressButton(*this, "OnVideoButton", ButtonSound::Tap, 2);
}

void DailyChallenge::CoinButtonPressed() {
    // The price is the one the player sees on the button when tapping it.
    if (coinLabel) coinvalue = daily_rules::PriceFromLabel(coinLabel->text.get(), coinvalue);
    PressButton(*this, "OnCoinButton", ButtonSound::Tap, 2);
}

void DailyChallenge::onCloseBtnPressed() {
    PressButton(*this, "onCloseBtn", ButtonSound::Close);
}

void DailyChallenge::onCloseBtn() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void DailyChallenge::OnCoinButton() {
    UserProfile* profile = UserProfile::Instance();
    // At a price of 10, a player with 9 coins stops here and one with exactly 10 goes on.
    // "CoinUsed" is set only after the charge went through, so a refused charge does not unlock
    // the second play.
    if (!profile || profile->GetTotalCoin() < coinvalue) return;
    if (!profile->UpdateTotalCoin(-coinvalue, CoinType::spentCoins, false)) return;
    engine::Prefs::SetInt("CoinUsed", 1);
    StartCoroutine("StartGame", StartGame(0.3f));
}

void DailyChallenge::OnVideoButton() {
    UserProfile* profile = UserProfile::Instance();
    AdMobController* ads = AdMobController::instance();
    if (profile && profile->isInternetAvailable(false)) {
        if (ads && ads->IsAdAvailable()) {
            // Returns with the buttons unchanged, because the completed or failed event decides
            // what follows. The other two outcomes open a popup and fall through to videoBtnFade.
            ads->ShowRewardedVideo(AdPlacement::NotDefine);
            return;
        }
        WatchMoreVideosPopup::Open(AdPlacement::NotDefine);
    } else if (StackManager* stack = StackManager::Instance()) {
        stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
    }
    videoBtnFade();
}

void DailyChallenge::videoBtnFade() {
    // A paid play shows the second play button, an unpaid one the coin button; the video and lock
    // buttons are hidden in both cases.
    const bool paid = engine::Prefs::GetInt("CoinUsed", 0) == 1;
    Show(Play2_btn, paid);
    Show(coin_btn, !paid);
    Show(video_btn, false);
    Show(lock_btn, false);
}

void DailyChallenge::AdMobAds_OnAdVideoCompleted(AdPlacement placement) {
    // OnVideoButton shows its ad with this placement, so completed videos from other placements do
    // not start the level.
    if (placement != AdPlacement::NotDefine) return;
    // The block covers the way to the start: 0.2 seconds here, 0.6 when no board is open and 0.3
    // in StartGame make 1.1 of the 2 seconds.
    InputController::Instance().DisableInputForDelay(2);
    Invoke("OnVideoAdCompleted", 0.2f);
}

void DailyChallenge::AdMobAds_OnAdVideoFailed(AdPlacement) {
    videoBtnFade();
}

void DailyChallenge::OnVideoAdCompleted() {
    StartCoroutine("StartGame", StartGame(0.3f));
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent("daily_challange_unlock");
}

engine::Routine DailyChallenge::StartGame(float delay) {
    // A second start while one waits would close two more screens.
    if (starting_) co_return;
    starting_ = true;
    const bool boardOpen = Gameplay::Instance() != nullptr;
    if (!boardOpen) {
        if (UserProfile* profile = UserProfile::Instance()) profile->ShowCommonLoadingScreen();
        co_await engine::WaitForSeconds(0.6f);
    }
    co_await engine::WaitForSeconds(delay);
    // Looked up after the waits and not before, because either object may have gone in the
    // meantime.
    UserProfile* profile = UserProfile::Instance();
    StackManager* stack = StackManager::Instance();
    if (!profile || !stack) co_return;
    profile->gameType = GameType::NormalMode;
    profile->gameMode = GameModes::DailyChallangeMode;
    // Over a won daily level the popup and the level-complete popup below it close; the board stays
    // and plays the same level again.
    Gameplay* board = Gameplay::Instance();
    // Done before the screens close, while the board still holds the outcome of the won level.
    if (board) board->outcome.LeaveCompletion();
    // The popup and the screen below it both go; this object is gone after the first.
    stack->OnBackButtonPressed(true);
    stack->OnBackButtonPressed(true);
    // From here on only locals are used, since the members of this popup can no longer be relied
    // on.
    if (!board) {
        stack->SpawnUIScreen(screen_names::kGameplay, false, true);
    } else {
        engine::Log::Error("not removed ");
        board->NextLevelFromLevelComplete(false);
    }
    if (profile->Game_BG)
        if (auto* canvas = profile->Game_BG->GetComponent<engine::Canvas>()) canvas->sortingOrder = 5;
}

}  // namespace game
