/*
 * Runs the league-up screen and closes the league info popup. When the league-up screen is enabled
 * it pays the reward at once, then plays a timed show: the emblem grows, sparkles start and coins
 * fly to the counter. A rewarded video can pay the same sum once more. Its completion comes back
 * through an event subscription that lasts only while the screen is enabled. Button handlers and
 * delayed steps are reached by name, so the strings given to PressButton and Invoke must match
 * those registered in Awake.
 */
#include "menus/online/LeagueScreens.h"

#include <string>

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/notices/ThanksForWatchingPopup.h"
#include "online/league/setPlayerLeague.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "online/sound/MatchSounds.h"

namespace game {

const char* levelUpScreen::LeagueNameID(int league) {
    // Leagues count from 1 and the table from 0, so league 1 gives index 0, "txt_beginner", and
    // league 10 gives index 9, "txt_champions". Clamping before subtracting keeps the index inside
    // the table.
    static constexpr const char* kNames[UserProfile::kLeagueCount] = {
        "txt_beginner", "txt_student", "txt_trainee", "txt_semiPro",      "txt_professional",
        "txt_expert",   "txt_scholar", "txt_master",  "txt_grandmaster", "txt_champions"};
    return kNames[UserProfile::ClampLeague(league) - 1];
}

void levelUpScreen::Awake() {
    RegisterMethod("OnFreeVideoButton", &levelUpScreen::OnFreeVideoButton);
    RegisterMethod("onCloseButton", &levelUpScreen::onCloseButton);
    RegisterMethod("OnVideoAdCompleted", &levelUpScreen::OnVideoAdCompleted);
    RegisterMethod("coinanim", &levelUpScreen::coinanim);
}

// The coins are paid here and not when the flight lands, so closing the screen during the
// animation loses nothing. Without a profile the screen shows league 1 and pays nothing.
void levelUpScreen::OnEnable() {
    coinValue = RemoteConfigValues().multiplayer_LevelUP_CoinValue;
    UserProfile* profile = UserProfile::Instance();
    UserLeagueNo = UserProfile::ClampLeague(profile ? profile->GetUserLeague(false) : 1);
    if (CoinText) CoinText->text = std::to_string(coinValue);
    if (LeagNOText) LeagNOText->text = std::to_string(UserLeagueNo);
    if (LeagNameText) LeagNameText->text = LocalizationExtention::GetTextFromID(LeagueNameID(UserLeagueNo));
    if (LeagImg) {
        LeagImg->color = setPlayerLeague::StarColour(UserLeagueNo);
        // The emblem starts at no size, so that starAnim has something to grow from.
        LeagImg->gameObject().transform().localScale = engine::Vector3{0, 0, 1};
    }
    // The handler captures this, so the subscription must not outlive the enabled screen;
    // OnDisable resets it.
    completed_ = AdMobController::OnAdVideoCompleted.Subscribe(
        [this](AdPlacement placement) { AdMobAds_OnAdVideoCompleted(placement); });
    if (profile) profile->UpdateTotalCoin(coinValue, CoinType::freeCoins, false);
    engine::Log::Info("league-up: league " + std::to_string(UserLeagueNo) + " pays " + std::to_string(coinValue));
    StartCoroutine("starAnim", starAnim());
}

void levelUpScreen::OnDisable() {
    completed_.Reset();
}

// Timeline from enabling: the emblem starts growing at 1.0 s and takes 0.5 s, the sparkles start
// at 1.3 s, and the coins at 1.6 s, just after the emblem has reached its size.
engine::Routine levelUpScreen::starAnim() {
    co_await engine::WaitForSeconds{1.0f};
    if (LeagImg) engine::DOScale(LeagImg->gameObject().transform(), 1.2f, 0.5f);
    co_await engine::WaitForSeconds{0.3f};
    if (particle_level_up) particle_level_up->SetActive(true);
    Invoke("coinanim", 0.3f);
}

void levelUpScreen::coinanim() {
    if (coinAnimObj && coinContainer) StartCoroutine(CoinCollectingAnimation(coinAnimObj, coinContainer));
}

engine::Routine levelUpScreen::CoinCollectingAnimation(engine::Handle<engine::GameObject> origin,
                                                       engine::Handle<engine::GameObject> target_ImgCoin) {
    MatchSounds::Play("CoinCollectSound");
    if (!origin || !target_ImgCoin) co_return;
    // A counter pinned by its left edge is re-pinned by its middle, staying where it is.
    if (auto* rect = target_ImgCoin->GetComponent<engine::RectTransform>(); rect && rect->pivot().x == 0) {
        // Moving the pivot from 0 to 0.5 would draw the counter half its width to the left, so
        // that half is added back: a width of 56 adds 28. The coins aim at the pivot, which is now
        // the middle.
        const float width = rect->rect().width;
        rect->SetPivot({0.5f, rect->pivot().y});
        rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{width / 2, 0});
    }
    for (int i = 0; i < kFlyingCoins; ++i) {
        if (i > 0) co_await engine::WaitForSeconds{0.04f};
        // Either object may have gone during the wait, so both handles are tested again before
        // each coin.
        if (!origin || !target_ImgCoin) co_return;
        engine::GameObject& coin = engine::Instantiate(*origin, origin->parent());
        // The copy brings the original's children along; its texts are switched off so that only
        // the coin flies.
        for (engine::Text* text : coin.GetComponentsInChildren<engine::Text>(true)) text->SetEnabled(false);
        coin.transform().localScale = engine::Vector3{1, 1, 1};
        coin.transform().SetPosition(origin->transform().position());
        coin.SetActive(true);
        if (auto* rect = coin.GetComponent<engine::RectTransform>())
            if (const auto* size = target_ImgCoin->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(size->sizeDelta());
        ++coinsInFlight;
        // The tween can finish after the screen or the coin is gone, so it holds handles and tests
        // them.
        const engine::Handle<levelUpScreen> self(this);
        const engine::Handle<engine::GameObject> flying(&coin);
        engine::DOMove(coin.transform(), target_ImgCoin->transform().position(), 0.35f).OnComplete([self, flying] {
            if (self) --self->coinsInFlight;
            if (flying) engine::Destroy(*flying);
        });
    }
}

void levelUpScreen::OnFreeVideoButtonPressed() {
    PressButton(*this, "OnFreeVideoButton");
}

void levelUpScreen::OnFreeVideoButton() {
    const UserProfile* profile = UserProfile::Instance();
    StackManager* stack = StackManager::Instance();
    if (!profile || !profile->isInternetAvailable()) {
        if (stack) stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
        return;
    }
    AdMobController* ads = AdMobController::instance();
    if (!ads || !ads->IsAdAvailable()) {
        WatchMoreVideosPopup::Open(AdPlacement::NotDefine);
        return;
    }
    // Set before the call, so a completion reported during it still counts.
    videoAsked_ = true;
    ads->ShowRewardedVideo(AdPlacement::NotDefine);
}

void levelUpScreen::AdMobAds_OnAdVideoCompleted(AdPlacement placement) {
    // The placement is not particular to this screen, so videoAsked_ ties the completion to its
    // own request, and videoPaid_ limits the extra reward to one.
    if (placement != AdPlacement::NotDefine || !videoAsked_ || videoPaid_) return;
    videoAsked_ = false;
    videoPaid_ = true;
    if (videoButton) videoButton->SetActive(false);
    if (GreatVideoBtn) GreatVideoBtn->SetActive(true);
    InputController::Instance().DisableInputForDelay(2);
    Invoke("OnVideoAdCompleted", 0.5f);
}

void levelUpScreen::OnVideoAdCompleted() {
    if (UserProfile* profile = UserProfile::Instance()) profile->UpdateTotalCoin(coinValue, CoinType::freeCoins, false);
    // The popup names both payments together, the one from OnEnable and this one: a coinValue of
    // 50 shows 100.
    ThanksForWatchingPopup::Show(coinValue * 2);
}

void levelUpScreen::onCloseButtonClick() {
    PressButton(*this, "onCloseButton", ButtonSound::Close);
}

void levelUpScreen::onCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void LeagueInfoPopup::Awake() {
    RegisterMethod("onCloseBtn", &LeagueInfoPopup::onCloseBtn);
}

void LeagueInfoPopup::OnCloseButtonPressed() {
    PressButton(*this, "onCloseBtn", ButtonSound::Close);
}

void LeagueInfoPopup::onCloseBtn() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
