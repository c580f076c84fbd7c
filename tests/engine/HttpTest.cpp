/*
 * Runs real requests against a loopback server and checks what the HTTP client hands back: status,
 * body, error text, downloaded files, decoded pictures and sounds. A request is carried out by a
 * worker thread; once that has finished, the result still waits for a frame step, which marks the
 * operation done and runs its callback. The usual order is therefore to start requests, wait for
 * the workers and step once before reading an operation. TestServer answers by path, from fixed
 * rules first and then from a table filled before the requests go out.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/codec/ImageData.h"
#include "engine/core/Runtime.h"
#include "engine/core/objects/Component.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "engine/testing/AppFixture.h"
#include "tests/shared/LoopbackServer.h"

namespace {

using engine::Http;
using engine::HttpOperation;
using namespace std::chrono_literals;

using game::testing::LoopbackServer;
using game::testing::SeenRequest;

// The loopback server with a fixed set of answers.
class TestServer {
public:
    // The callback keeps this pointer, so the object has to stay at one address for as long as the
    // server runs. The table is declared ahead of the server and so exists before the first answer
    // can need it.
    TestServer()
        : server_([this](LoopbackServer::Line& line, const SeenRequest& request) { Answer(line, request); }) {
    }

    std::string Url(const std::string& path) const { return server_.Url(path); }
    // Set up before the first request; the answers read it from the server's threads.
    void Serve(const std::string& path, std::string body) { files_[path] = std::move(body); }
    std::vector<SeenRequest> seen() { return server_.Seen(); }

private:
    static void Send(LoopbackServer::Line& line, int status, const std::string& body,
                     const std::string& extra = "") {
        line.Reply(status, body, "X-Server: test\r\n" + extra);
    }

    void Answer(LoopbackServer::Line& line, const SeenRequest& request) {
        // Drops the query, so /sounds/Tap.wav?v=2 is looked up as /sounds/Tap.wav. Without a
        // question mark find gives npos and the whole path is kept.
        const std::string path = request.path.substr(0, request.path.find('?'));
        if (path == "/slow") return line.HoldUntilStopped();
        if (path == "/announces-200mb") {
            // Says it will send far more than anyone takes, sends a little, then holds the line.
            line.Send(LoopbackServer::Head(200, 209715200) + std::string(1000, 'z'));
            return line.HoldUntilStopped();
        }
        // The prefix is 8 characters long, so /status/404 leaves 404. Text that is no number would
        // make stoi throw.
        if (path.rfind("/status/", 0) == 0) return Send(line, std::stoi(path.substr(8)), "status page");
        if (path == "/echo") {
            const auto token = request.headers.count("x-token") ? request.headers.at("x-token") : "";
            return Send(line, 200, request.method + "\n" + token + "\n" + request.body);
        }
        if (path == "/redirect") return Send(line, 302, "", "Location: /text\r\n");
        if (path == "/redirect-file") return Send(line, 302, "", "Location: file:///etc/hostname\r\n");
        if (auto it = files_.find(path); it != files_.end()) return Send(line, 200, it->second);
        Send(line, 404, "not here");
    }

    std::map<std::string, std::string> files_;
    LoopbackServer server_;  // last, so it stops before the answers' table goes
};

// Repeats the letters a to w, a period of 23. A block of 4096 bytes that is lost or doubled on the
// way shifts the letters after it by 2 (4096 % 23), so misplaced blocks fail the comparison, not
// only a wrong length.
std::string BigBody() {
    std::string body(3'000'000, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 23);
    return body;
}

class HttpTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        server_ = std::make_unique<TestServer>();
        server_->Serve("/text", "hello corridors");
        server_->Serve("/big", BigBody());
    }
    void TearDown() override {
        Http::Shutdown();
        server_.reset();
        AppFixture::TearDown();
    }
    // Waits (bounded) for the workers, then lets one frame hand the results over.
    void Finish() {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers still
        // check the operation themselves.
        ASSERT_TRUE(Http::WaitForWorkers(5s));
        Step();
    }
    std::unique_ptr<TestServer> server_;
};

TEST_F(HttpTest, ResultsArriveOnTheMainThreadAtTheNextFrame) {
    const auto mainThread = std::this_thread::get_id();
    int calls = 0;
    bool onMain = false;
    auto op = Http::Get(server_->Url("/text"), {}, 5, [&](const HttpOperation& done) {
        ++calls;
        onMain = std::this_thread::get_id() == mainThread;
        EXPECT_TRUE(done.IsDone());
    });
    // Waiting without a step keeps the two stages apart: the worker has ended, but the callback
    // has not run.
    ASSERT_TRUE(Http::WaitForWorkers(5s));
    EXPECT_FALSE(op->IsDone());  // finished on the worker, not yet handed over
    EXPECT_EQ(Http::Pending(), 1);
    Step();
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(op->ok());
    EXPECT_EQ(op->status(), 200);
    EXPECT_EQ(op->Text(), "hello corridors");
    EXPECT_EQ(op->response().Header("x-server"), "test");
    EXPECT_EQ(Http::Pending(), 0);
}

TEST_F(HttpTest, StatusCodesAndTransportErrorsReachTheCaller) {
    struct Case {
        std::string url;
        long status;
        bool ok;
        // An empty text is found in every string, so those rows check no wording; the error must
        // still be present or absent as ok says.
        const char* error;  // part of error()
    };
    // A status of 0 means that no HTTP answer came at all. The refused redirect keeps its 302
    // instead, and is an error although the server did answer.
    const std::vector<Case> cases = {
        {server_->Url("/text"), 200, true, ""},
        {server_->Url("/status/204"), 204, true, ""},
        {server_->Url("/status/404"), 404, false, "HTTP 404"},
        {server_->Url("/status/500"), 500, false, "HTTP 500"},
        {server_->Url("/status/503"), 503, false, "HTTP 503"},
        {server_->Url("/redirect"), 200, true, ""},
        {server_->Url("/redirect-file"), 302, false, ""},  // redirects only to http and https
        {"http://127.0.0.1:1/nothing-listens", 0, false, ""},
        {"file:///etc/hostname", 0, false, ""},
        {"not a url", 0, false, ""},
    };
    std::vector<std::shared_ptr<HttpOperation>> ops;
    for (const auto& c : cases) ops.push_back(Http::Get(c.url, {}, 5));
    Finish();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        ASSERT_TRUE(ops[i]->IsDone());
        EXPECT_EQ(ops[i]->status(), cases[i].status);
        EXPECT_EQ(ops[i]->ok(), cases[i].ok);
        EXPECT_EQ(ops[i]->error().empty(), cases[i].ok);
        EXPECT_NE(ops[i]->error().find(cases[i].error), std::string::npos) << ops[i]->error();
    }
    EXPECT_EQ(ops[2]->Text(), "status page");  // the error page is there for the caller
    EXPECT_EQ(ops[5]->Text(), "hello corridors");
}

TEST_F(HttpTest, PostSendsMethodHeadersAndALargeBody) {
    const std::string body(2'000'000, 'p');
    auto post =
        Http::Post(server_->Url("/echo"), body, {{"X-Token", "abc123"}, {"Content-Type", "text/plain"}}, 10);
    engine::HttpRequest put;
    put.method = "PUT";
    put.url = server_->Url("/echo");
    put.body = "{\"coins\":5}";
    auto putOp = Http::Send(put);
    Finish();
    ASSERT_TRUE(post->ok()) << post->error();
    EXPECT_EQ(post->Text(), "POST\nabc123\n" + body);
    ASSERT_TRUE(putOp->ok()) << putOp->error();
    EXPECT_EQ(putOp->Text(), "PUT\n\n{\"coins\":5}");
    bool sawType = false;
    // The echo leaves out the content type, so it is read from the server's record, where the PUT
    // is passed over.
    for (const auto& seen : server_->seen()) {
        if (seen.method == "POST")
            sawType = seen.headers.count("content-type") && seen.headers.at("content-type") == "text/plain";
    }
    EXPECT_TRUE(sawType);
}

TEST_F(HttpTest, BodiesLargerThanABufferInMemoryAndToAFile) {
    auto inMemory = Http::Get(server_->Url("/big"), {}, 10);
    const auto file = dataDir() / "ZipDataLevels" / "3.zip";
    auto toFile = Http::Download(server_->Url("/big"), file, 10);
    const auto missing = dataDir() / "missing.zip";
    auto notFound = Http::Download(server_->Url("/status/404"), missing, 10);
    engine::HttpRequest capped;
    capped.url = server_->Url("/big");
    capped.maxBodyBytes = 100'000;
    auto tooLarge = Http::Send(capped);
    Finish();

    ASSERT_TRUE(inMemory->ok()) << inMemory->error();
    EXPECT_EQ(inMemory->Text(), BigBody());
    ASSERT_TRUE(toFile->ok()) << toFile->error();
    EXPECT_TRUE(toFile->Data().empty());
    EXPECT_EQ(engine::Files::ReadText(file).value_or(""), BigBody());
    // The whole folder is compared, so a temporary file left beside 3.zip would fail too.
    EXPECT_EQ(engine::Files::List(file.parent_path()).value_or({}), std::vector<std::string>{"3.zip"});
    EXPECT_FALSE(notFound->ok());
    EXPECT_EQ(notFound->status(), 404);
    EXPECT_FALSE(engine::Files::Exists(missing));
    EXPECT_FALSE(tooLarge->ok());
    EXPECT_NE(tooLarge->error().find("larger"), std::string::npos) << tooLarge->error();
}

TEST_F(HttpTest, TimeOutIsReportedAndDoesNotBlockTheFrameLoop) {
    auto slow = Http::Get(server_->Url("/slow"), {}, 0.3);
    Step(3);  // frames go on while the request waits
    EXPECT_FALSE(slow->IsDone());
    Finish();
    ASSERT_TRUE(slow->IsDone());
    EXPECT_TRUE(slow->response().timedOut);
    EXPECT_FALSE(slow->ok());
    EXPECT_EQ(slow->status(), 0);
}

TEST_F(HttpTest, AnAnswerForARuntimeThatIsGoneCompletesWithoutItsCallback) {
    // The flag is shared with the callback, so it stays valid however long the operation keeps
    // that callback.
    auto called = std::make_shared<bool>(false);
    std::shared_ptr<HttpOperation> op;
    {
        // No frame is stepped in this block, so it is the end of this runtime that has to complete
        // the operation and drop it from the pending count.
        engine::Runtime other;
        op = Http::Get(server_->Url("/text"), {}, 5, [called](const HttpOperation&) { *called = true; });
        ASSERT_TRUE(Http::WaitForWorkers(5s));
    }
    EXPECT_EQ(Http::Pending(), 0);
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(op->Text(), "hello corridors");
    Step();
    EXPECT_FALSE(*called);
}

TEST_F(HttpTest, CancelEndsARequest) {
    // The limit of 30 seconds is longer than Finish waits, so only the cancel can end the request
    // in time.
    auto slow = Http::Get(server_->Url("/slow"), {}, 30);
    slow->Cancel();
    Finish();
    ASSERT_TRUE(slow->IsDone());
    EXPECT_TRUE(slow->response().cancelled);
}

TEST_F(HttpTest, ImageAndAudioResults) {
    const engine::ImageData picture(1, 1, {1, 2, 3, 255});
    server_->Serve("/avatar.png", engine::AsText(picture.EncodePng().value()));
    server_->Serve("/sounds/Tap.wav", engine::AsText(engine::AudioClip::Silence("x", 0.5f)->data()));
    auto image = Http::Get(server_->Url("/avatar.png"));
    // The clip's name comes from the address, without folder, extension or query: Tap, not the x
    // it was made with.
    auto sound = Http::Get(server_->Url("/sounds/Tap.wav?v=2"));
    auto notImage = Http::Get(server_->Url("/text"));
    Finish();
    auto decoded = image->Image();
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->rgba(), (engine::Bytes{1, 2, 3, 255}));
    auto clip = sound->Audio();
    ASSERT_TRUE(clip) << clip.error();
    EXPECT_EQ((*clip)->name(), "Tap");
    EXPECT_NEAR((*clip)->length(), 0.5f, 1e-3);
    // The request itself succeeded; its text just does not decode, and that comes back as a failed
    // result.
    EXPECT_FALSE(notImage->Image());
}

class Fetcher : public engine::Component {
public:
    std::string url;
    std::string got;
    bool finished = false;
    void Start() override { StartCoroutine(Fetch()); }

private:
    engine::Routine Fetch() {
        auto op = Http::Get(url, {}, 5);
        co_await op;
        got = op->ok() ? op->Text() : op->error();
        finished = true;
    }
};

TEST_F(HttpTest, RoutinesAwaitRequests) {
    auto& fetcher = Make("Fetcher").AddComponent<Fetcher>();
    fetcher.url = server_->Url("/text");
    Step();  // Start runs and sends
    EXPECT_FALSE(fetcher.finished);
    Finish();
    Step();  // the routine sees the finished request in its next turn
    EXPECT_TRUE(fetcher.finished);
    EXPECT_EQ(fetcher.got, "hello corridors");
}

TEST_F(HttpTest, AnAnswerOverItsCapIsRefusedOnItsAnnouncedLength) {
    engine::HttpRequest request;
    request.url = server_->Url("/announces-200mb");
    // 1u << 20 is the 1048576 named in the error below. The 1000 bytes sent stay far under it, so
    // counting received bytes could not cause the refusal.
    request.maxBodyBytes = 1u << 20;
    // Longer than the 5 seconds Finish waits, so running into the time-out would fail the test as
    // well.
    request.timeoutSeconds = 8;
    auto op = Http::Send(request);
    Finish();
    ASSERT_TRUE(op->IsDone());
    EXPECT_NE(op->error().find("larger than 1048576 bytes"), std::string::npos) << op->error();
    EXPECT_TRUE(op->Data().empty());
}

}  // namespace
