#pragma once
// The cloud as the game's access layer reaches it: credentials of an identity pool, a client of the
// key-value document database and clients of the object storage, made by one platform object. Two
// platforms stand behind these calls: the signed client that talks to the real services (or a local
// server), and a scripted in-memory cloud for tests.
//
// Every call returns at once; its completion runs on the main thread at a later frame, never before
// the call has returned, and carries an error text (empty when there was none).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Bytes.h"

namespace engine::cloud {

// A value of a database row: text, a number (kept as its decimal text), a boolean, or any other type
// the service holds (kept as its JSON, the type's tag included).
struct DbValue {
    enum class Kind { Text, Number, Boolean, Other };
    Kind kind = Kind::Text;
    std::string text;
    bool boolean = false;

    static DbValue Text(std::string value) { return {Kind::Text, std::move(value), false}; }
    static DbValue Number(std::string value) { return {Kind::Number, std::move(value), false}; }
    static DbValue Boolean(bool value) { return {Kind::Boolean, {}, value}; }
    bool operator==(const DbValue&) const = default;
};

using DbItem = std::map<std::string, DbValue>;

struct ScanRequest {
    std::string table;
    std::optional<std::string> filterExpression;
    DbItem expressionValues;
    DbItem exclusiveStartKey;  // empty: from the start
};

struct QueryRequest {
    std::string table;
    std::optional<std::string> indexName;
    std::string keyConditionExpression;
    DbItem expressionValues;
    std::optional<std::string> projectionExpression;  // set: only those attributes are selected
    bool scanIndexForward = true;
    std::optional<int> limit;
    DbItem exclusiveStartKey;
};

struct ReadAnswer {
    std::string error;
    std::vector<DbItem> items;
    DbItem lastEvaluatedKey;  // empty on the last page
};

struct UpdateItemRequest {
    std::string table;
    DbItem key;
    std::string updateExpression;
    DbItem expressionValues;
};

struct PutItemRequest {
    std::string table;
    DbItem item;
};

struct DeleteItemRequest {
    std::string table;
    DbItem key;
};

struct WriteAnswer {
    std::string error;
};

struct ObjectAnswer {
    std::string error;
    std::optional<Bytes> content;  // absent when the answer had no content
};

struct ListAnswer {
    std::string error;
    std::vector<std::string> keys;  // the first answer's keys only
};

class IdentityCredentials {
public:
    virtual ~IdentityCredentials() = default;
    virtual const std::string& poolId() const = 0;
    virtual const std::string& region() const = 0;
    // The identity id this installation holds for the pool; empty when it has none yet. Credentials
    // made later for the same pool see an id that an earlier fetch obtained.
    virtual std::string GetCachedIdentityId() const = 0;
    // Asks the identity service for this installation's id and keeps it in the cache.
    virtual void GetIdentityIdAsync(std::function<void(const std::string& error)> done) = 0;
    // Forgets the cached id and keys of the pool, so that the next fetch obtains a new identity.
    virtual void Clear() = 0;
};

class DatabaseClient {
public:
    using ReadDone = std::function<void(const ReadAnswer&)>;
    using WriteDone = std::function<void(const WriteAnswer&)>;

    virtual ~DatabaseClient() = default;
    virtual const std::string& region() const = 0;
    virtual void Scan(ScanRequest request, ReadDone done) = 0;
    virtual void Query(QueryRequest request, ReadDone done) = 0;
    virtual void UpdateItem(UpdateItemRequest request, WriteDone done) = 0;
    virtual void PutItem(PutItemRequest request, WriteDone done) = 0;
    virtual void DeleteItem(DeleteItemRequest request, WriteDone done) = 0;
};

class StorageClient {
public:
    using ObjectDone = std::function<void(const ObjectAnswer&)>;
    using ListDone = std::function<void(const ListAnswer&)>;
    using PutDone = std::function<void(const WriteAnswer&)>;

    virtual ~StorageClient() = default;
    virtual const std::string& region() const = 0;
    // `bucket` may carry folders after its name ("levels/Levels/Classic"); they go in front of the key.
    virtual void GetObject(std::string bucket, std::string key, ObjectDone done) = 0;
    virtual void ListObjects(std::string bucket, std::string prefix, ListDone done) = 0;
    // A signed put of the whole content, kept private to the bucket's owner.
    virtual void PutObject(std::string bucket, std::string key, Bytes content, PutDone done) = 0;
};

class CloudPlatform {
public:
    virtual ~CloudPlatform() = default;
    virtual std::shared_ptr<IdentityCredentials> MakeCredentials(std::string poolId, std::string region) = 0;
    virtual std::shared_ptr<DatabaseClient> MakeDatabaseClient(
        std::shared_ptr<IdentityCredentials> credentials, std::string region) = 0;
    virtual std::shared_ptr<StorageClient> MakeStorageClient(std::shared_ptr<IdentityCredentials> credentials,
                                                             std::string region) = 0;
};

// Splits "bucket/folder/sub" into the bucket and the key prefix "folder/sub/" (empty without folders).
inline std::pair<std::string, std::string> SplitBucketPath(const std::string& bucketPath) {
    const auto slash = bucketPath.find('/');
    if (slash == std::string::npos) return {bucketPath, {}};
    std::string folders = bucketPath.substr(slash + 1);
    if (!folders.empty() && folders.back() != '/') folders += '/';
    return {bucketPath.substr(0, slash), folders};
}

}  // namespace engine::cloud
