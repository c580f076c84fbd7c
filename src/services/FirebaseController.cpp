#include "services/FirebaseController.h"

#include <string>

#include "ads/AdMobController.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/AnalyticsRecorder.h"

namespace game {

namespace {

constexpr const char* kAvailable = "Available";

// The controller lives with its scene, but the service starts once per run of the program: both marks
// name the runtime they belong to, so a fresh runtime (a test, a restart) starts over.
unsigned long askedRun = 0;
unsigned long readyRun = 0;

unsigned long ThisRun() {
    return engine::Runtime::Current().serial();
}

}  // namespace

Analytics* AnalyticsLink::operator->() const {
    if (Analytics* live = linked_.get()) return live;
    // Detached, it starts no routine and its reports wait for a controller that is not there.
    static Analytics detached;
    return &detached;
}

bool FirebaseController::IsServiceReady() {
    const FirebaseController* controller = Instance();
    return controller && controller->firebaseInitialized;
}

void FirebaseController::Awake() {
    if (!instance_) instance_ = this;
    analytics.Link(GetComponent<Analytics>());
    const bool ready = readyRun != 0 && readyRun == ThisRun();
    firebaseInitialized = ready;
    isFirebaseInitializeCalled = ready;
    if (ready) dependencyStatus = kAvailable;
}

engine::Routine FirebaseController::InitializeFirebase() {
    if (isFirebaseInitializeCalled || askedRun == ThisRun()) co_return;
    askedRun = ThisRun();
    auto check = engine::AnalyticsRecorder::CheckAndFixDependencies();
    co_await check;
    dependencyStatus = check->status();
    if (dependencyStatus != kAvailable) {
        engine::Log::Error("Could not resolve all Firebase dependencies: " + dependencyStatus);
        co_return;
    }
    firebaseInitialized = true;
    readyRun = ThisRun();
    AdMobController::Init();
    isFirebaseInitializeCalled = true;
    if (OnFirebaseInitializedEvent.HasSubscribers()) OnFirebaseInitializedEvent.Invoke();
    co_await engine::NextFrame{};
}

void FirebaseController::SetRemoteConfigServiceReady() {
    if (OnFirebaseRemoteConfigServiceReady.HasSubscribers()) OnFirebaseRemoteConfigServiceReady.Invoke();
}

void FirebaseController::LogCrashlyticsLogs(std::string_view logMessage) {
    if (!firebaseInitialized || logMessage.empty()) return;
    crashLogLines_.emplace_back(logMessage);
    engine::AnalyticsRecorder::Log(logMessage);
}

void FirebaseController::LogCrashlyticsCustomKeys(std::string_view key, std::string_view value) {
    if (!firebaseInitialized || key.empty() || value.empty()) return;
    engine::AnalyticsRecorder::SetCustomKey(key, value);
}

}  // namespace game
