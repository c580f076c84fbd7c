/*
 * Settles whether this run counts as Local or Live and keeps a running clock. Enabling the object
 * seeds the clock with UTC, loads the office addresses and starts the check, which takes the
 * stored address or asks the web service for one and looks it up in that list. OnIpAddressFetched
 * fires at the end of the check, after gameUserType has been set. A repeating call moves the clock
 * on, and returning from a pause adds the time away.
 */
#include "cloud/IpAddressManager.h"

#include <algorithm>
#include <cmath>

#include "base/CrashReportLog.h"
#include "cloud/CloudSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/storage/Prefs.h"
#include "frame/orientation/OrientationDetector.h"

namespace game {

namespace {

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

}  // namespace

void IpAddressManager::Awake() {
    RegisterOrRemove();
    RegisterMethod("UpdateSeconds", &IpAddressManager::UpdateSeconds);
}

void IpAddressManager::OnEnable() {
    focus_ = OrientationDetector::OnApplicationFocusEvent.Subscribe(
        [this](bool focused) { OnApplicationFocusEvent(focused); });
    pause_ = OrientationDetector::OnApplicationPauseEvent.Subscribe(
        [this](bool paused) { OnApplicationPauseEvent(paused); });
    newServerTime = engine::DateTime::UtcNow();
    FillOfficeAddresses();
    StartCoroutine(CheckForLocalUser());
    // A second repeat would move the clock on by two seconds per second. OnDisable does not cancel
    // the first one, hence the test.
    if (!IsInvoking("UpdateSeconds")) InvokeRepeating("UpdateSeconds", 1.0f, 1.0f);
}

void IpAddressManager::OnDisable() {
    focus_.Reset();
    pause_.Reset();
}

void IpAddressManager::FillOfficeAddresses() {
    localIpAddress = CloudSettings::Current().officeAddresses;
}

GameUserType IpAddressManager::UserFor(const std::string& address) const {
    const bool office =
        std::find(localIpAddress.begin(), localIpAddress.end(), address) != localIpAddress.end();
    return office ? GameUserType::Local : GameUserType::Live;
}

engine::Routine IpAddressManager::CheckForLocalUser(std::function<void(GameUserType)> callback) {
    if (localIpAddress.empty()) FillOfficeAddresses();
    if (isEditorRun) {
        gameUserType = GameUserType::Local;
    } else {
        co_await GetIpAddress();
    }
    // Still NotDefined here means that no web service is set or the lookup failed.
    if (gameUserType == GameUserType::NotDefined) gameUserType = GameUserType::Live;
    engine::Log::Info(gameUserType == GameUserType::Local ? "environment: test" : "environment: live");
    OnIpAddressFetched.Invoke();
    if (callback) callback(gameUserType);
    co_await engine::NextFrame();
}

engine::Routine IpAddressManager::GetIpAddress() {
    // Only the address is stored, not the verdict, so it is compared with the current office list
    // at each check.
    if (const std::string stored = engine::Prefs::GetString(kStoredAddressKey); !stored.empty()) {
        IpAddress = stored;
        gameUserType = UserFor(stored);
        co_return;
    }
    const std::string host = CloudSettings::Current().webService;
    if (host.empty()) {
        engine::Log::Info("address lookup: no web service is set; this run is live");
        co_return;
    }
    auto op = engine::Http::Get(host + "/myip/", {}, lookupTimeOutSeconds);
    co_await op;
    if (!op->ok()) {
        engine::Log::Warning("address lookup failed: " + op->error());
        newServerTime = engine::DateTime::UtcNow();
        co_return;
    }
    // UserFor compares whole strings, so a trailing line break in the answer would keep an office
    // address from matching.
    IpAddress = Trimmed(op->Text());
    engine::Prefs::SetString(kStoredAddressKey, IpAddress);
    gameUserType = UserFor(IpAddress);
}

void IpAddressManager::UpdateSeconds() {
    newServerTime = newServerTime.AddSeconds(1);
}

void IpAddressManager::OnApplicationFocusEvent(bool focused) {
    OnApplicationPauseEvent(!focused);
}

// Losing focus and being paused can both report the same absence. The flag lets the first one
// through and drops the second, so the time away is added once.
void IpAddressManager::OnApplicationPauseEvent(bool paused) {
    if (paused && !isPauseCalled) {
        isPauseCalled = true;
        CallFromPause(true);
    } else if (!paused && isPauseCalled) {
        isPauseCalled = false;
        CallFromPause(false);
    }
}

void IpAddressManager::CallFromPause(bool paused) {
    const float t = std::floor(engine::Time::realtimeSinceStartup);
    std::string line;
    if (paused) {
        pauseStartTime = t;
        line = "game_pause";
    } else {
        pauseEndTime = t;
        // Both times are floored to whole seconds: a pause at 120.9 and a return at 165.2 add 165
        // - 120 = 45 seconds.
        newServerTime = newServerTime.AddSeconds(t - pauseStartTime);
        line = "game_resume";
    }
    if (CrashReportLog* crash = CrashReportLog::Current()) crash->LogCrashlyticsLogs(line);
}

}  // namespace game
