/*
 * Exercises HTTP against a small local web service: first the blocking exchange, which returns its
 * answer to the calling thread, then a storage upload whose callback arrives while frames are
 * stepped. The service answers by path, so one instance can play a working, a missing and a silent
 * address.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "cloud/CloudSettings.h"
#include "cloud/rest/AwsRest.h"
#include "engine/net/BlockingHttp.h"
#include "engine/net/Http.h"
#include "engine/testing/AppFixture.h"
#include "tests/cloud/LocalWebService.h"

namespace {

using namespace std::chrono_literals;

TEST(BlockingHttpTest, OwnHeadersAnswersAndABoundedWait) {
    cloudtest::LocalWebService web([](const cloudtest::SeenRequest& r) {
        // 900 ms is longer than both the client's 0.3 second limit and the 800 ms bound checked
        // below, so a client that waited for the answer would fail.
        if (r.path == "/silent") std::this_thread::sleep_for(900ms);
        return cloudtest::Reply{r.path == "/missing" ? 404 : 200, r.method + " " + r.body};
    });
    engine::BlockingRequest put;
    put.method = "PUT";
    put.url = web.Base() + "/object";
    put.headers = {{"Content-Type", "text/plain"}, {"X-Custom", "kept"}};
    put.body = "Zoë";
    const engine::HttpResponse answer = engine::BlockingHttp::Exchange(put);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.text(), "PUT Zoë");
    const auto seen = web.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].headers.at("content-type"), "text/plain");
    EXPECT_EQ(seen[0].headers.at("x-custom"), "kept");
    // The length counts bytes: "Zoë" has three letters but takes four bytes in UTF-8.
    EXPECT_EQ(seen[0].headers.at("content-length"), "4");

    engine::BlockingRequest missing;
    missing.url = web.Base() + "/missing";
    // An error status is still an answer and comes back as the status.
    EXPECT_EQ(engine::BlockingHttp::Exchange(missing).status, 404);

    engine::BlockingRequest silent;
    silent.url = web.Base() + "/silent";
    silent.timeoutSeconds = 0.3;
    const auto before = std::chrono::steady_clock::now();
    const engine::HttpResponse late = engine::BlockingHttp::Exchange(silent);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 800ms);
    EXPECT_TRUE(late.timedOut);
    // A timeout leaves status 0, which tells it apart from a reply such as the 404 above.
    EXPECT_EQ(late.status, 0);
    EXPECT_FALSE(late.error.empty());
}

class BlockingUploadTest : public engine::testing::AppFixture {};

TEST_F(BlockingUploadTest, AnUploadWithNoServerReportsFailure) {
    cloudtest::LocalWebService web([](const cloudtest::SeenRequest& r) {
        // The credentials are handed out properly, so the failure comes from the storage
        // connection and not from signing.
        if (r.path.find("api_token.php") != std::string::npos)
            return cloudtest::Reply{200, R"({"AccessKeyId":"A","SecretKey":"S","SessionToken":"T"})"};
        return cloudtest::Reply{200, "0"};
    });
    game::CloudSettings settings;
    settings.webService = web.Base();
    game::ServiceEndpoint::Parse("http://{bucket}.localhost:1", settings.storage);  // nothing listens
    game::CloudSettings::Set(settings);
    auto& rest = Make("AwsRest").AddComponent<game::AwsRest>();
    // ok starts as true, so the last check passes only if the callback really reported false.
    bool called = false, ok = true;
    rest.PutS3Object("bucket", "k", "x",
                     [&](bool success, const engine::HttpResponse&) { called = true, ok = success; });
    // Bounded at 200 rounds, so a lost callback fails the test instead of hanging it.
    for (int i = 0; i < 200 && !called; ++i) {
        (void)engine::Http::WaitForWorkers(20ms);
        Step();
    }
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    // The callback refers to locals of this test, so the web workers are shut down before those go
    // out of scope.
    engine::Http::Shutdown();
    game::CloudSettings::Set({});
}

}  // namespace
