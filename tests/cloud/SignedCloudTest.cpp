// The signed client against a local web service that answers as the test says: what each request
// carries, and answers that are refused rather than trusted.

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "engine/net/Http.h"
#include "engine/net/cloud/DatabaseJson.h"
#include "engine/net/cloud/SignedCloud.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "tests/cloud/LocalWebService.h"

namespace {

using namespace std::chrono_literals;
using cloudtest::Reply;
using cloudtest::SeenRequest;
using engine::cloud::DbValue;
using engine::cloud::SignedCloud;

constexpr const char* kPool = "us-west-2:11111111-2222-4333-8444-555555555555";

// Runs SignedCloud against one local server and records each request before it is answered, so
// that tests can check both the outcome and what was sent.
class SignedCloudTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Identities are cached in the preferences; one left by an earlier test would keep the
        // client from asking the pool.
        engine::Prefs::DeleteAll();
        // Each request is answered on a thread of its own, and requests may come together.
        service_ = std::make_unique<cloudtest::LocalWebService>([this](const SeenRequest& request) {
            // The lock covers the recording and the call to answer_, so answers are made one at a
            // time. The tests read seen_ without it, after the callbacks they wait for have
            // arrived.
            const std::lock_guard lock(seenMutex_);
            seen_.push_back(request);
            return answer_(request);
        });
    }
    void TearDown() override {
        // Requests still under way end before the server is destroyed, and the server goes before
        // the preferences and app it was used with.
        engine::Http::Shutdown();
        service_.reset();
        AppFixture::TearDown();
    }
    // All three services share the one server. With fixed keys a request can be signed at once;
    // without them the client must first get keys from the pool, which adds requests of its own to
    // seen_.
    std::shared_ptr<SignedCloud> Cloud(bool fixedKeys) {
        engine::cloud::SignedCloudSettings settings;
        engine::cloud::ServiceEndpoint local;
        EXPECT_TRUE(engine::cloud::ServiceEndpoint::Parse(service_->Base(), local));
        settings.database = settings.identity = settings.storage = local;
        if (fixedKeys) settings.fixedKeys = {"AKIDFIXED", "fixed-secret", "fixed-token"};
        return std::make_shared<SignedCloud>(settings);
    }
    // Up to 400 rounds with a 25 ms wait limit, about 10 s of waiting, with a last look at done()
    // after the final Step.
    template <class Done>
    bool RunUntil(Done done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            (void)engine::Http::WaitForWorkers(25ms);
            Step();
        }
        return done();
    }

    // Called on the server's threads. A test replaces it only after the previous request's
    // callback has arrived.
    std::function<Reply(const SeenRequest&)> answer_ = [](const SeenRequest&) { return Reply{200, "{}"}; };
    std::mutex seenMutex_;
    std::vector<SeenRequest> seen_;
    std::unique_ptr<cloudtest::LocalWebService> service_;
};

// An identity is kept only if it is a text of the form region, colon, id. Empty, path-like,
// region-less and numeric values are refused even with status 200, and so are unreadable answers
// and error statuses.
TEST_F(SignedCloudTest, IdentityAnswersAreCheckedBeforeTheyAreKept) {
    struct Case {
        Reply reply;
        bool kept;
    };
    const Case cases[] = {
        {{200, R"({"IdentityId":"us-west-2:0a1b2c3d-0000-4000-8000-000000000001"})"}, true},
        {{200, R"({"IdentityId":""})"}, false},
        {{200, R"({"IdentityId":"us-west-2:../../etc"})"}, false},
        {{200, R"({"IdentityId":"no-region-here"})"}, false},
        {{200, R"({"IdentityId":17})"}, false},
        {{200, "not json"}, false},
        {{400, R"({"__type":"ResourceNotFoundException","message":"no pool"})"}, false},
    };
    for (const Case& c : cases) {
        // The first case stores an identity. Without clearing it, the later cases would find that
        // one and never send the request under test.
        engine::Prefs::DeleteAll();
        answer_ = [&](const SeenRequest&) { return c.reply; };
        auto credentials = Cloud(false)->MakeCredentials(kPool, "us-west-2");
        // An empty error means success, so the marker has to be some other text to show that no
        // callback has come yet.
        std::string error = "pending";
        credentials->GetIdentityIdAsync([&](const std::string& e) { error = e; });
        ASSERT_TRUE(RunUntil([&] { return error != "pending"; })) << c.reply.body;
        // The reported outcome and the cache must agree: a refused identity gives an error and
        // also leaves nothing behind for the next start.
        EXPECT_EQ(error.empty(), c.kept) << c.reply.body << ": " << error;
        EXPECT_EQ(!credentials->GetCachedIdentityId().empty(), c.kept) << c.reply.body;
    }
    EXPECT_NE(seen_.back().body.find(kPool), std::string::npos);
    EXPECT_EQ(seen_.back().headers.count("authorization"), 0u);  // the pool answers unsigned
    EXPECT_EQ(seen_.back().headers["x-amz-target"], "AWSCognitoIdentityService.GetId");
}

TEST_F(SignedCloudTest, KeysComeFromThePoolForTheCachedIdentityAndSignEveryDatabaseRequest) {
    // With an identity already cached, the client goes straight to asking for keys, so GetId never
    // appears among the requests.
    engine::Prefs::SetString(SignedCloud::IdentityCacheKey(kPool),
                             "us-west-2:0a1b2c3d-0000-4000-8000-000000000001");
    answer_ = [](const SeenRequest& request) {
        // The handler answers two kinds of request: the one for keys, whose expiry lies far ahead
        // so that the second scan can reuse them, and the scans themselves.
        if (request.headers.at("x-amz-target").find("GetCredentialsForIdentity") != std::string::npos)
            return Reply{200, R"({"Credentials":{"AccessKeyId":"AKIDPOOL","SecretKey":"pool-secret",
                "SessionToken":"pool-token","Expiration":4102444800}})"};
        return Reply{200, R"({"Items":[{"Id":{"S":"a"},"Coins":{"N":"5"},"Tags":{"SS":["x"]}}],
                              "LastEvaluatedKey":{"Id":{"S":"a"}}})"};
    };
    auto cloud = Cloud(false);
    auto database = cloud->MakeDatabaseClient(cloud->MakeCredentials(kPool, "us-west-2"), "us-west-2");
    std::vector<engine::cloud::ReadAnswer> answers;
    database->Scan({"Scores", std::nullopt, {}, {}},
                   [&](const engine::cloud::ReadAnswer& a) { answers.push_back(a); });
    // Waiting here means that the keys are already held when the second scan starts, which is what
    // the count of three requests depends on.
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
    database->Scan({"Scores", std::nullopt, {}, {}},
                   [&](const engine::cloud::ReadAnswer& a) { answers.push_back(a); });
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));

    ASSERT_EQ(seen_.size(), 3u);  // the keys once, then two scans
    EXPECT_EQ(seen_[0].headers["x-amz-target"], "AWSCognitoIdentityService.GetCredentialsForIdentity");
    for (int i : {1, 2}) {
        EXPECT_EQ(seen_[i].headers["x-amz-target"], "DynamoDB_20120810.Scan");
        EXPECT_EQ(seen_[i].headers["x-amz-security-token"], "pool-token");
        // The credential field names the pool's access key, so the signature was made with the
        // fetched keys. The secret only feeds the calculation and must not be in the header
        // itself.
        EXPECT_EQ(seen_[i].headers["authorization"].rfind("AWS4-HMAC-SHA256 Credential=AKIDPOOL/", 0), 0u);
        EXPECT_EQ(seen_[i].headers["authorization"].find("pool-secret"), std::string::npos);
    }
    EXPECT_TRUE(answers[0].error.empty()) << answers[0].error;
    ASSERT_EQ(answers[0].items.size(), 1u);
    EXPECT_EQ(answers[0].items[0].at("Coins"), DbValue::Number("5"));
    // "SS" is a set of strings, which DbValue has no kind of its own for; it is read as Other and
    // doesn't make the whole row fail.
    EXPECT_EQ(answers[0].items[0].at("Tags").kind, DbValue::Kind::Other);
    // The key where the page stopped has to reach the caller, since a further scan would continue
    // from it.
    EXPECT_EQ(answers[0].lastEvaluatedKey.at("Id"), DbValue::Text("a"));
}

// Three ways for a write to fail: a refusal with a readable reason gives its type and message, an
// answer that isn't JSON gives the status, and a broken body is an error even under status 200.
TEST_F(SignedCloudTest, RefusalsAndUnreadableAnswersBecomeErrors) {
    struct Case {
        Reply reply;
        std::string error;  // a part of it
    };
    const Case cases[] = {
        {{400, R"({"__type":"com.amazonaws.dynamodb.v20120810#ResourceNotFoundException","message":"gone"})"},
         "ResourceNotFoundException: gone"},
        {{500, "<html>oops</html>"}, "HTTP 500"},
        {{200, "[1,2"}, "unreadable database answer"},
    };
    // Fixed keys keep the pool out of it, so each case's reply goes to the PutItem and not to a
    // request for keys.
    auto cloud = Cloud(true);
    auto database = cloud->MakeDatabaseClient(cloud->MakeCredentials(kPool, "us-west-2"), "us-west-2");
    for (const Case& c : cases) {
        answer_ = [&](const SeenRequest&) { return c.reply; };
        std::string error = "pending";
        database->PutItem({"Scores", {{"Id", DbValue::Text("a")}}},
                          [&](const engine::cloud::WriteAnswer& a) { error = a.error; });
        ASSERT_TRUE(RunUntil([&] { return error != "pending"; }));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    EXPECT_EQ(seen_.back().headers["authorization"].rfind("AWS4-HMAC-SHA256 Credential=AKIDFIXED/", 0), 0u);
}

// "levels/Levels/Classic" splits at the first slash: "levels" is the bucket, and the rest goes in
// front of the key, giving /Levels/Classic/3.zip.
TEST_F(SignedCloudTest, StorageKeysKeepTheirFoldersAndListingsReadTheFirstAnswersKeys) {
    answer_ = [](const SeenRequest& request) {
        if (request.path.find("list-type=2") != std::string::npos)
            return Reply{200,
                         "<ListBucketResult><Contents><Key>Levels/Classic/2.zip</Key></Contents>"
                         "<Contents><Key>Levels/Classic/3.zip</Key></Contents>"
                         "<IsTruncated>true</IsTruncated></ListBucketResult>"};
        if (request.path == "/Levels/Classic/3.zip") return Reply{200, "pack"};
        return Reply{404, "<Error><Code>NoSuchKey</Code><Message>none</Message></Error>"};
    };
    auto cloud = Cloud(true);
    auto storage = cloud->MakeStorageClient(cloud->MakeCredentials(kPool, "us-west-2"), "us-west-2");
    // The three requests go out together, so their order in seen_ isn't fixed; the listing request
    // is searched for below rather than taken by position.
    int done = 0;
    engine::cloud::ObjectAnswer found, missing;
    engine::cloud::ListAnswer listing;
    storage->GetObject("levels/Levels/Classic", "3.zip", [&](const auto& a) { found = a, ++done; });
    storage->GetObject("levels", "4.zip", [&](const auto& a) { missing = a, ++done; });
    storage->ListObjects("levels", "Levels/Classic/", [&](const auto& a) { listing = a, ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 3; }));
    // The next line reads the content, so an empty optional has to stop the test here.
    ASSERT_TRUE(found.content);
    EXPECT_EQ(engine::AsText(*found.content), "pack");
    EXPECT_FALSE(missing.content);
    EXPECT_NE(missing.error.find("NoSuchKey"), std::string::npos);
    EXPECT_EQ(listing.keys, (std::vector<std::string>{"Levels/Classic/2.zip", "Levels/Classic/3.zip"}));
    // In the query the slashes of the prefix are encoded, "Levels/Classic/" becoming
    // "Levels%2FClassic%2F", while an object's path keeps them as they are.
    bool listed = false;
    for (const SeenRequest& request : seen_)
        listed = listed || request.path == "/?list-type=2&prefix=Levels%2FClassic%2F";
    EXPECT_TRUE(listed);
}

}  // namespace
