#pragma once
// How the cloud layer's records become the database's expressions and typed values: conditions
// ("UniqueId = :UniqueId AND UserRank > :UserRank"), updates ("SET a = :a,b = :b", "ADD a :a"), and
// the values behind their placeholders. A placeholder is ":" and the attribute's name, so one list
// names each attribute once.

#include <string>
#include <vector>

#include "cloud/CloudRecords.h"

namespace game {

class CloudExpressions {
public:
    // "=", "<>", ">", ">=", "<", "<="; "=" for any other value.
    static std::string Comparator(conditionExpression condition);
    // "S", "N" or "BOOL".
    static std::string TypeTag(DataType type);
    // The text as the database's value of that type; a boolean reads "True" or "False" in any case.
    static engine::cloud::DbValue Converted(const std::string& value, DataType type);

    static std::string ConditionExpression(const std::vector<QueryConditions>& conditions);
    static CloudItem ConditionValues(const std::vector<QueryConditions>& conditions);
    static std::string UpdateExpression(const std::vector<AttributeField>& values, UpdateExpressionType type);
    // Each attribute under ":" and its name.
    static CloudItem PlaceholderValues(const std::vector<AttributeField>& values);
    // Each attribute under its own name (a row's key, a whole item).
    static CloudItem Row(const std::vector<AttributeField>& fields);

    // The REST client's items, in list order.
    static std::vector<Item> Items(const std::vector<QueryConditions>& conditions);
    static std::vector<Item> Items(const std::vector<AttributeField>& fields);
    // A REST row as the cloud layer's map (text values).
    static CloudItem FromRest(const CloudRow& row);
};

}  // namespace game
