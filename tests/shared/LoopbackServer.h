#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the suites that talk to a real socket: it listens on a free
// port, reads each request on a thread of its own and hands it to the test's answer, which may reply, send
// raw bytes (a cut-off body, a lying length) or hold the line until the server stops.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace game::testing {

struct SeenRequest {
    std::string method;
    std::string path;  // the whole target, query included
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case
};

class LoopbackServer {
public:
    // The connection an answer writes to; the server closes it once the answer returns.
    class Line {
    public:
        void Send(std::string_view bytes);
        void Reply(int status, std::string_view body, std::string_view extraHeaders = "");
        // Keeps the connection open without answering, until the server stops (at most ten seconds).
        void HoldUntilStopped();

    private:
        friend class LoopbackServer;
        Line(LoopbackServer& server, int connection) : server_(server), connection_(connection) {}
        LoopbackServer& server_;
        int connection_;
    };
    using Answer = std::function<void(Line&, const SeenRequest&)>;

    explicit LoopbackServer(Answer answer);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(std::string_view path = "") const;
    int port() const { return port_; }
    // Every request read so far, in the order their heads arrived.
    std::vector<SeenRequest> Seen();

    // The status line and headers of an answer of `contentLength` bytes, up to the blank line;
    // `extraHeaders` are whole lines, each ending in CRLF.
    static std::string Head(int status, std::size_t contentLength, std::string_view extraHeaders = "");

private:
    void AcceptLoop();
    void Handle(int connection);

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> handlers_;  // touched by the acceptor only, joined after it
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::vector<SeenRequest> seen_;
};

}  // namespace game::testing
