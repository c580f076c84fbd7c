#pragma once
// The hub screen and the bottom entry of the stack. Its mode buttons hold the lock, level-pack and
// first-play rules of every single-player mode; its side buttons lead to the other screens. It is
// hidden while a full screen covers it and shown again on return, so its enable step runs each time.

#include <optional>
#include <string>
#include <vector>

#include "base/ProfileEnums.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/time/DateTime.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class MainMenu final : public Screen {
public:
    // The menu in the scene, found on first use and cached; never made on demand.
    static MainMenu* Instance();
    // The "MainMenu" screen template: both orientations' mode buttons, side buttons and badges.
    static void RegisterTemplate();

    // ---- From the template
    std::vector<engine::Handle<engine::GameObject>> lockBtns;
    std::vector<engine::Handle<engine::GameObject>> infoBtns;
    engine::Handle<engine::GameObject> multiplayerBtn;
    engine::Handle<engine::GameObject> multiplayerBtnL;
    engine::Handle<engine::GameObject> modeRootP;
    engine::Handle<engine::GameObject> modeRootL;
    engine::Handle<engine::GameObject> bottomContainer;
    engine::Handle<engine::GameObject> middleContainer;
    std::vector<engine::Handle<engine::GameObject>> ButtonanimatorList;
    std::vector<int> rndNo = {0, 1, 2};
    bool isFromStart = false;
    engine::Handle<engine::GameObject> achievementNotification;
    engine::Handle<engine::GameObject> AchievementHelp;
    int notificationStatus = 0;
    engine::Handle<engine::Text> coinText;
    engine::Handle<engine::GameObject> facebookBtn;
    engine::Handle<engine::GameObject> SpotAdObject;
    engine::Vector3 scaleValueBig{1, 1, 1};
    engine::Handle<engine::GameObject> btnCustmize_P;
    engine::Handle<engine::GameObject> btnClassicMode;
    // The same button in the landscape layout.
    engine::Handle<engine::GameObject> btnClassicModeL;
    engine::Handle<engine::Button> classicbutton;

    // ---- Start-up popups: the ones already offered in this run ("LoginToFacebookPopup",
    // "DailyRewardPopup"); made on the first run of the chain.
    std::optional<std::vector<std::string>> PopUpShowInSessionList;

    // ---- Weekly entry
    bool isNewAvailable = false;
    engine::DateTime oldDate;
    engine::Handle<engine::Text> txt_timer;
    int currentDay = 2;
    engine::Handle<engine::Text> txt_collect;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // ---- Mode buttons: input shut for 1 s, then the routine does its own waiting.
    void OnClassicButtonPressed();
    void OnExpertButtonPressed();
    void OnTimerButtonPressed();
    void OnNightButtonPressed();
    void OnHardButtonPressed();
    engine::Routine OnClassicButton();
    engine::Routine OnExpertButton();
    engine::Routine OnTimerButton();
    engine::Routine OnNightButton();
    engine::Routine OnHardButton();

    void OnMultiplayerButtonPressed();
    engine::Routine OnMultiplayerButton();
    void OnOwnPuzzleButtonPressed();
    engine::Routine OnOwnPuzzleButton();
    void OnEnemyTrapButtonPressed();
    // 1 classic, 2 enemy, 3 slippery, 4 trap, 5 multiplayer; any other id opens nothing.
    void OnInfoButtonPressed(int id);

    // ---- Side buttons
    void OnAchievementButtonPressed();
    void OnSettingButtonPressed();
    void OnMoreAppsButtonPressed();
    void OnEditProfileButtonPressed();
    void OnSpotShopButtonPressed();
    void OnFacebookButtonPressed();
    void OnCreatorButtonPressed();
    void OnAchievementHelpBG();

    // Recounts the achievement rewards waiting and shows the badge (and, twice ever, its bubble).
    void OnNotificationStatus();
    // The menu's lock rule, which every screen that shows a lock follows: true while the player has
    // not passed the unlock level in classic.
    static bool AreOtherModesLocked();
    // Lock badges on the locked modes, info buttons on the open ones.
    void UpdateLockStatusOfModes();
    void ManageStaticBannerForWSA() {}
    void ReplaceSoundPopupCalling();
    void CallBrightnessPopup();

    // ---- Start-up popups and tips
    // Offers the social login, then the day's reward, each at most once a run.
    void CheckForOtherPopups();
    void CallFBLoginPopup();
    void CallDailyRewardScreen();
    // The daily puzzle's last-hour reminder, checked a little after the menu opens.
    void DP_1hourRemainingPopup();
    // The data-erasure notice while an erasure is pending.
    void CheckForDelete();
    void SpawnPersonaizeAlert();
    // The first tip of a new player, pointing at the classic button; the consent popups call it by
    // name once they have closed.
    void OnDisplayHelpTips();
    void OnCustomizeHelpTip();

    // ---- Weekly entry
    void StartTimer();
    void DP24HoursTimer();
    void OnWeeklyChallengeButtonPressed();
    void OnWeeklyChallengeButton();
    // The daily puzzle's way in: its popup while a play is left in the window, else the wait.
    void OnDailyChallengeButtonPressed();
    void OnDailyChallengeButton();
    void OnLocalChanged();
    // Keeps the menu's rows clear of the ad banner's strip while one shows.
    void OnBannerShowing(bool showing);
    // The strip's day markers, bar and texts; the template binds it to the strip's refresh.
    void WeeklyChallengeUIManage();

private:
    // Asks for consent on the first launch; afterwards settles the personalised-ads answer.
    void RouteConsent();
    // The game's name over the menu while the menu has nothing else to show.
    void AddPlaceholderTitle();
    engine::Routine ModeRoutine(GameModes mode);
    engine::Routine MultiplayerRoutine();
    void StartModeRoutine(const char* name, engine::Routine routine);
    void OnEnemyTrapButton();
    void OpenInfoPopup(GameModes mode);
    void OnClassicInfoButton() { OpenInfoPopup(GameModes::ClassicMode); }
    void OnEnemyInfoButton() { OpenInfoPopup(GameModes::EnemyMode); }
    void OnSlipperyInfoButton() { OpenInfoPopup(GameModes::SlipperyMode); }
    void OnTrapInfoButton() { OpenInfoPopup(GameModes::TrapMode); }
    void OnMultiplayerInfoButton() { OpenInfoPopup(GameModes::MultiplayerMode); }
    void OnAchievementButton();
    void OnSettingButton();
    void OnMoreAppsButton();
    void OnEditProfileButton();
    void OnSpotShopButton();
    void OnFacebookButton();
    void OnCreatorButton();

    engine::Routine ButtonAnim();
    engine::Routine StartAnimation();
    void RestartAnimation();
    void SpotAdShow();
    void CopyBetCoinValue();
    // Goes back through the stack once or twice: the first call closes a screen over the menu or,
    // with the menu on top, hides it.
    static void GoBack(int times);

    engine::GameObject* ShownClassicButton() const;
    bool IsTopScreen() const;
    bool WasOffered(const std::string& popup) const;
    engine::Text* TimerText();

    void ShowSavedCoins();
    // A gift bar left full by a run that ended before its gift was paid opens the gift now.
    void OpenOwedGift();
    engine::Subscription coinsChanged_;
    engine::Subscription orientationChanged_;
    engine::Subscription localeChanged_;
    engine::Subscription spotAdReady_;
    engine::Subscription achievementsChanged_;
    engine::Subscription bannerShowing_;
    // Kept while the menu lives: a popup may close while the menu is hidden behind it.
    engine::Subscription dailyRewardClosed_;
    static inline engine::Handle<MainMenu> instance_;
};

}  // namespace game
