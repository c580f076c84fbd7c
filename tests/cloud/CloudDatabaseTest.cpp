// The database helpers of the cloud layer: the expressions and typed values they write, and the
// paging of scans and queries on the scripted cloud.

#include <gtest/gtest.h>

#include <chrono>

#include "cloud/CloudExpressions.h"
#include "engine/net/Http.h"
#include "tests/cloud/CloudLayerFixture.h"

namespace {

using engine::cloud::DbValue;
using game::AttributeField;
using game::AWSManager;
using game::CloudExpressions;
using game::CloudItem;
using game::conditionExpression;
using game::DataType;
using game::QueryConditions;
using game::UpdateExpressionType;

// Each condition is written as name, operator and a placeholder made of a colon and the name,
// joined with " AND ". The values themselves do not appear in the expression; they travel
// separately under the placeholders.
TEST(CloudExpressionsTest, ConditionsAndUpdatesAreWrittenAsTheDatabaseReadsThem) {
    using C = conditionExpression;
    // The expected expression doubles as the failure message that identifies the row.
    struct ConditionCase {
        std::vector<QueryConditions> conditions;
        std::string expression;
    };
    // The cast value 17 matches none of the operators tried above it and has to come out as "=".
    // An empty list gives an empty expression, without a stray " AND ".
    const ConditionCase conditions[] = {
        {{{"UniqueId", "u1", DataType::String, C::Equals}}, "UniqueId = :UniqueId"},
        {{{"Rank", "3", DataType::Number, C::NotEquals}}, "Rank <> :Rank"},
        {{{"Rank", "3", DataType::Number, C::GreaterThen}}, "Rank > :Rank"},
        {{{"Rank", "3", DataType::Number, C::GreaterThenOrEquals}}, "Rank >= :Rank"},
        {{{"Rank", "3", DataType::Number, C::LessThen}}, "Rank < :Rank"},
        {{{"Rank", "3", DataType::Number, C::LessThenOrEquals}}, "Rank <= :Rank"},
        {{{"Rank", "3", DataType::Number, static_cast<C>(17)}}, "Rank = :Rank"},
        {{{"UniqueId", "u1", DataType::String, C::Equals},
          {"UserRank", "4", DataType::Number, C::GreaterThen}},
         "UniqueId = :UniqueId AND UserRank > :UserRank"},
        {{}, ""},
    };
    for (const ConditionCase& c : conditions)
        EXPECT_EQ(CloudExpressions::ConditionExpression(c.conditions), c.expression) << c.expression;

    struct UpdateCase {
        std::vector<AttributeField> values;
        UpdateExpressionType type;
        std::string expression;
    };
    const std::vector<AttributeField> three = {{"CoinBalance", "5", DataType::Number},
                                               {"UserRank", "2", DataType::Number},
                                               {"WinStrike", "1", DataType::Number}};
    // SET writes assignments separated by commas without spaces, while ADD puts the placeholder
    // after the name with no equals sign. An empty list leaves the bare keyword with no trailing
    // space.
    const UpdateCase updates[] = {
        {three, UpdateExpressionType::SET,
         "SET CoinBalance = :CoinBalance,UserRank = :UserRank,WinStrike = :WinStrike"},
        {{{"CoinBalance", "5", DataType::Number}}, UpdateExpressionType::ADD, "ADD CoinBalance :CoinBalance"},
        {{}, UpdateExpressionType::SET, "SET"},
        {{}, UpdateExpressionType::ADD, "ADD"},
    };
    for (const UpdateCase& c : updates)
        EXPECT_EQ(CloudExpressions::UpdateExpression(c.values, c.type), c.expression) << c.expression;
}

// The same fields are converted in three ways: under placeholders, under their plain names, and as
// a list with type codes.
TEST(CloudExpressionsTest, ValuesAreTypedByTheirDataTypeUnderTheirPlaceholders) {
    const std::vector<AttributeField> fields = {{"Name", "Zoë", DataType::String},
                                                {"Coins", "12", DataType::Number},
                                                {"Consent", "tRUE", DataType::Boolean},
                                                {"Deleted", "False", DataType::Boolean}};
    // Booleans are read without regard to case, so "tRUE" becomes true and "False" becomes false.
    // Numbers stay text: "12" is passed to DbValue::Number as written.
    const CloudItem values = CloudExpressions::PlaceholderValues(fields);
    EXPECT_EQ(values, (CloudItem{{":Name", DbValue::Text("Zoë")},
                                 {":Coins", DbValue::Number("12")},
                                 {":Consent", DbValue::Boolean(true)},
                                 {":Deleted", DbValue::Boolean(false)}}));
    // Row uses the plain attribute name, where PlaceholderValues puts a colon in front of it.
    EXPECT_EQ(CloudExpressions::Row(fields).at("Coins"), DbValue::Number("12"));
    const auto items = CloudExpressions::Items(fields);
    // Stops the test before the indexing below if the list is short; the items must keep the order
    // of the fields.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Type, "S");
    EXPECT_EQ(items[1].Type, "N");
    EXPECT_EQ(items[2].Type, "BOOL");
}

// Provides a table of five rows and a callback that records every call, so a test can compare the
// whole sequence of pages at once.
class CloudPagingTest : public cloudtest::CloudLayerFixture {
protected:
    void SetUp() override {
        CloudLayerFixture::SetUp();
        // With an id already set, a read goes out within the call itself; the paging test counts
        // one scan before any time has passed.
        AWSManager::SetUniqueId("us-west-2:5b2d1c3e-9a7f-4e61-b0d2-3c4b5a697887");
        cloud_->AddTable("Scores", "Id");
        // Gives p1 to p5 the levels 10 to 50, so a filter "Level > 10" leaves p2 to p5.
        for (int i = 1; i <= 5; ++i)
            cloud_->AddRow("Scores", {{"Id", DbValue::Text("p" + std::to_string(i))},
                                      {"Level", DbValue::Number(std::to_string(i * 10))}});
    }

    // One callback call. A failed read is kept apart from a successful page without rows, since
    // both leave ids empty.
    struct Page {
        std::vector<std::string> ids;  // empty with `failed`
        bool failed = false;
        bool completed = false;
        bool operator==(const Page&) const = default;
    };
    // The callback writes into this fixture, so it must not run after the fixture is gone. The
    // order of pages_ is the order of the calls.
    AWSManager::ReadCallback Collect() {
        return [this](const std::optional<std::vector<CloudItem>>& rows, bool completed) {
            Page page{{}, !rows, completed};
            if (rows)
                for (const CloudItem& row : *rows) page.ids.push_back(row.at("Id").text);
            pages_.push_back(page);
        };
    }
    std::vector<Page> pages_;
};

// The last rows and the completed flag arrive in the same call; no empty closing call follows.
TEST_F(CloudPagingTest, RowsThatFitInOnePageComeInOneCall) {
    AWSManager::ScanDataFromAWS("Scores", std::nullopt, {}, Collect());
    Advance(0.5);
    EXPECT_EQ(pages_, (std::vector<Page>{{{"p1", "p2", "p3", "p4", "p5"}, false, true}}));
    ASSERT_EQ(cloud_->scans.size(), 1u);
    EXPECT_FALSE(cloud_->scans[0].filterExpression);  // no list, no filter
}

// With two rows to a page, the filter leaves p2 to p5, so the first call brings p2 and p3
// uncompleted and the second brings p4 and p5 completed.
TEST_F(CloudPagingTest, PagesComeInOrderEachAfterThePreviousAnswer) {
    cloud_->pageSize = 2;
    AWSManager::ScanDataFromAWS(
        "Scores",
        std::vector<QueryConditions>{{"Level", "10", DataType::Number, conditionExpression::GreaterThen}}, {},
        Collect());
    EXPECT_EQ(cloud_->scans.size(), 1u);  // the next page waits for the answer
    EXPECT_TRUE(pages_.empty());
    Advance(0.5);
    EXPECT_EQ(pages_, (std::vector<Page>{{{"p2", "p3"}, false, false}, {{"p4", "p5"}, false, true}}));
    ASSERT_EQ(cloud_->scans.size(), 2u);
    EXPECT_EQ(*cloud_->scans[1].filterExpression, "Level > :Level");
    // The second scan continues after the last row of the first page, which is p3.
    EXPECT_EQ(cloud_->scans[1].exclusiveStartKey.at("Id").text, "p3");

    // Emptied so that the indices below count the query's pages and not the scan's.
    pages_.clear();
    // The limit of 1 is tighter than the page size of 2 still in force, so five matching rows take
    // five calls.
    AWSManager::QueryDataFromAWS("Scores",
                                 {{"Level", "0", DataType::Number, conditionExpression::GreaterThen}},
                                 std::string("Id"), std::nullopt, false, 1, {}, Collect());
    Advance(0.5);
    ASSERT_EQ(pages_.size(), 5u);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        EXPECT_EQ(pages_[i].ids, std::vector<std::string>{"p" + std::to_string(i + 1)});
        // Only the fifth page may be marked completed, since a caller takes that flag as the end
        // of the data.
        EXPECT_EQ(pages_[i].completed, i == 4);
    }
    EXPECT_EQ(*cloud_->queries[0].limit, 1);
    // Checks just that the direction is passed on; the scripted cloud still returns p1 to p5 in
    // rising order.
    EXPECT_FALSE(cloud_->queries[0].scanIndexForward);
}

// The rows already delivered stand, and the failure comes as one more call without rows but marked
// completed, so a caller waiting for the end is released.
TEST_F(CloudPagingTest, AnErrorOnTheSecondPageEndsWithNothingAndCompleted) {
    cloud_->pageSize = 2;
    // Reads are counted from 1: the first page succeeds and the request for the second one fails.
    cloud_->failReadNumber = 2;
    AWSManager::QueryDataFromAWS("Scores",
                                 {{"Level", "0", DataType::Number, conditionExpression::GreaterThen}},
                                 std::nullopt, std::nullopt, true, -1, {}, Collect());
    Advance(0.5);
    EXPECT_EQ(pages_, (std::vector<Page>{{{"p1", "p2"}, false, false}, {{}, true, true}}));
    // A limit of -1 means no limit, and the request then carries no limit field at all.
    EXPECT_FALSE(cloud_->queries[0].limit);
}

// Offline calls are dropped without running the callback, so a caller must not wait for an answer
// to learn that the device is offline.
TEST_F(CloudPagingTest, OfflineReadsAndWritesSendNothingAndNeverAnswer) {
    Offline();
    int answers = 0;
    AWSManager::ScanDataFromAWS("Scores", std::nullopt, {}, Collect());
    AWSManager::InsertDataInAWS("Scores", {{"Id", "p9", DataType::String}}, [&](bool) { ++answers; });
    AWSManager::UpdateDataInAWS("Scores", {{"Id", "p1", DataType::String}},
                                {{"Level", "1", DataType::Number}}, UpdateExpressionType::ADD,
                                [&](bool) { ++answers; });
    // A full second passes, so a request that was merely postponed would show up in the counts.
    Advance(1.0);
    EXPECT_TRUE(pages_.empty());
    EXPECT_EQ(answers, 0);
    // Adds reads, inserts and updates together, so zero means that none of the three calls reached
    // the cloud.
    EXPECT_EQ(cloud_->reads + int(cloud_->puts.size() + cloud_->updates.size()), 0);
}

// ADD works on the stored number: p1 starts at level 10, the update adds 5, and the row ends at
// 15. The insert of p10 is refused, so its callback gets false and no row appears.
TEST_F(CloudPagingTest, WritesAnswerWhetherTheServiceTookThem) {
    std::vector<bool> answers;
    AWSManager::UpdateDataInAWS("Scores", {{"Id", "p1", DataType::String}},
                                {{"Level", "5", DataType::Number}}, UpdateExpressionType::ADD,
                                [&](bool ok) { answers.push_back(ok); });
    AWSManager::InsertDataInAWS("Scores", {{"Id", "p9", DataType::String}},
                                [&](bool ok) { answers.push_back(ok); });
    // The first two writes must be answered before failWrites is switched on, or they could be
    // refused as well.
    Advance(0.2);
    cloud_->failWrites = true;
    AWSManager::InsertDataInAWS("Scores", {{"Id", "p10", DataType::String}},
                                [&](bool ok) { answers.push_back(ok); });
    Advance(0.2);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(cloud_->Row("Scores", "p1")->at("Level"), DbValue::Number("15"));
    EXPECT_EQ(cloud_->updates[0].updateExpression, "ADD Level :Level");
    EXPECT_NE(cloud_->Row("Scores", "p9"), nullptr);
    EXPECT_EQ(cloud_->Row("Scores", "p10"), nullptr);
}

}  // namespace

namespace {

// The REST twins report every failure as the last call, with no rows: here the web service that
// hands out the credentials is not set, so no request can be signed.
TEST_F(CloudPagingTest, AFailedRestReadReportsCompletedWithNoRows) {
    AWSManager::QueryDataFromAWSPHP("Scores", {{"Id", "p1", DataType::String, conditionExpression::Equals}},
                                    "any", std::nullopt, std::nullopt, Collect());
    AWSManager::ScanDataFromAWSPHP("Scores", std::nullopt, Collect());
    // Starts as true and is combined with each answer, so a single false sticks. The separate
    // counter shows that the callback ran exactly once.
    bool written = true;
    int writes = 0;
    AWSManager::InsertDataFromAWSPHP("Scores", {{"Id", "p9", DataType::String}}, [&](bool ok) {
        written = written && ok;
        ++writes;
    });
    // The loop ends early once both reads and the write have answered; otherwise it gives up after
    // 400 waits of at most 25 ms, about ten seconds.
    for (int i = 0; i < 400 && (pages_.size() < 2 || writes < 1); ++i) {
        (void)engine::Http::WaitForWorkers(std::chrono::milliseconds(25));
        Step();
    }
    // Both reads fail in the same way, so the comparison does not depend on which one answers
    // first.
    EXPECT_EQ(pages_, (std::vector<Page>{{{}, true, true}, {{}, true, true}}));
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(written);
    EXPECT_EQ(cloud_->reads, 0);  // the twins never touch the cloud layer's clients
}

}  // namespace
