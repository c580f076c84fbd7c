/*
 * Plays an ad network inside the process: ad objects queue answers through AdNetwork::Schedule,
 * and Pump runs those that have come due. Queue, settings, recorded requests and the flag for a
 * covered window sit in one static state that has no lock, so its users belong on one thread. A
 * full-screen ad must have loaded before Show does anything; its events then arrive from later
 * pumps. Each queued answer carries a weak reference to its asker and is dropped when the asker is
 * gone.
 */
#include "engine/services/ads/AdNetworkStandIn.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::ads {

namespace {

struct Pending {
    double due = 0.0;
    // Rises with each scheduled answer. Pump runs due answers by this number, not by due time, so
    // an ad's opening comes before its closing even when both fall in one pump.
    unsigned long order = 0;
    std::weak_ptr<bool> alive;
    std::function<void()> answer;
};

struct NetworkState {
    AdNetworkSettings settings;
    bool initialized = false;
    bool playing = false;
    double playStart = 0.0;
    double playSeconds = 0.0;
    std::vector<Pending> pending;
    std::vector<RecordedRequest> requests;
    unsigned long order = 0;
    int responses = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

NetworkState& State() {
    static NetworkState state;
    return state;
}

constexpr const char* kAdapter = "LocalStandInAdapter";

}  // namespace

AdNetworkSettings& AdNetwork::Settings() {
    return State().settings;
}

void AdNetwork::Initialize(std::function<void()> done) {
    Schedule(State().alive, 0.0, [done = std::move(done)] {
        State().initialized = true;
        if (done) done();
    });
}

bool AdNetwork::initialized() {
    return State().initialized;
}

double AdNetwork::Now() {
    return static_cast<double>(Time::realtimeSinceStartup);
}

void AdNetwork::Schedule(std::weak_ptr<bool> alive, double delay, std::function<void()> answer) {
    NetworkState& state = State();
    // Never inside the asking call: even an answer with no delay waits for the next pump.
    state.pending.push_back({Now() + delay, ++state.order, std::move(alive), std::move(answer)});
}

void AdNetwork::Pump(double now) {
    NetworkState& state = State();
    std::vector<Pending> due;
    auto split = std::stable_partition(state.pending.begin(), state.pending.end(),
                                       [now](const Pending& p) { return p.due > now; });
    // Due answers leave the queue before any runs, because an answer may schedule another and so
    // grow the vector. The new one waits for a later pump.
    std::move(split, state.pending.end(), std::back_inserter(due));
    state.pending.erase(split, state.pending.end());
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.order < b.order; });
    for (Pending& p : due) {
        if (p.alive.expired()) continue;  // the object that asked is gone
        p.answer();
    }
}

void AdNetwork::DeliverAll() {
    // Bounded, so an answer that keeps asking again cannot hold the caller forever.
    for (int round = 0; round < 16 && !State().pending.empty(); ++round) {
        double latest = Now();
        for (const Pending& p : State().pending) latest = std::max(latest, p.due);
        Pump(latest);
    }
}

double AdNetwork::PendingSeconds() {
    double latest = 0.0;
    for (const Pending& p : State().pending) {
        if (!p.alive.expired()) latest = std::max(latest, p.due - Now());
    }
    return latest;
}

bool AdNetwork::Playing() {
    return State().playing;
}

float AdNetwork::PlayProgress() {
    const NetworkState& state = State();
    // A play of no length counts as finished, which also avoids dividing by zero. Otherwise, 2
    // seconds into an 8-second ad gives 0.25.
    if (!state.playing || state.playSeconds <= 0.0) return state.playing ? 1.0f : 0.0f;
    return static_cast<float>(std::clamp((Now() - state.playStart) / state.playSeconds, 0.0, 1.0));
}

void AdNetwork::SetPlaying(bool playing, double seconds) {
    State().playing = playing;
    State().playStart = Now();
    State().playSeconds = seconds;
}

const std::vector<RecordedRequest>& AdNetwork::Requests() {
    return State().requests;
}
void AdNetwork::Record(RecordedRequest request) {
    State().requests.push_back(std::move(request));
}

std::string AdNetwork::NextResponseId() {
    return "local-" + std::to_string(++State().responses);
}

void AdNetwork::Reset() {
    State() = NetworkState{};
}

FullScreenAd::FullScreenAd(AdKind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {}

// An ad thrown away while it plays takes its cover off the window with it.
FullScreenAd::~FullScreenAd() {
    // The check on this ad's own flag matters: destroying an idle ad leaves another ad's cover
    // alone.
    if (playing_) AdNetwork::SetPlaying(false);
}

void FullScreenAd::LoadAd(const AdRequest& request) {
    AdNetwork::Record({kind_, unitId_, request.extras});
    AdNetwork::Schedule(alive_, AdNetwork::Settings().loadSeconds, [this] {
        // The settings are read when the answer runs, so a change made after LoadAd still counts.
        // A rewarded ad needs both fill flags.
        const bool fills =
            AdNetwork::Settings().fill && (kind_ != AdKind::Rewarded || AdNetwork::Settings().rewardedFill);
        if (!fills) {
            if (OnAdFailedToLoad) OnAdFailedToLoad(AdError{"local.ads", 3, "No fill."});
            return;
        }
        // State is set before the event, so a handler can call Show straight away.
        loaded_ = true;
        info_ = {AdNetwork::NextResponseId(), kAdapter};
        if (OnAdLoaded) OnAdLoaded();
    });
}

void FullScreenAd::Show() {
    if (!loaded_ || shown_) return;
    // A refused show leaves the ad loaded, so Show can be tried again.
    if (AdNetwork::Settings().showFails) {
        AdNetwork::Schedule(alive_, 0.0, [this] {
            if (OnAdFailedToShow) OnAdFailedToShow(AdError{"local.ads", 1, "The ad could not be shown."});
        });
        return;
    }
    shown_ = true;
    loaded_ = false;
    playing_ = true;
    AdNetwork::SetPlaying(true, AdNetwork::Settings().playSeconds);
    Log::Info("ads: full-screen ad playing");
    AdNetwork::Schedule(alive_, 0.0, [this] {
        if (OnAdOpening) OnAdOpening();
    });
    // Fixed at Show: changing closesEarly during the play no longer matters.
    const bool earns = kind_ == AdKind::Rewarded && !AdNetwork::Settings().closesEarly;
    AdNetwork::Schedule(alive_, AdNetwork::Settings().playSeconds, [this, earns] {
        // Cleared before the events, so handlers find the window uncovered; the reward comes ahead
        // of the close.
        playing_ = false;
        AdNetwork::SetPlaying(false);
        if (earns && OnUserEarnedReward) OnUserEarnedReward();
        if (OnAdClosed) OnAdClosed();
    });
}

// Answers test their handler when they run, so this also silences those already queued, while
// their changes to the ad still happen.
void FullScreenAd::UnhookAll() {
    OnAdLoaded = nullptr;
    OnAdFailedToLoad = nullptr;
    OnAdOpening = nullptr;
    OnUserEarnedReward = nullptr;
    OnAdClosed = nullptr;
    OnAdFailedToShow = nullptr;
}

BannerView::BannerView(std::string unitId, int widthDp) : unitId_(std::move(unitId)), widthDp_(widthDp) {}

void BannerView::LoadAd(const AdRequest& request) {
    AdNetwork::Record({AdKind::Banner, unitId_, request.extras});
    // The banner ignores loadSeconds and rewardedFill.
    AdNetwork::Schedule(alive_, 0.0, [this] {
        if (!AdNetwork::Settings().fill) {
            if (OnAdFailedToLoad) OnAdFailedToLoad(AdError{"local.ads", 3, "No fill."});
            return;
        }
        info_ = {AdNetwork::NextResponseId(), kAdapter};
        if (OnAdLoaded) OnAdLoaded();
    });
}

void BannerView::Click() {
    // Raised inside the call, unlike the queued events.
    if (visible_ && OnAdOpening) OnAdOpening();
}

void BannerView::UnhookAll() {
    OnAdLoaded = nullptr;
    OnAdFailedToLoad = nullptr;
    OnAdOpening = nullptr;
}

}  // namespace engine::ads
