#pragma once
// The desktop-store edition's house banners: a panel showing a square, vertical or horizontal picture
// of one of the maker's apps, turning to the next app every few seconds with a cross-fade, with a
// "play now" button styled per app; a tap opens the app's store page. BannerAdsPosition places the
// panel, PlayButtonPosition the button.
//
// Dormant in this build: nothing calls ShowAds, and the screens' hooks it would route screen changes
// to are empty. Hiding it for a while scales its content to nothing, so it stays loaded.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/BannerAdDetails.h"
#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

struct Locale;

class StaticBannerAdsController final : public engine::Component {
public:
    static StaticBannerAdsController* Instance() { return instance_.get(); }

    static constexpr const char* kSquareKey = "isShowSquareAds";

    float RefreshInterval = 4;
    bool IsRefreshOnLoad = false;
    std::vector<BannerAdDetails> _lstBannerAdsData;
    BannerAdDetails currentDisplayedBannerAd;
    engine::Handle<engine::GameObject> BannerAdsObject;
    engine::Handle<engine::GameObject> BannerAdsObjectDummy;
    engine::Handle<engine::GameObject> AdViewPanel;
    engine::Handle<engine::GameObject> btnPlay;
    bool isSquareCalled = false;
    float oldAspect = 1;
    BannerAdType currentAdType = BannerAdType::VerticalBanner;
    bool isCurrentlyShowAds = false;
    static inline engine::Event<MyVerticalAlignment, MyHorizontalAlignment, BannerAdType, engine::Vector2,
                                engine::Vector3>
        OnBannerPositionChange;
    static inline engine::Event<const BannerAdDetails&, BannerAdType> OnButtonPositionChange;
    std::optional<BannerAdDetails> newAds;
    std::string localScreenName;
    bool localIsSpawn = true;
    engine::Vector3 curruntbannerscale = engine::Vector3::one();
    BannerAdType LastBAT = BannerAdType::VerticalBanner;
    MyVerticalAlignment LastVA = MyVerticalAlignment::BOTTOM;
    MyHorizontalAlignment LastHA = MyHorizontalAlignment::RIGHT;
    engine::Vector2 LastPos;
    engine::Vector3 LastScale = engine::Vector3::one();
    std::shared_ptr<engine::Sprite> currentAdSprite;
    bool isFromShowAds = false;
    int currentIndex = 0;

    // The screen hooks a screen change is routed to ("Gameplay", "MainMenu", ...); the start-up wiring
    // may name them. Unset, as in this build, a screen change reaches no hook.
    static inline std::function<void(std::string_view screen)> ManageStaticBannerFor;
    // The screen on top of the stack ("" for none), for a screen change that closed one.
    static inline std::function<std::string()> TopScreenName;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowAds(BannerAdType adType, MyVerticalAlignment verticalAlignment,
                 MyHorizontalAlignment horizontalAlignment, engine::Vector2 position, engine::Vector3 scale);
    void DisableBannerAd();
    void UpdateAdsDisplayState();
    void OnScreenChangedEvent(bool isSpawn, const std::string& screenName, bool HideInSomeCondition);
    void OnScreenSizeChanged();
    void ForcefullyCheckRatio();
    void OnLocaleChanged(const std::string& languageLocale);
    void ChangeBannerAd();
    std::optional<BannerAdDetails> SelectGameFromList(BannerAdType adType);
    void OnBannerAdClicked();
    void TemporaryDisableAds();
    void TemporaryEnableAds();
    bool isSetScaleOne() const { return true; }
    void PerformAdRefreshAnimation() {}

    // The apps that take part, in the order they are shown.
    const std::vector<BannerAdDetails>& activeAds() const { return active_; }
    // The panel's scale on a screen of this width over height for the scale ShowAds was given.
    static float PanelScaleFor(float aspect, float requested);
    // The play button's label for a language code.
    static std::string PlayLabelFor(std::string_view languageLocale);

private:
    void OpenClickedBannerURL();
    static float ScreenAspect();

    std::vector<BannerAdDetails> active_;
    engine::Subscription localeChanged_;
    static inline engine::Handle<StaticBannerAdsController> instance_;
};

}  // namespace game
