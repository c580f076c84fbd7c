/*
 * Serves HTTP on the loopback address with one acceptor thread and one thread per connection. The
 * constructor opens the listener and starts the acceptor; each accepted connection goes to Handle,
 * which parses the request, records it, passes it to the test's answer and then closes the socket.
 * The mutex guards the list of seen requests and the stop flag, which the acceptor polls and held
 * connections wait on. The destructor sets that flag and joins the threads.
 */
#include "tests/shared/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>

namespace game::testing {

namespace {

std::string_view Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

}  // namespace

void LoopbackServer::Line::Send(std::string_view bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        // send may take just part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // client that hung up into an error instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(connection_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

void LoopbackServer::Line::Reply(int status, std::string_view body, std::string_view extraHeaders) {
    Send(Head(status, body.size(), extraHeaders) + std::string(body));
}

void LoopbackServer::Line::HoldUntilStopped() {
    std::unique_lock lock(server_.mutex_);
    server_.stopped_.wait_for(lock, std::chrono::seconds(10), [this] { return server_.stopping_; });
}

LoopbackServer::LoopbackServer(Answer answer) : answer_(std::move(answer)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Zeroing leaves the port at 0, which has the system pick a free one; getsockname below reads
    // back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    {
        // Set under the lock, so a waiter cannot miss the notice between its check of the flag and
        // its sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // The acceptor adds to handlers_, so it has to end before the loop below may walk the vector.
    acceptor_.join();
    for (auto& handler : handlers_) handler.join();
    ::close(listener_);
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<SeenRequest> LoopbackServer::Seen() {
    std::lock_guard lock(mutex_);
    return seen_;
}

std::string LoopbackServer::Head(int status, std::size_t contentLength, std::string_view extraHeaders) {
    return "HTTP/1.1 " + std::to_string(status) + " " + std::string(Reason(status)) +
           "\r\nContent-Length: " + std::to_string(contentLength) + "\r\nConnection: close\r\n" +
           std::string(extraHeaders) + "\r\n";
}

void LoopbackServer::AcceptLoop() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        pollfd poll{listener_, POLLIN, 0};
        // The 20 ms limit brings the loop back to the stop flag; a plain accept could block, and
        // the destructor's join with it.
        if (::poll(&poll, 1, 20) <= 0) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        handlers_.emplace_back([this, connection] { Handle(connection); });
    }
}

void LoopbackServer::Handle(int connection) {
    std::string data;
    char buffer[65536];
    std::size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return (void)::close(connection);
        data.append(buffer, static_cast<std::size_t>(n));
    }
    SeenRequest request;
    const std::string head = data.substr(0, headerEnd);
    const auto firstSpace = head.find(' ');
    request.method = head.substr(0, firstSpace);
    // For "GET /a?b HTTP/1.1" the spaces are at 3 and 8, so this takes 8 - 3 - 1 = 4 characters
    // from position 4: "/a?b".
    request.path = head.substr(firstSpace + 1, head.find(' ', firstSpace + 1) - firstSpace - 1);
    std::size_t at = head.find("\r\n");
    while (at != std::string::npos && at < head.size()) {
        const std::size_t next = head.find("\r\n", at + 2);
        const std::string line =
            head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        if (const auto colon = line.find(':'); colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const auto valueStart = line.find_first_not_of(' ', colon + 1);
            request.headers[name] = valueStart == std::string::npos ? "" : line.substr(valueStart);
        }
        at = next;
    }
    const std::size_t length =
        request.headers.count("content-length") ? std::stoul(request.headers["content-length"]) : 0;
    // Bytes read past the blank line already belong to the body; the loop reads what
    // Content-Length still lacks, and a client that closes early leaves a shorter body.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < length) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.body.append(buffer, static_cast<std::size_t>(n));
    }
    {
        // Recorded before the answer runs, so a test that has its reply finds the request in Seen.
        // The lock is released first, as HoldUntilStopped takes the same mutex.
        std::lock_guard lock(mutex_);
        seen_.push_back(request);
    }
    Line line(*this, connection);
    answer_(line, request);
    ::close(connection);
}

}  // namespace game::testing
