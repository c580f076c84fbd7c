#pragma once
// The interstitial of the ad network: one is loaded while a level loads, kept until a level-end screen
// shows it, and thrown away and asked for again when the ads expire.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "engine/services/ads/AdNetworkStandIn.h"

namespace game {

class AdMobController_Interstitial final : public engine::Component {
public:
    static AdMobController_Interstitial* instance() { return instance_.get(); }

    static inline std::string adUnitIdTest = "ca-app-pub-3940256099942544/1033173712";
    static inline std::string adUnitIdLive = "ca-app-pub-3940256099942544/1033173712";

    std::string adUnitId = "unexpected_platform";
    bool isInitialize = false;
    std::string RefreshInterstitial = "Not Loaded";
    bool AdShowing = false;
    int interstitialRequests = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Init() { EnableAdMob(); }
    void EnableAdMob();
    // Drops a pending timed request and asks for an interstitial on the next frame.
    void LoadInterstitialAds();
    bool IsAdAvailable() const { return interstitial_ && interstitial_->IsLoaded(); }
    bool IsAdAvailableLocal() const { return IsAdAvailable(); }
    bool ShowInterstitial();

private:
    void RequestInterstitial();
    void DestroyInterstitial();
    void OnAdsExpired();
    engine::Routine HandleLoaded();
    engine::Routine HandleFailedToLoad(engine::ads::AdError error);
    engine::Routine HandleOpening();
    engine::Routine HandleClosed();

    std::unique_ptr<engine::ads::InterstitialAd> interstitial_;
    static inline engine::Handle<AdMobController_Interstitial> instance_;
    engine::Subscription adsExpired_;
};

}  // namespace game
