#pragma once
// The records the cloud requests are made of: an item to write or a condition to match, the two kinds
// of update, a fetched row as a list of attribute names and values (the REST client's form) or as a
// map of typed values (the cloud layer's form), and a name and value of the constants table.

#include <string>
#include <utility>
#include <vector>

#include "cloud/AttributeField.h"
#include "engine/net/cloud/CloudClient.h"

namespace game {

enum class conditionExpression {
    Equals = 0,
    NotEquals = 1,
    GreaterThen = 2,
    GreaterThenOrEquals = 3,
    LessThen = 4,
    LessThenOrEquals = 5,
};

enum class AWSUpdateType { set = 0, add = 1 };
enum class AWSOperation { Update = 0, Insert = 1, Scan = 2, Quary = 3, Delete = 4 };

struct Item {
    std::string Key;
    std::string Val;
    std::string Type;  // the database's type code: "S", "N", "BOOL"
    conditionExpression Condition = conditionExpression::Equals;
};

// One condition of a scan or query: the attribute, the value to compare with and the comparison.
struct QueryConditions {
    QueryConditions(std::string _fieldName, std::string _fieldValue, DataType _fieldDataType,
                    conditionExpression _condition)
        : fieldName(std::move(_fieldName)),
          fieldValue(std::move(_fieldValue)),
          fieldDataType(_fieldDataType),
          condition(_condition) {}

    std::string fieldName;
    std::string fieldValue;
    DataType fieldDataType;
    conditionExpression condition;
};

// A name and value read from the constants table ("ConstantName", "ConstantValue").
struct AttributeData {
    std::string DataName;
    std::string DataValue;
};

// A row as the cloud layer hands it over: attribute name to typed value.
using CloudItem = engine::cloud::DbItem;

// A fetched value: the text the answer held, kept in both forms the readers ask for.
struct AttributeValue {
    std::string S;
    std::string N;
};

using CloudRow = std::vector<std::pair<std::string, AttributeValue>>;

}  // namespace game
