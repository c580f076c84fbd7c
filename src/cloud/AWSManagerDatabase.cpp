// The database operations of the cloud layer: scan and query with their paging, update and insert,
// and their twins over the signed REST client.

#include "cloud/AWSManager.h"
#include "cloud/CloudExpressions.h"
#include "cloud/rest/AwsRest.h"
#include "engine/core/Log.h"

namespace game {

namespace {

using engine::cloud::QueryRequest;
using engine::cloud::ReadAnswer;
using engine::cloud::ScanRequest;

// What the scan, the update and the downloads leave behind when the identity cannot be had.
void LogAwsException() {
    engine::Log::Error("AWS Exception : Exception");
}

}  // namespace

// Starts a scan: waits for readiness, builds the request, then leaves sending and paging to
// ScanPage. The read callback must be set, because ScanPage calls it unchecked.
void AWSManager::ScanDataFromAWS(std::string _TableName,
                                 std::optional<std::vector<QueryConditions>> queryConditions,
                                 CloudItem lastKeyEvaluated, ReadCallback OnScanDataFatched) {
    if (!Cloud()) return;  // the stand-in reads nothing
    AWSManager& self = Instance();
    // The closure re-enters this method with its own copies of the arguments. It has to be built
    // before lastKeyEvaluated is moved into the request further down, or a repeated call would
    // start from a moved-from key.
    auto again = [=] { ScanDataFromAWS(_TableName, queryConditions, lastKeyEvaluated, OnScanDataFatched); };
    if (self.Ready(again, LogAwsException) != Readiness::Go) return;
    ScanRequest request;
    request.table = _TableName;
    // Without conditions both the filter and its values stay unset, and the scan covers the whole
    // table.
    if (queryConditions) {
        request.filterExpression = CloudExpressions::ConditionExpression(*queryConditions);
        request.expressionValues = CloudExpressions::ConditionValues(*queryConditions);
    }
    request.exclusiveStartKey = std::move(lastKeyEvaluated);
    ScanPage(std::move(request), std::move(OnScanDataFatched));
}

// Fetches one page and chains the next from inside the answer. The flag given to the callback
// means "last call": three pages arrive with false, false, true. An error on the second page gives
// the first page's rows with false, then nullopt with true, so rows already delivered are not
// withdrawn.
void AWSManager::ScanPage(ScanRequest request, ReadCallback callback) {
    const auto client = Instance().Client();
    if (!client) return;
    // The request is both sent and captured by copy, as the next page reuses it with only the
    // start key changed. The lambda is mutable so that its copies can be altered and moved on.
    client->Scan(request, [request, callback](const ReadAnswer& answer) mutable {
        if (!answer.error.empty()) {
            engine::Log::Warning("cloud scan of " + request.table + ": " + answer.error);
            return callback(std::nullopt, true);
        }
        if (answer.lastEvaluatedKey.empty()) return callback(answer.items, true);
        // This page must be delivered before the next is requested, since the callback is moved
        // away two steps below. A page may hold no rows and still have a successor: only an empty
        // lastEvaluatedKey ends the chain.
        callback(answer.items, false);
        request.exclusiveStartKey = answer.lastEvaluatedKey;
        ScanPage(std::move(request), std::move(callback));
    });
}

// Runs the same steps as the scan, but the conditions are mandatory and select by key; projection
// and index are passed on as given, and may be absent.
void AWSManager::QueryDataFromAWS(std::string _TableName, std::vector<QueryConditions> queryConditions,
                                  std::optional<std::string> ProjectionExpression,
                                  std::optional<std::string> IndexName, bool ScanIndexForward, int Limit,
                                  CloudItem lastKeyEvaluated, ReadCallback OnQueryDataFatched) {
    if (!Cloud()) return;
    AWSManager& self = Instance();
    auto again = [=] {
        QueryDataFromAWS(_TableName, queryConditions, ProjectionExpression, IndexName, ScanIndexForward,
                         Limit, lastKeyEvaluated, OnQueryDataFatched);
    };
    // A query whose identity cannot be had ends silently.
    if (self.Ready(again, {}) != Readiness::Go) return;
    QueryRequest request;
    request.table = _TableName;
    request.indexName = IndexName;
    request.keyConditionExpression = CloudExpressions::ConditionExpression(queryConditions);
    request.expressionValues = CloudExpressions::ConditionValues(queryConditions);
    request.projectionExpression = ProjectionExpression;
    request.scanIndexForward = ScanIndexForward;
    // A Limit of -1 leaves the request's limit unset. A set limit stays in the request that
    // QueryPage sends again for each page, so it sizes a page and not the total: 25 matching rows
    // with a Limit of 10 arrive as 10, 10 and 5.
    if (Limit != -1) request.limit = Limit;
    request.exclusiveStartKey = std::move(lastKeyEvaluated);
    QueryPage(std::move(request), std::move(OnQueryDataFatched));
}

// Keeps the same contract towards the callback as ScanPage: rows with false while more follow, a
// single true at the end, and nullopt only on an error.
void AWSManager::QueryPage(QueryRequest request, ReadCallback callback) {
    const auto client = Instance().Client();
    if (!client) return;
    client->Query(request, [request, callback](const ReadAnswer& answer) mutable {
        if (!answer.error.empty()) {
            engine::Log::Warning("cloud query of " + request.table + ": " + answer.error);
            return callback(std::nullopt, true);
        }
        if (answer.lastEvaluatedKey.empty()) return callback(answer.items, true);
        callback(answer.items, false);
        // Everything else in the request, such as index, conditions and order, must stay as it
        // was, because the start key only makes sense for the query that produced it.
        request.exclusiveStartKey = answer.lastEvaluatedKey;
        QueryPage(std::move(request), std::move(callback));
    });
}

// Updates the row whose key is given by afList with the attributes in expressionAttributeValues.
// UET decides whether the values are set or added.
void AWSManager::UpdateDataInAWS(std::string_view _TableName, std::vector<AttributeField> afList,
                                 std::vector<AttributeField> expressionAttributeValues,
                                 UpdateExpressionType UET, WriteCallback OnUpdateDataStatus) {
    isAWSAvailable = true;
    // Without the cloud layer the update is handed to RecordUpdate in place of being sent. The
    // callback itself is not passed along, only whether there was one.
    if (!Cloud()) {
        RecordUpdate(UpdateRequest{std::string(_TableName), std::move(afList),
                                   std::move(expressionAttributeValues), UET,
                                   static_cast<bool>(OnUpdateDataStatus)});
        return;
    }
    AWSManager& self = Instance();
    // The name arrives as a view whose text may be gone by the time the retry or the answer runs,
    // so both closures capture this owned string instead.
    const std::string table(_TableName);
    // Captures by copy, which leaves the lists below intact for building the request on the Go
    // path.
    auto again = [=] { UpdateDataInAWS(table, afList, expressionAttributeValues, UET, OnUpdateDataStatus); };
    if (self.Ready(again, LogAwsException) != Readiness::Go) return;
    engine::cloud::UpdateItemRequest request;
    request.table = table;
    request.key = CloudExpressions::Row(afList);
    // The expression and its placeholder values must come from the same list, so that each
    // placeholder in the expression finds its value.
    request.updateExpression = CloudExpressions::UpdateExpression(expressionAttributeValues, UET);
    request.expressionValues = CloudExpressions::PlaceholderValues(expressionAttributeValues);
    const auto client = self.Client();
    if (!client) return;
    client->UpdateItem(std::move(request),
                       [table, OnUpdateDataStatus](const engine::cloud::WriteAnswer& answer) {
                           if (!answer.error.empty())
                               engine::Log::Warning("cloud update of " + table + ": " + answer.error);
                           // The callback is optional for writes, unlike the read callbacks above,
                           // which are called without a check.
                           if (OnUpdateDataStatus) OnUpdateDataStatus(answer.error.empty());
                       });
}

// Writes a row made from the given attributes, which therefore have to include the key. Without
// the cloud layer it does nothing: unlike an update, the insert is not recorded, and the callback
// is not run.
void AWSManager::InsertDataInAWS(std::string _TableName,
                                 std::vector<AttributeField> expressionAttributeValues,
                                 WriteCallback OnInsertDataStatus) {
    if (!Cloud()) return;
    AWSManager& self = Instance();
    auto again = [=] { InsertDataInAWS(_TableName, expressionAttributeValues, OnInsertDataStatus); };
    // An insert whose identity cannot be had ends silently.
    if (self.Ready(again, {}) != Readiness::Go) return;
    const auto client = self.Client();
    if (!client) return;
    client->PutItem({_TableName, CloudExpressions::Row(expressionAttributeValues)},
                    [_TableName, OnInsertDataStatus](const engine::cloud::WriteAnswer& answer) {
                        if (!answer.error.empty())
                            engine::Log::Warning("cloud insert into " + _TableName + ": " + answer.error);
                        if (OnInsertDataStatus) OnInsertDataStatus(answer.error.empty());
                    });
}

// ---- the REST twins ----------------------------------------------------------------------------

namespace {

// Converts a REST answer to the form the paged reads use. There is a single call, always marked as
// the last. A failure gives nullopt, while a success without rows gives an empty list, so callers
// can tell the two apart.
void AnswerRows(const AWSManager::ReadCallback& callback, bool ok, const std::vector<CloudRow>& rows) {
    if (!callback) return;
    if (!ok) return callback(std::nullopt, true);
    std::vector<CloudItem> items;
    for (const CloudRow& row : rows) items.push_back(CloudExpressions::FromRest(row));
    callback(items, true);
}

}  // namespace

// The REST twins go straight to AwsRest, without the Cloud and Ready steps of the methods above,
// and so need no retry closure.
void AWSManager::ScanDataFromAWSPHP(std::string _TableName,
                                    std::optional<std::vector<QueryConditions>> queryConditions,
                                    ReadCallback OnScanDataFatched) {
    std::vector<Item> items;
    // With no conditions the list stays empty, which is how an unfiltered scan is handed to
    // ScanReq.
    if (queryConditions) items = CloudExpressions::Items(*queryConditions);
    AwsRest::Instance().ScanReq(std::move(_TableName), std::move(items),
                                [OnScanDataFatched](bool ok, const std::vector<CloudRow>& rows) {
                                    AnswerRows(OnScanDataFatched, ok, rows);
                                });
}

void AWSManager::QueryDataFromAWSPHP(std::string _TableName, std::vector<QueryConditions> queryConditions,
                                     std::string /*processIdentifier*/,
                                     std::optional<std::string> ProjectionExpression,
                                     std::optional<std::string> IndexName, ReadCallback OnQueryDataFatched) {
    // The REST call takes plain strings, so an absent projection or index is sent as empty text.
    AwsRest::Instance().QuaryReq(std::move(_TableName), CloudExpressions::Items(queryConditions),
                                 ProjectionExpression.value_or(""), IndexName.value_or(""),
                                 [OnQueryDataFatched](bool ok, const std::vector<CloudRow>& rows) {
                                     AnswerRows(OnQueryDataFatched, ok, rows);
                                 });
}

void AWSManager::UpdateDataFromAWSPHP(std::string _TableName, std::vector<AttributeField> afList,
                                      std::vector<AttributeField> expressionAttributeValues,
                                      UpdateExpressionType UET, std::string /*processIdentifier*/,
                                      std::string /*origin*/, WriteCallback OnUpdateDataStatus) {
    // The first list names the row and the second holds the new values, as in UpdateDataInAWS.
    // Only ADD maps to add; any other type becomes set.
    AwsRest::Instance().UpdateReq(std::move(_TableName), CloudExpressions::Items(afList),
                                  CloudExpressions::Items(expressionAttributeValues),
                                  UET == UpdateExpressionType::ADD ? AWSUpdateType::add : AWSUpdateType::set,
                                  [OnUpdateDataStatus](bool ok) {
                                      if (OnUpdateDataStatus) OnUpdateDataStatus(ok);
                                  });
}

void AWSManager::InsertDataFromAWSPHP(std::string _TableName,
                                      std::vector<AttributeField> expressionAttributeValues,
                                      WriteCallback OnInsertDataStatus) {
    // The attributes form the whole row, key included, as in InsertDataInAWS.
    AwsRest::Instance().InsertReq(std::move(_TableName), CloudExpressions::Items(expressionAttributeValues),
                                  [OnInsertDataStatus](bool ok) {
                                      if (OnInsertDataStatus) OnInsertDataStatus(ok);
                                  });
}

}  // namespace game
