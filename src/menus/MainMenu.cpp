/*
 * Drives the main menu: its layout, badges and coin display, the popups that follow its opening,
 * and the screens its buttons lead to. Awake registers methods by name for the timed calls and the
 * buttons, OnEnable subscribes to outside events and refreshes what is shown, and OnDisable drops
 * those subscriptions. Start makes the one-time opening, pushing the menu on the screen stack and
 * planning the delayed popups. What has to outlast the menu object sits in the profile, such as
 * returnToMainMenu, or in the prefs, such as the tips' done marks.
 */
#include "menus/MainMenu.h"

#include "ads/AdMobController_Banner.h"
#include "ads/AdScreenOverlay.h"
#include "menus/housead/SpotAdController.h"
#include "menus/moregames/SpotAdMainScreen.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocaleManager.h"
#include "base/localisation/LocaleText_uGUI.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/objects/GameObject.h"
#include "engine/fx/Animator.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/tips/HelpTipsPopup.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "rewards/GiftRewardPopup.h"
#include "rewards/UserDataManager.h"
#include "rewards/daily/DailyRewardPopup.h"
#include "services/social/FacebookManager.h"

namespace game {

namespace {

// Templates need not fill every reference; an empty one is skipped.
void Show(const engine::Handle<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

void PlaceAt(engine::GameObject* object, engine::Vector2 position) {
    if (auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetAnchoredPosition(position);
}

// Portrait has room for the title, the house-ad icon and the daily puzzle above the column of modes. In
// landscape the rows of modes reach up to the top bar, so all three move into the bar, between the
// sign-in button and the coins.
void PlaceHeading(engine::GameObject& menu, engine::GameObject* spotAd, bool portrait) {
    // In portrait the icon and the daily puzzle stand 255 to either side of the centre, below the
    // top bar. In landscape all three share one line at -58 and the two move out to 275.
    PlaceAt(menu.FindChild("SafeArea/Text-Title"), portrait ? engine::Vector2{0, -190} : engine::Vector2{0, -58});
    PlaceAt(spotAd, portrait ? engine::Vector2{-255, -180} : engine::Vector2{-275, -58});
    PlaceAt(menu.FindChild("SafeArea/btnDailyChallenge"),
            portrait ? engine::Vector2{255, -172} : engine::Vector2{275, -58});
}

}  // namespace

MainMenu* MainMenu::Instance() {
    if (MainMenu* cached = instance_.get()) return cached;
    // The search includes inactive menus, so the result may be one whose Awake has not run yet. A
    // hit is kept for later calls; null means there is no menu.
    if (MainMenu* found = engine::FindObjectOfType<MainMenu>(true)) instance_ = found;
    return instance_.get();
}

void MainMenu::Awake() {
    instance_ = this;
    // A menu built without its template still names the game.
    if (!gameObject().FindChild("SafeArea") && !gameObject().FindChild("Text-Title")) AddPlaceholderTitle();
    // Timed calls and button presses look methods up by these strings, so a method used that way
    // must be listed here under exactly the same spelling.
    RegisterMethod("CheckForDelete", &MainMenu::CheckForDelete);
    RegisterMethod("CheckForOtherPopups", &MainMenu::CheckForOtherPopups);
    RegisterMethod("OpenOwedGift", &MainMenu::OpenOwedGift);
    RegisterMethod("DP_1hourRemainingPopup", &MainMenu::DP_1hourRemainingPopup);
    RegisterMethod("OnDailyChallengeButton", &MainMenu::OnDailyChallengeButton);
    RegisterMethod("OnCustomizeHelpTip", &MainMenu::OnCustomizeHelpTip);
    RegisterMethod("OnDisplayHelpTips", &MainMenu::OnDisplayHelpTips);
    RegisterMethod("CopyBetCoinValue", &MainMenu::CopyBetCoinValue);
    RegisterMethod("OnNotificationStatus", &MainMenu::OnNotificationStatus);
    RegisterMethod("OnEnemyTrapButton", &MainMenu::OnEnemyTrapButton);
    RegisterMethod("OnClassicInfoButton", &MainMenu::OnClassicInfoButton);
    RegisterMethod("OnEnemyInfoButton", &MainMenu::OnEnemyInfoButton);
    RegisterMethod("OnSlipperyInfoButton", &MainMenu::OnSlipperyInfoButton);
    RegisterMethod("OnTrapInfoButton", &MainMenu::OnTrapInfoButton);
    RegisterMethod("OnMultiplayerInfoButton", &MainMenu::OnMultiplayerInfoButton);
    RegisterMethod("OnAchievementButton", &MainMenu::OnAchievementButton);
    RegisterMethod("OnSettingButton", &MainMenu::OnSettingButton);
    RegisterMethod("OnMoreAppsButton", &MainMenu::OnMoreAppsButton);
    RegisterMethod("OnEditProfileButton", &MainMenu::OnEditProfileButton);
    RegisterMethod("OnSpotShopButton", &MainMenu::OnSpotShopButton);
    RegisterMethod("OnFacebookButton", &MainMenu::OnFacebookButton);
    RegisterMethod("OnCreatorButton", &MainMenu::OnCreatorButton);
    RegisterMethod("ReplaceSoundPopupCalling", &MainMenu::ReplaceSoundPopupCalling);
    RegisterMethod("CallBrightnessPopup", &MainMenu::CallBrightnessPopup);
    RegisterMethod("CallFBLoginPopup", &MainMenu::CallFBLoginPopup);
    RegisterMethod("CallDailyRewardScreen", &MainMenu::CallDailyRewardScreen);
    RegisterMethod("SpawnPersonaizeAlert", &MainMenu::SpawnPersonaizeAlert);
    RegisterMethod("StartTimer", &MainMenu::StartTimer);
    RegisterMethod("DP24HoursTimer", &MainMenu::DP24HoursTimer);
    RegisterMethod("OnWeeklyChallengeButton", &MainMenu::OnWeeklyChallengeButton);
    RegisterMethod("WeeklyChallengeUIManage", &MainMenu::WeeklyChallengeUIManage);
    // Subscribed here and not in OnEnable, so it still works when the daily reward closes while
    // the menu is disabled. A closed reward may change the badge and makes room for the next
    // popup.
    dailyRewardClosed_ = DailyRewardPopup::OnPopupClosed.Subscribe([this] {
        OnNotificationStatus();
        CheckForOtherPopups();
    });
}

void MainMenu::OnEnable() {
    // The balance shown is the saved one, also after coins earned or spent while the menu was hidden.
    ShowSavedCoins();
    coinsChanged_ = UserProfile::OnGameDataUpdatedEvent.Subscribe([this](GameDataType type, int) {
        // Other kinds of profile change don't touch the coin text.
        if (type == GameDataType::Coin) ShowSavedCoins();
    });
    // OnDisplayHelpTips stores 2 when it plays the first tip. From then on the classic button is
    // switched on at each enable.
    if (engine::Prefs::GetInt("GDPRPopupNewFlow", 1) == 2 && classicbutton) classicbutton->SetEnabled(true);
    Invoke("CheckForDelete", 0.1f);

    engine::Prefs::SetInt("is_multiplayer_enabled", 1);
    const bool multiplayerShown = engine::Prefs::GetInt("is_multiplayer_enabled", 1) != 0;
    Show(multiplayerBtn, multiplayerShown);
    Show(multiplayerBtnL, multiplayerShown);

    Show(middleContainer, false);
    if (Constants::isCreator) {
        if (middleContainer) {
            if (engine::GameObject* creator = middleContainer->FindChild("CreatorButton"))
                creator->SetActive(true);
        }
        // A creator tests levels, not the level lists: every mode button goes straight onto the board.
        Constants::IsEpisodeAvailable = false;
    }

    // These handlers capture this menu, so each subscription made here has its Reset in OnDisable;
    // a new one needs the same.
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](ScreenOrientation) { RestartAnimation(); });
    localeChanged_ =
        LocaleManager::OnLocaleChangedEvent.Subscribe([this](const Locale&) { OnLocalChanged(); });
    spotAdReady_ = SpotAdController::SpotAdStart.Subscribe([this] { SpotAdShow(); });
    achievementsChanged_ =
        UserDataManager::OnAchievementStatusChanged.Subscribe([this] { OnNotificationStatus(); });
    bannerShowing_ =
        AdMobController_Banner::OnAdBannerShowing.Subscribe([this](bool on) { OnBannerShowing(on); });
    // The event reports changes; a banner that was already up, or has gone while the menu was
    // hidden, is caught by asking once.
    const AdMobController_Banner* banner = AdMobController_Banner::Instance();
    OnBannerShowing(banner && banner->isBannerShowingFun());
    if (LocaleManager::Exists()) OnLocalChanged();

    if (UserProfile::Instance()) {
        CopyBetCoinValue();
    } else {
        // The profile may not exist yet. The later call checks for it again and does nothing if it
        // is still absent.
        Invoke("CopyBetCoinValue", 0.5f);
    }
    Invoke("OnNotificationStatus", 2.0f);

    UserProfile* profile = UserProfile::Instance();
    // OnDisable sets returnToMainMenu, so this tip waits for a return to the menu and does not
    // play on the first opening. Input is held for the same half second, to keep a tap from
    // opening another screen before the tip.
    if (engine::Prefs::GetInt("OnCustomizeHelpTip", 0) != 1 && profile && profile->returnToMainMenu) {
        InputController::Instance().DisableInputForDelay(0.5f);
        Invoke("OnCustomizeHelpTip", 0.5f);
    }
    if (Constants::isCreator) InputController::Instance().EnableInput(true);
    UpdateLockStatusOfModes();
    StartCoroutine("ButtonAnim", ButtonAnim());
    SpotAdShow();
    StartTimer();
}

void MainMenu::OnDisable() {
    // The countdown runs only while the menu shows; the next enable restarts it from the stored start.
    CancelInvoke("DP24HoursTimer");
    coinsChanged_.Reset();
    orientationChanged_.Reset();
    localeChanged_.Reset();
    spotAdReady_.Reset();
    achievementsChanged_.Reset();
    bannerShowing_.Reset();
    // Tells the next enable or start that this is a return: Start then leaves out the follow-up
    // popups and the owed gift, and OnEnable may play the customise tip.
    if (UserProfile* profile = UserProfile::Instance()) profile->returnToMainMenu = true;
}

void MainMenu::OnBannerShowing(bool showing) {
    // Zero without a banner, so the same steps also undo the lift.
    const float bottom = showing ? AdScreenOverlay::kPortraitStripHeight : 0.0f;
    for (const engine::Handle<engine::GameObject>& row : {bottomContainer, modeRootP, modeRootL}) {
        auto* rect = row ? row->GetComponent<engine::RectTransform>() : nullptr;
        // Just the bottom edge moves; the left offset is kept.
        if (rect) rect->SetOffsetMin({rect->offsetMin().x, bottom});
    }
    // The portrait column of six modes has no room to spare: it keeps its top and gives up the strip's
    // height at its bottom, so the rows below it rise without covering its last button.
    if (modeRootP) {
        // 6 * 114 - 14 = 670. A strip 67 high would give a scale of 603 / 670 = 0.9; without a
        // banner the scale returns to 1.
        constexpr float kColumnHeight = 6 * 114.0f - 14.0f;
        const float scale = (kColumnHeight - bottom) / kColumnHeight;
        modeRootP->transform().localScale = engine::Vector3{scale, scale, 1};
    }
}

void MainMenu::OpenOwedGift() {
    UserProfile* profile = UserProfile::Instance();
    StackManager* stack = StackManager::Instance();
    // A gift that can't be shown now is not marked as given here, so it stays owed.
    if (!profile || !stack || !profile->IsGiftOwed()) return;
    const RemoteConfig* config = RemoteConfig::instance();
    // A missing config counts as the single-gift variant.
    const bool threeGifts = config && config->remoteConfigData.abtest_levelcomplete_3_gift_on == 1;
    // The three-gift variant waits for the player's own claim; the consent and other popups go first.
    if (threeGifts || stack->PeekScreenName() != screen_names::kMainMenu) return;
    if (engine::GameObject* opened = stack->SpawnUIScreen(screen_names::kGiftBarRewardPopup)) {
        if (auto* gift = opened->GetComponent<GiftRewardPopup>()) gift->marksFirstGift = true;
    }
}

void MainMenu::ShowSavedCoins() {
    UserProfile* profile = UserProfile::Instance();
    if (coinText && profile) coinText->text = std::to_string(profile->GetTotalCoin());
}

void MainMenu::Start() {
    // Makes StartAnimation play the full opening, so it has to be set before the restart.
    isFromStart = true;
    RestartAnimation();
    if (UIAudioController::Exists()) UIAudioController::Instance().EnableBGSoundForMainMenu();
    if (StackManager* stack = StackManager::Instance()) stack->PushScreen(gameObject());
    UserProfile* profile = UserProfile::Instance();
    if (coinText && profile) coinText->text = std::to_string(profile->GetTotalCoin());
    // The flag lives in the profile, so a menu built again does not start the puzzle timer a
    // second time.
    if (profile && profile->singleCallForDailyPuzzle) {
        profile->Daily_Puzzle_timer();
        profile->singleCallForDailyPuzzle = false;
    }
    if (profile && !profile->returnToMainMenu) Invoke("CheckForOtherPopups", 3.0f);
    // Planned after the other popups with the same delay. If one of them has opened by then, the
    // menu is no longer on top and OpenOwedGift backs out.
    if (profile && !profile->returnToMainMenu) Invoke("OpenOwedGift", 3.0f);
    Invoke("DP_1hourRemainingPopup", 3.0f);
    RouteConsent();
    if (facebookBtn) {
        if (engine::GameObject* reward = facebookBtn->FindChild("imgFbIcon_sliced/100_text")) {
            const RemoteConfig* config = RemoteConfig::instance();
            // 100 is shown when no config has been loaded.
            const int coins = config ? config->remoteConfigData.fb_login_reward : 100;
            if (auto* text = reward->GetComponent<engine::Text>()) text->text = std::to_string(coins);
        }
    }
}

void MainMenu::CopyBetCoinValue() {
    // A player who has not saved a stake yet gets 50.
    if (UserProfile* profile = UserProfile::Instance())
        profile->multiplayer_betCoinValue = engine::Prefs::GetInt("multiplayer_betCoinValue", 50);
}

void MainMenu::AddPlaceholderTitle() {
    engine::GameObject& title = engine::GameObject::Create("Text-Title", &gameObject());
    // Inactive while it is put together, so the locale component first comes alive with its txtID
    // set.
    title.SetActive(false);
    auto& rect = title.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.75f}, {0.5f, 0.75f});
    rect.SetSizeDelta({560, 120});
    auto& text = title.AddComponent<engine::Text>();
    text.text = "Corridors";
    text.fontSize = 72;
    text.alignment = engine::TextAnchor::MiddleCenter;
    title.AddComponent<LocaleText_uGUI>().txtID = "txtGameTitle";
    title.SetActive(true);
}

void MainMenu::RouteConsent() {
    // A missing key means the consent question is still open. It is asked alone; the offer below
    // waits for a later start.
    if (!engine::Prefs::HasKey("GDPRPopup")) {
        if (UserProfile* profile = UserProfile::Instance()) profile->IsGdprDone = false;
        if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(screen_names::kGDPRPopup);
        return;
    }
    // Just a stored 0 leads to the offer. An unset value reads as -1 and, like any other non-zero
    // value, is stored as 1 without a popup.
    if (engine::Prefs::GetInt("PersonalizeOfferAcceptSet", -1) != 0) {
        engine::Prefs::SetInt("PersonalizeOfferAcceptSet", 1);
        return;
    }
    StackManager* stack = StackManager::Instance();
    engine::GameObject* offer = stack ? stack->SpawnUIScreen("PersonalizeOfferAccept", false, true) : nullptr;
    if (auto* rect = offer ? offer->GetComponent<engine::RectTransform>() : nullptr) {
        rect->SetAnchoredPosition({0, 0});
        offer->transform().localScale = engine::Vector3{1, 1, 1};
    }
}

// ---- lock badges and the achievement badge ---------------------------------------------------------

void MainMenu::UpdateLockStatusOfModes() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    // Each mode shows either its lock or its info button, so both lists follow the one answer.
    const bool locked = AreOtherModesLocked();
    for (const auto& badge : lockBtns) Show(badge, locked);
    for (const auto& info : infoBtns) Show(info, !locked);
}

void MainMenu::OnNotificationStatus() {
    notificationStatus = 0;
    if (UserDataManager* store = UserDataManager::instance()) {
        for (const Achievements& achievement : store->achDetails) {
            if (!achievement.isShow) continue;
            // The star count serves as the index of the target in progress. With all targets
            // reached it equals targetCount and is moved back to the last one: 3 stars of 3 look
            // at index 2, 1 star at index 1.
            int s = achievement.star;
            if (s == achievement.targetCount) s -= 1;
            // An achievement whose data does not fit its target list is passed over.
            if (s < 0 || s >= static_cast<int>(achievement.target.size())) continue;
            const Ach_Target& target = achievement.target[static_cast<std::size_t>(s)];
            // Each achievement adds at most one to the badge, even if earlier rewards also wait.
            if (target.targetCompleted && !target.rewardCollected) ++notificationStatus;
        }
    }
    if (notificationStatus == 0) {
        Show(achievementNotification, false);
        return;
    }
    // Shown before the search for its text, which would miss children of a hidden badge.
    Show(achievementNotification, true);
    if (auto* count = achievementNotification
                          ? achievementNotification->GetComponentInChildren<engine::Text>()
                          : nullptr)
        count->text = std::to_string(notificationStatus);
    StackManager* stack = StackManager::Instance();
    // The help is counted just when the menu is the top screen, so a refresh under a popup uses up
    // none of its showings. The count goes on rising after the maximum, and the help then stays
    // away.
    if (stack && stack->PeekScreenName() == gameObject().name()) {
        const int shown = engine::Prefs::GetInt("achHelpDisplayCnt", 0) + 1;
        engine::Prefs::SetInt("achHelpDisplayCnt", shown);
        if (shown <= UserProfile::AchHelpDisplayMaxCount) Show(AchievementHelp, true);
    }
}

void MainMenu::OnAchievementHelpBG() {
    InputController::Instance().DisableInputForDelay(0.5001f);
    Show(AchievementHelp, false);
}

// ---- animations ------------------------------------------------------------------------------------

namespace {

// A window over the menu (the daily reward, a notice) hides its buttons: their beat would only keep the
// screen redrawing under it.
bool CoveredByAnotherScreen(const engine::GameObject& menu) {
    const StackManager* stack = StackManager::Instance();
    if (!stack) return false;
    // Walks from the top of the stack down. The first live, active screen decides; destroyed and
    // hidden ones are skipped, and an empty stack counts as not covered.
    for (auto it = stack->GameWindowStack.rbegin(); it != stack->GameWindowStack.rend(); ++it) {
        const engine::GameObject* screen = it->get();
        if (!screen || !screen->activeInHierarchy()) continue;
        return screen != &menu;
    }
    return false;
}

}  // namespace

engine::Routine MainMenu::ButtonAnim() {
    for (;;) {
        co_await engine::WaitForSeconds(0.5f);
        // The list works as a bag: each of the three numbers is drawn once before it is filled
        // again, so no button waits longer than the rest of two rounds. After 1 is drawn from 0,
        // 1, 2, the next draw is between 0 and 2.
        if (rndNo.empty()) rndNo = {0, 1, 2};
        const int at = engine::Random::Range(0, static_cast<int>(rndNo.size()));
        const int v = rndNo[static_cast<std::size_t>(at)];
        rndNo.erase(rndNo.begin() + at);
        // A number beyond the list gives no button, and the turn ends after its half second.
        engine::GameObject* button = v < static_cast<int>(ButtonanimatorList.size())
                                         ? ButtonanimatorList[static_cast<std::size_t>(v)].get()
                                         : nullptr;
        if (button && button->activeInHierarchy()) {
            // The loop sleeps for seconds below and the button may be destroyed meanwhile; the
            // handle then tests as empty where a plain pointer would dangle.
            engine::Handle<engine::GameObject> held(button);
            // Under a window the turn passes without a beat.
            const bool beats = !CoveredByAnotherScreen(gameObject());
            auto* animator = button->GetComponent<engine::Animator>();
            if (animator && beats) animator->SetEnabled(true);
            animator = nullptr;  // the button may be gone after the wait
            // The third button gets a longer turn, 4.1 seconds against 2.1.
            co_await engine::WaitForSeconds(v == 2 ? 4.1f : 2.1f);
            co_await engine::WaitForSeconds(0.5f);
            // Uses the answer from before the wait, so a beat that was started is also ended if a
            // window has opened since.
            if (held && beats) {
                animator = held->GetComponent<engine::Animator>();
                if (animator) animator->SetEnabled(false);
                // Off and on again puts the button back as the template made it.
                held->SetActive(false);
                held->SetActive(true);
            }
        }
        if (rndNo.empty()) rndNo = {0, 1, 2};
    }
}

void MainMenu::RestartAnimation() {
    // Two turns of the screen in quick succession must not leave two layouts running; the first is
    // dropped and the last one decides.
    StopCoroutine("StartAnimation");
    StartCoroutine("StartAnimation", StartAnimation());
}

engine::Routine MainMenu::StartAnimation() {
    co_await engine::WaitForSeconds(0.35f);
    // Read after the wait, so the layout follows the orientation at that moment and not the one at
    // the call.
    const bool portrait = OrientationDetector::IsPortrait();
    Show(modeRootP, portrait);
    Show(modeRootL, !portrait);
    PlaceHeading(gameObject(), SpotAdObject.get(), portrait);
    // A turn of the screen needs just the new layout; the containers below belong to the opening.
    if (!isFromStart) {
        co_await engine::NextFrame{};
        isFromStart = false;
        co_return;
    }
    co_await engine::WaitForSeconds(0.2f);
    Show(bottomContainer, true);
    Show(middleContainer, true);
    // Keeps isFromStart set for another 0.6 seconds, about 1.15 after the start in all. A restart
    // within that time plays the opening again instead of losing the containers.
    for (int i = 0; i < 3; ++i) co_await engine::WaitForSeconds(0.2f);
    isFromStart = false;
}

void MainMenu::SpotAdShow() {
    SpotAdController* ads = SpotAdController::instance();
    if (!SpotAdObject) return;
    // Runs on each enable and again when the ad controller reports that it has started, so an ad
    // not ready at first still appears later.
    if (!ads || !ads->IsSpotAdShow) {
        SpotAdObject->SetActive(false);
        return;
    }
    if (auto* icon = SpotAdObject->GetComponent<SpotAdMainScreen>()) icon->IconChange();
    SpotAdObject->SetActive(true);
    // With a speed-based tween the 5 is scale units per second, not a duration, so the time
    // depends on how far the scale has to go.
    engine::DOScale(SpotAdObject->transform(), scaleValueBig, 5)
        .SetSpeedBased(true)
        .SetEase(engine::Ease::OutBack);
}

// ---- side buttons ----------------------------------------------------------------------------------

void MainMenu::OnAchievementButtonPressed() {
    // The press handlers pass on the name of a method registered in Awake, which then opens the
    // screen.
    PressButton(*this, "OnAchievementButton");
}
void MainMenu::OnSettingButtonPressed() {
    PressButton(*this, "OnSettingButton");
}
void MainMenu::OnMoreAppsButtonPressed() {
    PressButton(*this, "OnMoreAppsButton");
}
void MainMenu::OnEditProfileButtonPressed() {
    PressButton(*this, "OnEditProfileButton");
}
void MainMenu::OnFacebookButtonPressed() {
    PressButton(*this, "OnFacebookButton");
}

void MainMenu::OnSpotShopButtonPressed() {
    // Tested here because the next line changes the scene: a press during an input lock must not
    // remove the hand.
    if (!InputController::canInput()) return;
    // The customise tip hangs its hand on this very button, so the hand goes when the button has
    // been found.
    if (engine::GameObject* hand = engine::GameObject::Find("HandContent")) engine::Destroy(*hand);
    PressButton(*this, "OnSpotShopButton");
}

void MainMenu::OnCreatorButtonPressed() {
    if (!InputController::canInput()) return;
    // The lock covers the delay before the popup is spawned, so a second tap can't ask for
    // another.
    InputController::Instance().DisableInputForDelay(1);
    UIAudioController::Instance().OnButtonTap();
    Invoke("OnCreatorButton", Constants::MethodInvokeDelay);
}

void MainMenu::OnAchievementButton() {
    StackManager::Instance()->SpawnUIScreen(screen_names::kAchievementScreen, false, true);
}
void MainMenu::OnSettingButton() {
    StackManager::Instance()->SpawnUIScreen(screen_names::kSettingsPopup, false, true);
}
void MainMenu::OnEditProfileButton() {
    StackManager::Instance()->SpawnUIScreen(screen_names::kEditProfilePopup, false, true);
}
void MainMenu::OnCreatorButton() {
    StackManager::Instance()->SpawnUIScreen(screen_names::kCreatorPopup, false, true);
}

void MainMenu::OnMoreAppsButton() {
    const SpotAdController* ads = SpotAdController::instance();
    // Without the ad controller, or before its ads are available, the offline list opens instead.
    const bool catalogue = ads && ads->IsSpotAdAvailable;
    StackManager::Instance()->SpawnUIScreen(
        catalogue ? screen_names::kMoreGamesMainMenu : screen_names::kMoreGamesOfflineFinal, false, true);
}

void MainMenu::OnCustomizeHelpTip() {
    // The timed call outlives the menu being hidden again; the tip belongs only over the menu itself.
    StackManager* stack = StackManager::Instance();
    if (!stack || !gameObject().activeInHierarchy() || stack->PeekScreenName() != screen_names::kMainMenu)
        return;
    engine::GameObject* popup = stack->SpawnUIScreen(screen_names::kHelpTipsPopup, false, true);
    // The tip number must reach the popup after the spawn; until OnPlayHelpTip runs, it has no
    // target and no text.
    if (auto* tips = popup ? popup->GetComponent<HelpTipsPopup>() : nullptr)
        tips->OnPlayHelpTip(HelpTipsPopup::kCustomiseTip, btnCustmize_P.get());
}

engine::GameObject* MainMenu::ShownClassicButton() const {
    // Each layout has its own classic button; the tip points at the one on screen.
    if (btnClassicModeL && btnClassicModeL->activeInHierarchy()) return btnClassicModeL.get();
    // Also the answer when neither button is visible, so the caller has to expect a hidden or
    // missing one.
    return btnClassicMode.get();
}

void MainMenu::OnDisplayHelpTips() {
    if (Constants::isCreator) {
        // A creator sees no tips, so this one is marked as done without being shown.
        engine::Prefs::SetInt(HelpTipsPopup::DoneKey(HelpTipsPopup::kMainMenuTip), 1);
        return;
    }
    // 1 is also the value when nothing is stored, so the tip plays for a new player and not after
    // the 2 below.
    if (engine::Prefs::GetInt("GDPRPopupNewFlow", 1) != 1) return;
    StackManager* stack = StackManager::Instance();
    // Checked before the 2 is written, so a call that comes while the menu is hidden does not use
    // up the tip.
    if (!stack || !gameObject().activeInHierarchy()) return;
    engine::Prefs::SetInt("GDPRPopupNewFlow", 2);
    if (classicbutton) classicbutton->SetEnabled(true);
    engine::GameObject* popup = stack->SpawnUIScreen(screen_names::kHelpTipsPopup, false, true);
    if (auto* tips = popup ? popup->GetComponent<HelpTipsPopup>() : nullptr)
        tips->OnPlayHelpTip(HelpTipsPopup::kMainMenuTip, ShownClassicButton());
}

void MainMenu::OnSpotShopButton() {
    if (btnCustmize_P) {
        // A canvas still raised by the tip would draw the button over the shop.
        if (auto* canvas = btnCustmize_P->GetComponent<engine::Canvas>()) canvas->overrideSorting = false;
    }
    StackManager::Instance()->SpawnUIScreen(screen_names::kCustomizeShopPopup, false, 0, true, false);
}

void MainMenu::OnFacebookButton() {
    UserProfile* profile = UserProfile::Instance();
    // No profile, no connection and Facebook being switched off all lead to the same notice.
    if (!profile || !profile->isInternetAvailable(false) || !Constants::IsFacebookAvailable) {
        StackManager::Instance()->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
        return;
    }
    FacebookManager* social = FacebookManager::Instance();
    // For a player already logged in the press does nothing.
    if (social && !social->IsUserLoggedIn()) social->Login();
}

void MainMenu::ReplaceSoundPopupCalling() {
    StackManager::Instance()->SpawnUIScreen("ReplaceSound", false, true);
}

void MainMenu::CallBrightnessPopup() {
    StackManager* stack = StackManager::Instance();
    // The count below rises just when the popup is really asked for, with the menu on top.
    if (!stack || stack->PeekScreenName() != gameObject().name()) return;
    engine::Prefs::SetInt("BrightnessPopupCount", engine::Prefs::GetInt("BrightnessPopupCount", 0) + 1);
    stack->SpawnUIScreen(screen_names::kBrightnessPopup, false, true);
}

}  // namespace game
