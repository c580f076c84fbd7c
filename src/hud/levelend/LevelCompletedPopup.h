#pragma once
// The level-complete popup over the board: the level's coins flying into the balance, the gift bar and
// its gift, the doubled reward for a video, the prompts and mode shortcuts beside them, and the ways on:
// the next level (a waiting bonus level first, or the pack download when the mode ends here), the level
// list or the main menu. Its decisions live in LevelCompleteRules; the template in
// LevelCompletedPopupTemplate.cpp.

#include <string>
#include <vector>

#include "ads/AdPlacement.h"
#include "base/ProfileEnums.h"
#include "base/Screen.h"
#include "base/views/MenuView.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "frame/orientation/DeviceRotation.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct LevelEndOpening;
class UserProfile;

class LevelCompletedPopup final : public Screen {
public:
    template <class T>
    using Ref = engine::Handle<T>;
    using Obj = engine::Handle<engine::GameObject>;

    static void RegisterTemplate();
    // The open popup, or null.
    static LevelCompletedPopup* Instance();

    // ---- Template objects
    Obj MainContent;
    Obj feedbackObjectPotrait, feedbackObjectLandscape;
    Obj potrailContainerObj, landscapeContainerObj;
    Obj rewardnorml, rewardbonus;
    Ref<engine::Text> coinText_Normal, coinText_Rewards, unlocklevel_text, coinText_Rewardbonus, LevelText,
        coinPurchaseText;
    Obj NormalModeTopContianer, DailyChallangeTopContainer;
    int levelCompleteCoins = 10;
    Obj GiftbarParent, GiftBarAnim_Object;
    std::vector<Obj> GiftClaimBoxes;
    Ref<engine::Image> GiftBarFill;
    Obj btnCoinPurchase;
    Obj EarnedCoins, EarnedCoinWithRewards;
    Obj continueBtn_P, continueBtn_L, classicBtn_P, classicBtn_L;
    Obj nextlevelBtn_P, nextLevelBtn_L, videoRewardsBtn_P, videoRewardsBtn_L, ownPuzzleBtn_P, ownPuzzleBtn_L;
    Obj nextlevelBtn_P1, nextLevelBtn_L1, get2XRewardsBtn_P1, get2XRewardsBtn_L1;
    Obj nextlevelBtn_P2, nextLevelBtn_L2, get2XRewardsBtn_P2, get2XRewardsBtn_L2;
    Obj nothanksBtn_P, nothanksBtn_L, CommonBtn_P, CommonBtn_L;
    bool CallRateUsPopupFlag = false;
    int LevelNo = 1;
    Obj HardLevel;
    Obj root;
    Obj bannerWithMultiplayer, bannerWithoutMultiplayer, bannerOnlyMultiplayer;
    float PreBarFillValue = 0;
    float UpdatedFillValue = 0;
    bool bonuslevellocal = false;
    int d_coinRemain = 0;
    bool fromGiftRewardPopup = false;
    bool is2xWatched = false;
    Obj previousScreen;

    // The level handed to the ad pacing when the popup closes, one record per request (tests and the
    // pacing read it; the interstitial itself belongs to the ads side).
    static inline engine::Event<int, GameModes> OnInterstitialRequested;
    // Gives up on a wait that cannot end (a review popup that never closes, a board that never
    // answers) after this long, and hands input back.
    static constexpr float kLongestWait = 30.0f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // ---- Leading on
    void OnNextLevelButtonPressed(bool fromgiftrewardpopuplocal);
    void OnNextLevelButtonPressed() { OnNextLevelButtonPressed(false); }
    void OnBackButtonPressed();
    void OnMainMenuButtonPressed();
    void OnClassicButtonPressed();
    void OnContinueButtonPressed();
    // One back operation of the stack, reachable by the name "OnBackButton" (the coming-soon notice calls
    // it so); the stack's own back-key hook stays the default, so the back key goes straight to it.
    void OnBackButtonAction();

    // ---- Rewards and the gift bar
    void OnGet2XRewardsButtonPressed();
    void OnGiftBarInfoButtonClicked();
    void OnGiftClaimButtonPressed();
    void OnClearBarFillValue();
    void ManageStaticBannerForWSA() {}

    // ---- Prompts and extras
    void SetRateUs();
    engine::Routine LaunchNativeRate(float delay);
    void OnRateUsStarAsked();
    void OnRateusBtnPressed();
    void OnShareButtonPressed();
    void OnSpotShopButtonPressed();
    void OnFeedbackButtonPressed(const std::string& mode);
    // Closes screens from the top until the main menu is on top; stops when a screen will not close.
    void DestroyOtherScreen();

    // ---- Orientation layout and mode shortcuts
    void HandleOnOrientationChanged(ScreenOrientation orientation);
    // The once-per-installation notice that the other modes have opened.
    void ShowModeUnlockNotice(UserProfile* profile);
    void OnEnemyButtonPressed();
    void OnSlipperyButtonPressed();
    void OnTrapButtonPressed();
    void OnMultiplayerButtonPressed();

private:
    // Opening
    void ChooseButtonSet();
    void SetUpForMode();
    void SetUpDailyOpening(const LevelEndOpening& opening);
    // A weekly day ends on its own screen: the win is recorded and that screen takes this one's place.
    bool HandOverToWeekly();
    engine::Routine HandOver();
    // The daily stage's coins, paid with the stage's step, once per popup.
    void PayDailyReward(const LevelEndOpening& opening);
    void SetUpLevelOpening(const LevelEndOpening& opening);
    void ShowGiftBarLocked();
    void ShowCoinBalanceBeforeReward();
    void ShowSavedCoinBalance();
    void SetLevelTitle();
    void DebugLine();

    // Routines
    engine::Routine EntryRoutine();
    engine::Routine GiftBarRoutine();
    engine::Routine ButtonAppearance();
    engine::Routine RewardCollection();
    engine::Routine CoinCountUp(int coins);
    engine::Routine NextLevelRoutine();
    void ReviewPromptCheck();

    // Gift claim; the popup's own claim of a full bar skips the input gate its own taps set up.
    void ClaimGift(bool ownClaim);
    // A full bar this popup has to open before it leads on (the single-gift variant opens it itself).
    bool GiftWaitsForClaim() const;
    // Closes this popup, whatever lies above it on the stack.
    void CloseOwnScreen();
    void OnClaimBox();
    void OnGiftBarInfo();

    // Doubled reward
    void onDoubleRewardBtn();
    void OnVideoCompleted(AdPlacement placement);

    // Working methods of the buttons
    void OnMainMenuButton();
    void OnClassicButton();
    void OnContinueButton();
    void OnRateusBtn();
    void OnShareButton();
    void OnSpotShopButton();
    void OnEnemyButton();
    void OnSlipperyButton();
    void OnTrapButton();
    void OnMultiplayerButton();
    void StartMainMenuRoutine(MenuView::ModeButton button);

    void RequestInterstitial();
    void ReleaseHeldInput();

    void ShowPair(const Obj& portrait, const Obj& landscape, bool show);
    void ScalePair(const Obj& portrait, const Obj& landscape);

    static inline engine::Handle<LevelCompletedPopup> _instance;
    bool started_ = false;
    bool holdsInput_ = false;
    bool countingUp_ = false;    // the balance text is counting this level's coins up
    bool claimStarted_ = false;  // this popup has asked for its gift; it is asked for once
    bool leadingOn_ = false;     // the next level is being loaded; later requests change nothing
    bool handedOver_ = false;    // a weekly day: the weekly level-complete screen shows instead
    bool dailyPaid_ = false;     // this popup has taken the daily stage's step and paid it
    engine::Subscription orientation_, videoDone_, videoFailed_, coins_;
};

}  // namespace game
