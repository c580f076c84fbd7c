/*
 * Starts the analytics, social, cloud and update services once consent is stored. The timed
 * attempt from Start and the consent listener in PopupLinks both lead to InitializeSDKs, and the
 * first call that finds consent does the work.
 */
#include "startup/SDKInitializer.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "services/social/FacebookManager.h"
#include "services/FirebaseController.h"
#include "services/InAppUpdateController.h"

#include "cloud/AWSManager.h"

namespace game {

namespace {
// The last three delays run from the same moment, not one after another. When the first attempt at
// 2.0 s succeeds, the services follow at about 2.3, 2.6 and 3.0 s.
constexpr float kFirstAttemptDelay = 2.0f;
constexpr float kSocialNetworkDelay = 0.3f;
constexpr float kCloudSyncDelay = 0.6f;
constexpr float kInAppUpdateDelay = 1.0f;
}  // namespace

// Both defaults differ from 1, so preferences never written count as no consent.
bool SDKInitializer::HasConsent() {
    return engine::Prefs::GetInt("GDPRPopup", 0) == 1 &&
           engine::Prefs::GetInt("PersonalizeOfferAcceptSet", -1) == 1;
}

void SDKInitializer::Start() {
    StartCoroutine(InitializeAfterStart());
}

engine::Routine SDKInitializer::InitializeAfterStart() {
    co_await engine::WaitForSeconds{kFirstAttemptDelay};
    InitializeSDKs();
}

void SDKInitializer::InitializeSDKs() {
    // A call without consent leaves the flag unset, so a later one can still succeed.
    if (isSDkInitializeCalled || !HasConsent()) return;
    isSDkInitializeCalled = true;
    StartCoroutine(StartAnalytics());
    StartCoroutine(StartSocialNetwork());
    StartCoroutine(StartCloudSync());
    StartCoroutine(StartInAppUpdate());
}

engine::Routine SDKInitializer::StartAnalytics() {
    co_await engine::NextFrame{};
    if (FirebaseController* controller = FirebaseController::Instance()) {
        controller->StartCoroutine(controller->InitializeFirebase());
    }
}

engine::Routine SDKInitializer::StartSocialNetwork() {
    co_await engine::WaitForSeconds{kSocialNetworkDelay};
    if (FacebookManager* social = FacebookManager::Instance()) {
        social->InitFacebook();
    } else {
        engine::Log::Warning("services: no social manager in the scene");
    }
}

engine::Routine SDKInitializer::StartCloudSync() {
    co_await engine::WaitForSeconds{kCloudSyncDelay};
    AWSManager::callInitOfAwsData();
}

engine::Routine SDKInitializer::StartInAppUpdate() {
    co_await engine::WaitForSeconds{kInAppUpdateDelay};
    InAppUpdateController::Instance().StartInAppUpdateFlow();
}

}  // namespace game
