#include "services/FirebaseController.h"

#include "engine/core/Log.h"

namespace game {

void FirebaseController::Awake() { instance_ = this; }

engine::Routine FirebaseController::InitializeFirebase() {
    if (isInitialized) co_return;
    co_await engine::NextFrame{};
    isInitialized = true;
    OnFirebaseInitializedEvent.Invoke();
}

void FirebaseController::SetRemoteConfigServiceReady() {
    if (OnFirebaseRemoteConfigServiceReady.HasSubscribers()) OnFirebaseRemoteConfigServiceReady.Invoke();
}

void FirebaseController::LogCrashlyticsLogs(std::string_view logMessage) {
    if (!isInitialized || logMessage.empty()) return;
    crashLogLines_.emplace_back(logMessage);
    engine::Log::Debug("crash log: " + std::string(logMessage));
}

void FirebaseController::LogCrashlyticsCustomKeys(std::string_view key, std::string_view value) {
    if (!isInitialized || key.empty() || value.empty()) return;
    crashKeys_[std::string(key)] = std::string(value);
}

}  // namespace game
