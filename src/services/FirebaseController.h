#pragma once
// The analytics, crash-report and remote-configuration service's controller, as the rest of the game
// reaches it. Everything it reports goes to the recording service (engine/services/AnalyticsRecorder).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"
#include "services/Analytics.h"

namespace game {

class FirebaseController final : public engine::Component {
public:
    // Set when the controller wakes; null before that.
    static FirebaseController* Instance() { return instance_.get(); }
    // The analytics events, reached through the controller by the level load and the profile.
    static inline Analytics analytics;

    static inline engine::Event<> OnFirebaseInitializedEvent;
    static inline engine::Event<> OnFirebaseRemoteConfigServiceReady;

    // True once the service answered that it can run (a controller that wakes later in the same run
    // finds it so at once).
    bool isInitialized = false;
    // The service is ready: a controller exists and is initialised.
    static bool IsServiceReady();

    void Awake() override;
    // Once per run: asks the service to check its dependencies and, when they are in order, starts the
    // ad network and announces that the service is ready.
    engine::Routine InitializeFirebase();
    void SetRemoteConfigServiceReady();

    void LogCrashlyticsLogs(std::string_view logMessage);
    void LogCrashlyticsCustomKeys(std::string_view key, std::string_view value);

    // What was reported through this controller (tests; the record file holds the same).
    const std::vector<std::string>& crashLogLines() const { return crashLogLines_; }

private:
    static inline engine::Handle<FirebaseController> instance_;
    std::vector<std::string> crashLogLines_;
};

}  // namespace game
