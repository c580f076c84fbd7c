#pragma once
// The document database's JSON protocol: typed values ({"S": ...}, {"N": ...}, {"BOOL": ...}),
// request bodies and the pages that reads answer with.

#include "engine/codec/Json.h"
#include "engine/net/cloud/CloudClient.h"

namespace engine::cloud {

class DatabaseJson {
public:
    static Json Value(const DbValue& value);
    static DbValue ValueOf(const Json& typed);
    static Json Item(const DbItem& item);
    static DbItem ItemOf(const Json& object);

    static Json ScanBody(const ScanRequest& request);
    static Json QueryBody(const QueryRequest& request);
    static Json UpdateBody(const UpdateItemRequest& request);
    static Json PutBody(const PutItemRequest& request);
    static Json DeleteBody(const DeleteItemRequest& request);
    // "Items" and "LastEvaluatedKey" of a read's answer; rows that are not objects are left out.
    static ReadAnswer ReadPage(const Json& answer);
};

}  // namespace engine::cloud
