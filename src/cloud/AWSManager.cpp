/*
 * Keeps the installation's cloud identity and the credentials and clients built from it, and turns
 * the identity into its support and short forms. The user type picks the pool and region;
 * credentials come from those and clients from the credentials, each made on first use and cached
 * until the user type's event drops them all. The identity is stored in the preferences, and
 * fetching it can take two attempts, because a new id is read from the identity cache on the next
 * one. Operations pass through Ready, which either lets them go on or runs them again once the
 * missing step is done.
 */
#include "cloud/AWSManager.h"

#include <algorithm>

#include "base/Constants.h"
#include "cloud/AwsObjectStorage.h"
#include "cloud/CloudSettings.h"
#include "cloud/IpAddressManager.h"
#include "cloud/rest/AwsRest.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

struct Records {
    std::vector<AWSManager::UpdateRequest> updates;
    int initCalls = 0;
};

// Built on the first call, so it does not depend on the order in which static objects of different
// source files are constructed.
Records& records() {
    static Records r;
    return r;
}

std::shared_ptr<engine::cloud::CloudPlatform>& platform() {
    static std::shared_ptr<engine::cloud::CloudPlatform> p;
    return p;
}

// The support id's alphabet; the same order serves the suffix draw and both directions.
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";

// Moves each letter or digit along the alphabet, wrapping at the ends: by 1, 'a' becomes 'b' and
// '9' becomes 'a'; by -1, 'a' becomes '9', since (0 - 1 + 36) % 36 is 35. Adding the size keeps
// the remainder from going negative. Other characters, such as '-', stay as they are.
std::string Shifted(std::string text, int by) {
    const int size = static_cast<int>(kAlphabet.size());
    for (char& c : text) {
        const auto at = kAlphabet.find(c);
        if (at != std::string_view::npos)
            c = kAlphabet[static_cast<std::size_t>((int(at) + by + size) % size)];
    }
    return text;
}

// The result has at least one part, so callers may use front() and back(): empty text gives one
// empty part, and "a::b" gives "a", "" and "b".
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (true) {
        const auto at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text = text.substr(at + 1);
    }
    return parts;
}

}  // namespace

// ---- the manager and its clients ---------------------------------------------------------------

void AWSManager::Awake() {
    RegisterOrRemove();
    // A duplicate that was not registered stops here, before it reads settings or builds clients.
    if (instance_.get() != this) return;
    const CloudSettings& settings = CloudSettings::Current();
    // The pool ids must be in place before the first client is built, because the cached
    // credentials are made from them.
    IdentityPoolIdTest = settings.identityPoolTest;
    IdentityPoolIdLive = settings.identityPoolLive;
    if (Cloud() && (IdentityPoolIdTest.empty() || IdentityPoolIdLive.empty()))
        engine::Log::Warning("cloud: an identity pool is not set (CORRIDORS_CLOUD_POOL_TEST / _LIVE)");
    Client();
    S3Client();
    S3ClientSpoAd();
}

void AWSManager::OnEnable() {
    // The handler captures this manager, so OnDisable has to drop the subscription.
    ipFetched_ =
        IpAddressManager::OnIpAddressFetched.Subscribe([this] { IpAddressManager_OnIpAddressFetched(); });
    Client();
    S3Client();
    S3ClientSpoAd();
}

void AWSManager::OnDisable() {
    ipFetched_.Reset();
}

// The platform is replaced first, because the rebuild makes its clients from it. A null platform
// leaves the storage set earlier in place, while an existing manager still drops its cached
// clients.
void AWSManager::UseCloud(std::shared_ptr<engine::cloud::CloudPlatform> cloud) {
    platform() = std::move(cloud);
    if (platform()) SetStorage(std::make_shared<AwsObjectStorage>());
    if (Exists()) Instance().IpAddressManager_OnIpAddressFetched();
}

engine::cloud::CloudPlatform* AWSManager::Cloud() {
    return platform().get();
}

std::string AWSManager::UniqueId() {
    return engine::Prefs::GetString(kUniqueIdKey);
}

void AWSManager::SetUniqueId(std::string_view id) {
    engine::Prefs::SetString(kUniqueIdKey, id);
}

bool AWSManager::Reachable() {
    return engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable;
}

bool AWSManager::Online() {
    return !Constants::isCreator && Reachable();
}

// Any type but Local gets the live pair, NotDefined included, so clients built before the user
// type is known are live ones until the event rebuilds them.
std::pair<std::string, std::string> AWSManager::PoolAndRegion() const {
    if (IpAddressManager::gameUserType == GameUserType::Local)
        return {IdentityPoolIdTest, RegionEndpointTest};
    return {IdentityPoolIdLive, RegionEndpointLive};
}

// A null result is not final: without a platform nothing is cached, and the next call tries again.
std::shared_ptr<engine::cloud::IdentityCredentials> AWSManager::Credentials() {
    if (!_credentials && Cloud()) {
        const auto [pool, region] = PoolAndRegion();
        _credentials = Cloud()->MakeCredentials(pool, region);
    }
    return _credentials;
}

std::shared_ptr<engine::cloud::DatabaseClient> AWSManager::Client() {
    if (!_client && Cloud()) _client = Cloud()->MakeDatabaseClient(Credentials(), PoolAndRegion().second);
    return _client;
}

std::shared_ptr<engine::cloud::StorageClient> AWSManager::S3Client() {
    if (!_s3Client && Cloud()) _s3Client = Cloud()->MakeStorageClient(Credentials(), PoolAndRegion().second);
    return _s3Client;
}

// Only the region is fixed here; the credentials are the same shared ones the other clients use.
std::shared_ptr<engine::cloud::StorageClient> AWSManager::S3ClientSpoAd() {
    if (!_s3ClientSpotAd && Cloud())
        _s3ClientSpotAd = Cloud()->MakeStorageClient(Credentials(), RegionEndpointLive);
    return _s3ClientSpotAd;
}

// All four are dropped before any is made again, since each getter returns what is cached and a
// new client could otherwise pick up the old credentials.
void AWSManager::IpAddressManager_OnIpAddressFetched() {
    _s3ClientSpotAd.reset();
    _client.reset();
    _s3Client.reset();
    _credentials.reset();
    Credentials();
    Client();
    S3Client();
    S3ClientSpoAd();
}

// ---- identity ----------------------------------------------------------------------------------

void AWSManager::callInitOfAwsData() {
    // OnAWSInitDone fires before the identity is known; code that needs the id has to wait for
    // OnAWSUniqueIdFatched, which does not fire here when no id is stored and no cloud is in use.
    ++records().initCalls;
    isAWSAvailable = true;
    OnAWSInitDone.Invoke(true);
    if (!UniqueId().empty()) {
        OnAWSUniqueIdFatched.Invoke(true);
    } else if (Cloud()) {
        AWSManager& self = Instance();
        self.StartCoroutine(self.AWSCognitoFatchRecursion(0));
    } else {
        engine::Log::Debug("AWSManager: no cloud in use; the identity stays unknown");
    }
}

// The start-up call passes 0, and a Processing answer to attempt 0 or 1 starts the next. An
// exception, or Processing on attempt 2, ends the chain without an event.
engine::Routine AWSManager::AWSCognitoFatchRecursion(int occurance) {
    isAWSAvailable = true;
    if (occurance == 2) co_await engine::WaitForSeconds(1.0f);
    // The answer may arrive after the manager is gone, so the callback holds a handle and checks
    // it before starting another attempt.
    engine::Handle<AWSManager> self(this);
    FetchUserCognitoId([self, occurance](RequestStatus status) {
        if (status == RequestStatus::Success) {
            OnAWSUniqueIdFatched.Invoke(true);
        } else if (status == RequestStatus::Processing && occurance <= 1) {
            if (AWSManager* manager = self.get())
                manager->StartCoroutine(manager->AWSCognitoFatchRecursion(occurance + 1));
        }
    });
}

// With the user type unknown, the pool cannot be chosen yet: the type is checked first and the
// whole fetch starts over once it is defined. After that a stored id wins, then the cached one,
// and only then is the service asked.
void AWSManager::FetchUserCognitoId(StatusCallback callback) {
    if (IpAddressManager::gameUserType == GameUserType::NotDefined) {
        engine::Handle<AWSManager> self(this);
        StartCoroutine(IpAddressManager::Instance().CheckForLocalUser([self, callback](GameUserType type) {
            if (AWSManager* manager = self.get(); manager && type != GameUserType::NotDefined)
                manager->FetchUserCognitoId(callback);
        }));
        return;
    }
    if (!Online() || !Cloud()) return callback(RequestStatus::Exception);
    if (!UniqueId().empty()) return callback(RequestStatus::Success);
    const auto [pool, region] = PoolAndRegion();
    // New credentials, not the cached ones: they read the identity cache as it is now.
    std::shared_ptr<engine::cloud::IdentityCredentials> credentials = Cloud()->MakeCredentials(pool, region);
    // The cached id may be empty, and then an empty string is stored, so the check below falls
    // through to the request.
    SetUniqueId(credentials->GetCachedIdentityId());
    if (!UniqueId().empty()) return callback(RequestStatus::Success);
    // Capturing the credentials keeps the object alive until its own request has answered.
    credentials->GetIdentityIdAsync([credentials, callback](const std::string& error) {
        if (!error.empty()) {
            engine::Log::Warning("cloud identity: " + error);
            return callback(RequestStatus::Exception);
        }
        // The id waits in the identity cache; the next attempt reads it from there.
        callback(UniqueId().empty() ? RequestStatus::Processing : RequestStatus::Success);
    });
}

// Takes the id straight from the REST answer, so there is no Processing step and no second
// attempt, and no cloud platform is needed.
void AWSManager::FetchUserCognitoIdForWindows(StatusCallback callback) {
    if (!Online()) return callback(RequestStatus::Exception);
    if (!UniqueId().empty()) return callback(RequestStatus::Success);
    AwsRest::Instance().GetCognito([callback](bool ok, const std::string& id) {
        if (!ok || id.empty()) return callback(RequestStatus::Exception);
        SetUniqueId(id);
        callback(RequestStatus::Success);
    });
}

void AWSManager::RemoveCognitoId() {
    if (IpAddressManager::gameUserType == GameUserType::NotDefined || !Online() || !Cloud()) return;
    const auto [pool, region] = PoolAndRegion();
    Cloud()->MakeCredentials(pool, region)->Clear();
}

// Checks connection, user type and identity in that order. On Waiting the caller must return
// without doing its work, because `again` runs the operation from the start and passes through
// here once more; by then one more step is settled.
AWSManager::Readiness AWSManager::Ready(std::function<void()> again, std::function<void()> failed) {
    isAWSAvailable = true;
    if (!Online()) return Readiness::Offline;
    if (IpAddressManager::gameUserType == GameUserType::NotDefined) {
        StartCoroutine(IpAddressManager::Instance().CheckForLocalUser([again](GameUserType type) {
            if (type != GameUserType::NotDefined) again();
        }));
        return Readiness::Waiting;
    }
    if (UniqueId().empty()) {
        // Receives the final status, so Processing counts as a failure here. The waiting operation
        // is started before the event tells other listeners about the id.
        auto settle = [again, failed](RequestStatus status) {
            if (status == RequestStatus::Success) {
                again();
                OnAWSUniqueIdFatched.Invoke(true);
            } else if (failed) {
                failed();
            }
        };
        // A first fetch leaves the new id in the identity cache ("Processing"); the second attempt
        // reads it from there, as the start-up retry does, so a first operation does not end there.
        engine::Handle<AWSManager> self(this);
        FetchUserCognitoId([self, settle](RequestStatus status) {
            AWSManager* manager = self.get();
            // The second attempt gets settle itself rather than this callback, which limits the
            // retry to one.
            if (status == RequestStatus::Processing && manager) return manager->FetchUserCognitoId(settle);
            settle(status);
        });
        return Readiness::Waiting;
    }
    return Readiness::Go;
}

// ---- support ids -------------------------------------------------------------------------------

std::string AWSManager::GetEncryptedUniqueId(std::string_view UID) {
    if (UID.empty()) return {};
    // Text without a colon is returned unchanged, as it has no region part to encode.
    if (UID.find(':') == std::string_view::npos) return std::string(UID);
    const std::vector<std::string> parts = Split(UID, ':');
    std::string text;
    // Drops the region, reverses the rest, adds the suffix and shifts by one. With the drawn
    // characters "k3x9q", "us-west-2:ab-12" becomes "21-ba-k3x9q" and then "32-cb-l4yar".
    for (std::size_t i = 1; i < parts.size(); ++i) text += parts[i];
    std::reverse(text.begin(), text.end());
    text += "-";
    // The drawn characters are stored so that the same identity gives the same support id each
    // time; a stored value that is not five characters long is drawn anew.
    std::string extra = engine::Prefs::GetString(kSupportExtraKey, "NA");
    if (extra == "NA" || extra.size() != 5) {
        extra.clear();
        for (int i = 0; i < 5; ++i)
            extra += kAlphabet[static_cast<std::size_t>(engine::Random::Range(0, 36))];
        engine::Prefs::SetString(kSupportExtraKey, extra);
    }
    // The suffix length carries the region: five characters for us-west-2, four for any other.
    text += extra.substr(0, parts[0] == "us-west-2" ? 5 : 4);
    return Shifted(text, 1);
}

std::string AWSManager::GetDecryptedUniqueId(std::string_view UID) {
    if (UID.empty()) return {};
    if (UID.find(':') != std::string_view::npos) return std::string(UID);
    // Undoes the steps in reverse order. "32-cb-l4yar" shifts back to "21-ba-k3x9q"; the last
    // piece is the suffix, and the others, joined by dashes and reversed, give "ab-12". Five
    // suffix characters then put "us-west-2:" in front.
    const std::vector<std::string> pieces = Split(Shifted(std::string(UID), -1), '-');
    const std::string& suffix = pieces.back();
    std::string text;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) text += (i == 0 ? "" : "-") + pieces[i];
    std::reverse(text.begin(), text.end());
    return (suffix.size() == 5 ? "us-west-2:" : "ap-southeast-1:") + text;
}

// For example, "us-west-2:ab12-cd34-ef56" gives "cd34-ef56". An id without a colon gives an empty
// string.
std::string AWSManager::GetShortUniqueId() {
    const std::string id = UniqueId();
    if (id.size() < 15) return {};
    const std::vector<std::string> parts = Split(id, ':');
    if (parts.size() < 2) return {};
    const std::vector<std::string> groups = Split(parts[1], '-');
    // An id without groups has nothing shorter to show than itself.
    if (groups.size() < 2) return groups.front();
    return groups[groups.size() - 2] + "-" + groups.back();
}

// ---- the recording stand-in --------------------------------------------------------------------

const std::vector<AWSManager::UpdateRequest>& AWSManager::RecordedUpdates() {
    // This refers to the live list: it grows with later updates and is emptied by ClearRecords.
    return records().updates;
}
int AWSManager::InitCallCount() {
    return records().initCalls;
}
void AWSManager::ClearRecords() {
    records() = Records{};
}

void AWSManager::RecordUpdate(UpdateRequest request) {
    records().updates.push_back(std::move(request));
}

}  // namespace game
