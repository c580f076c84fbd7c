#pragma once
// One attribute of a cloud row, its value as text, and the small enumerations of the cloud requests.

#include <string>
#include <utility>

namespace game {

enum class DataType { String = 0, Number = 1, Boolean = 2 };
enum class UpdateExpressionType { SET = 0, ADD = 1 };

struct AttributeField {
    AttributeField(std::string _fieldKey, std::string _fieldValue, DataType _fieldDataType)
        : fieldKey(std::move(_fieldKey)), fieldValue(std::move(_fieldValue)), fieldDataType(_fieldDataType) {}

    std::string fieldKey;
    std::string fieldValue;
    DataType fieldDataType;

    bool operator==(const AttributeField&) const = default;
};

}  // namespace game
