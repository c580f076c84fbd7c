#pragma once
// The records the cloud requests are made of: an item to write or a condition to match, the two kinds
// of update, and a fetched row as a list of attribute names and values.

#include <string>
#include <utility>
#include <vector>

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

// A fetched value: the text the answer held, kept in both forms the readers ask for.
struct AttributeValue {
    std::string S;
    std::string N;
};

using CloudRow = std::vector<std::pair<std::string, AttributeValue>>;

}  // namespace game
