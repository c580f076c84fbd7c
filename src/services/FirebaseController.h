#pragma once
// The analytics, crash-report and remote-configuration service's controller, as the rest of the game
// reaches it. Crash-report lines and keys go to the recording service stand-in once it is ready.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class FirebaseController final : public engine::Component {
public:
    // Set when the controller wakes; null before that.
    static FirebaseController* Instance() { return instance_.get(); }

    static inline engine::Event<> OnFirebaseInitializedEvent;
    static inline engine::Event<> OnFirebaseRemoteConfigServiceReady;

    bool isInitialized = false;

    void Awake() override;
    engine::Routine InitializeFirebase();
    void SetRemoteConfigServiceReady();

    void LogCrashlyticsLogs(std::string_view logMessage);
    void LogCrashlyticsCustomKeys(std::string_view key, std::string_view value);

    // What was reported so far (tests and the report file read these).
    const std::vector<std::string>& crashLogLines() const { return crashLogLines_; }
    const std::map<std::string, std::string, std::less<>>& crashKeys() const { return crashKeys_; }

private:
    static inline engine::Handle<FirebaseController> instance_;
    std::vector<std::string> crashLogLines_;
    std::map<std::string, std::string, std::less<>> crashKeys_;
};

}  // namespace game
