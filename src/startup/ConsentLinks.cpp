/*
 * Fills the hooks through which the consent, erasure, review and rate-us code reaches the profile,
 * the cloud, the menu and the remote configuration. Wire stores functions and does not read the
 * game's state itself, apart from one environment variable; each hook looks up its instance when
 * it is called. Many hooks quietly do nothing or return a default when that instance is absent, so
 * callers get no sign that a request was dropped. Cloud answers pass through Forward, which
 * reduces them to the two outcomes the consent screens know.
 */
#include "startup/ConsentLinks.h"

#include <cstdlib>
#include <string_view>

#include "cloud/AWSManager.h"
#include "cloud/DataBaseManager.h"
#include "cloud/ErasureRequests.h"
#include "engine/services/AppStoreStandIn.h"
#include "hud/levelend/LevelEndPrompts.h"
#include "menus/MainMenu.h"
#include "menus/notices/NoticePopups.h"
#include "profile/UserProfile.h"
#include "profile/records/ConsentRecord.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "services/InAppUpdateController.h"
#include "services/consent/ConsentHooks.h"
#include "services/consent/GDPRController.h"
#include "services/review/NativeReview_Manager.h"
#include "services/review/RateUs_Manage.h"
#include "services/review/ReviewHooks.h"
#include "startup/SDKInitializer.h"

namespace game {

namespace {

constexpr float kHelpTipsDelay = 0.2f;
constexpr float kSyncOverlayLimit = 45.0f;

// Every status other than Success becomes Exception, so the screens cannot tell one kind of
// failure from another. An empty callback is allowed and is skipped.
void Forward(const ConsentHooks::AnswerCallback& done, AWSManager::RequestStatus status) {
    if (done)
        done(status == AWSManager::RequestStatus::Success ? CloudAnswer::Success : CloudAnswer::Exception);
}

// Copies the remote values at the time of the call, so a configuration that arrives later is seen
// on the next one. Without a configuration the plan keeps the defaults of ReviewPlanValues. A new
// plan value has to be copied here too, or it stays at its default.
ReviewPlanValues PlanValues() {
    ReviewPlanValues plan;
    const RemoteConfig* config = RemoteConfig::instance();
    if (!config) return plan;
    const auto& data = config->remoteConfigData;
    plan.nativereview_google_enabled = data.nativereview_google_enabled;
    plan.first_review_lv_no = data.first_review_lv_no;
    plan.first_review_lv_no_enemy = data.first_review_lv_no_enemy;
    plan.first_review_lv_no_slippery = data.first_review_lv_no_slippery;
    plan.first_review_lv_no_trap = data.first_review_lv_no_trap;
    plan.first_review_lv_no_hard = data.first_review_lv_no_hard;
    plan.second_review_session_count = data.second_review_session_count;
    plan.second_review_lv_no = data.second_review_lv_no;
    plan.first_review_reward = data.first_review_reward;
    plan.second_review_reward = data.second_review_reward;
    return plan;
}

void WireReview() {
    // ReviewHooks serves the review code, which asks for values and hands out rewards through it.
    // The assignments after those work the other way round: the profile, the level end and the
    // love-our-game popup call into the review code.
    ReviewHooks::Values = &PlanValues;
    ReviewHooks::CurrentMode = [] {
        const UserProfile* profile = UserProfile::Instance();
        return profile ? profile->gameMode : GameModes::ClassicMode;
    };
    ReviewHooks::LastUnlockLevel = [] {
        UserProfile* profile = UserProfile::Instance();
        return profile ? profile->LastUnlockLevel() : 0;
    };
    ReviewHooks::IsOnline = [] {
        const UserProfile* profile = UserProfile::Instance();
        // No profile counts as offline.
        return profile && profile->isInternetAvailable(false);
    };
    ReviewHooks::AddFreeCoins = [](int coins) {
        // The reward is lost if there is no profile at this moment, since nothing is kept for
        // later. The same holds for the hint powers below.
        if (UserProfile* profile = UserProfile::Instance())
            profile->UpdateTotalCoin(coins, CoinType::freeCoins, false);
    };
    ReviewHooks::AddHintPowers = [](int hints) {
        if (UserProfile* profile = UserProfile::Instance())
            profile->UpdatePowerCount(GameDataType::HintPower, hints);
    };
    ReviewHooks::ReviewRewardClosed = [] {
        if (UserProfile* profile = UserProfile::Instance()) profile->IsReviewRewardAvailable = false;
    };
    ReviewHooks::OpenRatingPage = [] {
        if (UserProfile* profile = UserProfile::Instance()) profile->OnRateus();
    };
    ReviewHooks::ResetRateCount = [] {
        if (UserProfile* profile = UserProfile::Instance()) profile->RateUsCountOnLevelComplete = 0;
    };
    UserProfile::IsReviewRewardPopupAvailable = [](int levelNo) {
        return NativeReview_Manager::Instance().IsReviewRewardPopupAvailable(levelNo);
    };
    LevelEndPrompts::IsReviewDue = [](int levelNo) {
        // Either stage is enough: the first review for this level, or the second rate-us flow. The
        // second test runs only when the first says no.
        return NativeReview_Manager::IsFirstReviewAvailable(levelNo) ||
               NativeReview_Manager::IsSecondRateUsFlow(levelNo);
    };
    LevelEndPrompts::IsReviewRequestReady = [] {
        // Exists is asked first, so that a mere question does not call Instance when there is no
        // manager; the answer is then "not ready".
        return NativeReview_Manager::Exists() && NativeReview_Manager::Instance().isRequestSuccess;
    };
    LevelEndPrompts::StartReviewFlow = [] { NativeReview_Manager::Instance().LaunchReviewFlow(); };
    LoveOurGame::OnLoveOurGamePopupResult = [](bool liked) {
        RateUs_Manage& rate = RateUs_Manage::Instance();
        // The ask-later flag is moved, not copied. Clearing it on the popup keeps it from
        // colouring the next answer, and setting it on the rate manager has to come before
        // OnLoveOurGamePopupResult so that the manager can see it while handling the result.
        if (LoveOurGame::hasPressedAskLater) {
            LoveOurGame::hasPressedAskLater = false;
            rate.hasPressedAskLater = true;
        }
        rate.OnLoveOurGamePopupResult(liked);
    };
}

}  // namespace

// Does nothing until a GDPRController has registered, so it has to be called again once there is
// one. The consent code can do that through the ConnectStore hook, which points here.
void ConsentLinks::CheckStoreRegion() {
    GDPRController* controller = GDPRController::Registered();
    if (!controller) return;
    controller->checkCountry(engine::AppStoreStandIn::PriceCurrencyCode().value_or("USD"));
}

void ConsentLinks::Wire() {
    WireReview();
    // An unset variable leaves the flag as it was. When it is set, only the exact text "1" turns
    // the flag on; "0", "true" or an empty value turns it off.
    if (const char* development = std::getenv("CORRIDORS_DEVELOPMENT_BUILD"))
        GDPRController::isDevelopmentBuild = std::string_view(development) == "1";
    InAppUpdateController::SessionsBetweenOffers = [] {
        const RemoteConfig* config = RemoteConfig::instance();
        return config ? config->remoteConfigData.eap_inappudpate_sessioncount : 5;
    };
    ConsentHooks::RecordInProfile = [](const std::string& timeStamp, std::string_view policyVersion) {
        if (UserProfile* profile = UserProfile::Instance())
            ConsentRecord::Write(*profile, timeStamp, policyVersion);
    };
    ConsentHooks::StartServices = [] {
        // Starts the services only if the initializer already exists, and does not bring one into
        // being.
        if (SDKInitializer::Exists()) SDKInitializer::Instance().InitializeSDKs();
    };
    ConsentHooks::ShowMenuTips = [] {
        // The tips are started by method name, so HasMethod is asked before Invoke. Renaming the
        // method under which the menu registers them would make this hook do nothing, without a
        // compile error.
        if (MainMenu* menu = MainMenu::Instance(); menu && menu->HasMethod("OnDisplayHelpTips"))
            menu->Invoke("OnDisplayHelpTips", kHelpTipsDelay);
    };
    ConsentHooks::ConnectStore = &CheckStoreRegion;
    ConsentHooks::PushPersonalizeData = [] {
        const GDPR_Data& record = GDPRController::UserGDPR_Data;
        // The three fields are matched by position: modified flag, status, time stamp. Keep this
        // order in step with the parameter type.
        AWSManager::UpdatePersonalizeData({record.ads_personalized_modified, record.ads_personalized_status,
                                           record.ads_personalized_timeStamp});
    };
    ConsentHooks::IsOnline = [] {
        const UserProfile* profile = UserProfile::Instance();
        return profile && profile->isInternetAvailable(false);
    };
    ConsentHooks::RequestErasure = [](std::string eraseAt, std::string serverStamp, std::string eraseDate,
                                      ConsentHooks::AnswerCallback done) {
        // The strings are moved on, but done is captured by copy, because the answer may come
        // after this hook has returned and its parameters are gone.
        ErasureRequests::Request(std::move(eraseAt), std::move(serverStamp), std::move(eraseDate),
                                 [done](AWSManager::RequestStatus status) { Forward(done, status); });
    };
    ConsentHooks::WithdrawErasure = [](std::string serverStamp, ConsentHooks::AnswerCallback done) {
        ErasureRequests::Withdraw(std::move(serverStamp),
                                  [done](AWSManager::RequestStatus status) { Forward(done, status); });
    };
    ConsentHooks::ShowSyncOverlay = [] {
        // The limit is passed along so that the overlay has an end of its own, besides
        // HideSyncOverlay.
        DataBaseManager::Instance().EnableCommonSyncWithLayer(false, kSyncOverlayLimit);
    };
    ConsentHooks::HideSyncOverlay = [] {
        // Hiding checks Exists first, since without a manager there is no overlay to take down;
        // showing goes straight to Instance.
        if (DataBaseManager::Exists()) DataBaseManager::Instance().DisableCommonSync(false);
    };
}

}  // namespace game
