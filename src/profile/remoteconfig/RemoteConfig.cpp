/*
 * Keeps remoteConfigData up to date from the defaults, a JSON cache and the values fetched from
 * the service. Start applies the cache, and the Firebase event starts a fetch; when that succeeds,
 * the values are activated, the key list is refreshed and everything is applied again. An apply
 * works on a copy, writes it to the cache and reads it back into remoteConfigData. The getters
 * read the service directly, but only for keys in remoteConfigKeys.
 */
#include "profile/remoteconfig/RemoteConfig.h"

#include <algorithm>
#include <chrono>

#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/time/DateTime.h"
#include "profile/remoteconfig/RemoteConfigCache.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using Service = engine::RemoteConfigService;

std::string TimeText(Service::Clock::time_point when) {
    const double seconds = std::chrono::duration<double>(when.time_since_epoch()).count();
    return engine::DateTime::FromUnixSeconds(seconds).ToLocalTime().ToGeneralString();
}

}  // namespace

void RemoteConfig::Awake() {
    // The first instance stays; a later one does not replace it.
    if (!instance_) instance_ = this;
}

void RemoteConfig::OnEnable() {
    firebaseReady_ = FirebaseController::OnFirebaseInitializedEvent.Subscribe([this] { FetchDataAsync(); });
}

void RemoteConfig::OnDisable() {
    firebaseReady_.Reset();
}

void RemoteConfig::Start() {
    // The defaults go in first, so the data is usable even if the cache cannot be read back.
    remoteConfigData = RemoteConfigData();
    UpdateJsonFile();
}

// ---- Getters

bool RemoteConfig::IsKnown(std::string_view key) const {
    return std::find(remoteConfigKeys.begin(), remoteConfigKeys.end(), key) != remoteConfigKeys.end();
}

// An unknown key, a missing value and text that is not a whole number all give the default, so a
// caller cannot tell them apart.
long long RemoteConfig::GetLongValue(std::string_view key, long long defaultValue) const {
    if (!IsKnown(key)) return defaultValue;
    auto value = Service::Instance().GetValue(key);
    if (!value) return defaultValue;
    if (auto whole = engine::Numbers::ParseInt64(*value)) return *whole;
    return defaultValue;
}

double RemoteConfig::GetDoubleValue(std::string_view key, double defaultValue) const {
    if (!IsKnown(key)) return defaultValue;
    auto value = Service::Instance().GetValue(key);
    if (!value) return defaultValue;
    return engine::Numbers::ParseDouble(*value).value_or(defaultValue);
}

// A key that is present with an empty value returns the empty string, not the default.
std::string RemoteConfig::GetStringValue(std::string_view key, std::string_view defaultValue) const {
    if (!IsKnown(key)) return std::string(defaultValue);
    return Service::Instance().GetValue(key).value_or(std::string(defaultValue));
}

// The match is exact and case-sensitive: "True" or "yes" gives the default, as does a missing
// value, which is read as empty text.
bool RemoteConfig::GetBoolValue(std::string_view key, bool defaultValue) const {
    if (!IsKnown(key)) return defaultValue;
    const std::string value = Service::Instance().GetValue(key).value_or("");
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    return defaultValue;
}

// Null means the key is unknown or has no value; a present but empty value gives empty bytes
// instead.
std::optional<engine::Bytes> RemoteConfig::GetByteArrayValue(std::string_view key) const {
    if (!IsKnown(key)) return std::nullopt;
    auto value = Service::Instance().GetValue(key);
    if (!value) return std::nullopt;
    return engine::ToBytes(*value);
}

// ---- Fetch

void RemoteConfig::FetchDataAsync() {
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(FetchRoutine());
}

engine::Routine RemoteConfig::FetchRoutine() {
    Service& service = Service::Instance();
    auto fetch = service.FetchAsync(std::chrono::hours(2));
    co_await fetch;
    // The task's status is only logged. Whether to go on is decided below from the service's own
    // record of the last fetch.
    switch (fetch->status()) {
        case Service::TaskStatus::Canceled:
            engine::Log::Debug("Fire <><> Fetch canceled.");
            break;
        case Service::TaskStatus::Faulted:
            engine::Log::Debug("Fire <><> Fetch encountered an error.");
            break;
        default:
            engine::Log::Debug("Fire <><> Fetch completed successfully!");
            break;
    }
    const Service::ConfigInfo info = service.Info();
    if (info.lastFetchStatus == Service::LastFetchStatus::Pending) {
        engine::Log::Debug("Latest Fetch call still pending.");
        co_return;
    }
    if (info.lastFetchStatus == Service::LastFetchStatus::Failure) {
        if (info.lastFetchFailureReason == Service::FetchFailureReason::Throttled) {
            engine::Log::Debug("Fetch throttled until " + TimeText(info.throttledEndTime));
        } else {
            engine::Log::Debug("Fetch failed for unknown reason");
        }
        co_return;
    }
    // Activation has to finish before the keys are read, because fetched values take effect only
    // then. The controller is told last, so whoever waits for it finds the data already applied.
    auto activation = service.ActivateAsync();
    co_await activation;
    engine::Log::Debug("Remote data loaded and ready (last fetch time " + TimeText(info.fetchTime) + ").");
    FetchAllKeys();
    if (FirebaseController* controller = FirebaseController::Instance())
        controller->SetRemoteConfigServiceReady();
}

// The getters refuse keys that are not in this list, so it is replaced before the values are
// applied. The ready flag follows once the apply is done.
void RemoteConfig::FetchAllKeys() {
    remoteConfigKeys = Service::Instance().Keys();
    UpdateJsonFile();
    isServiceReady = true;
}

// ---- Apply

void RemoteConfig::UpdateJsonFile() {
    auto cached = RemoteConfigCache::Read();
    if (!cached) {
        // A cache that no longer reads would block every later apply; the fetched values and the
        // defaults take its place.
        RemoteConfigCache::KeepAside(cached.error());
        cached = RemoteConfigData();
    }
    // The steps below change this copy, and remoteConfigData keeps its old content until the
    // outcome of the write is known.
    RemoteConfigData working = std::move(*cached);
    ApplyFetchedValues(working);
    ReparseLists(working);
    RunSideEffects(working);
    engine::Status written = RemoteConfigCache::Write(working.ToJson());
    if (!written) {
        engine::Log::Error("RemoteConfigData.json not written: " + written.error());
        // The new values still serve this run. Returning here matters, since reading the cache
        // back could replace them with older ones.
        remoteConfigData = std::move(working);
        return;
    }
    InitializeServerVariables();
}

// Reading the file back makes memory match what the next start will load; if the read fails, the
// data held so far stays.
void RemoteConfig::InitializeServerVariables() {
    auto cached = RemoteConfigCache::Read();
    if (cached) remoteConfigData = std::move(*cached);
}

}  // namespace game
