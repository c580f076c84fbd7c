/*
 * Requests a banner and decides, for the screen on top, whether it shows. EnableAdMob picks the
 * unit and RequestBanner builds the view; screen changes, turns and load results then set
 * localScreenName and call RestartEvaluation. That restarts the UpdateAdsDisplayState coroutine,
 * which collects facts with ReadState, lets ShouldHide judge them and raises OnAdBannerShowing
 * after half a second. The two bannerBG flags record whether the banner is up and in which
 * orientation, and isBannerShowing reads them.
 */
#include "ads/AdMobController_Banner.h"

#include <algorithm>

#include "ads/AdMobController.h"
#include "ads/AdsServices.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "engine/platform/Screen.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"

namespace game {

namespace {

bool Online() {
    return engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable;
}

// Compares whole names, case included, so the entries in the lists below must match the stack's
// screen names exactly.
bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Exceptions to screensForHideAd: an entry matters only if it is in that list too, as ShouldHide
// looks here after a match there.
const std::vector<std::string>& LongScreens() {
    static const std::vector<std::string> list{
        "WinnerScreen",       "opponentFindScreen",  "SupportPopup",
        "PersonalizeOfferOn", "PersonalizeOfferOff", "AchievementScreen",
        "EditProfilePopup",   "PowerShopPopup",      "SelectLanguage"};
    return list;
}

// Works like LongScreens but needs the higher ratio. ReadState sets longDevice as well on such a
// device, so both lists apply there.
const std::vector<std::string>& ExtraLongScreens() {
    static const std::vector<std::string> list{"SettingsPopup", "MoreGamesOfflineFinal"};
    return list;
}

// These names are not in screensForHideAd, so in portrait they do not hide the banner by
// themselves.
const std::vector<std::string>& LandscapeOnlyScreens() {
    static const std::vector<std::string> list{
        "DailyRewardPopup", "AchievementCollectVideo", "ChestBoxInfoPopup", "LeagueInfoPopup",
        "LifeRefillPopup",  "ThanksForLife",           "RoundScreenPopup",  "levelUpScreen"};
    return list;
}

// Any orientation other than the two landscape ones counts as portrait.
bool IsLandscape() {
    const engine::ScreenOrientation o = engine::Screen::orientation();
    return o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
}

}  // namespace

const std::vector<std::string>& AdMobController_Banner::screensForHideAd() {
    static const std::vector<std::string> list{"GDPRPopup",
                                               "SettingsPopup",
                                               "EditProfilePopup",
                                               "WinnerScreen",
                                               "opponentFindScreen",
                                               "AchievementScreen",
                                               "CustomizeShopPopup",
                                               "RateUsPopup",
                                               "LikeTheGame",
                                               "RateUsStarPopup",
                                               "LoveOurGame",
                                               "PowerShopPopup",
                                               "SupportPopup",
                                               "SelectLanguage",
                                               "MoreGamesMainMenu",
                                               "MoreGamesMainMenu_Windows",
                                               "MoreGamesOfflineFinal",
                                               "MoreGamesOfflineFinal_Windows",
                                               "PersonalizeDataDeleteRequest",
                                               "PersonalizeOfferOn",
                                               "PersonalizeOfferOff",
                                               "PersonalizeDataDeleteInfo",
                                               "PersonalizeOfferAccept"};
    return list;
}

// Reads nothing but its argument, so a case can be tried without a scene. In portrait at ratio
// 2.05, WinnerScreen can keep the banner while SettingsPopup hides it; from 2.1 on both can keep
// it.
bool AdMobController_Banner::ShouldHide(const BannerScreenState& s) {
    // Applies on every screen. The value 0, which ReadState gives when the hook is not set, does
    // not hide.
    if (s.lastUnlockedClassicLevel == 1) return true;
    if (Contains(screensForHideAd(), s.screen)) {
        // Long portrait screens have room for the banner under these.
        const bool keptLong = !s.landscape && ((s.longDevice && Contains(LongScreens(), s.screen)) ||
                                               (s.extraLongDevice && Contains(ExtraLongScreens(), s.screen)));
        // A kept screen still goes through the checks below, so the hide flag or a running help
        // can hide the banner after all.
        if (!keptLong) return true;
    }
    if (s.landscape && Contains(LandscapeOnlyScreens(), s.screen)) return true;
    if (s.landscape && s.screen == "Gameplay" && s.circleBoard) return true;
    return s.hideFlag || s.helpCondition;
}

void AdMobController_Banner::Awake() {
    if (!instance_) instance_ = this;
}

void AdMobController_Banner::OnEnable() {
    // The subscriptions are members so that OnDisable can end them; the lambdas use this and must
    // not outlive the component.
    screenStatus_ = StackManager::OnScreenStatusChangedEvent.Subscribe(
        [this](bool spawned, const std::string& name, bool hide) {
            OnScreenStatusChanged(spawned, name, hide);
        });
    orientation_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](ScreenOrientation) { OnOrientationChanged(); });
}

void AdMobController_Banner::OnDisable() {
    screenStatus_.Reset();
    orientation_.Reset();
}

void AdMobController_Banner::OnDestroy() {
    // Unhooked before the view is freed, since its callbacks hold a raw this.
    if (registeredEvents && bannerView_) bannerView_->UnhookAll();
    registeredEvents = false;
    bannerView_.reset();
    if (instance_.get() == this) instance_.Reset();
}

void AdMobController_Banner::Update() {
    engine::ads::AdNetwork::Pump(engine::Time::realtimeSinceStartup);
}

void AdMobController_Banner::EnableAdMob() {
    const auto& services = AdsServices::Get();
    const bool test =
        AdMobController::IsDevelopmentBuild || (services.IsLocalTestUser && services.IsLocalTestUser());
    adUnitId = test ? adUnitIdGoogleTest : adUnitIdGoogleLive;
    // RequestBanner refuses to run until this is set, so the unit id is chosen before any request.
    isInitialized = true;
    RequestBanner();
}

void AdMobController_Banner::RequestBanner() {
    if (!Online() || !isInitialized) return;
    // Marks the next load as the answer to this request; HandleLoaded clears it and logs further
    // loads of the same view as refreshes.
    requestFlag = true;
    AdsServices::Event("ads_banner_request");
    if (bannerView_) bannerView_->UnhookAll();
    bannerView_.reset();
    // The new view has nothing to show yet, so evaluations hide the banner until HandleLoaded
    // runs.
    isBannerAdLoaded = false;
    const engine::Rect safe = engine::Screen::safeArea();
    // An empty safe area falls back to the full screen width.
    const float width = safe.width > 0 ? safe.width : static_cast<float>(engine::Screen::width());
    const float scale = std::max(1.0f, engine::Screen::dpi() / 160.0f);
    // The width is passed in density-independent units, with 160 dpi as scale 1: 1080 pixels at
    // 480 dpi give 360. Below 160 dpi the scale stays 1.
    bannerView_ = std::make_unique<engine::ads::BannerView>(adUnitId, static_cast<int>(width / scale));
    bannerView_->OnAdLoaded = [this] { StartCoroutine(HandleLoaded()); };
    bannerView_->OnAdFailedToLoad = [this](const engine::ads::AdError& e) {
        StartCoroutine(HandleFailedToLoad(e));
    };
    bannerView_->OnAdOpening = [this] { StartCoroutine(HandleOpening()); };
    registeredEvents = true;
    engine::ads::AdRequest request;
    request.extras["npa"] = std::to_string(AdMobController::npaValue);
    bannerView_->LoadAd(request);
}

std::string AdMobController_Banner::TopScreenName() const {
    const StackManager* stack = StackManager::Instance();
    return stack ? stack->PeekScreenName() : std::string();
}

// Stopping the named routine first means that only the latest trigger finishes; a judgement cut
// off during its wait raises no event.
void AdMobController_Banner::RestartEvaluation() {
    StopCoroutine("UpdateAdsDisplayState");
    StartCoroutine("UpdateAdsDisplayState", UpdateAdsDisplayState());
}

void AdMobController_Banner::OnScreenStatusChanged(bool isSpawned, const std::string& screenName, bool hide) {
    localIsSpawn = isSpawned;
    localScreenName = screenName;
    // Kept until the next screen event, so judgements after a turn or a load reuse it.
    localHideforSomeCondition = hide;
    RestartEvaluation();
}

void AdMobController_Banner::OnOrientationChanged() {
    // Until the new judgement ends, isBannerShowing reports false, even if the view was up before
    // the turn.
    bannerBGPotraitOn = false;
    bannerBGLandscapeOn = false;
    // A turn carries no screen name, so the top of the stack supplies it.
    localScreenName = TopScreenName();
    RestartEvaluation();
}

void AdMobController_Banner::ShowBannerAdsAfterHelp() {
    OnOrientationChanged();
}

// Judges the top screen again but, unlike a turn, leaves the bannerBG flags as they are until the
// result is known.
void AdMobController_Banner::CheckForCircle() {
    localScreenName = TopScreenName();
    RestartEvaluation();
}

BannerScreenState AdMobController_Banner::ReadState(std::string screen) const {
    const auto& services = AdsServices::Get();
    BannerScreenState state;
    state.screen = std::move(screen);
    state.landscape = IsLandscape();
    const float ratio = OrientationDetector::ScreenAspectRatio();
    state.longDevice = ratio >= 2.0f;
    state.extraLongDevice = ratio >= 2.1f;
    state.lastUnlockedClassicLevel =
        services.LastUnlockedClassicLevel ? services.LastUnlockedClassicLevel() : 0;
    state.hideFlag = localHideforSomeCondition;
    state.helpCondition = services.BoardHelpCondition && services.BoardHelpCondition();
    state.circleBoard = services.BoardIsCircle && services.BoardIsCircle();
    return state;
}

void AdMobController_Banner::HideBanner() {
    // The view is kept, so a later screen can show it without a new request.
    if (bannerView_) bannerView_->Hide();
    bannerBGPotraitOn = false;
    bannerBGLandscapeOn = false;
}

void AdMobController_Banner::HideHouseAd() {
    if (engine::GameObject* house = HouseAds.get()) house->SetActive(false);
}

// The house banner that would stand in for a missing network banner; no screen asks for it yet.
void AdMobController_Banner::IntiateHouseAd() {
    if (engine::GameObject* house = HouseAds.get()) house->SetActive(true);
}

engine::Routine AdMobController_Banner::UpdateAdsDisplayState() {
    // An empty name means there is no screen to judge; the routine ends without an event or a
    // count.
    if (localScreenName.empty()) co_return;
    // An opening screen is judged by the name in its event. When one closes, that name only serves
    // as the trigger and the screen now on top is judged.
    std::string screen = localIsSpawn ? localScreenName : TopScreenName();
    // Each trigger's name is used once; the next trigger has to set it again.
    localScreenName.clear();
    const bool hide = ShouldHide(ReadState(screen));
    if (hide || !isBannerAdLoaded) {
        const bool house = !hide && Contains(screensForHouseAd, screen);
        if (house) {
            co_await engine::WaitForSeconds{0.5f};
            HideBanner();
            IntiateHouseAd();
        } else {
            // Hiding happens at once and only the event waits, whereas showing waits first and
            // then raises the event directly.
            HideBanner();
            HideHouseAd();
            co_await engine::WaitForSeconds{0.5f};
        }
        ++evaluations;
        OnAdBannerShowing.Invoke(house);
        co_return;
    }
    HideHouseAd();
    co_await engine::WaitForSeconds{0.5f};
    const bool landscape = IsLandscape();
    bannerBGPotraitOn = !landscape;
    bannerBGLandscapeOn = landscape;
    // The view may have been removed during the wait, so it is checked again.
    if (bannerView_) bannerView_->Show();
    ++evaluations;
    OnAdBannerShowing.Invoke(true);
}

// Hides without judging the screen or changing localScreenName, so a later evaluation can bring
// the banner back.
engine::Routine AdMobController_Banner::HideBannerAndHouseAd() {
    HideBanner();
    HideHouseAd();
    co_await engine::WaitForSeconds{0.5f};
    OnAdBannerShowing.Invoke(false);
}

engine::Routine AdMobController_Banner::HandleLoaded() {
    co_await engine::WaitForEndOfFrame{};
    isBannerAdLoaded = true;
    // An evaluation with an empty name would end without a result, so the load waits for the stack
    // and its first named screen.
    while (!StackManager::Instance() || StackManager::Instance()->PeekScreenName().empty())
        co_await engine::NextFrame{};
    localScreenName = TopScreenName();
    RestartEvaluation();
    if (bannerView_) {
        if (const engine::ads::ResponseInfo* info = bannerView_->GetResponseInfo()) {
            AdsServices::CrashKey("banner_ad_response_id", info->responseId);
            AdsServices::CrashKey("banner_ad_adapter", info->adapter);
        }
    }
    AdsServices::CrashLine("admob_banner_loaded");
    // The first load after RequestBanner logs as loaded; a further load of that view logs as a
    // refresh.
    AdsServices::Event(requestFlag ? "ads_banner_loaded" : "ads_banner_refresh");
    requestFlag = false;
}

engine::Routine AdMobController_Banner::HandleFailedToLoad(engine::ads::AdError error) {
    co_await engine::WaitForEndOfFrame{};
    // With this false, the evaluation below takes the hiding branch whatever the screen.
    isBannerAdLoaded = false;
    localScreenName = TopScreenName();
    RestartEvaluation();
    engine::Log::Info("AdsManager <><> : Banner Ads  HandleOnAdFailedToLoad : Message : " + error.message);
    AdsServices::CrashLine("admob_banner_failtoload");
    if (AdsServices::Get().LogAdsFailInfo)
        AdsServices::Get().LogAdsFailInfo("banner", error.domain, error.code, error.message);
}

engine::Routine AdMobController_Banner::HandleOpening() {
    co_await engine::WaitForEndOfFrame{};
    // The hook is optional; without it the opening only leaves a crash line.
    if (AdsServices::Get().UpdateTotalAdBannerClicked) AdsServices::Get().UpdateTotalAdBannerClicked();
    AdsServices::CrashLine("admob_banner_open");
}

}  // namespace game
