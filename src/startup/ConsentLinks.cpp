#include "startup/ConsentLinks.h"

#include <cstdlib>
#include <string_view>

#include "cloud/AWSManager.h"
#include "cloud/DataBaseManager.h"
#include "cloud/ErasureRequests.h"
#include "engine/services/AppStoreStandIn.h"
#include "menus/MainMenu.h"
#include "profile/UserProfile.h"
#include "profile/records/ConsentRecord.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "services/InAppUpdateController.h"
#include "services/consent/ConsentHooks.h"
#include "services/consent/GDPRController.h"
#include "startup/SDKInitializer.h"

namespace game {

namespace {

constexpr float kHelpTipsDelay = 0.2f;
constexpr float kSyncOverlayLimit = 45.0f;

void Forward(const ConsentHooks::AnswerCallback& done,
             AWSManager::RequestStatus status) {
    if (done) done(status == AWSManager::RequestStatus::Success ? CloudAnswer::Success : CloudAnswer::Exception);
}

}  // namespace

void ConsentLinks::CheckStoreRegion() {
    GDPRController* controller = GDPRController::Registered();
    if (!controller) return;
    controller->checkCountry(engine::AppStoreStandIn::PriceCurrencyCode().value_or("USD"));
}

void ConsentLinks::Wire() {
    if (const char* development = std::getenv("CORRIDORS_DEVELOPMENT_BUILD"))
        GDPRController::isDevelopmentBuild = std::string_view(development) == "1";
    InAppUpdateController::SessionsBetweenOffers = [] {
        const RemoteConfig* config = RemoteConfig::instance();
        return config ? config->remoteConfigData.eap_inappudpate_sessioncount : 5;
    };
    ConsentHooks::RecordInProfile = [](const std::string& timeStamp, std::string_view policyVersion) {
        if (UserProfile* profile = UserProfile::Instance()) ConsentRecord::Write(*profile, timeStamp, policyVersion);
    };
    ConsentHooks::StartServices = [] {
        if (SDKInitializer::Exists()) SDKInitializer::Instance().InitializeSDKs();
    };
    ConsentHooks::ShowMenuTips = [] {
        if (MainMenu* menu = MainMenu::Instance(); menu && menu->HasMethod("OnDisplayHelpTips"))
            menu->Invoke("OnDisplayHelpTips", kHelpTipsDelay);
    };
    ConsentHooks::ConnectStore = &CheckStoreRegion;
    ConsentHooks::PushPersonalizeData = [] {
        const GDPR_Data& record = GDPRController::UserGDPR_Data;
        AWSManager::UpdatePersonalizeData(
            {record.ads_personalized_modified, record.ads_personalized_status, record.ads_personalized_timeStamp});
    };
    ConsentHooks::IsOnline = [] {
        const UserProfile* profile = UserProfile::Instance();
        return profile && profile->isInternetAvailable(false);
    };
    ConsentHooks::RequestErasure = [](std::string eraseAt, std::string serverStamp, std::string eraseDate,
                                      ConsentHooks::AnswerCallback done) {
        ErasureRequests::Request(std::move(eraseAt), std::move(serverStamp), std::move(eraseDate),
                                 [done](AWSManager::RequestStatus status) { Forward(done, status); });
    };
    ConsentHooks::WithdrawErasure = [](std::string serverStamp, ConsentHooks::AnswerCallback done) {
        ErasureRequests::Withdraw(std::move(serverStamp),
                                  [done](AWSManager::RequestStatus status) { Forward(done, status); });
    };
    ConsentHooks::ShowSyncOverlay = [] {
        DataBaseManager::Instance().EnableCommonSyncWithLayer(false, kSyncOverlayLimit);
    };
    ConsentHooks::HideSyncOverlay = [] {
        if (DataBaseManager::Exists()) DataBaseManager::Instance().DisableCommonSync(false);
    };
}

}  // namespace game
