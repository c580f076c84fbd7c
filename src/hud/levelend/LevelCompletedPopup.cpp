// The level-complete popup's opening and closing: the button set, the mode's set-up, the offer, the
// title and the coin balance when it opens; the interstitial request and the input it may still hold
// when it closes.

#include "hud/levelend/LevelCompletedPopup.h"

#include <string>

#include "ads/AdMobController.h"
#include "ads/AdsAttemptCounter.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "base/localisation/TextFormation.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/LevelEndArt.h"
#include "hud/levelend/LevelCompleteRules.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "weekly/WeeklySchedule.h"

namespace game {

namespace {

using engine::GameObject;

// Template objects may be unset, so an empty handle is ignored here and the callers need no checks
// of their own.
void SetActive(const engine::Handle<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// A mode without a level-end label does not count as single player, and SetLevelTitle leaves its
// title blank.
bool IsSinglePlayerMode(GameModes mode) {
    return !LevelEndModeLabel(mode).empty();
}

// What the opening is decided from: the mode, the board's outcome, the offer's video and the settings.
LevelEndOpeningInputs OpeningInputs(int levelNo) {
    const UserProfile* profile = UserProfile::Instance();
    const Gameplay* board = Gameplay::Instance();
    const RemoteConfigData& config = RemoteConfigValues();
    const AdMobController* ads = AdMobController::instance();

    LevelEndOpeningInputs in;
    in.mode = profile ? profile->gameMode : GameModes::ClassicMode;
    in.bonusLevel = board && board->isBonusLevel;
    in.giftAchieved = board && board->outcome.isGiftAchieved;
    // This is a snapshot: a video that becomes ready later does not change the decision already
    // made for this opening.
    in.videoReady = ads && ads->IsAdAvailable();
    in.levelNo = levelNo;
    in.bonusCoinsCollected = board ? board->bonuscoinscollected : 0;
    in.abValue = config.LevelComplete_ABValue;
    in.levelCompleteCoins = config.LevelComplete_Coins;
    in.dailyRewardCoins = config.dailychallenge_rewardcoin;
    // A missing entry reads as "Continue". OnContinueButton uses the same default for this key, so
    // the two must stay equal.
    in.dailyPlayedMode = engine::Prefs::GetString("DailyPuzzleLastPlayedMode", "Continue");
    in.giftBarStartLevel = config.GamePlay_GiftBar_StartLevel;
    return in;
}

}  // namespace

// Awake normally fills the cached handle. The search by screen name covers an empty handle, and
// the result is null when no such popup is found.
LevelCompletedPopup* LevelCompletedPopup::Instance() {
    if (!_instance) {
        if (GameObject* object = GameObject::Find(screen_names::kLevelCompletedPopup))
            _instance = engine::Handle<LevelCompletedPopup>(object->GetComponent<LevelCompletedPopup>());
    }
    return _instance.get();
}

// Invoke and PressButton reach these methods by string, so each name must match the one used at
// the call. Note that "OnBackButton" leads to OnBackButtonAction.
void LevelCompletedPopup::Awake() {
    _instance = engine::Handle<LevelCompletedPopup>(this);
    RegisterMethod("OnBackButton", &LevelCompletedPopup::OnBackButtonAction);
    RegisterMethod("OnMainMenuButton", &LevelCompletedPopup::OnMainMenuButton);
    RegisterMethod("OnClassicButton", &LevelCompletedPopup::OnClassicButton);
    RegisterMethod("OnContinueButton", &LevelCompletedPopup::OnContinueButton);
    RegisterMethod("onDoubleRewardBtn", &LevelCompletedPopup::onDoubleRewardBtn);
    RegisterMethod("OnGiftBarInfo", &LevelCompletedPopup::OnGiftBarInfo);
    RegisterMethod("OnClaimBox", &LevelCompletedPopup::OnClaimBox);
    RegisterMethod("ShowCoinBalanceBeforeReward", &LevelCompletedPopup::ShowCoinBalanceBeforeReward);
    RegisterMethod("OnRateusBtn", &LevelCompletedPopup::OnRateusBtn);
    RegisterMethod("OnShareButton", &LevelCompletedPopup::OnShareButton);
    RegisterMethod("OnSpotShopButton", &LevelCompletedPopup::OnSpotShopButton);
    RegisterMethod("OnEnemyButton", &LevelCompletedPopup::OnEnemyButton);
    RegisterMethod("OnSlipperyButton", &LevelCompletedPopup::OnSlipperyButton);
    RegisterMethod("OnTrapButton", &LevelCompletedPopup::OnTrapButton);
    RegisterMethod("OnMultiplayerButton", &LevelCompletedPopup::OnMultiplayerButton);
}

// The order matters: LevelNo is read by SetUpForMode, and ChooseButtonSet must run before it
// because a daily opening replaces the common pair chosen there. Everything up to the started_
// check runs again each time the popup is enabled.
void LevelCompletedPopup::OnEnable() {
    // A weekly win leaves before anything is subscribed or locked; OnDisable has the matching
    // early return.
    if (HandOverToWeekly()) return;
    const Gameplay* board = Gameplay::Instance();
    // Kept as a copy because NextLevelRoutine loads the next level on the board before this popup
    // closes, and RequestInterstitial still needs to know what kind of level was finished.
    bonuslevellocal = board && board->isBonusLevel;
    SetActive(HardLevel, board && board->isHardLevel);
    InputController::Instance().DisableInputForDelay(1);
    LevelNo = UserProfile::CurrentLevel();

    // The handlers capture this popup, so their subscriptions are held in members and dropped in
    // OnDisable. Enabling the popup again subscribes afresh.
    orientation_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](ScreenOrientation orientation) { HandleOnOrientationChanged(orientation); });
    videoDone_ = AdMobController::OnAdVideoCompleted.Subscribe(
        [this](AdPlacement placement) { OnVideoCompleted(placement); });
    // A gift or the doubled reward paid while the popup shows changes the balance it shows.
    coins_ = UserProfile::OnGameDataUpdatedEvent.Subscribe([this](GameDataType type, int) {
        if (type == GameDataType::Coin) ShowSavedCoinBalance();
    });
    // A failed video leaves the offer as it was.
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe([](AdPlacement) {});

    ChooseButtonSet();
    // The event reports changes, so the current orientation is applied by hand to give the first
    // layout.
    HandleOnOrientationChanged(OrientationDetector::Instance().currentOrientation);
    SetUpForMode();
    SetRateUs();
    // At 0.25 s this comes ahead of RewardCollection, which EntryRoutine starts after 0.4 s. The
    // balance without this level's coins is therefore on screen before they begin to fly.
    Invoke("ShowCoinBalanceBeforeReward", 0.25f);
    DebugLine();

    // Showing the same popup again refreshes its buttons and texts but does not replay the entry,
    // the bar or the coins.
    if (!started_) {
        started_ = true;
        StartCoroutine("EntryRoutine", EntryRoutine());
    }
}

void LevelCompletedPopup::Start() {}

// Picks one of two template button sets and lays it out as if there were a video offer: offer and
// no-thanks visible, common pair hidden. SetUpForMode turns this round when there is no offer.
void LevelCompletedPopup::ChooseButtonSet() {
    // Zero selects the second set; every other value selects the first.
    const bool setOne = RemoteConfigValues().LevelComplete_ABValue != 0;
    const Obj& nextP = setOne ? nextlevelBtn_P1 : nextlevelBtn_P2;
    const Obj& nextL = setOne ? nextLevelBtn_L1 : nextLevelBtn_L2;
    // The common pair starts as the next-level buttons. A daily opening may point it at the
    // continue or classic buttons instead.
    nextlevelBtn_P = CommonBtn_P = nextP;
    nextLevelBtn_L = CommonBtn_L = nextL;
    videoRewardsBtn_P = setOne ? get2XRewardsBtn_P1 : get2XRewardsBtn_P2;
    videoRewardsBtn_L = setOne ? get2XRewardsBtn_L1 : get2XRewardsBtn_L2;
    for (const Obj* offer : {&videoRewardsBtn_L, &videoRewardsBtn_P}) {
        if (!*offer) continue;
        (*offer)->SetActive(true);
        (*offer)->SetAsFirstSibling();
    }
    ShowPair(nothanksBtn_P, nothanksBtn_L, true);
    ShowPair(CommonBtn_P, CommonBtn_L, false);
}

// Takes the rules' decision, corrects its coin amount for repeated openings and for what was
// really paid, then applies it. The coins must be final before the set-up calls, since the daily
// one pays them out.
void LevelCompletedPopup::SetUpForMode() {
    const Gameplay* board = Gameplay::Instance();
    LevelEndOpening opening = DecideLevelEndOpening(OpeningInputs(LevelNo));
    // The daily puzzle's third opening of a day keeps whatever the popup counted with; so does a popup
    // shown again after it took its stage's step.
    if (opening.daily && dailyPaid_) {
        opening.coins = levelCompleteCoins;
        // Without a step PayDailyReward returns at once, so a second opening neither advances the
        // stage nor pays again.
        opening.dailyPlayedModeAfter.reset();
    }
    if (opening.daily && !opening.dailyPlayedModeAfter) opening.coins = levelCompleteCoins;
    // A level shows what its completion really paid: the same coins on a replay, none for an own photo.
    if (!opening.daily && !opening.bonusPanel && board) opening.coins = board->outcome.levelCoinsPaid;
    // From here the amount is shared: the labels below, the balance text and EntryRoutine's check
    // for flying coins all read this field.
    levelCompleteCoins = opening.coins;

    if (opening.daily)
        SetUpDailyOpening(opening);
    else
        SetUpLevelOpening(opening);

    // All three labels get the amount, so whichever panel is visible shows the right number.
    const std::string coins = std::to_string(levelCompleteCoins);
    SetText(coinText_Normal, coins);
    SetText(coinText_Rewards, coins);
    SetText(coinText_Rewardbonus, coins);
    AdsAttemptCounter::IncreaseAttemptCount();
    // The lock lasts through the bar's animation; GiftBarRoutine lifts it when no gift is due.
    OrientationDetector::Instance().LockOrientation(true);
    if (UIAudioController::Exists()) UIAudioController::Instance().EnableBGSoundForLevelComplete();
    SetLevelTitle();

    // This must follow the mode's set-up, because CommonBtn_P and CommonBtn_L may have been
    // replaced there. Done earlier, it would show the next-level buttons on a daily puzzle.
    if (!opening.offer) {
        ShowPair(videoRewardsBtn_P, videoRewardsBtn_L, false);
        ShowPair(nothanksBtn_P, nothanksBtn_L, false);
        ShowPair(CommonBtn_P, CommonBtn_L, true);
    }
}

// A true result tells OnEnable to stop. The flag also answers a repeated enable, so the day is
// recorded once and the swap is started once.
bool LevelCompletedPopup::HandOverToWeekly() {
    if (handedOver_) return true;
    const UserProfile* profile = UserProfile::Instance();
    if (!profile || profile->gameMode != GameModes::WeeklyChallengeMode) return false;
    // OnDisable reads this too: a popup that merely hands over requests no interstitial and has no
    // subscriptions to drop.
    handedOver_ = true;
    // The day whose groups the weekly screen showed is the one this win reveals; the weekly screen
    // reads it as won before it opens.
    WeeklySchedule::RecordWonDay(profile->weeklyPuzzleSelectedDay, WeeklySchedule::Now());
    // The stack pushes this popup once it is enabled; the swap waits for that.
    StartCoroutine("HandOver", HandOver());
    return true;
}

// Swaps this popup for the weekly screen one frame later. After the Destroy call the routine uses
// just its local stack pointer and a constant, not the popup's own members.
engine::Routine LevelCompletedPopup::HandOver() {
    co_await engine::NextFrame{};
    StackManager* stack = StackManager::Instance();
    if (!stack) co_return;
    // Popping is right only while this popup is on top; otherwise some other screen would be taken
    // off the stack.
    if (stack->PeekScreen() == &gameObject()) stack->PopScreeen();
    engine::Destroy(gameObject());
    stack->SpawnUIScreen(screen_names::kWeeklyLevelCompleteScreen, false, true);
}

// Advances the daily stage and pays its coins together. dailyPaid_ is set first, which blocks a
// second payment from this popup.
void LevelCompletedPopup::PayDailyReward(const LevelEndOpening& opening) {
    if (dailyPaid_ || !opening.dailyPlayedModeAfter) return;
    dailyPaid_ = true;
    // The step is stored even when the amount is zero or there is no profile to credit.
    engine::Prefs::SetString("DailyPuzzleLastPlayedMode", *opening.dailyPlayedModeAfter);
    if (UserProfile* profile = UserProfile::Instance(); profile && opening.coins > 0)
        (void)profile->UpdateTotalCoin(opening.coins, CoinType::freeCoins, false);
}

void LevelCompletedPopup::SetUpDailyOpening(const LevelEndOpening& opening) {
    // Any other value keeps the next-level pair that ChooseButtonSet put in place.
    if (opening.commonPair == LevelEndCommonPair::DailyContinue) {
        CommonBtn_P = continueBtn_P;
        CommonBtn_L = continueBtn_L;
    } else if (opening.commonPair == LevelEndCommonPair::DailyClassic) {
        CommonBtn_P = classicBtn_P;
        CommonBtn_L = classicBtn_L;
    }
    PayDailyReward(opening);
    SetActive(DailyChallangeTopContainer, true);
}

// Sets up an ordinary or bonus level: one of the two reward panels, then the gift bar either
// locked or at the fill it had before this level.
void LevelCompletedPopup::SetUpLevelOpening(const LevelEndOpening& opening) {
    const Gameplay* board = Gameplay::Instance();
    SetActive(DailyChallangeTopContainer, false);
    SetActive(rewardbonus, opening.bonusPanel);
    SetActive(rewardnorml, !opening.bonusPanel);
    if (opening.bonusPanel) {
        // Without a board the level counts as one where no chest was collected, so the "notresure"
        // picture shows.
        const bool chest = board && board->bonusChestBoxCollected;
        if (rewardbonus) {
            SetActive(Obj(rewardbonus->FindChild("rewardimage/tresure")), chest);
            SetActive(Obj(rewardbonus->FindChild("rewardimage/notresure")), !chest);
        }
        SetActive(NormalModeTopContianer, false);
    }
    if (opening.barLocked) {
        ShowGiftBarLocked();
    } else {
        // The parent is switched rather than the text itself, so whatever surrounds the unlock
        // caption goes with it.
        if (unlocklevel_text) unlocklevel_text->gameObject().parent()->SetActive(false);
        PreBarFillValue = board ? board->outcome.giftBarBefore : 0;
        // Showing the old fill from the start keeps the bar from appearing already grown;
        // GiftBarRoutine later animates it from here.
        if (GiftBarFill) GiftBarFill->fillAmount = PreBarFillValue;
    }
}

// Below the bar's first level the bar shows greyed, with the level it opens at.
void LevelCompletedPopup::ShowGiftBarLocked() {
    if (GiftbarParent) SetActive(Obj(GiftbarParent->FindChild("Giftbar/btn-Info")), false);
    if (unlocklevel_text) {
        // The ### in the localised text is replaced by the start level: a configured 8 puts "8"
        // there.
        LocalizationExtention::setFormattedTextWithID(
            *unlocklevel_text, "txtreaxhlevel",
            TextFormation("###", std::to_string(RemoteConfigValues().GamePlay_GiftBar_StartLevel)));
        unlocklevel_text->gameObject().parent()->SetActive(true);
    }
    // Children 1 to 3 of the bar's parent are the tiers, and the picture is the child at index 1
    // of each. Reordering these objects in the template would grey the wrong ones; a missing one
    // is skipped.
    for (int i = 1; GiftbarParent && i <= 3; ++i) {
        GameObject* tier = GiftbarParent->GetChild(i);
        GameObject* picture = tier ? tier->GetChild(1) : nullptr;
        if (!picture) continue;
        for (engine::Image* image : picture->GetComponentsInChildren<engine::Image>(true))
            image->color = levelend_art::Grey();
    }
}

// A mode that is not single player gets an empty title, a bonus level its own text, and any other
// level its number, so level 12 puts "12" in place of ###.
void LevelCompletedPopup::SetLevelTitle() {
    if (!LevelText) return;
    const UserProfile* profile = UserProfile::Instance();
    const GameModes mode = profile ? profile->gameMode : GameModes::ClassicMode;
    if (!IsSinglePlayerMode(mode)) {
        LocalizationExtention::setText(*LevelText, "");
    } else if (bonuslevellocal) {
        LocalizationExtention::setTextWithID(*LevelText, "txtBonusLevel");
    } else {
        LocalizationExtention::setFormattedTextWithID(
            *LevelText, "txt_levelNo", TextFormation("###", std::to_string(UserProfile::CurrentLevel())));
    }
}

// With 250 coins saved and 10 earned by this level, the text starts at 240 and leaves 10 to count
// up. If the outcome is not marked as achieved, it shows 250 straight away.
void LevelCompletedPopup::ShowCoinBalanceBeforeReward() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    const Gameplay* board = Gameplay::Instance();
    // The completion road has already credited this level's coins; an earned level counts them up
    // from here, any other shows the balance as saved.
    countingUp_ = levelCompleteCoins > 0 && board && board->outcome.isGiftAchieved;
    SetText(coinPurchaseText,
            std::to_string(profile->GetTotalCoin() - (countingUp_ ? levelCompleteCoins : 0)));
}

// While the count-up is running, writing the saved total would jump ahead of it, so the update is
// dropped.
void LevelCompletedPopup::ShowSavedCoinBalance() {
    if (countingUp_) return;
    if (UserProfile* profile = UserProfile::Instance())
        SetText(coinPurchaseText, std::to_string(profile->GetTotalCoin()));
}

// Undoes what OnEnable set up and asks for the interstitial. It runs whenever the popup is
// disabled, whichever button or screen caused it.
void LevelCompletedPopup::OnDisable() {
    if (handedOver_) return;
    RequestInterstitial();
    orientation_.Reset();
    videoDone_.Reset();
    videoFailed_.Reset();
    coins_.Reset();
    ReleaseHeldInput();
}

// Gathers what the closing rules need: whether the doubled reward was watched, the connection, the
// kind of level and the last unlocked levels.
void LevelCompletedPopup::RequestInterstitial() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    InterstitialInputs in;
    in.doubledRewardWatched = is2xWatched;
    in.internet = profile->isInternetAvailable();
    in.bonusLevel = bonuslevellocal;
    in.lastUnlock = profile->GetLastUnlockLevel(GameModes::NotDefined);
    in.lastUnlockBonus = profile->GetLastUnlockLevelBonus();
    // An empty result means no request; otherwise listeners get the level chosen by the rules
    // together with the current mode.
    if (const auto level = InterstitialLevelOnClose(in))
        OnInterstitialRequested.Invoke(*level, profile->gameMode);
}

// The flag makes repeated calls harmless and keeps this popup from opening a gate that something
// else has shut. NextLevelRoutine clears it before closing the popup, so OnDisable does not cut
// into the stack's own block.
void LevelCompletedPopup::ReleaseHeldInput() {
    if (!holdsInput_) return;
    holdsInput_ = false;
    // The next-level request shut the gate without a time; leaving without handing it to the stack's
    // back operation must not keep the game deaf.
    InputController::ReleaseInput();
}

// Portrait and landscape variants are switched together, so the right state is already there when
// the device is turned.
void LevelCompletedPopup::ShowPair(const Obj& portrait, const Obj& landscape, bool show) {
    SetActive(portrait, show);
    SetActive(landscape, show);
}

}  // namespace game
