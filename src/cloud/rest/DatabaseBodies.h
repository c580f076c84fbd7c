#pragma once
// The bodies of the five database requests, byte for byte as they are hashed and sent, and the rows
// read back from a query or scan. Every name and value is URL-decoded first and then written as a
// JSON string, whatever its type code.

#include <string>
#include <string_view>
#include <vector>

#include "cloud/CloudRecords.h"

namespace game {

class DatabaseBodies {
public:
    static std::string PutItem(std::string_view table, const std::vector<Item>& items);
    static std::string DeleteItem(std::string_view table, const std::vector<Item>& keys);
    static std::string UpdateItem(std::string_view table, const std::vector<Item>& keys,
                                  const std::vector<Item>& items, AWSUpdateType type);
    static std::string Query(std::string_view table, const std::vector<Item>& conditions,
                             std::string_view projection, std::string_view index);
    static std::string Scan(std::string_view table, const std::vector<Item>& conditions);

    static std::string Comparator(conditionExpression condition);
    // The rows of an answer's "Items"; none when the answer has no such array or is not JSON.
    static std::vector<CloudRow> Rows(std::string_view answer);
};

}  // namespace game
