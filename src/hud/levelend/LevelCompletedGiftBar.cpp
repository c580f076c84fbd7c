// The level-complete popup's timed part: the entry, the buttons coming in, the gift bar growing by this
// level's share and, when it is full, the gift opening; the claim, bar clearing and gift info.

#include <string>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/levelend/LevelCompleteRules.h"
#include "hud/levelend/LevelCompletedPopup.h"
#include "hud/levelend/LevelEndAnalytics.h"
#include "hud/levelend/LevelEndSounds.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "rewards/GiftBarCalculator.h"
#include "rewards/GiftRewardPopup.h"
#include "rewards/UserDataManager.h"
#include "rewards/gift/GiftScreenNames.h"

namespace game {

namespace {

using engine::GameObject;
using gameplay_steps::CurrentMode;

// An empty handle is skipped, so callers can pass both orientation variants without checking them.
// OutBack carries the object slightly past full size before it settles at 1.
void ScaleIn(const engine::Handle<GameObject>& object) {
    if (!object) return;
    engine::DOScale(object->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
}

}  // namespace

// OnEnable starts this once per popup. The content slides in over 0.15 s, and the 0.4 s wait lets
// that finish before the gift bar and the coins begin. Those two routines are started without
// being awaited, so they run side by side.
engine::Routine LevelCompletedPopup::EntryRoutine() {
    const Gameplay* board = Gameplay::Instance();
    levelend_analytics::Orientation(
        engine::Screen::orientation() == engine::ScreenOrientation::LandscapeLeft ||
        engine::Screen::orientation() == engine::ScreenOrientation::LandscapeRight);
    levelend_analytics::LevelCompleted(CurrentMode(), LevelNo, board && board->move.joystickUsedInLevel);
    if (MainContent) {
        if (auto* rect = MainContent->GetComponent<engine::RectTransform>())
            engine::DOAnchorPos(*rect, {0, 0}, 0.15f);
    }
    co_await engine::WaitForSeconds{0.4f};
    StartCoroutine("GiftBarRoutine", GiftBarRoutine());
    // SetUpForMode has settled levelCompleteCoins before this routine starts; with zero coins
    // there is nothing to fly.
    if (levelCompleteCoins > 0) StartCoroutine("RewardCollection", RewardCollection());
}

// Runs beside GiftBarRoutine, which starts it and does not wait for it. The video offer grows in
// after 0.5 s and the ways on after 1.5 s, so the offer stands alone for a second.
engine::Routine LevelCompletedPopup::ButtonAppearance() {
    const UserProfile* profile = UserProfile::Instance();
    const bool ownPuzzle = profile && profile->gameType == GameType::OwnPuzzleMode;
    co_await engine::WaitForSeconds{0.5f};
    if (ownPuzzle) {
        // SetUpForMode may have shown the common pair when there is no offer, so it is hidden here
        // in favour of the own-puzzle pair. The later ScalePair still touches the common pair, but
        // scaling does not make it active again.
        ShowPair(CommonBtn_P, CommonBtn_L, false);
        ShowPair(ownPuzzleBtn_P, ownPuzzleBtn_L, true);
    }
    ScalePair(videoRewardsBtn_P, videoRewardsBtn_L);
    co_await engine::WaitForSeconds{1.0f};
    if (ownPuzzle) ScalePair(ownPuzzleBtn_P, ownPuzzleBtn_L);
    ScalePair(CommonBtn_P, CommonBtn_L);
    ScalePair(nothanksBtn_P, nothanksBtn_L);
}

void LevelCompletedPopup::ScalePair(const Obj& portrait, const Obj& landscape) {
    ScaleIn(portrait);
    ScaleIn(landscape);
}

// Plays the bar's growth, then decides between opening the gift and giving the orientation back.
// Daily puzzles skip the growth, which leaves UpdatedFillValue as it was, 0 in a fresh popup.
engine::Routine LevelCompletedPopup::GiftBarRoutine() {
    StartCoroutine("ButtonAppearance", ButtonAppearance());
    const RemoteConfigData& config = RemoteConfigValues();
    if (CurrentMode() != GameModes::DailyChallangeMode) {
        // The completion saved the bar with the level's coins; the popup only shows it growing.
        const Gameplay* board = Gameplay::Instance();
        const bool locked = LevelNo < config.GamePlay_GiftBar_StartLevel;
        PreBarFillValue = board ? board->outcome.giftBarBefore : 0;
        if (GiftBarFill && !locked) GiftBarFill->fillAmount = PreBarFillValue;
        UpdatedFillValue = board ? board->outcome.giftBarAfter : 0;
        // With 0.4 before and 0.6 after, the box pops up for a second and the fill then moves from
        // 0.4 to 0.6. Equal values skip the show and cost just a 0.1 s wait.
        if (UpdatedFillValue > PreBarFillValue) {
            const engine::Handle<GameObject> barBox(
                GiftbarParent ? GiftbarParent->FindChild("Giftbar/ClaimBoxes/img-GiftBox") : nullptr);
            // The small box in the bar gives way to the animated one and comes back once that is
            // hidden, so the two are not seen together.
            if (barBox) barBox->SetActive(false);
            if (GiftBarAnim_Object) {
                GiftBarAnim_Object->SetActive(true);
                // The tween needs a small start; an object already at full size would have nothing
                // to grow through.
                GiftBarAnim_Object->transform().localScale = engine::Vector3{0.2f, 0.2f, 1};
                engine::DOScale(GiftBarAnim_Object->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
            }
            if (UIAudioController::Exists())
                UIAudioController::Instance().OnPlayAudioOneShot(levelend_sounds::GiftBarPop());
            co_await engine::WaitForSeconds{1.0f};
            if (GiftBarAnim_Object) GiftBarAnim_Object->SetActive(false);
            if (barBox) barBox->SetActive(true);
            // The fill takes 0.35 s and the two waits below add up to 0.6 s, so the bar has come
            // to rest before a gift can open over it.
            if (GiftBarFill) engine::DOFillAmount(*GiftBarFill, UpdatedFillValue, 0.35f);
            co_await engine::WaitForSeconds{0.5f};
            co_await engine::WaitForSeconds{0.1f};
        } else {
            co_await engine::WaitForSeconds{0.1f};
        }
    }
    if (GiftBarCalculator::OpensGiftItself(UpdatedFillValue, config.abtest_levelcomplete_3_gift_on == 1)) {
        ClaimGift(true);
        co_await engine::WaitForSeconds{0.25f};
    } else {
        // Ends the orientation lock taken in SetUpForMode. When a gift opens instead, this routine
        // leaves the lock in place.
        OrientationDetector::Instance().UnlockOrientation(true);
    }
    ReviewPromptCheck();
}

void LevelCompletedPopup::OnGiftClaimButtonPressed() {
    ClaimGift(false);
}

// Asks the saved fill and not UpdatedFillValue, because NextLevelRoutine may call this before
// GiftBarRoutine has set that field. Daily puzzles and levels below the bar's start level have no
// gift to wait for.
bool LevelCompletedPopup::GiftWaitsForClaim() const {
    UserProfile* profile = UserProfile::Instance();
    if (!profile || CurrentMode() == GameModes::DailyChallangeMode) return false;
    if (LevelNo < RemoteConfigValues().GamePlay_GiftBar_StartLevel) return false;
    return GiftBarCalculator::OpensGiftItself(profile->GetGiftBarFill(),
                                              RemoteConfigValues().abtest_levelcomplete_3_gift_on == 1);
}

void LevelCompletedPopup::ClaimGift(bool ownClaim) {
    // The popup's own claim comes while its opening may still hold the gate; swallowing it would leave
    // a full bar unopened and the screen locked in its orientation.
    if (!ownClaim && !InputController::canInput()) return;
    // One gift per popup: a tap on next level may already have asked for it.
    if (claimStarted_) return;
    // Stays set after the gift has opened. NextLevelRoutine combines it with the pending
    // OnClaimBox call and a search for the gift screen to tell whether a gift is still under way.
    claimStarted_ = true;
    InputController::Instance().DisableInputForDelay(2);
    if (UIAudioController::Exists()) UIAudioController::Instance().OnButtonTap();
    if (UserDataManager* achievements = UserDataManager::instance()) {
        achievements->UpdateAchievementsProgress(6, 1, false);
        if (CurrentMode() == GameModes::MultiplayerMode)
            achievements->UpdateAchievementsProgress(9, 1, false);
    }
    // The gift screen opens after a delay, through the name registered in Awake. NextLevelRoutine
    // checks IsInvoking with the same string, so the three must change together.
    Invoke("OnClaimBox", Constants::MethodInvokeDelay);
    const UserProfile* profile = UserProfile::Instance();
    // The reported tier comes from the fill before this level, compared with the profile's three
    // bar levels, not from the grown bar.
    if (profile)
        levelend_analytics::GiftClaimed(GiftClaimTier(PreBarFillValue, profile->GiftBarLevel_1,
                                                      profile->GiftBarLevel_2, profile->GiftBarLevel_3));
}

void LevelCompletedPopup::OnClaimBox() {
    StackManager* stack = StackManager::Instance();
    GameObject* opened = stack ? stack->SpawnUIScreen(screen_names::kGiftBarRewardPopup) : nullptr;
    // The gift popup pays the gift and this flag in the same save.
    if (GiftRewardPopup* gift = opened ? opened->GetComponent<GiftRewardPopup>() : nullptr)
        gift->marksFirstGift = true;
}

// Puts both the picture and the saved value back to empty; missing boxes, fill image or profile
// are passed over.
void LevelCompletedPopup::OnClearBarFillValue() {
    for (const Obj& box : GiftClaimBoxes)
        if (box) box->SetActive(false);
    if (GiftBarFill) GiftBarFill->fillAmount = 0;
    // The gift's payment has emptied the stored bar already; this only covers other callers.
    if (UserProfile* profile = UserProfile::Instance()) profile->SetGiftBarFill(0);
    // Index 2 needs at least three boxes. Their shared parent holds the gift picture, whose
    // running tweens are stopped so they do not go on moving it after the clear.
    if (GiftClaimBoxes.size() >= 3 && GiftClaimBoxes[2] && GiftClaimBoxes[2]->parent()) {
        if (GameObject* box = GiftClaimBoxes[2]->parent()->FindChild("img-GiftBox"))
            engine::DOKill(box->transform());
    }
}

void LevelCompletedPopup::OnGiftBarInfoButtonClicked() {
    PressButton(*this, "OnGiftBarInfo", ButtonSound::Tap, 2);
}

void LevelCompletedPopup::OnGiftBarInfo() {
    levelend_analytics::GiftInfo();
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(gift_screens::kChestBoxInfoPopup);
}

}  // namespace game
