/*
 * Builds the JSON request bodies for the cloud database as text and turns its answers back into
 * rows. Each builder opens the object with the table name, appends its own sections and closes the
 * object itself. Names and values are URL-unescaped on the way in, and the expressions are put
 * together from the same decoded keys, so that placeholders match their definitions. Nothing is
 * kept between calls.
 */
#include "cloud/rest/DatabaseBodies.h"

#include <algorithm>

#include "engine/codec/Json.h"
#include "engine/net/UrlText.h"

namespace game {

namespace {

// Unescaping comes before the JSON dump, so a quote or backslash that appears by decoding is still
// escaped in the body.
std::string Quoted(std::string_view text) {
    return engine::DumpJson(engine::Json(engine::UrlText::Unescape(text)));
}

// The value is written as a JSON string whatever its type: type N with value 5 gives { "N":"5"}.
std::string Typed(const Item& item) {
    return "{ " + Quoted(item.Type) + ":" + Quoted(item.Val) + "}";
}

// "name":{ "T":"v"} for each item, joined by ",".
std::string Members(const std::vector<Item>& items, std::string_view prefix) {
    // With prefix ":" the names become value placeholders, such as ":Coins". An empty list gives
    // empty text, which the caller's braces turn into an empty object.
    std::string out;
    for (const Item& item : items) out += Quoted(std::string(prefix) + item.Key) + ":" + Typed(item) + ",";
    if (!out.empty()) out.pop_back();
    return out;
}

std::string Decoded(std::string_view text) {
    return engine::UrlText::Unescape(text);
}

// Leaves the object open: the caller must add the closing brace.
std::string Table(std::string_view table) {
    return "{\"TableName\":" + Quoted(table);
}

// Strings come back without quotes; numbers, nulls, lists and maps come back as compact JSON.
// Invalid UTF-8 is replaced, since the default handler would throw.
std::string ValueText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string DatabaseBodies::Comparator(conditionExpression condition) {
    switch (condition) {
        case conditionExpression::NotEquals:
            return "<>";
        case conditionExpression::GreaterThen:
            return ">";
        case conditionExpression::GreaterThenOrEquals:
            return ">=";
        case conditionExpression::LessThen:
            return "<";
        case conditionExpression::LessThenOrEquals:
            return "<=";
        // Equals shares the fallback below with any value not listed here.
        case conditionExpression::Equals:
            break;
    }
    return "=";
}

std::string DatabaseBodies::PutItem(std::string_view table, const std::vector<Item>& items) {
    return Table(table) + ",\"Item\":{" + Members(items, "") + "}}";
}

std::string DatabaseBodies::DeleteItem(std::string_view table, const std::vector<Item>& keys) {
    return Table(table) + ",\"Key\":{" + Members(keys, "") + "}}";
}

std::string DatabaseBodies::UpdateItem(std::string_view table, const std::vector<Item>& keys,
                                       const std::vector<Item>& items, AWSUpdateType type) {
    // For keys a and b, a set gives "set #a = :a,#b = :b" and an add gives "add #a :a,#b :b". The
    // "#" names map to the real attribute names, which keeps reserved words out of the expression.
    std::string names;
    std::string expression = type == AWSUpdateType::add ? "add " : "set ";
    for (const Item& item : items) {
        names += Quoted("#" + item.Key) + ":" + Quoted(item.Key) + ",";
        const std::string key = Decoded(item.Key);
        expression +=
            type == AWSUpdateType::add ? "#" + key + " :" + key + "," : "#" + key + " = :" + key + ",";
    }
    if (!names.empty()) names.pop_back();
    // The test is on items because the expression already holds its verb and is never empty.
    if (!items.empty()) expression.pop_back();
    // The expression is dumped directly, not through Quoted, as its keys are already decoded and
    // must not be decoded twice.
    return Table(table) + ",\"Key\":{" + Members(keys, "") + "},\"ExpressionAttributeNames\":{" + names +
           "},\"ExpressionAttributeValues\":{" + Members(items, ":") +
           "},\"UpdateExpression\":" + engine::DumpJson(engine::Json(expression)) + "}";
}

std::string DatabaseBodies::Query(std::string_view table, const std::vector<Item>& conditions,
                                  std::string_view projection, std::string_view index) {
    std::string body = Table(table);
    if (!index.empty()) body += ",\"IndexName\":" + Quoted(index);
    if (!projection.empty()) body += ",\"ProjectionExpression\":" + Quoted(projection);
    std::string clauses;
    std::string values;
    for (const Item& condition : conditions) {
        // A condition listed again is found at its first place and shares that placeholder.
        const auto first = std::find_if(conditions.begin(), conditions.end(), [&](const Item& other) {
            return other.Key == condition.Key && other.Val == condition.Val && other.Type == condition.Type &&
                   other.Condition == condition.Condition;
        });
        // The number is the condition's position: userId equal and score greater give "userId =
        // :v_id0 and score > :v_id1". The search always succeeds, at the latest on the condition
        // itself.
        const std::string placeholder = ":v_id" + std::to_string(first - conditions.begin());
        if (!clauses.empty()) clauses += " and ";
        clauses += Decoded(condition.Key) + " " + Comparator(condition.Condition) + " " + placeholder;
        values += Quoted(placeholder) + ":" + Typed(condition) + ",";
    }
    if (!values.empty()) values.pop_back();
    return body + ",\"KeyConditionExpression\":" + engine::DumpJson(engine::Json(clauses)) +
           ",\"ExpressionAttributeValues\":{ " + values + " }}";
}

std::string DatabaseBodies::Scan(std::string_view table, const std::vector<Item>& conditions) {
    std::string body = Table(table);
    // Without conditions the body carries no filter sections at all.
    if (conditions.empty()) return body + "}";
    std::string filter;
    for (const Item& condition : conditions) {
        if (!filter.empty()) filter += " and ";
        const std::string key = Decoded(condition.Key);
        // The placeholder is the key itself, as in "level >= :level", matching the names Members
        // writes with the ":" prefix.
        filter += key + " " + Comparator(condition.Condition) + " :" + key;
    }
    return body + ",\"ExpressionAttributeValues\":{ " + Members(conditions, ":") +
           "},\"FilterExpression\":" + engine::DumpJson(engine::Json(filter)) + "}";
}

std::vector<CloudRow> DatabaseBodies::Rows(std::string_view answer) {
    std::vector<CloudRow> rows;
    // The checked parse refuses what is too deep or too large; the second keeps the members' order.
    if (!engine::ParseJson(answer)) return rows;
    // With exceptions off, a failed parse gives a discarded value, which the object test below
    // turns into an empty result. Callers therefore see no difference between an unreadable answer
    // and one without rows.
    const auto parsed = nlohmann::ordered_json::parse(answer, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("Items") || !parsed["Items"].is_array()) return rows;
    for (const auto& element : parsed["Items"]) {
        if (!element.is_object()) continue;
        CloudRow row;
        for (const auto& [name, typed] : element.items()) {
            std::string text;
            // Takes the value inside the type wrapper: "Coins":{"N":"5"} becomes Coins with text
            // 5, and the type is dropped. An attribute without a wrapper keeps its name with empty
            // text.
            if (typed.is_object() && !typed.empty()) text = ValueText(typed.begin().value());
            row.emplace_back(name, AttributeValue{text, text});
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace game
