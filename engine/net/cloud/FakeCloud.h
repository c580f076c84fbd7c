#pragma once
// A scripted cloud in memory, behind the same calls as the signed client: an identity service
// whose answer a test chooses, tables that page their rows, and buckets of objects. Every
// completion runs at the start of the next frame; every request is recorded.
//
//   auto cloud = std::make_shared<FakeCloud>();
//   cloud->identityAnswer = FakeCloud::IdentityAnswer::CachesNothing;
//   cloud->AddTable("Scores", "UniqueId");
//   cloud->pageSize = 2;           // reads answer two rows at a time
//   cloud->failReadNumber = 2;     // the second read request fails

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/cloud/CloudClient.h"

namespace engine::cloud {

class FakeCloud final : public CloudPlatform, public std::enable_shared_from_this<FakeCloud> {
public:
    enum class IdentityAnswer {
        Yields,         // the fetch succeeds and caches a new id for the pool
        CachesNothing,  // the fetch succeeds but no id is cached
        Fails,          // the fetch reports an error
    };

    struct Fetch {
        std::string poolId;
        float time = 0;  // game time of the fetch
    };

    IdentityAnswer identityAnswer = IdentityAnswer::Yields;
    std::map<std::string, std::string> identityCache;  // pool -> id, what credentials see
    std::vector<Fetch> fetches;
    int clears = 0;

    // Database: rows in insertion order per table, keyed by one attribute.
    void AddTable(std::string table, std::string keyAttribute);
    void AddRow(const std::string& table, DbItem row);
    const std::vector<DbItem>& Rows(const std::string& table) const;
    const DbItem* Row(const std::string& table, const std::string& keyText) const;
    int pageSize = 0;                   // 0: every matching row in one page
    std::optional<int> failReadNumber;  // the read request of this number (from 1) fails
    bool failWrites = false;
    int reads = 0;
    std::vector<ScanRequest> scans;
    std::vector<QueryRequest> queries;
    std::vector<UpdateItemRequest> updates;
    std::vector<PutItemRequest> puts;
    std::vector<DeleteItemRequest> deletes;

    // Storage: objects per bucket; the log holds "region method bucket key" per request.
    std::map<std::string, std::map<std::string, Bytes>> objects;
    std::vector<std::string> storageLog;
    bool failStorage = false;

    std::shared_ptr<IdentityCredentials> MakeCredentials(std::string poolId, std::string region) override;
    std::shared_ptr<DatabaseClient> MakeDatabaseClient(std::shared_ptr<IdentityCredentials> credentials,
                                                       std::string region) override;
    std::shared_ptr<StorageClient> MakeStorageClient(std::shared_ptr<IdentityCredentials> credentials,
                                                     std::string region) override;

    // What a database read would answer (the fake's own logic, public for its clients).
    ReadAnswer Read(const std::string& table, const std::optional<std::string>& condition,
                    const DbItem& values, const DbItem& startKey, std::optional<int> limit);
    WriteAnswer Update(const UpdateItemRequest& request);
    WriteAnswer Put(const PutItemRequest& request);
    WriteAnswer Delete(const DeleteItemRequest& request);

private:
    struct Table {
        std::string keyAttribute;
        std::vector<DbItem> rows;
    };
    std::map<std::string, Table> tables_;
    int madeIds_ = 0;

    friend class FakeCredentials;
};

// "name op :placeholder" conditions joined by " AND ", as the access layer writes them; true when the
// row meets all of them. Numbers compare as numbers, everything else as text.
bool FakeConditionHolds(const std::string& expression, const DbItem& values, const DbItem& row);

}  // namespace engine::cloud
