/*
 * Translates between the engine's rows and requests and the typed JSON of the document database.
 * The body builders put a request's rows and keys through Item, which wraps each attribute with
 * Value; ReadPage takes an answer the other way, through ItemOf and ValueOf. Nothing is kept
 * between calls, and optional request fields become members of the body only when they are set.
 */
#include "engine/net/cloud/DatabaseJson.h"

namespace engine::cloud {

namespace {

// Upper bound on the rows ReadPage copies out of a single answer.
constexpr std::size_t kMaxRowsPerPage = 10000;

}  // namespace

// An Other value holds the complete tagged JSON as text, so it is parsed and put back as it was.
// Text that does not parse to an object becomes a NULL value, which keeps the body well formed.
Json DatabaseJson::Value(const DbValue& value) {
    switch (value.kind) {
        case DbValue::Kind::Text:
            return {{"S", value.text}};
        case DbValue::Kind::Number:
            return {{"N", value.text}};
        case DbValue::Kind::Boolean:
            return {{"BOOL", value.boolean}};
        case DbValue::Kind::Other:
            break;
    }
    auto parsed = ParseJson(value.text);
    return parsed && parsed->is_object() ? *parsed : Json{{"NULL", true}};
}

// Only a single-member object whose content has the expected JSON type is unwrapped: {"N": "12"}
// becomes Number "12", with the digits kept as text so that no precision is lost. Everything else,
// such as {"L": [...]}, keeps its tag in an Other value that Value can send back.
DbValue DatabaseJson::ValueOf(const Json& typed) {
    if (typed.is_object() && typed.size() == 1) {
        const auto first = typed.begin();
        const std::string& tag = first.key();
        const Json& inner = first.value();
        if (tag == "S" && inner.is_string()) return DbValue::Text(inner.get<std::string>());
        if (tag == "N" && inner.is_string()) return DbValue::Number(inner.get<std::string>());
        if (tag == "BOOL" && inner.is_boolean()) return DbValue::Boolean(inner.get<bool>());
    }
    return {DbValue::Kind::Other, DumpJson(typed), false};
}

Json DatabaseJson::Item(const DbItem& item) {
    Json out = Json::object();
    for (const auto& [name, value] : item) out[name] = Value(value);
    return out;
}

DbItem DatabaseJson::ItemOf(const Json& object) {
    DbItem item;
    if (!object.is_object()) return item;
    for (const auto& [name, value] : object.items()) item[name] = ValueOf(value);
    return item;
}

Json DatabaseJson::ScanBody(const ScanRequest& request) {
    Json body = {{"TableName", request.table}};
    // The service refuses an empty filter; an empty one filters nothing either way.
    if (request.filterExpression && !request.filterExpression->empty())
        body["FilterExpression"] = *request.filterExpression;
    // Values go along only with a filter, because the service refuses placeholder values that no
    // expression uses.
    if (!request.expressionValues.empty() && body.contains("FilterExpression"))
        body["ExpressionAttributeValues"] = Item(request.expressionValues);
    if (!request.exclusiveStartKey.empty()) body["ExclusiveStartKey"] = Item(request.exclusiveStartKey);
    return body;
}

Json DatabaseJson::QueryBody(const QueryRequest& request) {
    Json body = {{"TableName", request.table},
                 {"KeyConditionExpression", request.keyConditionExpression},
                 {"ScanIndexForward", request.scanIndexForward}};
    if (request.indexName) body["IndexName"] = *request.indexName;
    if (!request.expressionValues.empty()) body["ExpressionAttributeValues"] = Item(request.expressionValues);
    // Select has to agree with the projection: SPECIFIC_ATTRIBUTES asks for just the attributes
    // listed in it.
    if (request.projectionExpression) {
        body["ProjectionExpression"] = *request.projectionExpression;
        body["Select"] = "SPECIFIC_ATTRIBUTES";
    }
    if (request.limit) body["Limit"] = *request.limit;
    if (!request.exclusiveStartKey.empty()) body["ExclusiveStartKey"] = Item(request.exclusiveStartKey);
    return body;
}

Json DatabaseJson::UpdateBody(const UpdateItemRequest& request) {
    Json body = {{"TableName", request.table},
                 {"Key", Item(request.key)},
                 {"UpdateExpression", request.updateExpression}};
    if (!request.expressionValues.empty()) body["ExpressionAttributeValues"] = Item(request.expressionValues);
    return body;
}

Json DatabaseJson::PutBody(const PutItemRequest& request) {
    return {{"TableName", request.table}, {"Item", Item(request.item)}};
}

Json DatabaseJson::DeleteBody(const DeleteItemRequest& request) {
    return {{"TableName", request.table}, {"Key", Item(request.key)}};
}

// Leaves the page's error empty. Without a LastEvaluatedKey the key stays empty too, which tells
// the reader that this was the last page; otherwise it can go unchanged into the next request's
// exclusiveStartKey.
ReadAnswer DatabaseJson::ReadPage(const Json& answer) {
    ReadAnswer page;
    if (const auto items = answer.find("Items"); items != answer.end() && items->is_array()) {
        for (const Json& row : *items) {
            if (page.items.size() >= kMaxRowsPerPage) break;
            if (row.is_object()) page.items.push_back(ItemOf(row));
        }
    }
    if (const auto last = answer.find("LastEvaluatedKey"); last != answer.end())
        page.lastEvaluatedKey = ItemOf(*last);
    return page;
}

}  // namespace engine::cloud
