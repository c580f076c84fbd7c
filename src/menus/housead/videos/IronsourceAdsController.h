#pragma once
// The second trailer source of a store edition, driven by a packaged web page that reports what its
// video did by event name. Only the page's reports are kept; nothing shows its videos here.

#include <string>
#include <string_view>

#include "base/Singleton.h"
#include "engine/core/Event.h"

namespace game {

enum class IronRVStatus { NONE = 0, INIT_ERROR, READY, OPEN, CLOSE, COMPLETION, NO_CAMPAIGNS, AD_BLOCK };

class IronsourceAdsController final : public Singleton<IronsourceAdsController> {
public:
    static inline engine::Event<bool> OnIronSourceAdVideoCompleted;

    bool isAdsReady = false;
    bool IsVideoAdsRunning = false;
    int AdsShowCountInCurrentSession = 0;
    bool IsTestMode = false;
    std::string htmlFileURL;
    IronRVStatus lastStatus = IronRVStatus::NONE;
    bool isVideoCompleted = false;

    void Awake() override;
    void OnEnable() override { IsTestMode = false; }

    void InitIronsourceAds() {}
    void OnScreenSizeChanged() {}
    void WebViewScriptNotify(std::string_view eventName);
    void ShowAds();

    static IronRVStatus StatusNamed(std::string_view eventName);
    static const char* NameOf(IronRVStatus status);
};

}  // namespace game
