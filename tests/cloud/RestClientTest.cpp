/*
 * Drives AwsRest against a local web server that plays the time page, the token page and the cloud
 * services together. A request first needs credentials: the client asks for the time, sends a
 * digest made with it for a token answer, then signs the cloud request with what it got. The tests
 * set the answers beforehand, step the app until the callback arrives, and compare the outcome
 * with the requests the server recorded. Server threads read the answer members while the test
 * waits, so these are changed only between requests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cloud/CloudSettings.h"
#include "cloud/IpAddressManager.h"
#include "cloud/rest/AwsRest.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/testing/AppFixture.h"
#include "tests/cloud/LocalWebService.h"

namespace {

using namespace std::chrono_literals;
using cloudtest::Reply;
using cloudtest::SeenRequest;
using game::AwsRest;

// Unusual texts on purpose: the log test searches for them, and they can't turn up in a line by
// chance.
constexpr const char* kSecret = "s3cr3t-Key-value";
constexpr const char* kIdentity = "app-identity-18chr";

// Builds a complete token answer. Only the session token varies, so a test can tell one set of
// credentials from the next by it alone.
std::string Session(const std::string& token) {
    return std::string(R"({"AccessKeyId":"AKIDLOCAL","SecretKey":")") + kSecret + R"(","SessionToken":")" +
           token + "\"}";
}

// The web service and every cloud service on one local server; `answer` decides the cloud's side.
class RestClientTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        web_ =
            std::make_unique<cloudtest::LocalWebService>([this](const SeenRequest& r) { return Answer(r); });
        game::CloudSettings settings;
        settings.webService = web_->Base();
        settings.appIdentity = kIdentity;
        settings.identityPoolLive = "us-west-2:11111111-2222-3333-4444-555555555555";
        // Database and identity requests go to the server's plain address. Storage has the bucket
        // in its host name, so "bucket" becomes bucket.localhost with the same port.
        game::ServiceEndpoint::Parse(web_->Base(), settings.database);
        game::ServiceEndpoint::Parse(web_->Base(), settings.identity);
        game::ServiceEndpoint::Parse("http://{bucket}.localhost:" + std::to_string(web_->port()),
                                     settings.storage);
        // Set before the component is made, so anything it reads at its start already points to
        // the local server.
        game::CloudSettings::Set(settings);
        // Left undecided on purpose; a later test checks that this selects the live environment.
        game::IpAddressManager::gameUserType = game::GameUserType::NotDefined;
        rest_ = &Make("AwsRest").AddComponent<AwsRest>();
        Step();
    }
    void TearDown() override {
        // Requests are ended before the server they talk to is destroyed, and the server before
        // the members its handler reads.
        engine::Http::Shutdown();
        web_.reset();
        game::CloudSettings::Set({});
        AppFixture::TearDown();
    }

    // Sorts requests by path: the two script pages are answered here, and anything else is taken
    // as a cloud request. It runs on the server's threads, hence the atomic members.
    Reply Answer(const SeenRequest& r) {
        if (r.path.find("api_t.php") != std::string::npos) return {timeStatus.load(), "1767225600"};
        if (r.path.find("api_token.php") != std::string::npos) {
            const int n = ++tokenRequests;
            // The nth request gets the nth answer and later ones repeat the last, so with two
            // answers a third request gets the second again. The list must not be empty.
            return {200, n <= int(tokenAnswers.size()) ? tokenAnswers[n - 1] : tokenAnswers.back()};
        }
        return cloudAnswer(r);
    }
    // Up to 300 rounds with a 20 ms wait limit, about 6 s of waiting; the last look at done()
    // counts what the final Step delivered.
    template <class Done>
    bool RunUntil(Done done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            (void)engine::Http::WaitForWorkers(20ms);
            Step();
        }
        return done();
    }
    // Sends one small insert and waits for its callback. The result starts as true and a separate
    // flag marks the end, so a false can only come from the callback.
    bool Insert() {
        bool result = true;
        bool finished = false;
        rest_->InsertReq("P", {{"UniqueId", "u1", "S"}}, [&](bool ok) { result = ok, finished = true; });
        EXPECT_TRUE(RunUntil([&] { return finished; }));
        return result;
    }
    // Counts requests that are not for a .php page, which shows whether anything was sent to the
    // cloud services at all.
    int CloudRequests() { return int(web_->seen().size()) - web_->Count(".php"); }

    std::unique_ptr<cloudtest::LocalWebService> web_;
    AwsRest* rest_ = nullptr;
    std::atomic<int> timeStatus{200};
    std::atomic<int> tokenRequests{0};
    std::vector<std::string> tokenAnswers = {Session("tok3n-one")};
    std::function<Reply(const SeenRequest&)> cloudAnswer = [](const SeenRequest&) {
        return Reply{200, "{}"};
    };
};

// The limit is looked at before a fetch starts, not between its steps. From 9, the failed time
// request makes 10 and the token page is still asked; its refusal makes 11. The second insert then
// finds the limit passed and sends nothing, so both pages stay at one request.
TEST_F(RestClientTest, NineCountedFailuresStillFetchAndTenDoNot) {
    timeStatus = 500;
    tokenAnswers = {R"({"error":{"status":"denied"}})"};
    rest_->FatchingErrorCounter = 9;
    EXPECT_FALSE(Insert());  // no credentials: reported, not sent
    EXPECT_EQ(tokenRequests, 1);
    EXPECT_EQ(rest_->FatchingErrorCounter, 11);  // the clock and the refusal
    EXPECT_FALSE(Insert());
    EXPECT_EQ(tokenRequests, 1);
    EXPECT_EQ(web_->Count("api_t.php"), 1);
    EXPECT_EQ(CloudRequests(), 0);
}

// Only an error that carries a status raises the counter. Answers that lack any of the three
// credential fields yield no token but count nothing, and the insert succeeds exactly when a token
// is held.
TEST_F(RestClientTest, TokenAnswersAndWhatTheyCount) {
    struct Case {
        const char* answer;
        int counted;
        bool holdsToken;
    };
    const Case cases[] = {
        {R"({"error":{"status":"expired digest"}})", 1, false},
        {R"({"error":{"message":"no status"}})", 0, false},
        {R"({"Unexpected":1})", 0, false},
        {R"({"AccessKeyId":"AKIDLOCAL","SecretKey":"x"})", 0, false},
        {R"({"AccessKeyId":"AKIDLOCAL","SecretKey":"x","SessionToken":"t"})", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The request count keeps growing over the cases, but with a single answer in the list the
        // last one is also the current one.
        tokenAnswers = {c.answer};
        // A token held from an earlier case would skip the fetch, and the counter would carry
        // over, so both are reset.
        rest_->sessionToken.clear();
        rest_->FatchingErrorCounter = 0;
        EXPECT_EQ(Insert(), c.holdsToken);
        EXPECT_EQ(rest_->FatchingErrorCounter, c.counted);
        EXPECT_EQ(!rest_->sessionToken.empty(), c.holdsToken);
    }
    // The live environment while the user type is still undecided.
    EXPECT_EQ(rest_->DB, AwsRest::Database::Live);
    EXPECT_EQ(rest_->regionForDB, "us-west-2");
    EXPECT_EQ(rest_->NEWFBDatabaseURL, web_->Base() + "/revedav/zqapi/");
}

// An incomplete answer must not be kept as if it were credentials. The first insert fails without
// a cloud request, the second asks again and succeeds, and the third reuses the token.
TEST_F(RestClientTest, AnAnswerWithoutSessionTokenFetchesAgainNextTime) {
    tokenAnswers = {R"({"AccessKeyId":"AKIDLOCAL","SecretKey":"x"})", Session("tok3n-one")};
    EXPECT_FALSE(Insert());
    EXPECT_EQ(CloudRequests(), 0);
    EXPECT_TRUE(Insert());
    EXPECT_EQ(tokenRequests, 2);
    EXPECT_TRUE(Insert());  // held now: no third fetch
    EXPECT_EQ(tokenRequests, 2);
    // The token request's body: the digest of the identity and the server's time, that time, the game.
    const auto seen = web_->seen();
    const auto token = std::find_if(seen.begin(), seen.end(), [](const SeenRequest& r) {
        return r.path.find("api_token.php") != std::string::npos;
    });
    ASSERT_NE(token, seen.end());
    // The digest covers the identity, a comma and the time, here "app-identity-18chr,1767225600".
    // The same time is sent as key1, and the exact text also fixes the order of the fields.
    EXPECT_EQ(token->body, "{\"key2\":\"" + AwsRest::Md5Sum(std::string(kIdentity) + ",1767225600") +
                               "\",\"key1\":\"1767225600\",\"game\":\"Corridors\"}");
    EXPECT_EQ(token->headers.at("content-type"), "application/json");
}

// The server refuses only the first token. The insert that meets the refusal reports false and is
// not sent again; it clears the token, so that the next insert fetches the second one.
TEST_F(RestClientTest, ExpiredCredentialsAreReplacedForTheNextRequest) {
    tokenAnswers = {Session("tok3n-one"), Session("tok3n-two")};
    cloudAnswer = [](const SeenRequest& r) {
        if (r.headers.count("x-amz-security-token") && r.headers.at("x-amz-security-token") == "tok3n-one")
            return Reply{400, R"({"__type":"com.amazonaws.dynamodb.v20120810#ExpiredTokenException"})"};
        return Reply{200, "{}"};
    };
    EXPECT_FALSE(Insert());
    EXPECT_TRUE(rest_->sessionToken.empty());
    EXPECT_TRUE(Insert());
    EXPECT_EQ(tokenRequests, 2);
    EXPECT_EQ(rest_->sessionToken, "tok3n-two");

    // Any other refusal keeps the credentials: they are not fetched again for it.
    cloudAnswer = [](const SeenRequest&) { return Reply{403, R"({"__type":"#InvalidSignatureException"})"}; };
    EXPECT_FALSE(Insert());
    EXPECT_FALSE(Insert());
    EXPECT_EQ(rest_->sessionToken, "tok3n-two");
    EXPECT_EQ(tokenRequests, 2);
}

// Sends five kinds of request and checks which headers each one's signature covers. A header
// missing from the list could change without breaking the signature, and a wrong list makes the
// service refuse the request.
TEST_F(RestClientTest, EachKindOfRequestSignsItsHeaderSet) {
    cloudAnswer = [](const SeenRequest& r) {
        if (r.headers.count("x-amz-target") &&
            r.headers.at("x-amz-target").find("Cognito") != std::string::npos)
            return Reply{200, R"({"IdentityId":"us-west-2:aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee"})"};
        // Database calls are POSTs and need a JSON answer; the object requests accept plain
        // content.
        return Reply{200, r.method == "POST" ? "{}" : "content"};
    };
    int done = 0;
    std::string id;
    rest_->InsertReq("P", {{"Name", "Zoë", "S"}}, [&](bool) { ++done; });
    // The insert runs alone first, so the credentials are already held when the other four go out
    // together.
    ASSERT_TRUE(RunUntil([&] { return done == 1; }));
    rest_->GetCognito([&](bool, const std::string& got) { id = got, ++done; });
    rest_->GetS3Object("bucket", "k", false, "",
                       [&](bool, const engine::Bytes&, const std::string&) { ++done; });
    rest_->PutS3Object("bucket", "k", "Zoë", [&](bool, const engine::HttpResponse&) { ++done; });
    rest_->PutS3ObjectChunked("bucket", "c", "123456789", [&](bool, const engine::HttpResponse&) { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 5; }));
    EXPECT_EQ(id, "us-west-2:aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");

    const std::string host = "127.0.0.1:" + std::to_string(web_->port());
    struct Expected {
        const char* what;
        std::string signedHeaders;
    };
    // Each label is looked for in "METHOD path" and in the x-amz-target header, so "GET /k" finds
    // an object request and "PutItem" a database one. The names are in alphabetical order, as the
    // signing scheme requires.
    const std::vector<Expected> expected = {
        {"PutItem",
         "content-length;content-type;host;x-amz-content-sha256;x-amz-date;x-amz-security-token;x-amz-"
         "target"},
        {"GetId", "content-type;host;x-amz-date;x-amz-security-token;x-amz-target"},
        {"GET /k", "content-type;host;x-amz-content-sha256;x-amz-date;x-amz-security-token"},
        {"PUT /k", "content-length;content-type;host;x-amz-content-sha256;x-amz-date;x-amz-security-token"},
        {"PUT /c",
         "content-encoding;content-length;content-type;host;x-amz-content-sha256;x-amz-date;"
         "x-amz-decoded-content-length;x-amz-security-token"},
    };
    const auto seen = web_->seen();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.what);
        const auto it = std::find_if(seen.begin(), seen.end(), [&](const SeenRequest& r) {
            const std::string line = r.method + " " + r.path;
            return line.find(e.what) != std::string::npos ||
                   (r.headers.count("x-amz-target") &&
                    r.headers.at("x-amz-target").find(e.what) != std::string::npos);
        });
        ASSERT_NE(it, seen.end());
        // The trailing comma closes the list, so a longer list that merely begins with the
        // expected names doesn't pass.
        EXPECT_NE(it->headers.at("authorization").find("SignedHeaders=" + e.signedHeaders + ","),
                  std::string::npos)
            << it->headers.at("authorization");
        // The length is that of the body as received, in bytes; for the chunked upload it includes
        // the chunk framing.
        if (it->method != "GET") {
            EXPECT_EQ(it->headers.at("content-length"), std::to_string(it->body.size()));
        }
        if (it->method == "POST") {
            EXPECT_EQ(it->headers.at("host"), host);
        }
    }
    const auto chunked =
        std::find_if(seen.begin(), seen.end(), [](const SeenRequest& r) { return r.path == "/c"; });
    ASSERT_NE(chunked, seen.end());
    // The 67980 content bytes travel as chunks of 65536 and 2444 bytes plus an empty last one.
    // Their framing takes 90, 88 and 86 bytes: size in hex, signature label, 64 signature digits
    // and two line ends. That makes 67980 + 264 = 68244.
    EXPECT_EQ(chunked->body.size(), 68244u);
    EXPECT_EQ(chunked->headers.at("x-amz-decoded-content-length"), "67980");
    EXPECT_EQ(chunked->headers.at("host"), "bucket.localhost:" + std::to_string(web_->port()));
    EXPECT_EQ(chunked->body.substr(0, 22), "10000;chunk-signature=");
    // The closing chunk has no data, so its 86 bytes are 18 for the size and label, 64 for the
    // signature and 4 for two line ends.
    EXPECT_EQ(chunked->body.substr(chunked->body.size() - 86, 18), "0;chunk-signature=");
    const auto put = std::find_if(seen.begin(), seen.end(),
                                  [](const SeenRequest& r) { return r.path == "/k" && r.method == "PUT"; });
    ASSERT_NE(put, seen.end());
    EXPECT_EQ(put->headers.at("content-length"), "4");  // "Zoë" in UTF-8 bytes
}

// Shows how bucket, key and region become an address, then that a failed listing and an identity
// answer without an id both end as false with an empty text.
TEST_F(RestClientTest, ObjectAddressesRegionsAndFailedAnswers) {
    cloudAnswer = [](const SeenRequest& r) {
        // A listing has its query directly after the root path, which no object request here has;
        // that separates the two.
        if (r.path.rfind("/?", 0) == 0) return Reply{500, "listing broke"};
        if (r.headers.count("x-amz-target")) return Reply{200, R"({"NoIdentity":"here"})"};
        return Reply{200, "object"};
    };
    struct Case {
        std::string bucket, key, region, path, scope;
    };
    // Folders given with the bucket move to the front of the path, so "bucket/a/b" and "f.csv" ask
    // for /a/b/f.csv. An empty region and " us " both fall back to us-west-2, while eu-west-1 is
    // used as given.
    const std::vector<Case> cases = {
        {"bucket/a/b", "f.csv", "us-west-2", "/a/b/f.csv", "/us-west-2/s3/"},
        {"bucket", "f.csv", " us ", "/f.csv", "/us-west-2/s3/"},
        {"bucket", "g.csv", "", "/g.csv", "/us-west-2/s3/"},
        {"bucket", "h.csv", "eu-west-1", "/h.csv", "/eu-west-1/s3/"},
    };
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bucket + " " + c.key + " '" + c.region + "'");
        std::string text;
        rest_->GetS3Object(
            c.bucket, c.key, true, c.region,
            [&](bool ok, const engine::Bytes&, const std::string& got) { text = ok ? got : "", ++done; });
        // The position of the case in the list plus one is the number of callbacks due by now, so
        // each request ends before the next starts and back() below is this case's own.
        ASSERT_TRUE(RunUntil([&] { return done == int(&c - cases.data()) + 1; }));
        EXPECT_EQ(text, "object");
        const SeenRequest last = web_->seen().back();
        EXPECT_EQ(last.path, c.path);
        EXPECT_EQ(last.headers.at("host"), "bucket.localhost:" + std::to_string(web_->port()));
        // The region shows in the signature's credential scope, not in the host, which stays the
        // same for every case.
        EXPECT_NE(last.headers.at("authorization").find(c.scope), std::string::npos);
    }
    // The start values are the opposite of what is expected, so a callback that leaves them
    // untouched fails the checks.
    bool listed = true, identified = true;
    std::string listing = "x", id = "x";
    rest_->ListS3Object("bucket", "a/b/",
                        [&](bool ok, const std::string& got) { listed = ok, listing = got, ++done; });
    rest_->GetCognito([&](bool ok, const std::string& got) { identified = ok, id = got, ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == int(cases.size()) + 2; }));
    EXPECT_FALSE(listed);
    EXPECT_EQ(listing, "");
    EXPECT_FALSE(identified);  // a 200 without "IdentityId"
    EXPECT_EQ(id, "");
}

// Every cloud call is refused as expired, which takes the client through its error paths, where a
// request or an answer is most likely to be written out.
TEST_F(RestClientTest, SecretsNeverReachTheLog) {
    std::vector<std::string> lines;
    // Declared after lines, so it is destroyed before the list its lambda writes to.
    const auto sink =
        engine::Log::AddSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    tokenAnswers = {Session("tok3n-one"), Session("tok3n-two")};
    cloudAnswer = [](const SeenRequest&) {
        return Reply{400, R"({"__type":"#ExpiredTokenException","message":"expired"})"};
    };
    int done = 0;
    EXPECT_FALSE(Insert());
    rest_->GetCognito([&](bool, const std::string&) { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 1; }));
    rest_->PutS3Object("bucket", "k", "x", [&](bool, const engine::HttpResponse&) { ++done; });
    rest_->ListS3Object("bucket", "a/", [&](bool, const std::string&) { ++done; });
    // A presigned address carries its signature in the query, which is why "X-Amz-Signature" is
    // among the texts searched for.
    rest_->PresignedUrl("bucket", "k", [&](bool, const std::string&) { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 4; }));
    // With no line captured, the search below would pass without having looked at anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        for (const char* secret :
             {kSecret, "tok3n-one", "tok3n-two", kIdentity, "AWS4-HMAC-SHA256", "X-Amz-Signature"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace
