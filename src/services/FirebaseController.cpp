#include "services/FirebaseController.h"

#include <string>

#include "ads/AdMobController.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/AnalyticsRecorder.h"

namespace game {

namespace {

// The controller lives with its scene, but the service starts once per run of the program: both flags
// name the runtime they belong to, so a fresh runtime (a test, a restart) starts over.
unsigned long askedRun = 0;
unsigned long readyRun = 0;

unsigned long ThisRun() {
    return engine::Runtime::Current().serial();
}

}  // namespace

bool FirebaseController::IsServiceReady() {
    const FirebaseController* controller = Instance();
    return controller && controller->isInitialized;
}

void FirebaseController::Awake() {
    instance_ = this;
    isInitialized = readyRun != 0 && readyRun == ThisRun();
}

engine::Routine FirebaseController::InitializeFirebase() {
    if (askedRun == ThisRun()) co_return;
    askedRun = ThisRun();
    auto check = engine::AnalyticsRecorder::CheckAndFixDependencies();
    co_await check;
    if (check->status() != "Available") {
        engine::Log::Error("Could not resolve all Firebase dependencies: " + check->status());
        co_return;
    }
    readyRun = ThisRun();
    isInitialized = true;
    AdMobController::Init();
    OnFirebaseInitializedEvent.Invoke();
}

void FirebaseController::SetRemoteConfigServiceReady() {
    if (OnFirebaseRemoteConfigServiceReady.HasSubscribers()) OnFirebaseRemoteConfigServiceReady.Invoke();
}

void FirebaseController::LogCrashlyticsLogs(std::string_view logMessage) {
    if (!isInitialized || logMessage.empty()) return;
    crashLogLines_.emplace_back(logMessage);
    engine::AnalyticsRecorder::Log(logMessage);
}

void FirebaseController::LogCrashlyticsCustomKeys(std::string_view key, std::string_view value) {
    if (!isInitialized || key.empty() || value.empty()) return;
    engine::AnalyticsRecorder::SetCustomKey(key, value);
}

}  // namespace game
