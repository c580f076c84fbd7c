#pragma once
// The remote-configuration component: fetches new values, applies them over the record every
// subsystem reads (RemoteConfig::instance()->remoteConfigData), and keeps the record between runs in
// the enciphered "RemoteConfigData.json", so a run without network uses the values last applied.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Bytes.h"
#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"
#include "profile/remoteconfig/RemoteConfigData.h"

namespace game {

class RemoteConfig final : public engine::Component {
public:
    // Set when the component wakes, if not yet set.
    static RemoteConfig* instance() { return instance_.get(); }

    std::vector<std::string> remoteConfigKeys;
    bool isServiceReady = false;
    bool IsRemoteconfigDataSync = false;
    RemoteConfigData remoteConfigData;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The service's active value when the key is known after a fetch, else the default given.
    long long GetLongValue(std::string_view key, long long defaultValue) const;
    double GetDoubleValue(std::string_view key, double defaultValue) const;
    std::string GetStringValue(std::string_view key, std::string_view defaultValue) const;
    bool GetBoolValue(std::string_view key, bool defaultValue) const;
    std::optional<engine::Bytes> GetByteArrayValue(std::string_view key) const;

    // Fetch (two-hour expiry), activate, apply; also at every new session.
    void FetchDataAsync();
    void InitializeFirebaseRemoteConfig() { FetchDataAsync(); }
    void FetchAllKeys();
    // The apply step: every fetched value is checked first; one that does not read keeps its last good
    // value (logged) and the rest apply. Then the side effects, the cache and the record in use.
    void UpdateJsonFile();
    void InitializeServerVariables();

private:
    engine::Routine FetchRoutine();
    bool IsKnown(std::string_view key) const;
    void ApplyFetchedValues(RemoteConfigData& working) const;
    static void ReparseLists(RemoteConfigData& working);
    static void RunSideEffects(const RemoteConfigData& working);

    static inline engine::Handle<RemoteConfig> instance_;
    engine::Subscription firebaseReady_;
};

}  // namespace game
