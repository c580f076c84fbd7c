#pragma once
// The ad banner at the bottom edge. It is asked for once after the network started and from then on
// judged anew for every screen that comes to the top of the stack: hidden on a fixed list of screens
// (some only in landscape, some kept on long screens), during in-level helps and for a player who has
// not finished the first classic level. OnAdBannerShowing tells the board, the menu, the episode
// screen and the assist popup whether the bottom of the screen is taken.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/services/ads/AdNetworkStandIn.h"

namespace engine {
class GameObject;
}

namespace game {

// What the judgement of one screen reads.
struct BannerScreenState {
    std::string screen;
    bool landscape = false;
    bool longDevice = false;       // long side at least 2.0 times the short side
    bool extraLongDevice = false;  // at least 2.1 times
    int lastUnlockedClassicLevel = 0;
    bool hideFlag = false;       // the last screen event asked to hide overlays
    bool helpCondition = false;  // a help runs, or the board shows level 1 of a tutorial mode
    bool circleBoard = false;    // the board on screen is a circle board
};

class AdMobController_Banner final : public engine::Component {
public:
    // The banner controller of the scene; null when there is none.
    static AdMobController_Banner* Instance() { return instance_.get(); }

    // Raised after each judgement: true when a banner now takes the bottom of the screen.
    static inline engine::Event<bool> OnAdBannerShowing;
    static inline engine::Event<bool>& OnBannerShowingEvent = OnAdBannerShowing;

    static inline std::string adUnitIdGoogleTest = "ca-app-pub-3940256099942544/6300978111";
    static inline std::string adUnitIdGoogleLive = "ca-app-pub-3940256099942544/6300978111";
    static const std::vector<std::string>& screensForHideAd();

    std::string adUnitId = "unexpected_platform";
    bool isInitialized = false;
    bool isBannerAdLoaded = false;
    bool localHideforSomeCondition = false;
    bool registeredEvents = false;
    bool requestFlag = false;
    std::string localScreenName;
    bool localIsSpawn = true;
    std::vector<std::string> screensForHouseAd{"noscreens"};
    bool bannerBGPotraitOn = false;
    bool bannerBGLandscapeOn = false;
    engine::Handle<engine::GameObject> HouseAds;
    int evaluations = 0;  // completed judgements, for tests and logs

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Init() { EnableAdMob(); }
    void EnableAdMob();
    void RequestBanner();
    bool isBannerShowingFun() const { return bannerBGPotraitOn || bannerBGLandscapeOn; }
    bool isBannerShowing() const { return isBannerShowingFun(); }
    engine::Routine HideBannerAndHouseAd();
    void StartHideBannerAndHouseAd() { StartCoroutine(HideBannerAndHouseAd()); }
    void ShowBannerAdsAfterHelp();
    void CheckForCircle();
    // The screen-stack and orientation triggers, as their events call them.
    void OnScreenStatusChanged(bool isSpawned, const std::string& screenName, bool hide);
    void OnOrientationChanged();
    engine::ads::BannerView* bannerView() const { return bannerView_.get(); }

    // Whether the banner hides for this screen.
    static bool ShouldHide(const BannerScreenState& state);

private:
    void RestartEvaluation();
    engine::Routine UpdateAdsDisplayState();
    void HideBanner();
    void HideHouseAd();
    void IntiateHouseAd();
    std::string TopScreenName() const;
    BannerScreenState ReadState(std::string screen) const;
    engine::Routine HandleLoaded();
    engine::Routine HandleFailedToLoad(engine::ads::AdError error);
    engine::Routine HandleOpening();

    std::unique_ptr<engine::ads::BannerView> bannerView_;
    static inline engine::Handle<AdMobController_Banner> instance_;
    engine::Subscription screenStatus_;
    engine::Subscription orientation_;
};

}  // namespace game
