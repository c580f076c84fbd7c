/*
 * Pins the exact JSON text that DatabaseBodies builds for put, delete, update, query and scan
 * requests, and how it reads rows out of an answer. The builders are called as plain functions
 * from items to a string, so no server or fixture is needed and the tests can run in any order. An
 * item carries a name, a value, a type tag and, for queries and scans, a comparison. Whole bodies
 * are compared, so a change in spacing or member order fails here even where the JSON means the
 * same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloud/rest/DatabaseBodies.h"

namespace {

using game::AWSUpdateType;
using game::conditionExpression;
using game::DatabaseBodies;
using game::Item;

// Two conversions meet in the values: percent escapes are decoded, so %41 becomes A, and quotes
// and backslashes are escaped for JSON. Non-ASCII text passes through as it is. A number travels
// as a quoted string under its N tag.
TEST(DatabaseBodiesTest, WritesAreByteExactWithQuotesBackslashesNonAsciiAndEscapes) {
    const std::vector<Item> row = {
        {"UniqueId", "a\"b\\c", "S"}, {"Coins", "%41", "N"}, {"Name", "Zoë 東京", "S"}};
    EXPECT_EQ(DatabaseBodies::PutItem("Profile", row),
              R"({"TableName":"Profile","Item":{"UniqueId":{ "S":"a\"b\\c"},"Coins":{ "N":"A"},)"
              R"("Name":{ "S":"Zoë 東京"}}})");
    // In u%201 the escape is %20 and the last 1 is plain text, which gives "u 1". Keys are decoded
    // in the same way as values, so both name the same row.
    EXPECT_EQ(DatabaseBodies::DeleteItem("Profile", {{"UniqueId", "u%201", "S"}}),
              R"({"TableName":"Profile","Key":{"UniqueId":{ "S":"u 1"}}})");
}

TEST(DatabaseBodiesTest, UpdatesWriteOnlyTheirOwnKindOfClause) {
    const std::vector<Item> key = {{"UniqueId", "u1", "S"}};
    const std::vector<Item> values = {{"Coins", "5", "N"}, {"Gdpr", "true", "BOOL"}};
    EXPECT_EQ(
        DatabaseBodies::UpdateItem("P", key, values, AWSUpdateType::set),
        R"({"TableName":"P","Key":{"UniqueId":{ "S":"u1"}},"ExpressionAttributeNames":{"#Coins":"Coins",)"
        R"("#Gdpr":"Gdpr"},"ExpressionAttributeValues":{":Coins":{ "N":"5"},":Gdpr":{ "BOOL":"true"}},)"
        R"("UpdateExpression":"set #Coins = :Coins,#Gdpr = :Gdpr"})");
    // An add clause puts a space between name and placeholder where a set clause puts an equals
    // sign. Both go through # names, which keeps attribute names that are reserved words usable in
    // the expression.
    EXPECT_EQ(
        DatabaseBodies::UpdateItem("P", key, {{"Coins", "5", "N"}}, AWSUpdateType::add),
        R"({"TableName":"P","Key":{"UniqueId":{ "S":"u1"}},"ExpressionAttributeNames":{"#Coins":"Coins"},)"
        R"("ExpressionAttributeValues":{":Coins":{ "N":"5"}},"UpdateExpression":"add #Coins :Coins"})");
}

TEST(DatabaseBodiesTest, QueriesAndScans) {
    const Item id{"FacebookId", "fb1", "S", conditionExpression::Equals};
    const Item coins{"Coins", "10", "N", conditionExpression::GreaterThenOrEquals};
    // Query placeholders are numbered by the position of the condition, :v_id0 and :v_id1, while
    // the scans below name them after the attribute.
    EXPECT_EQ(DatabaseBodies::Query("P", {id, coins}, "Coins", "FacebookId-index"),
              R"({"TableName":"P","IndexName":"FacebookId-index","ProjectionExpression":"Coins",)"
              R"("KeyConditionExpression":"FacebookId = :v_id0 and Coins >= :v_id1",)"
              R"("ExpressionAttributeValues":{ ":v_id0":{ "S":"fb1"},":v_id1":{ "N":"10"} }})");
    // Empty index and projection are left out; a condition listed twice keeps its first placeholder.
    EXPECT_EQ(DatabaseBodies::Query("P", {id, id}, "", ""),
              R"({"TableName":"P","KeyConditionExpression":"FacebookId = :v_id0 and FacebookId = :v_id0",)"
              R"("ExpressionAttributeValues":{ ":v_id0":{ "S":"fb1"},":v_id0":{ "S":"fb1"} }})");
    // Without conditions the filter and its values are both left out, so the scan covers the whole
    // table.
    EXPECT_EQ(DatabaseBodies::Scan("P", {}), R"({"TableName":"P"})");
    EXPECT_EQ(
        DatabaseBodies::Scan("P", {{"Coins", "3", "N", conditionExpression::NotEquals}, id}),
        R"({"TableName":"P","ExpressionAttributeValues":{ ":Coins":{ "N":"3"},":FacebookId":{ "S":"fb1"}},)"
        R"("FilterExpression":"Coins <> :Coins and FacebookId = :FacebookId"})");
}

TEST(DatabaseBodiesTest, ComparatorsAndRows) {
    // The last entry, 9, stands for a value outside the listed comparisons and falls back to
    // equality.
    const std::pair<conditionExpression, const char*> comparators[] = {
        {conditionExpression::Equals, "="},        {conditionExpression::NotEquals, "<>"},
        {conditionExpression::GreaterThen, ">"},   {conditionExpression::GreaterThenOrEquals, ">="},
        {conditionExpression::LessThen, "<"},      {conditionExpression::LessThenOrEquals, "<="},
        {static_cast<conditionExpression>(9), "="}};
    for (const auto& [condition, text] : comparators) EXPECT_EQ(DatabaseBodies::Comparator(condition), text);

    // The empty object still counts as a row. Zeta comes before Coins to tell the answer's order
    // from an alphabetical one.
    const auto rows = DatabaseBodies::Rows(
        R"({"Items":[{"Zeta":{"S":"z"},"Coins":{"N":"12"},"Gdpr":{"BOOL":true}},{}],"LastEvaluatedKey":{}})");
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 3u);
    EXPECT_EQ(rows[0][0].first, "Zeta");  // in the answer's order
    EXPECT_EQ(rows[0][1].second.N, "12");
    // A number fills the text field as well, and a boolean becomes the text True with a capital,
    // so a reader can use S for all three kinds.
    EXPECT_EQ(rows[0][1].second.S, "12");
    EXPECT_EQ(rows[0][2].second.S, "True");
    EXPECT_TRUE(DatabaseBodies::Rows(R"({"Count":0})").empty());
    // Unreadable text gives the same empty list as an answer without Items, so the caller cannot
    // tell the two apart from the result.
    EXPECT_TRUE(DatabaseBodies::Rows("not json").empty());
}

}  // namespace
