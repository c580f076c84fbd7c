#pragma once
// The game's own signed REST client for the cloud database, object storage and identity pool. It
// fetches temporary credentials from the maker's web service, signs every request itself and sends it
// through the engine's web requests (or, for the uploads, the blocking exchange).
//
// Every operation starts a routine on this component and returns at once; its callback gets the
// outcome. An operation that finds no credentials after its readiness step sends nothing and reports
// failure. The credentials, "Authorization" values and presigned addresses are never logged.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Singleton.h"
#include "cloud/CloudRecords.h"
#include "engine/codec/Bytes.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/RequestSigner.h"
#include "engine/time/DateTime.h"

namespace game {

class AwsRest final : public Singleton<AwsRest> {
public:
    enum class Database { NotDefined = 0, Test = 1, Live = 2 };

    using WriteCallback = std::function<void(bool)>;
    using RowsCallback = std::function<void(bool, const std::vector<CloudRow>&)>;
    using ObjectCallback = std::function<void(bool, const engine::Bytes&, const std::string&)>;
    using TextCallback = std::function<void(bool, const std::string&)>;
    using AnswerCallback = std::function<void(bool, const engine::HttpResponse&)>;

    static constexpr std::size_t kChunkSize = 65536;
    static constexpr int kPresignedSeconds = 2 * 86400;

    std::string AWSAccessKey;
    std::string AWSSecretKey;
    std::string sessionToken;
    std::string IdentityPoolId;
    std::string regionForCognito;
    std::string regionForDB;
    std::string regionForS3;
    std::string IdentityPoolIdTest;
    std::string regionForCognitoTest = "ap-southeast-1";
    std::string regionForDBTest = "ap-southeast-1";
    std::string regionForS3Test = "ap-southeast-1";
    std::string IdentityPoolIdLive;
    std::string regionForCognitoLive = "us-west-2";
    std::string regionForDBLive = "us-west-2";
    std::string regionForS3Live = "us-west-2";
    Database DB = Database::NotDefined;
    int RequestTimeOut = 300;
    std::string NEWFBDatabaseURL;
    int FatchingErrorCounter = 0;

    // The clock requests are signed with (tests fix it).
    static inline std::function<engine::DateTime()> SigningClock = [] { return engine::DateTime::UtcNow(); };

    void Awake() override;

    engine::Routine SetUpEnvironment();
    engine::Routine FatchToken();
    engine::Routine GetServerTime(std::function<void(const std::string&)> callback);
    static std::string Md5Sum(std::string_view text);
    // The web service's base address for an environment.
    static std::string BaseAddress(Database environment);

    void InsertReq(std::string tableName, std::vector<Item> items, WriteCallback callback);
    void QuaryReq(std::string tableName, std::vector<Item> conditions, std::string projectionExpression,
                  std::string indexName, RowsCallback callback);
    void UpdateReq(std::string tableName, std::vector<Item> keys, std::vector<Item> items, AWSUpdateType type,
                   WriteCallback callback);
    void ScanReq(std::string tableName, std::vector<Item> conditions, RowsCallback callback);
    void DeleteReq(std::string tableName, std::vector<Item> keys, WriteCallback callback);

    void GetS3Object(std::string bucketWithPath, std::string key, bool returnText, std::string regionOverride,
                     ObjectCallback callback);
    void ListS3Object(std::string bucketName, std::string prefix, TextCallback callback);
    void ListS3Object_Main(std::string bucketName, std::string prefix, TextCallback callback);
    void PutS3Object(std::string bucketName, std::string key, std::string content, AnswerCallback callback);
    void PutS3ObjectChunked(std::string bucketName, std::string key, std::string content,
                            AnswerCallback callback);
    // The object's presigned address, after the readiness step (empty with false when there are no
    // credentials).
    void PresignedUrl(std::string bucketName, std::string key, TextCallback callback);
    std::string PresignedUrlForQuaryParameters(std::string_view bucketName, std::string_view prefix) const;

    void GetCognito(TextCallback callback);

    // The chunked upload's payload: the content and a line feed, repeated to at least 1,024
    // characters, written 66 times.
    static std::string ChunkedPayload(std::string_view content);
    // Header names as the signer sees them, for each kind of request (tests compare them).
    engine::HeaderList DatabaseHeaders(std::string_view target, std::string_view body) const;
    engine::HeaderList IdentityHeaders(std::string_view target) const;
    engine::HeaderList ObjectGetHeaders() const;
    engine::HeaderList ObjectPutHeaders(std::string_view body) const;
    engine::HeaderList ChunkedPutHeaders(std::uint64_t payloadLength) const;

private:
    struct Address {
        std::string scheme, host, path;
        int port = 0;
        std::string Url() const;
    };

    engine::Routine Ready();
    bool HasCredentials() const;
    engine::RequestSigner Signer(std::string_view region, std::string_view service) const;
    engine::HttpRequest Signed(std::string_view method, const Address& address, engine::HeaderList headers,
                               std::string body, std::string_view region, std::string_view service) const;
    std::shared_ptr<engine::HttpOperation> SendDatabase(std::string_view target, std::string body);
    // A refusal for expired credentials drops the token, so the next request fetches new ones.
    void NoteRefusal(long status, std::string_view answer);
    engine::HttpResponse Exchange(const engine::HttpRequest& request);
    static bool Delivered(const engine::HttpResponse& answer);
    Address DatabaseAddress() const;
    Address IdentityAddress() const;
    Address ObjectAddress(std::string_view bucket, std::string_view key, std::string_view region) const;

    engine::Routine WriteRoutine(std::string target, std::string body, WriteCallback callback);
    engine::Routine ReadRoutine(std::string target, std::string body, RowsCallback callback);
    engine::Routine GetObjectRoutine(std::string bucketWithPath, std::string key, bool returnText,
                                     std::string regionOverride, ObjectCallback callback);
    engine::Routine ListRoutine(std::string bucketName, std::string prefix, TextCallback callback);
    engine::Routine ListMainRoutine(std::string bucketName, TextCallback callback);
    engine::Routine PutRoutine(std::string bucketName, std::string key, std::string content,
                               AnswerCallback callback);
    engine::Routine PutChunkedRoutine(std::string bucketName, std::string key, std::string content,
                                      AnswerCallback callback);
    engine::Routine PresignRoutine(std::string bucketName, std::string key, TextCallback callback);
    engine::Routine CognitoRoutine(TextCallback callback);
};

}  // namespace game
