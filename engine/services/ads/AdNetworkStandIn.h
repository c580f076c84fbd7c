#pragma once
// The ad network as the game sees it, played locally: start-up, rewarded videos, interstitials and the
// banner, each with the events a real network raises. Everything completes on a later pump (the game
// pumps once a frame), so no answer ever arrives inside the call that asked for it. Fill, load
// failures, early closes and show failures are settings, so tests can drive every path; what the game
// put on its requests is recorded for them to read.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::ads {

struct AdError {
    std::string domain;
    int code = 0;
    std::string message;
};

struct ResponseInfo {
    std::string responseId;
    std::string adapter;
};

struct AdRequest {
    std::map<std::string, std::string> extras;
};

enum class AdKind { Rewarded, Interstitial, Banner };

// One load the game asked for, as the network saw it.
struct RecordedRequest {
    AdKind kind = AdKind::Rewarded;
    std::string unitId;
    std::map<std::string, std::string> extras;
};

struct AdNetworkSettings {
    bool fill = true;          // loads succeed
    bool rewardedFill = true;  // rewarded-video loads succeed (with `fill`)
    bool closesEarly = false;  // a shown video is closed before its reward
    bool showFails = false;    // a show request is refused
    float playSeconds = 0.0f;  // how long a full-screen ad covers the window (0: closes on the next pump)
    float loadSeconds = 0.0f;  // how long a load takes to answer (0: the next pump)
};

class FullScreenAd;
class BannerView;

class AdNetwork {
public:
    static AdNetworkSettings& Settings();
    // Starts the network; `done` runs on the next pump.
    static void Initialize(std::function<void()> done);
    static bool initialized();
    // Delivers every answer due by `now` (real seconds).
    static void Pump(double now);
    // Delivers every pending answer at once, however far off it was, and the answers those bring
    // (tests that need the network's waits behind them).
    static void DeliverAll();
    // How far off the latest pending answer is, in seconds; 0 when nothing is pending.
    static double PendingSeconds();
    // A full-screen ad covers the window; `PlayProgress` runs from 0 to 1 while it does.
    static bool Playing();
    static float PlayProgress();
    static const std::vector<RecordedRequest>& Requests();
    // Forgets every setting, request and pending answer (tests).
    static void Reset();

    // Used by the ad objects.
    static void Schedule(std::weak_ptr<bool> alive, double delay, std::function<void()> answer);
    static void Record(RecordedRequest request);
    static void SetPlaying(bool playing, double seconds = 0.0);
    static double Now();
    static std::string NextResponseId();
};

// A rewarded video or an interstitial: loads once, shows once.
class FullScreenAd {
public:
    FullScreenAd(AdKind kind, std::string unitId);
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnUserEarnedReward;
    std::function<void()> OnAdClosed;
    std::function<void(const AdError&)> OnAdFailedToShow;

    void LoadAd(const AdRequest& request);
    [[nodiscard]] bool IsLoaded() const { return loaded_; }
    void Show();
    void UnhookAll();
    [[nodiscard]] const ResponseInfo* GetResponseInfo() const { return loaded_ || shown_ ? &info_ : nullptr; }

private:
    AdKind kind_;
    std::string unitId_;
    bool loaded_ = false;
    bool shown_ = false;
    bool playing_ = false;
    ResponseInfo info_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class RewardedAd final : public FullScreenAd {
public:
    explicit RewardedAd(std::string unitId) : FullScreenAd(AdKind::Rewarded, std::move(unitId)) {}
};

class InterstitialAd final : public FullScreenAd {
public:
    explicit InterstitialAd(std::string unitId) : FullScreenAd(AdKind::Interstitial, std::move(unitId)) {}
};

// The adaptive banner at the bottom edge; the game draws its strip while `visible()`.
class BannerView {
public:
    BannerView(std::string unitId, int widthDp);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;

    void LoadAd(const AdRequest& request);
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    void UnhookAll();
    // The player taps the banner.
    void Click();
    [[nodiscard]] bool visible() const { return visible_; }
    [[nodiscard]] int widthDp() const { return widthDp_; }
    [[nodiscard]] const ResponseInfo* GetResponseInfo() const { return &info_; }

private:
    std::string unitId_;
    int widthDp_ = 0;
    bool visible_ = true;  // a network banner shows itself once loaded, as the real one does
    ResponseInfo info_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::ads
