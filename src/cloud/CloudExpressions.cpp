#include "cloud/CloudExpressions.h"

#include <algorithm>
#include <cctype>

#include "cloud/rest/DatabaseBodies.h"

namespace game {

using engine::cloud::DbValue;

std::string CloudExpressions::Comparator(conditionExpression condition) {
    return DatabaseBodies::Comparator(condition);
}

std::string CloudExpressions::TypeTag(DataType type) {
    switch (type) {
        case DataType::Number:
            return "N";
        case DataType::Boolean:
            return "BOOL";
        case DataType::String:
            break;
    }
    return "S";
}

DbValue CloudExpressions::Converted(const std::string& value, DataType type) {
    switch (type) {
        case DataType::Number:
            return DbValue::Number(value);
        case DataType::Boolean: {
            std::string lower = value;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            return DbValue::Boolean(lower == "true");
        }
        case DataType::String:
            break;
    }
    return DbValue::Text(value);
}

std::string CloudExpressions::ConditionExpression(const std::vector<QueryConditions>& conditions) {
    std::string text;
    for (const QueryConditions& condition : conditions) {
        if (!text.empty()) text += " AND ";
        text += condition.fieldName + " " + Comparator(condition.condition) + " :" + condition.fieldName;
    }
    return text;
}

CloudItem CloudExpressions::ConditionValues(const std::vector<QueryConditions>& conditions) {
    CloudItem values;
    for (const QueryConditions& condition : conditions)
        values[":" + condition.fieldName] = Converted(condition.fieldValue, condition.fieldDataType);
    return values;
}

std::string CloudExpressions::UpdateExpression(const std::vector<AttributeField>& values,
                                               UpdateExpressionType type) {
    const bool add = type == UpdateExpressionType::ADD;
    std::string text = add ? "ADD " : "SET ";
    for (const AttributeField& field : values)
        text += field.fieldKey + (add ? " :" : " = :") + field.fieldKey + ",";
    text.pop_back();  // the last comma, or the space after the bare word
    return text;
}

CloudItem CloudExpressions::PlaceholderValues(const std::vector<AttributeField>& values) {
    CloudItem out;
    for (const AttributeField& field : values)
        out[":" + field.fieldKey] = Converted(field.fieldValue, field.fieldDataType);
    return out;
}

CloudItem CloudExpressions::Row(const std::vector<AttributeField>& fields) {
    CloudItem out;
    for (const AttributeField& field : fields)
        out[field.fieldKey] = Converted(field.fieldValue, field.fieldDataType);
    return out;
}

std::vector<Item> CloudExpressions::Items(const std::vector<QueryConditions>& conditions) {
    std::vector<Item> items;
    for (const QueryConditions& c : conditions)
        items.push_back({c.fieldName, c.fieldValue, TypeTag(c.fieldDataType), c.condition});
    return items;
}

std::vector<Item> CloudExpressions::Items(const std::vector<AttributeField>& fields) {
    std::vector<Item> items;
    for (const AttributeField& f : fields)
        items.push_back({f.fieldKey, f.fieldValue, TypeTag(f.fieldDataType)});
    return items;
}

CloudItem CloudExpressions::FromRest(const CloudRow& row) {
    CloudItem out;
    for (const auto& [name, value] : row) out[name] = DbValue::Text(value.S.empty() ? value.N : value.S);
    return out;
}

}  // namespace game
