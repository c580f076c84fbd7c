#pragma once
// The analytics, crash-report and remote-configuration service's controller, as the rest of the game
// reaches it. Everything it reports goes to the recording service (engine/services/AnalyticsRecorder).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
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

    // True once the service answered that it can run, for the rest of this run.
    static bool isInitialized();

    void Awake() override;
    // Once per run: asks the service to check its dependencies and, when they are in order, starts the
    // ad network and announces that the service is ready.
    engine::Routine InitializeFirebase();
    void SetRemoteConfigServiceReady();

    void LogCrashlyticsLogs(std::string_view logMessage);
    void LogCrashlyticsCustomKeys(std::string_view key, std::string_view value);

private:
    static inline engine::Handle<FirebaseController> instance_;
};

}  // namespace game
