/*
 * Plays the app store's part from settings: it decides outcomes, counts the flows and logs them,
 * and installs or sends nothing. Most outcomes come from an override if one is set, else from an
 * environment variable read again at each call, else from a default. Counts, links, the open sheet
 * and the update and review overrides share one static state, while the currency override has its
 * own. When sheets wait for the player, a started flow leaves its sheet open until CloseSheet
 * takes the answer; otherwise no sheet opens.
 */
#include "engine/services/AppStoreStandIn.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace engine {

namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> code;
    return code;
}

// Plain ranges do not depend on the locale, and unlike std::isalpha they are well defined for
// negative char values.
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct StoreState {
    std::optional<AppStoreStandIn::UpdateCheck> update;
    std::optional<AppStoreStandIn::ReviewOutcome> review;
    int updatesStarted = 0;
    int sheetsShown = 0;
    int sheetsAccepted = 0;
    bool waitForPlayer = false;
    AppStoreStandIn::Sheet sheet = AppStoreStandIn::Sheet::None;
    std::vector<std::string> storeLinks;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// Turns an unset variable into empty text, because building a std::string from a null pointer is
// undefined. Callers therefore cannot tell unset from empty.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Both review steps ask here, so one setting decides which of them fails. Text other than the two
// error names, even a misspelt one, means Ok.
AppStoreStandIn::ReviewOutcome Review() {
    if (State().review) return *State().review;
    const std::string value = Env("CORRIDORS_STORE_REVIEW");
    if (value == "request-error") return AppStoreStandIn::ReviewOutcome::RequestError;
    if (value == "launch-error") return AppStoreStandIn::ReviewOutcome::LaunchError;
    return AppStoreStandIn::ReviewOutcome::Ok;
}

}  // namespace

AppStoreStandIn::UpdateCheck AppStoreStandIn::CheckForUpdate() {
    // Stays None for an unset variable and for unknown text as well as for "none". With an
    // override the environment is not read at all.
    UpdateCheck outcome = UpdateCheck::None;
    if (State().update) {
        outcome = *State().update;
    } else if (const std::string value = Env("CORRIDORS_STORE_UPDATE"); value == "available") {
        outcome = UpdateCheck::Available;
    } else if (value == "error") {
        outcome = UpdateCheck::Error;
    }
    Log::Info(std::string("store: update check: ") + (outcome == UpdateCheck::Available
                                                          ? "an update is available"
                                                      : outcome == UpdateCheck::None ? "no update"
                                                                                     : "failed"));
    return outcome;
}

void AppStoreStandIn::SetUpdateCheck(std::optional<UpdateCheck> outcome) {
    State().update = outcome;
}

void AppStoreStandIn::StartImmediateUpdate(bool allowAssetPackDeletion) {
    ++State().updatesStarted;
    Log::Info(std::string("store: immediate update flow shown") +
              (allowAssetPackDeletion ? " (asset packs may be deleted)" : ""));
    if (State().waitForPlayer) State().sheet = Sheet::Update;
}

int AppStoreStandIn::ImmediateUpdatesStarted() {
    return State().updatesStarted;
}

void AppStoreStandIn::SetReviewOutcome(std::optional<ReviewOutcome> outcome) {
    State().review = outcome;
}

bool AppStoreStandIn::RequestReviewFlow() {
    // Only RequestError fails this step. Under LaunchError the request succeeds and
    // LaunchReviewFlow fails later, before it counts or opens a sheet.
    const bool ok = Review() != ReviewOutcome::RequestError;
    Log::Info(ok ? "store: review request prepared" : "store: review request failed");
    return ok;
}

bool AppStoreStandIn::LaunchReviewFlow() {
    if (Review() == ReviewOutcome::LaunchError) {
        Log::Info("store: review sheet failed");
        return false;
    }
    ++State().sheetsShown;
    Log::Info("store: review sheet shown");
    if (State().waitForPlayer) State().sheet = Sheet::Review;
    return true;
}

int AppStoreStandIn::ReviewSheetsShown() {
    return State().sheetsShown;
}

float AppStoreStandIn::OverlaySeconds() {
    const std::string value = Env("CORRIDORS_STORE_FLOW_SECONDS");
    if (value.empty()) return 0;
    const float seconds = std::strtof(value.c_str(), nullptr);
    // Text that is not a number parses as 0, and a NaN fails both comparisons, so either gives 0.
    // The limit is exclusive: "2.5" gives 2.5, while "30" and "-1" give 0.
    return seconds > 0 && seconds < 30 ? seconds : 0;
}

void AppStoreStandIn::SetSheetsWaitForPlayer(bool wait) {
    State().waitForPlayer = wait;
    // Once sheets no longer wait, an open one would have nobody to close it. It is dropped without
    // a log line and without counting as accepted.
    if (!wait) State().sheet = Sheet::None;
}

bool AppStoreStandIn::SheetsWaitForPlayer() {
    return State().waitForPlayer;
}

AppStoreStandIn::Sheet AppStoreStandIn::OpenSheet() {
    return State().sheet;
}

void AppStoreStandIn::CloseSheet(bool accepted) {
    StoreState& state = State();
    if (state.sheet == Sheet::None) return;
    // Noted before the sheet is cleared, because the log line below still needs to know which kind
    // was open.
    const bool review = state.sheet == Sheet::Review;
    state.sheet = Sheet::None;
    if (accepted) ++state.sheetsAccepted;
    Log::Info(std::string("store: ") + (review ? "review sheet closed" : "update flow closed") +
              (accepted ? (review ? ", review sent" : ", update taken (nothing is installed)")
                        : (review ? ", not now" : ", declined")));
}

int AppStoreStandIn::SheetsAccepted() {
    return State().sheetsAccepted;
}

void AppStoreStandIn::OpenStoreLink(std::string_view link) {
    const std::string opened(link);
    State().storeLinks.push_back(opened);
    Log::Info("store: opened store page " + opened);
    const std::string page = Env("CORRIDORS_STORE_PAGE_URL");
    if (page.empty()) return;
    const auto query = opened.find('?');
    const std::string address = query == std::string::npos ? page : page + opened.substr(query);
    Device::OpenURL(address);
}

std::vector<std::string> AppStoreStandIn::OpenedStoreLinks() {
    return State().storeLinks;
}

void AppStoreStandIn::Reset() {
    State() = StoreState{};
}

bool AppStoreStandIn::IsCurrencyCodeShape(std::string_view code) {
    if (code.size() != 3) return false;
    for (const char c : code) {
        if (!IsAsciiLetter(c)) return false;
    }
    return true;
}

void AppStoreStandIn::SetPriceCurrencyCode(std::optional<std::string> code) {
    Override() = std::move(code);
}

std::optional<std::string> AppStoreStandIn::PriceCurrencyCode() {
    std::string code;
    // A set override is final even when malformed: "EURO" is refused with a warning and gives
    // none, without trying the environment. An empty override is refused the same way, whereas an
    // empty variable counts as unset.
    if (Override()) {
        code = *Override();
    } else if (const char* env = std::getenv("CORRIDORS_STORE_CURRENCY"); env && *env) {
        code = env;
    } else {
        return std::nullopt;
    }
    if (!IsCurrencyCodeShape(code)) {
        Log::Warning("store: the price currency is not a three-letter code, ignored (" +
                     std::to_string(code.size()) + " characters)");
        return std::nullopt;
    }
    return code;
}

}  // namespace engine
