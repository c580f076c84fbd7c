#pragma once
// The one door to the cloud: the installation's identity in the identity pool of the test or live
// environment, the database, storage and consent operations other subsystems ask for, and the two
// display forms of the identity id. Every operation is asynchronous and answers on the main thread.
//
// Two layers stand behind it. With a cloud platform in use (UseCloud: the signed client whenever
// CORRIDORS_CLOUD_ENDPOINT is set, or a scripted cloud in tests) every operation first makes sure
// the environment and the identity are known, then goes to the platform's clients. Without one the
// recording stand-in answers: updates are recorded, reads never call back, and storage goes to the
// storage set with SetStorage (the folder stand-in).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Singleton.h"
#include "cloud/AttributeField.h"
#include "cloud/CloudRecords.h"
#include "cloud/CloudStorage.h"
#include "engine/core/Event.h"
#include "engine/net/cloud/CloudClient.h"

namespace game {

class AWSManager final : public Singleton<AWSManager> {
public:
    enum class RequestStatus { Success = 1, Exception = 2, Processing = 3 };

    using StatusCallback = std::function<void(RequestStatus)>;
    // Once per page: the rows (none after an error) and whether this was the last call.
    using ReadCallback =
        std::function<void(const std::optional<std::vector<CloudItem>>& rows, bool completed)>;
    using WriteCallback = std::function<void(bool success)>;
    using UploadCallback = std::function<void(int status, const std::string& text)>;

    // The personalised-ads choice as the consent record holds it.
    struct PersonalizeData {
        bool ads_personalized_modified = false;
        bool ads_personalized_status = false;  // true: personalised ads allowed
        std::string ads_personalized_timeStamp = "NULL";
    };

    struct UpdateRequest {
        std::string tableName;
        std::vector<AttributeField> keys;
        std::vector<AttributeField> values;
        UpdateExpressionType kind;
        bool hasCallback;
    };

    static constexpr const char* RegionEndpointTest = "ap-southeast-1";
    static constexpr const char* RegionEndpointLive = "us-west-2";
    static constexpr const char* kUniqueIdKey = "UserUniqueId";
    static constexpr const char* kSupportExtraKey = "EncryptedUIDExtra";
    static constexpr const char* kDeleteRequestTable = "Personalizedata_DeleteReq_Info";

    static inline engine::Event<bool> OnAWSInitDone;
    static inline engine::Event<bool> OnAWSUniqueIdFatched;
    static inline bool isAWSAvailable = true;

    // Settings (read from the cloud settings when the manager wakes).
    std::string IdentityPoolIdTest;
    std::string IdentityPoolIdLive;
    std::string AllBucketsDataFromAWS_WSA;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The platform the cloud layer runs on; null for the recording stand-in. Setting one also puts
    // the cloud storage behind the level packs' storage calls and rebuilds the clients.
    static void UseCloud(std::shared_ptr<engine::cloud::CloudPlatform> platform);
    static engine::cloud::CloudPlatform* Cloud();

    // Preferences "UserUniqueId"; empty until the installation has a cloud identity.
    static std::string UniqueId();
    static void SetUniqueId(std::string_view id);

    // Cached credentials and clients for the pool and region of the current user type (the
    // house-ad storage client always talks to us-west-2). Null without a platform.
    std::shared_ptr<engine::cloud::IdentityCredentials> Credentials();
    std::shared_ptr<engine::cloud::DatabaseClient> Client();
    std::shared_ptr<engine::cloud::StorageClient> S3Client();
    std::shared_ptr<engine::cloud::StorageClient> S3ClientSpoAd();
    void IpAddressManager_OnIpAddressFetched();

    // ---- identity ----------------------------------------------------------------------------
    // Start-up: marks the cloud available, announces it, then the identity (fetching it first when
    // none is stored).
    static void callInitOfAwsData();
    // The start-up fetch: up to three fetches while the service answers without an id, the third
    // one second after the second.
    engine::Routine AWSCognitoFatchRecursion(int occurance);
    void FetchUserCognitoId(StatusCallback callback);
    void FetchUserCognitoIdForWindows(StatusCallback callback);
    void RemoveCognitoId();
    void EnableAWS() { isAWSAvailable = true; }

    // The support id: reversible, its suffix carrying the region; drawn characters kept per
    // installation under "EncryptedUIDExtra".
    static std::string GetEncryptedUniqueId(std::string_view UID);
    static std::string GetDecryptedUniqueId(std::string_view UID);
    // The last two groups of the identity's GUID; empty for an id shorter than 15 characters.
    static std::string GetShortUniqueId();

    // ---- database ----------------------------------------------------------------------------
    // A null condition list scans without a filter. Pages come in order until `completed`.
    static void ScanDataFromAWS(std::string _TableName,
                                std::optional<std::vector<QueryConditions>> queryConditions,
                                CloudItem lastKeyEvaluated, ReadCallback OnScanDataFatched);
    // Limit -1: no limit. The limit bounds each page, not the total.
    static void QueryDataFromAWS(std::string _TableName, std::vector<QueryConditions> queryConditions,
                                 std::optional<std::string> ProjectionExpression,
                                 std::optional<std::string> IndexName, bool ScanIndexForward, int Limit,
                                 CloudItem lastKeyEvaluated, ReadCallback OnQueryDataFatched);
    static void UpdateDataInAWS(std::string_view _TableName, std::vector<AttributeField> afList,
                                std::vector<AttributeField> expressionAttributeValues,
                                UpdateExpressionType UET, WriteCallback OnUpdateDataStatus);
    static void InsertDataInAWS(std::string _TableName, std::vector<AttributeField> expressionAttributeValues,
                                WriteCallback OnInsertDataStatus);

    // The same through the signed REST client: no readiness steps, one request, no paging.
    static void ScanDataFromAWSPHP(std::string _TableName,
                                   std::optional<std::vector<QueryConditions>> queryConditions,
                                   ReadCallback OnScanDataFatched);
    static void QueryDataFromAWSPHP(std::string _TableName, std::vector<QueryConditions> queryConditions,
                                    std::string processIdentifier,
                                    std::optional<std::string> ProjectionExpression,
                                    std::optional<std::string> IndexName, ReadCallback OnQueryDataFatched);
    static void UpdateDataFromAWSPHP(std::string _TableName, std::vector<AttributeField> afList,
                                     std::vector<AttributeField> expressionAttributeValues,
                                     UpdateExpressionType UET, std::string processIdentifier,
                                     std::string origin, WriteCallback OnUpdateDataStatus);
    static void InsertDataFromAWSPHP(std::string _TableName,
                                     std::vector<AttributeField> expressionAttributeValues,
                                     WriteCallback OnInsertDataStatus);

    // ---- object storage ----------------------------------------------------------------------
    // A listing of a bucket under a prefix, and one object (folder + "/" + fileName). Offline the
    // callback gets StorageStatus::Offline at once; otherwise the storage in use answers later. An
    // identity that cannot be obtained answers Failure with one log line.
    static void ListDataFromS3(std::string_view bucketName, std::string_view prefix,
                               CloudStorage::ListCallback callback);
    static void DownLoadDataFromS3(std::string_view bucketName, std::string_view folder,
                                   std::string_view fileName, CloudStorage::ObjectCallback callback);
    // House-ad files: always from us-west-2.
    static void DownSpotAdLoadDataFromS3(std::string_view bucketName, std::string_view folder,
                                         std::string_view fileName, CloudStorage::ObjectCallback callback);
    static void UploadDataToS3(std::string filePath, std::string fileName, std::string BucketName,
                               std::string FolderInBucket, UploadCallback S3UploadStatus);
    // The storage behind the level packs' calls (start-up sets it; tests their own).
    static void SetStorage(std::shared_ptr<CloudStorage> storage);
    static CloudStorage* Storage();

    // The cloud layer's own storage path (what the storage set by UseCloud calls).
    enum class StorageRegion { OfUserType, HouseAds };
    static void GetObjectWhenReady(std::string bucketName, std::string key, StorageRegion region,
                                   CloudStorage::ObjectCallback callback);
    static void ListObjectsWhenReady(std::string bucketName, std::string prefix,
                                     CloudStorage::ListCallback callback);

    // ---- consent and erasure records -----------------------------------------------------------
    // The personalised-ads choice into the profile row; the outcome is not reported.
    static void UpdatePersonalizeData(const PersonalizeData& consent);
    // The erasure request (or, with false and "NULL", its withdrawal) into the profile row.
    static void UpdateDeleteReqData_Userprofile(bool DeleteStatus, std::string Delete_Req_TimeStamp,
                                                std::string Delete_ReqCurrent_TimeStamp,
                                                StatusCallback callback);
    // The player's row of the pending erasure requests (`DeleteStatus` takes no part).
    static void UpdateDeleteReqData_DeleteTable(bool DeleteStatus, std::string Delete_Req_TimeStamp,
                                                StatusCallback callback);
    static void DeleteRecordFrom_DeleteReqTable(StatusCallback callback);

    // What the recording stand-in was asked so far (tests).
    static const std::vector<UpdateRequest>& RecordedUpdates();
    static int InitCallCount();
    static void ClearRecords();

private:
    enum class Readiness { Go, Waiting, Offline };
    // The common start of an operation: connection, user type, identity. `again` runs the whole
    // operation once what was missing is known; `failed` when the identity cannot be obtained.
    Readiness Ready(std::function<void()> again, std::function<void()> failed);
    std::pair<std::string, std::string> PoolAndRegion() const;
    // A creator build counts as offline for the cloud layer's own steps; the level packs' storage
    // calls only ask whether the device reaches the network, so a creator can still fetch a pack.
    static bool Online();
    static bool Reachable();
    static void RecordUpdate(UpdateRequest request);
    static void ScanPage(engine::cloud::ScanRequest request, ReadCallback callback);
    static void QueryPage(engine::cloud::QueryRequest request, ReadCallback callback);

    std::shared_ptr<engine::cloud::IdentityCredentials> _credentials;
    std::shared_ptr<engine::cloud::DatabaseClient> _client;
    std::shared_ptr<engine::cloud::StorageClient> _s3Client;
    std::shared_ptr<engine::cloud::StorageClient> _s3ClientSpotAd;
    engine::Subscription ipFetched_;
};

}  // namespace game
