// Against moto_server and the web-service stand-in that scripts/cloud-server.sh starts; skipped
// unless CORRIDORS_CLOUD_SETTINGS names the file it wrote (the cloud_server CTest fixture does).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

#include "cloud/CloudSettings.h"
#include "cloud/IpAddressManager.h"
#include "cloud/rest/AwsRest.h"
#include "engine/core/Random.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "engine/testing/AppFixture.h"

namespace {

using namespace std::chrono_literals;
using game::AwsRest;
using game::CloudRow;
using game::Item;

// Parses the file as NAME=value lines. An unset variable, an unreadable file and a file without
// such lines all give an empty map, which SetUp takes as the sign to skip.
std::map<std::string, std::string> ServerFile() {
    std::map<std::string, std::string> values;
    const char* file = std::getenv("CORRIDORS_CLOUD_SETTINGS");
    if (!file) return values;
    const std::string text = engine::Files::ReadText(file).value_or("");
    std::size_t at = 0;
    while (at < text.size()) {
        // The last line may lack a newline: find then gives npos, min cuts that to the text size,
        // and at becomes size + 1, which ends the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        // Splits at the first '=', so A=b=c gives the name A and the value b=c. Lines without '='
        // are dropped, blanks are kept, and a repeated name keeps its last value.
        if (const auto eq = line.find('='); eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
        at = end + 1;
    }
    return values;
}

// Numbers are read through S too, as text. The marker tells a missing attribute from one that is
// present but empty.
std::string FindText(const CloudRow& row, const std::string& name) {
    for (const auto& [key, value] : row)
        if (key == name) return value.S;
    return "<absent>";
}

class CloudServerTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        server_ = ServerFile();
        // GTEST_SKIP returns from SetUp here, so the application fixture is not started and the
        // test body does not run.
        if (server_.empty()) GTEST_SKIP() << "no cloud server (CORRIDORS_CLOUD_SETTINGS)";
        AppFixture::SetUp();
        game::CloudSettings::Set(game::CloudSettings::Read());
        game::IpAddressManager::gameUserType = game::GameUserType::Live;
        rest_ = &Make("AwsRest").AddComponent<AwsRest>();
        Step();
        // Clock ticks go into the ids and keys so that rows and objects left on the server by
        // other tests do not match this test's lookups.
        unique_ = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a skip, when AppFixture::SetUp has not run and
        // there is nothing to take down.
        if (server_.empty()) return;
        engine::Http::Shutdown();
        // The user type is static, so without this the next test in the process would start as
        // Live.
        game::IpAddressManager::gameUserType = game::GameUserType::NotDefined;
        AppFixture::TearDown();
    }
    // Steps frames until `done` holds or ten seconds of waiting pass.
    template <class Done>
    bool RunUntil(Done done) {
        // 400 rounds of up to 25 ms make the ten seconds. The condition is tested before each
        // wait, so one that already holds costs no frame; it is called repeatedly and must have no
        // side effects.
        for (int i = 0; i < 400 && !done(); ++i) {
            (void)engine::Http::WaitForWorkers(25ms);
            Step();
        }
        // Asks once more, because the last Step may be the one that delivered the answer.
        return done();
    }
    // moto takes the body as the number of requests to let through before it checks credentials: 0
    // checks from the next request, inf never does. The setting lives in the server and outlasts
    // the test unless switched back. An ASSERT here leaves only this helper; the calling test goes
    // on.
    void SwitchChecks(bool on) {
        auto op = engine::Http::Post(server_["CORRIDORS_CLOUD_ENDPOINT"] + "/moto-api/reset-auth",
                                     on ? "0" : "inf", {{"Content-Type", "text/plain"}});
        ASSERT_TRUE(RunUntil([&] { return op->IsDone(); }));
        ASSERT_TRUE(op->ok()) << op->error();
    }

    // Indexing with a name the file lacks adds it with an empty value.
    std::map<std::string, std::string> server_;
    AwsRest* rest_ = nullptr;
    std::string unique_;
};

// Each callback raises done by one and each request waits for its own number, so the steps run
// strictly in turn, each relying on the row as the step before left it.
TEST_F(CloudServerTest, RowsArePutQueriedUpdatedScannedAndDeleted) {
    const std::string table = server_["CORRIDORS_CLOUD_TABLE"];
    const std::string id = "u" + unique_;
    const std::string name = "Zoë \"q\" back\\slash %41";
    int done = 0;
    bool put = false;
    rest_->InsertReq(table,
                     {{"UniqueId", id, "S"},
                      {"FacebookId", "fb" + unique_, "S"},
                      {"Coins", "5", "N"},
                      {"Nickname", name, "S"}},
                     [&](bool ok) { put = ok, ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 1; }));
    ASSERT_TRUE(put);

    std::vector<CloudRow> rows;
    bool found = false;
    rest_->QuaryReq(table, {{"FacebookId", "fb" + unique_, "S"}}, "", "FacebookId-index",
                    [&](bool ok, const std::vector<CloudRow>& got) { found = ok, rows = got, ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 2; }));
    ASSERT_TRUE(found);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(FindText(rows[0], "UniqueId"), id);
    // Quotes, the backslash and the UTF-8 letter come back as sent, but %41 is taken as a percent
    // escape on the way and returns as A, character 0x41.
    EXPECT_EQ(FindText(rows[0], "Nickname"), "Zoë \"q\" back\\slash A");

    // moto answers an update with its consumed capacity where the service answers "{}", so the
    // callback reads false here; the scan below shows what the two updates did.
    rest_->UpdateReq(table, {{"UniqueId", id, "S"}}, {{"Coins", "7", "N"}}, game::AWSUpdateType::set,
                     [&](bool) { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 3; }));
    // set replaces the stored number and add sums onto it: 5 becomes 7, then 7 + 3 = 10.
    rest_->UpdateReq(table, {{"UniqueId", id, "S"}}, {{"Coins", "3", "N"}}, game::AWSUpdateType::add,
                     [&](bool) { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 4; }));

    bool scanned = false;
    // The bound of 9 lets 10 through but not 5, 7 or 3, so a lost or misapplied update gives no
    // row at all.
    rest_->ScanReq(table,
                   {{"UniqueId", id, "S"}, {"Coins", "9", "N", game::conditionExpression::GreaterThen}},
                   [&](bool ok, const std::vector<CloudRow>& got) { scanned = ok, rows = got, ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 5; }));
    ASSERT_TRUE(scanned);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(FindText(rows[0], "Coins"), "10");

    bool deleted = false;
    rest_->DeleteReq(table, {{"UniqueId", id, "S"}}, [&](bool ok) { deleted = ok, ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 6; }));
    EXPECT_TRUE(deleted);
    rest_->QuaryReq(table, {{"FacebookId", "fb" + unique_, "S"}}, "", "FacebookId-index",
                    [&](bool ok, const std::vector<CloudRow>& got) { found = ok, rows = got, ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 7; }));
    EXPECT_TRUE(found);
    // A query without matches still succeeds. rows held one row from the scan, so being empty
    // shows that this answer replaced it.
    EXPECT_TRUE(rows.empty());
}

TEST_F(CloudServerTest, ObjectsArePutWholeAndChunkedAndComeBack) {
    const std::string bucket = server_["CORRIDORS_CLOUD_BUCKET_LIVE"];
    int done = 0;
    engine::HttpResponse putAnswer, chunkAnswer;
    bool put = false, chunked = false;
    rest_->PutS3Object(
        bucket, "a/b/f" + unique_ + ".csv", "name,coins\nZoë,5\n",
        [&](bool ok, const engine::HttpResponse& answer) { put = ok, putAnswer = answer, ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 1; }));
    ASSERT_TRUE(put) << putAnswer.status << " " << putAnswer.text();
    rest_->PutS3ObjectChunked(
        bucket, "chunked" + unique_, "123456789",
        [&](bool ok, const engine::HttpResponse& answer) { chunked = ok, chunkAnswer = answer, ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 2; }));
    ASSERT_TRUE(chunked) << chunkAnswer.status << " " << chunkAnswer.text();

    std::string text, chunkText;
    bool got = false, gotChunked = false;
    // The bucket argument carries the folders in front of the key.
    rest_->GetS3Object(
        bucket + "/a/b", "f" + unique_ + ".csv", true, " us ",
        [&](bool ok, const engine::Bytes&, const std::string& answer) { got = ok, text = answer, ++done; });
    rest_->GetS3Object(bucket, "chunked" + unique_, true, "",
                       [&](bool ok, const engine::Bytes&, const std::string& answer) {
                           gotChunked = ok, chunkText = answer, ++done;
                       });
    // Both downloads are under way together and may finish in either order, so each has its own
    // flag and text, and the wait is for the two of them.
    ASSERT_TRUE(RunUntil([&] { return done == 4; }));
    EXPECT_TRUE(got) << text;
    EXPECT_EQ(text, "name,coins\nZoë,5\n");
    EXPECT_TRUE(gotChunked) << chunkText;
    // What comes back is compared with what ChunkedPayload makes of the nine digits, not with the
    // digits themselves.
    EXPECT_EQ(chunkText, AwsRest::ChunkedPayload("123456789"));

    bool listed = false;
    std::string listing;
    rest_->ListS3Object_Main(
        bucket, "", [&](bool ok, const std::string& answer) { listed = ok, listing = answer, ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 5; }));
    EXPECT_TRUE(listed);
    // Searches for the key instead of comparing the whole listing, since the bucket can hold
    // objects of other tests.
    EXPECT_NE(listing.find("a/b/f" + unique_ + ".csv"), std::string::npos) << listing;
}

TEST_F(CloudServerTest, PresignedGetAndListingWithTheChecksOff) {
    const std::string bucket = server_["CORRIDORS_CLOUD_BUCKET_LIVE"];
    int done = 0;
    bool put = false;
    rest_->PutS3Object(bucket, "a/b/p" + unique_, "presigned",
                       [&](bool ok, const engine::HttpResponse&) { put = ok, ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 1; }));
    ASSERT_TRUE(put);
    std::string url;
    // A failure leaves url empty, so the one check below covers both a refused request and an
    // empty address.
    rest_->PresignedUrl(bucket, "a/b/p" + unique_,
                        [&](bool ok, const std::string& made) { url = ok ? made : "", ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 2; }));
    ASSERT_FALSE(url.empty());
    // The lifetime is in seconds: 172800 / 3600 = 48 hours. Matching both names in one string also
    // fixes their order in the query.
    EXPECT_NE(url.find("X-Amz-Expires=172800&X-Amz-Security-Token="), std::string::npos);
    EXPECT_NE(url.find("&X-Amz-Signature="), std::string::npos);

    SwitchChecks(false);
    auto fetched = engine::Http::Get(url, {}, 10);
    bool listed = false;
    std::string listing;
    rest_->ListS3Object(bucket, "a/b/",
                        [&](bool ok, const std::string& answer) { listed = ok, listing = answer, ++done; });
    // The outcome is kept and asserted only after the checks are back on. An ASSERT before that
    // would leave the server accepting everything, and AWrongSecretIsRefused would then see no
    // refusal.
    const bool finished = RunUntil([&] { return done == 3 && fetched->IsDone(); });
    SwitchChecks(true);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(fetched->ok()) << fetched->error();
    EXPECT_EQ(fetched->Text(), "presigned");
    EXPECT_TRUE(listed);
    EXPECT_NE(listing.find("<Key>a/b/p" + unique_ + "</Key>"), std::string::npos) << listing;
}

// SetUp has set Live, so the type goes back to NotDefined first; otherwise the wait below would
// end at once, before the lookup had answered.
TEST_F(CloudServerTest, IdentityComesFromThePoolOfTheOfficeEnvironment) {
    // The stand-in reports an office address, so the lookup settles a test user and the test pool.
    game::IpAddressManager::gameUserType = game::GameUserType::NotDefined;
    auto& manager = Make("IpAddressManager").AddComponent<game::IpAddressManager>();
    ASSERT_TRUE(
        RunUntil([&] { return game::IpAddressManager::gameUserType != game::GameUserType::NotDefined; }));
    EXPECT_EQ(game::IpAddressManager::gameUserType, game::GameUserType::Local);
    EXPECT_EQ(manager.IpAddress, "203.0.113.7");
    bool ok = false;
    std::string id;
    int done = 0;
    rest_->GetCognito([&](bool success, const std::string& got) { ok = success, id = got, ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 1; }));
    ASSERT_TRUE(ok);
    EXPECT_EQ(rest_->DB, AwsRest::Database::Test);
    // "ap-southeast-1" has 14 characters and the colon makes 15; 32 hex digits and 4 hyphens make
    // the 36 that follow.
    ASSERT_GT(id.size(), 15u);
    EXPECT_EQ(id.substr(0, 15), "ap-southeast-1:");
    EXPECT_EQ(id.size(), 15u + 36u);  // a GUID after the region
}

// The scan with the right secret comes first, so the later refusals can be put down to the changed
// key and not to a server that refuses everything.
TEST_F(CloudServerTest, AWrongSecretIsRefused) {
    int done = 0;
    bool first = false;
    rest_->ScanReq(server_["CORRIDORS_CLOUD_TABLE"], {},
                   [&](bool ok, const std::vector<CloudRow>&) { first = ok, ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 1; }));
    ASSERT_TRUE(first);
    rest_->AWSSecretKey += "x";
    // Both start as true, so the expectations hold only if the callbacks really report failure.
    bool written = true, put = true;
    engine::HttpResponse answer;
    rest_->InsertReq(server_["CORRIDORS_CLOUD_TABLE"], {{"UniqueId", "w" + unique_, "S"}},
                     [&](bool ok) { written = ok, ++done; });
    rest_->PutS3Object(server_["CORRIDORS_CLOUD_BUCKET_LIVE"], "w" + unique_, "x",
                       [&](bool ok, const engine::HttpResponse& got) { put = ok, answer = got, ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 3; }));
    EXPECT_FALSE(written);
    EXPECT_FALSE(put);
    // The insert callback carries just a bool, so the status can be checked on the object upload
    // alone; 403 is Forbidden.
    EXPECT_EQ(answer.status, 403);
}

}  // namespace
