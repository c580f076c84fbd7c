#include "cloud/DataBaseManager.h"

#include "base/Constants.h"
#include "cloud/AWSManager.h"
#include "cloud/AppleSignInManager.h"
#include "cloud/CloudSettings.h"
#include "cloud/sync/DirectionRule.h"
#include "cloud/sync/ProfileSide.h"
#include "cloud/sync/RowValues.h"
#include "cloud/sync/UploadRecords.h"
#include "cloud/sync/VersionText.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/device/Device.h"
#include "engine/net/Http.h"
#include "engine/net/HttpOperation.h"
#include "engine/storage/Prefs.h"
#include "frame/sessions/SessionManager.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "services/social/FacebookManager.h"

namespace game {

namespace {

std::shared_ptr<ProfileSide>& HeldSide() {
    static std::shared_ptr<ProfileSide> side;
    return side;
}

constexpr const char* kDestroySync = "DestroySync";
constexpr const char* kDisableCommonSync = "DisableCommonSync";
constexpr float kIndicatorSeconds = 10;

// How the login id compares with the id before this login.
enum LoginCase { SameId = 0, FirstLogin = 1, OtherAccount = 2 };

void RecomputeFacebookAvailable() {
    Constants::IsFacebookAvailable = engine::Prefs::GetInt(DataBaseManager::kEnableFacebookKey, 1) == 1 &&
                                     engine::Prefs::GetInt(DataBaseManager::kInsertedKey, 0) == 1;
}

}  // namespace

void DataBaseManager::SetProfileSide(std::shared_ptr<ProfileSide> side) {
    HeldSide() = std::move(side);
}

ProfileSide* DataBaseManager::Side() {
    return HeldSide().get();
}

void DataBaseManager::Awake() {
    RegisterOrRemove();
    RegisterMethod(kDestroySync, &DataBaseManager::DestroySync);
    RegisterMethod(kDisableCommonSync, [this] { DisableCommonSync(false); });
}

void DataBaseManager::OnEnable() {
    idFetched_ = AWSManager::OnAWSUniqueIdFatched.Subscribe([this](bool) { GetUserDataFromAWS(); });
    sessionChanged_ = SessionManager::OnSessionChangedEvent.Subscribe(
        [this](const SessionInfo& session) { OnSessionChanged(session); });
    facebookLogin_ = FacebookManager::OnFacebookLoggedIn.Subscribe([this] {
        if (!AWSManager::UniqueId().empty()) FacebookSync();
    });
}

void DataBaseManager::OnDisable() {
    idFetched_.Reset();
    sessionChanged_.Reset();
    facebookLogin_.Reset();
}

void DataBaseManager::OnSessionChanged(const SessionInfo& session) {
    if (session.isFreshLaunchSession || AWSManager::UniqueId().empty()) return;
    GetUserDataFromAWS();
}

// ---- the row ------------------------------------------------------------------------------------

std::vector<AttributeField> DataBaseManager::GetUserDataAttributesForLaunch(bool insertRequest) {
    ProfileSide* side = Side();
    if (!side) return {};
    return side->LaunchAttributes(insertRequest);
}

void DataBaseManager::GetUserDataFromAWS() {
    engine::Log::Info("profile sync: fetching the player's row");
    const engine::Handle<DataBaseManager> self(this);
    auto rows = std::make_shared<std::vector<CloudItem>>();
    AWSManager::QueryDataFromAWS(
        TABLE_UserProfile,
        {{"UniqueId", AWSManager::UniqueId(), DataType::String, conditionExpression::Equals}}, std::nullopt,
        std::nullopt, true, -1, {},
        [self, rows](const std::optional<std::vector<CloudItem>>& page, bool completed) {
            if (!self) return;
            if (!page) {
                self->OnRowQueried(std::nullopt);
                return;
            }
            rows->insert(rows->end(), page->begin(), page->end());
            if (completed) self->OnRowQueried(*rows);
        });
    AWSManager::ScanDataFromAWS(TABLE_Constants, std::nullopt, {},
                                [self](const std::optional<std::vector<CloudItem>>& page, bool) {
                                    if (!self) return;
                                    if (!page) {
                                        self->removeFBSyncLoading();
                                        return;
                                    }
                                    if (!page->empty()) self->FillConstantsData(*page);
                                });
}

void DataBaseManager::OnRowQueried(const std::optional<std::vector<CloudItem>>& rows) {
    ProfileSide* side = Side();
    if (!rows) {
        engine::Log::Warning("profile sync: the profile row could not be fetched");
        // An account switch that cannot fetch the other account's row leaves the player as they were.
        if (side && side->AccountSwitchPending()) {
            side->RestoreAccountSwitch();
            AWSManager::SetUniqueId(switchedFromId_);
        }
        removeFBSyncLoading();
        return;
    }
    if (rows->empty()) {
        InsertNewUserDataInAWS();
    } else {
        engine::Prefs::SetInt(kInsertedKey, 1);
        SyncGameData(rows->front(), SyncDirection::NotDefined);
        RecomputeFacebookAvailable();
        OnDataInsertTedInAws.Invoke();
    }
    ShowSyncIndicatorLater();
}

void DataBaseManager::InsertNewUserDataInAWS() {
    ProfileSide* side = Side();
    if (side && side->AccountSwitchPending()) side->KeepAccountSwitch();
    const engine::Handle<DataBaseManager> self(this);
    AWSManager::InsertDataInAWS(TABLE_UserProfile, GetUserDataAttributesForLaunch(true),
                                [self](bool success) {
                                    if (!self || !success) return;
                                    engine::Log::Info("profile sync: the player's row was inserted");
                                    engine::Prefs::SetInt(kInsertedKey, 1);
                                    RecomputeFacebookAvailable();
                                    OnDataInsertTedInAws.Invoke();
                                    self->removeFBSyncLoading();
                                    self->DestroySync();
                                });
}

void DataBaseManager::SyncGameData(const std::optional<CloudItem>& row, SyncDirection sd) {
    if (sd == SyncDirection::NotDefined && row) {
        ProfileSide* side = Side();
        const SyncDecision decision = DecideSyncDirection(*row, side ? side->Progress() : LocalProgress{});
        sd = decision.direction;
        lastReason = decision.reason;
        engine::Log::Info(std::string("profile sync: ") +
                          (sd == SyncDirection::AWSToLocal ? "the cloud copy wins" : "the local copy wins") +
                          " (" + decision.reason + ")");
    }
    lastDirection = sd;
    SyncGameUserProfileData(row, sd, false);
}

void DataBaseManager::SyncGameUserProfileData(const std::optional<CloudItem>& row, SyncDirection sd,
                                              bool /*IsLevelSCompared*/) {
    ProfileSide* side = Side();
    if (sd == SyncDirection::LocalToAWS || !row) {
        if (side && side->AccountSwitchPending()) side->KeepAccountSwitch();
        UpdateUserProfileData();
    } else if (side) {
        side->ApplyRow(*row);
        if (side->AccountSwitchPending()) side->KeepAccountSwitch();
        if (UpdateLockStatusOfModes) UpdateLockStatusOfModes();
    }
    if (CheckForRuntimeLevels) {
        for (const GameModes mode : {GameModes::ClassicMode, GameModes::HardMode, GameModes::EnemyMode,
                                     GameModes::SlipperyMode, GameModes::TrapMode})
            CheckForRuntimeLevels(mode);
    }
    removeFBSyncLoading();
    DestroySync();
}

void DataBaseManager::UpdateUserProfileData() {
    AWSManager::UpdateDataInAWS(TABLE_UserProfile, {{"UniqueId", AWSManager::UniqueId(), DataType::String}},
                                GetUserDataAttributesForLaunch(false), UpdateExpressionType::SET, nullptr);
}

// ---- social login -------------------------------------------------------------------------------

namespace {

// Which sign-in this is, from the id now and the one before it.
int LoginCaseOf(const std::string& id, const std::string& previous, std::string_view none) {
    if (id == previous) return SameId;
    return previous == none ? FirstLogin : OtherAccount;
}

// The profile rows whose login attribute holds the id, through that attribute's index; `done` hears the
// rows once they are all in, or none when the query failed.
void QueryRowsOfLogin(const std::string& attribute, const std::string& id,
                      std::function<void(const std::optional<std::vector<CloudItem>>&)> done) {
    AWSManager::QueryDataFromAWS(
        DataBaseManager::TABLE_UserProfile, {{attribute, id, DataType::String, conditionExpression::Equals}}, std::nullopt,
        attribute + "-index", true, -1, {},
        [done = std::move(done)](const std::optional<std::vector<CloudItem>>& rows, bool completed) {
            if (completed || !rows) done(rows);
        });
}

}  // namespace

void DataBaseManager::FacebookSync() {
    FacebookManager* facebook = FacebookManager::Instance();
    if (!facebook) return;
    const std::string id = facebook->meId;
    const int loginCase = LoginCaseOf(id, facebook->previousFacebookId, FacebookManager::kDefaultId);
    const engine::Handle<DataBaseManager> self(this);
    QueryRowsOfLogin("FacebookId", id, [self, loginCase](const std::optional<std::vector<CloudItem>>& rows) {
        if (self) self->OnFacebookRows(rows, loginCase);
    });
}

void DataBaseManager::OnFacebookRows(const std::optional<std::vector<CloudItem>>& rows, int loginCase) {
    if (!rows) {
        removeFBSyncLoading();
        return;
    }
    // Another account's row is adopted only for an id the login itself proved.
    FacebookManager* facebook = FacebookManager::Instance();
    const bool proved = facebook && facebook->IsLoginProved();
    if (!proved && (loginCase != SameId)) {
        engine::Log::Warning("profile sync: the social login was not proved; the account stays as it is");
        removeFBSyncLoading();
        return;
    }
    const std::optional<CloudItem> row =
        rows->empty() ? std::nullopt : std::optional<CloudItem>(rows->front());
    switch (loginCase) {
        case SameId:
            if (row)
                SyncGameData(row, SyncDirection::AWSToLocal);
            else
                SyncGameData(std::nullopt, SyncDirection::LocalToAWS);
            break;
        case FirstLogin:
            removedFBSyncLoading = false;
            if (!row) {
                SyncGameData(std::nullopt, SyncDirection::LocalToAWS);
                firsttimeloginrewardprocess(1);
            } else {
                if (auto id = RowText(*row, "UniqueId"); id && !id->empty()) AWSManager::SetUniqueId(*id);
                SyncGameData(row, SyncDirection::NotDefined);
                firsttimeloginrewardprocess(0);
            }
            break;
        default:
            removedFBSyncLoading = false;
            ResetSyncData(row);
            firsttimeloginrewardprocess(row ? 0 : 1);
            break;
    }
}

void DataBaseManager::AppleSync() {
    AppleSignInManager* apple = AppleSignInManager::Instance();
    if (!apple) return;
    const std::string id = apple->appleUserId;
    const int loginCase = LoginCaseOf(id, apple->previousAppleId, AppleSignInManager::kDefaultId);
    const engine::Handle<DataBaseManager> self(this);
    QueryRowsOfLogin("Apple_Id", id, [self, loginCase](const std::optional<std::vector<CloudItem>>& rows) {
        if (self) self->OnAppleRows(rows, loginCase);
    });
}

void DataBaseManager::OnAppleRows(const std::optional<std::vector<CloudItem>>& rows, int loginCase) {
    if (!rows) {
        removeFBSyncLoading();
        return;
    }
    // Another account's row is adopted only for an id the sign-in itself proved.
    const AppleSignInManager* apple = AppleSignInManager::Instance();
    if (loginCase != SameId && (!apple || !apple->IsSignInProved())) {
        engine::Log::Warning("profile sync: the store sign-in was not proved; the account stays as it is");
        removeFBSyncLoading();
        return;
    }
    const std::optional<CloudItem> row =
        rows->empty() ? std::nullopt : std::optional<CloudItem>(rows->front());
    switch (loginCase) {
        case SameId:
            if (row)
                SyncGameData(row, SyncDirection::AWSToLocal);
            else
                SyncGameData(std::nullopt, SyncDirection::LocalToAWS);
            return;
        case FirstLogin:
            removedFBSyncLoading = false;
            if (!row) {
                SyncGameData(std::nullopt, SyncDirection::LocalToAWS);
            } else {
                // A row without an identity of its own cannot be adopted: the device's row takes the id.
                const auto owner = RowText(*row, "UniqueId");
                if (owner && !owner->empty())
                    ResetSyncData(row);
                else
                    SyncGameData(std::nullopt, SyncDirection::LocalToAWS);
            }
            break;
        default:
            removedFBSyncLoading = false;
            ResetSyncData(row);
            break;
    }
    ShowSyncIndicatorLater();
}

void DataBaseManager::firsttimeloginrewardprocess(int kind) {
    StackManager* stack = StackManager::Instance();
    if (kind == 1) {
        if (ProfileSide* side = Side()) side->PayLoginReward(side->LoginReward());
        if (stack) stack->SpawnUIScreen("FbCoinsCollectPopup");
    } else if (kind == 0) {
        if (stack) stack->SpawnUIScreen("AlreadyClaimedRewardPopup");
    }
    ShowSyncIndicatorLater();
}

void DataBaseManager::ResetSyncData(const std::optional<CloudItem>& row) {
    ProfileSide* side = Side();
    if (side) side->BeginAccountSwitch();
    switchedFromId_ = AWSManager::UniqueId();
    if (row) {
        AWSManager::SetUniqueId(RowText(*row, "UniqueId").value_or(""));
        GetUserDataFromAWS();
        return;
    }
    // No row to wait for: the fresh profile starts a new account of its own.
    if (side) side->KeepAccountSwitch();
    AWSManager::SetUniqueId("");
    AWSManager::Instance().RemoveCognitoId();
    AWSManager::Instance().StartCoroutine(AWSManager::Instance().AWSCognitoFatchRecursion(0));
}

void DataBaseManager::FacebookLoginPopUp() {
    if (removedFBSyncLoading) return;
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen("P_facebookSync");
}

void DataBaseManager::removeFBSyncLoading() {
    StackManager* stack = StackManager::Instance();
    if (stack && stack->PeekScreenName() == "P_facebookSync") stack->OnBackButtonPressed(true);
    removedFBSyncLoading = true;
}

void DataBaseManager::DestroySync() {
    if (FacebookSyncGameObjet) engine::Destroy(*FacebookSyncGameObjet);
    FacebookSyncGameObjet = {};
}

void DataBaseManager::ShowSyncIndicator() {
    if (FacebookSyncGameObjet) return;
    StackManager* stack = StackManager::Instance();
    engine::GameObject* canvas = stack ? stack->UICanvas.get() : nullptr;
    engine::GameObject* indicator = engine::Templates::Exists("FacebookSync")
                                        ? engine::Templates::Instantiate("FacebookSync", canvas)
                                        : &engine::GameObject::Create("FacebookSync", canvas);
    FacebookSyncGameObjet = engine::Handle<engine::GameObject>(indicator);
}

void DataBaseManager::ShowSyncIndicatorLater() {
    Invoke(kDestroySync, kIndicatorSeconds);
    ShowSyncIndicator();
}

// ---- the cloud overlay ----------------------------------------------------------------------------

void DataBaseManager::EnableCommonSync(bool ShouldCallDisableLoading, float delay) {
    CancelInvoke(kDisableCommonSync);
    if (ShouldCallDisableLoading) Invoke(kDisableCommonSync, delay);
    InputController::isLoading = true;
    if (InputController::Exists()) InputController::Instance().DisableInput(true);
    if (CommonSync) {
        CommonSync->SetActive(true);
        CommonSync->SetAsLastSibling();
    }
}

void DataBaseManager::EnableCommonSyncWithLayer(bool ShouldCallDisableLoading, float delay) {
    EnableCommonSync(ShouldCallDisableLoading, delay);
}

void DataBaseManager::DisableCommonSync(bool /*DisableForcefully*/) {
    CancelInvoke(kDisableCommonSync);
    if (InputController::Exists()) InputController::Instance().EnableInput(true);
    InputController::isLoading = false;
    if (CommonSync) CommonSync->SetActive(false);
}

// ---- constants table ------------------------------------------------------------------------------

void DataBaseManager::FillConstantsData(const std::vector<CloudItem>& rows) {
    for (const CloudItem& row : rows) {
        const std::optional<std::string> name = RowText(row, "ConstantName");
        const std::optional<std::string> value = RowText(row, "ConstantValue");
        if (!name) continue;
        if (*name == "Google_Update_Version") {
            CheckForGameUpdate(value);
        } else if (*name == "SpotAdUpdateDateTime") {
            if (value) engine::Prefs::SetString("SpotAdDataUpdate", *value);
        } else if (*name == "IsEnableFacebook") {
            const std::optional<int> flag = value ? ParseInt32(*value) : std::nullopt;
            if (flag && (*flag == 0 || *flag == 1))
                engine::Prefs::SetInt(kEnableFacebookKey, *flag);
            else
                engine::Log::Warning("profile sync: constant IsEnableFacebook is not 0 or 1; ignored");
        }
    }
}

void DataBaseManager::CheckForGameUpdate(const std::optional<std::string>& retrievedVersion) {
    if (!retrievedVersion) return;
    if (!IsNewerVersion(*retrievedVersion, engine::Device::Version())) return;
    StackManager* stack = StackManager::Instance();
    if (!stack || !stack->PeekScreen() || stack->PeekScreenName() != kUpdateCheckScreen) return;
    stack->SpawnUIScreen("UpdateAvailablePopup", false, true);
}

// ---- uploads --------------------------------------------------------------------------------------

namespace {

UploadContext Figures() {
    UploadContext context;
    if (ProfileSide* side = DataBaseManager::Side()) context = side->UploadFigures();
    context.gameName = CloudSettings::Current().gameName;
    context.utcNow = engine::DateTime::UtcNow();
    context.uniqueId = AWSManager::UniqueId();
    context.appVersion = engine::Device::Version();
    context.model = engine::Device::Model();
    context.os = engine::Device::Platform();
    if (FacebookManager* facebook = FacebookManager::Instance()) context.facebookId = facebook->meId;
    if (const AppleSignInManager* apple = AppleSignInManager::Instance())
        context.appleId = apple->appleUserId;
    return context;
}

}  // namespace

void DataBaseManager::SendSupportDataToAWS(std::string email, std::string message, std::string queryType,
                                           std::function<void(bool)> done) {
    AWSManager::InsertDataInAWS(TABLE_SupportData, SupportRecord(Figures(), email, message, queryType),
                                [done = std::move(done)](bool success) {
                                    if (!success)
                                        engine::Log::Warning("support: the message did not reach the table");
                                    if (done) done(success);
                                });
}

void DataBaseManager::SendFeedbackDataToAWS(std::string email, std::string message, std::string name) {
    AWSManager::InsertDataInAWS(TABLE_FeedbackData, FeedbackRecord(Figures(), email, message, name), nullptr);
}

void DataBaseManager::SubmitUserQuery(std::string email, std::string queryType, std::string comment) {
    const std::string base = CloudSettings::Current().webService;
    if (base.empty()) {
        engine::Log::Warning("review form: no web service is set; not sent");
        return;
    }
    const std::string body = FormBody(ReviewForm(Figures(), email, queryType, comment));
    engine::Http::Post(base + kReviewPath, body, {{"Content-Type", "application/x-www-form-urlencoded"}},
                       30.0, [](const engine::HttpOperation& answer) {
                           engine::Log::Info("review form: answered " + std::to_string(answer.status()));
                       });
}

}  // namespace game
