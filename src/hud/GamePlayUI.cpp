/*
 * Carries the combo-power offer from decision to payout and pays out the display's rewarded
 * videos. ResetWatchVideoPowers collects the inputs, lets DecideComboOffer judge them and applies
 * the answer to the button. A press passes the guards, then runs OnWatchVideoButton by name, which
 * gives the free first use, opens a popup or starts a video. The video's result comes back through
 * the two ad subscriptions, which live only while the display is enabled. The board's
 * video-watching flag goes up just before the video and must come down on success and failure
 * alike.
 */
#include "hud/GamePlayUI.h"

#include <string>

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/views/MenuView.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Text.h"
#include "frame/layout/CustomAnchorSetter.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

void Open(std::string_view screen) {
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(screen, false, true);
}

// Null comes back for an empty handle too, so callers test one pointer for both a missing object
// and a missing child.
engine::GameObject* Child(const GamePlayUI::ObjectRef& object, const char* path) {
    return object ? object->FindChild(path) : nullptr;
}

}  // namespace

// PressButton and Invoke find a method by its text name, so these strings must match the ones used
// at the calls below.
void GamePlayUI::Awake() {
    RegisterMethod("OnWatchVideoButton", &GamePlayUI::OnWatchVideoButton);
    RegisterMethod("OnSpotShopButton", &GamePlayUI::OnSpotShopButton);
    RegisterMethod("FreeCoinsPayout", &GamePlayUI::FreeCoinsPayout);
}

void GamePlayUI::Start() {
    // Unlike OnEnable, this takes the slot even when another display holds it, so the display
    // started last wins.
    instance_ = this;
}

void GamePlayUI::OnEnable() {
    // OnDisable empties the slot, so a display that is switched on again claims it here, but only
    // if no other has.
    if (!instance_) instance_ = this;
    if (Constants::isCreator && CreatorUIGP) CreatorUIGP->SetActive(true);
    // The callbacks hold a bare this, so the subscriptions must not outlive the enabled display;
    // OnDisable resets both.
    completed_ = AdMobController::OnAdVideoCompleted.Subscribe(
        [this](AdPlacement placement) { AdMobAds_OnAdVideoCompleted(placement); });
    failed_ = AdMobController::OnAdVideoFailed.Subscribe(
        [this](AdPlacement placement) { AdMobAds_OnAdVideoFailed(placement); });
}

void GamePlayUI::OnDisable() {
    completed_.Reset();
    failed_.Reset();
    // Another display may have taken the slot in its Start; clearing it without this test would
    // drop that one.
    if (instance_.get() == this) instance_.Reset();
}

ComboOfferInputs GamePlayUI::CurrentOfferInputs(bool forhelp) const {
    ComboOfferInputs in;
    const RemoteConfigData& config = RemoteConfigValues();
    UserProfile* profile = UserProfile::Instance();
    const Gameplay* board = Gameplay::Instance();
    in.creatorBuild = Constants::isCreator;
    // With no profile the run counts as fresh: nothing used, nothing completed, and not classic
    // level one.
    in.usedThisRun = profile ? profile->countOfVideoPowerUsed : 0;
    in.countCap = config.rewardvideo_power_counts;
    in.capLevel = config.power_combo_cap_level;
    in.totalCompleted = profile ? profile->TotalCompletedLevels() : 0;
    in.abFlag = config.abtest_watchvideo_gameplay_reward;
    in.bonusLevel = board && board->isBonusLevel;
    in.classicLevelOne =
        profile && profile->gameMode == GameModes::ClassicMode && UserProfile::CurrentLevel() == 1;
    // An unset flag reads as 0, so a new player has neither help nor gift done; only the stored
    // value 1 counts.
    in.helpDone = engine::Prefs::GetInt("ComboPowerHelpDone", 0) == 1;
    in.freeDone = engine::Prefs::GetInt("ComboPowerFreeDone", 0) == 1;
    in.forhelp = forhelp;
    return in;
}

bool GamePlayUI::ResetWatchVideoPowers(bool forhelp) {
    const ComboOfferDecision decision = DecideComboOffer(CurrentOfferInputs(forhelp));
    isVideoPowersAvailable = decision.available;
    if (rewardedPowerVideo) rewardedPowerVideo->SetActive(decision.shown);
    if (decision.shown && comboCoinValue)
        comboCoinValue->text = "+" + std::to_string(RemoteConfigValues().power_combo_coin_value);
    ShowLook(decision.look);
    if (decision.startHelp) {
        // The routine is started on the board, so it is the board that runs it and not this
        // display.
        if (Gameplay* board = Gameplay::Instance()) board->StartCoroutine(board->FunctionForHelp(5, 0));
    }
    if (Gameplay* board = Gameplay::Instance(); board && board->HintPowerObject) {
        if (auto* anchor = board->HintPowerObject->GetComponent<CustomAnchorSetter>()) {
            // The position has to be written before the setter is switched off and on, so that its
            // enable step runs with the new value.
            anchor->Position_L = decision.hintButtonLandscape;
            anchor->SetEnabled(false);
            anchor->SetEnabled(true);
        }
    }
    return decision.startHelp;
}

void GamePlayUI::ShowLook(ComboLook look) {
    // Unchanged keeps the face already showing; the other looks light one face at most, since each
    // face is compared with its own value.
    if (look == ComboLook::Unchanged) return;
    if (engine::GameObject* first = Child(rewardedPowerVideo, "root/firstTime"))
        first->SetActive(look == ComboLook::FirstTime);
    if (engine::GameObject* every = Child(rewardedPowerVideo, "root/everyTime"))
        every->SetActive(look == ComboLook::EveryTime);
}

void GamePlayUI::OnWatchVideoButtonPressed() {
    if (!InputController::canInput()) return;
    Gameplay* board = Gameplay::Instance();
    // Touch on the board may be off while a help is showing, so a showing help also lets the press
    // through.
    if (!board || !board->move.canGamePlayInput || board->outcome.isLevelCompleted ||
        !(board->move.isTouchBoard || board->hints.isHelpAvailable) ||
        board->outcome.CurruntLevelStatus != LevelStatus::NotDefined)
        return;
    // When the press is refused, the help stays up and keeps pointing at the button.
    if (!PressButton(*this, "OnWatchVideoButton", ButtonSound::Tap, 0.5001f)) return;
    // The combo-power help points at this button; taking the offer is how it ends.
    if (board->hints.isHelpAvailable) board->DestroyHelp(false);
}

void GamePlayUI::OnWatchVideoButton() {
    Gameplay* board = Gameplay::Instance();
    // This runs by name after the press, so the level may have been completed since the guards
    // passed.
    if (!board || board->outcome.isLevelCompleted) return;
    // The flag is stored before the payout starts, so a second call already takes the video path.
    if (engine::Prefs::GetInt("ComboPowerFreeDone", 0) != 1) {
        // The first one is a gift: no video, whatever the connection.
        engine::Prefs::SetInt("ComboPowerFreeDone", 1);
        ComboPowerPayout();
        return;
    }
    const UserProfile* profile = UserProfile::Instance();
    AdMobController* ads = AdMobController::instance();
    // Without a profile the connection can't be asked about, so that case is treated as offline.
    if (!profile || !profile->isInternetAvailable()) {
        Open(screen_names::kConnectionLostPopup);
    } else if (!ads || !ads->IsAdAvailable()) {
        WatchMoreVideosPopup::Open(AdPlacement::GameplayFreePower);
    } else {
        // Raised before the video is requested, so a result that comes straight back still finds
        // the flag up and can lower it.
        board->pause.SetVideoWatching(true);
        ads->ShowRewardedVideo(AdPlacement::GameplayFreePower);
    }
}

void GamePlayUI::ComboPowerPayout() {
    // The gift and the video both end here, so the free use counts towards the run's total as
    // well.
    if (UserProfile* profile = UserProfile::Instance()) profile->countOfVideoPowerUsed += 1;
    if (Gameplay* board = Gameplay::Instance()) board->pause.SetVideoWatching(false);
    InputController::Instance().DisableInputForDelay(1);
    StartCoroutine(OnComboPowerVideoWatched());
}

engine::Routine GamePlayUI::OnComboPowerVideoWatched() {
    const RemoteConfigData& config = RemoteConfigValues();
    // The coins are credited before the first wait; a routine stopped during the wait loses the
    // hints but not the coins.
    if (UserProfile* profile = UserProfile::Instance())
        profile->UpdateTotalCoin(config.power_combo_coin_value, CoinType::freeCoins, false);
    if (Gameplay* board = Gameplay::Instance())
        board->collectComboCoin(config.power_combo_coin_value, Child(rewardedPowerVideo, "root/coinpos"));
    co_await engine::WaitForSeconds{1};
    // The handle is tested again because the button may have been destroyed during the wait.
    if (rewardedPowerVideo) rewardedPowerVideo->SetActive(false);
    FirebaseController::analytics->LogWatchvideoGameplayComboEvent();
    if (Gameplay* board = Gameplay::Instance()) {
        // The HintPowerMaze call below starts one hint itself, so the chain holds the rest: a
        // count of 3 chains 2.
        board->hints.ChainComboHints(config.power_combo_Hint_count - 1);
        board->StartCoroutine(board->HintPowerMaze(false, false, false, false));
    }
    co_await engine::WaitForEndOfFrame{};
}

void GamePlayUI::AdMobAds_OnAdVideoCompleted(AdPlacement placement) {
    if (placement == AdPlacement::FreeExtraTimeGamePlay) {
        engine::Log::Error("Static extra time");
        Invoke("OnAddMoreTimeToTimer", 0.35f);
    } else if (placement == AdPlacement::GameplayFreePower) {
        ComboPowerPayout();
    } else if (placement == AdPlacement::GameplayFreeCoins) {
        // The input lock of 2 outlasts the 0.5 delay, so the payout arrives while taps are still
        // off.
        InputController::Instance().DisableInputForDelay(2);
        FirebaseController::analytics->LogWatchVideoOtherLocationEvent("free_coin_purchasescreen");
        Invoke("FreeCoinsPayout", 0.5f);
    }
}

void GamePlayUI::FreeCoinsPayout() {
    if (Gameplay* board = Gameplay::Instance()) board->pause.SetVideoWatching(false);
    // Read once, so the amount credited and the amount in the thanks message are the same.
    const int coins = RemoteConfigValues().gameplay_video_coin_value;
    if (UserProfile* profile = UserProfile::Instance())
        profile->UpdateTotalCoin(coins, CoinType::freeCoins, false);
    if (MenuView* menus = MenuView::Current()) menus->ShowThanksForWatching(coins);
}

void GamePlayUI::AdMobAds_OnAdVideoFailed(AdPlacement placement) {
    // Placements other than these three leave the flag alone. A failure pays nothing and does not
    // hide the offer.
    if (placement != AdPlacement::FreeExtraTimeGamePlay && placement != AdPlacement::GameplayFreeCoins &&
        placement != AdPlacement::GameplayFreePower)
        return;
    if (Gameplay* board = Gameplay::Instance()) board->pause.SetVideoWatching(false);
}

void GamePlayUI::OnSpotShopButtonPressed() {
    PressButton(*this, "OnSpotShopButton", ButtonSound::Tap, 0.5001f);
}

void GamePlayUI::OnSpotShopButton() {
    if (UserProfile* profile = UserProfile::Instance()) profile->origin = Origin::none;
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(screen_names::kCustomizeShopPopup, false, 0, true, false);
}

void GamePlayUI::GoToEditor() {
    // Tested here as well as at the panel's display, so a call from elsewhere does nothing in a
    // player's build.
    if (!Constants::isCreator) return;
    engine::SceneManager::LoadSceneAsync(screen_names::kGameEditor);
}

}  // namespace game
