#pragma once
// The cloud client's tests answer each request with a status and a body: a thin face on the shared
// loopback server, which records every request and closes the connection after the answer.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/shared/LoopbackServer.h"

namespace cloudtest {

using SeenRequest = game::testing::SeenRequest;

struct Reply {
    int status = 200;
    std::string body;
};

class LocalWebService {
public:
    using Handler = std::function<Reply(const SeenRequest&)>;

    explicit LocalWebService(Handler handler)
        : server_([handler = std::move(handler)](game::testing::LoopbackServer::Line& line,
                                                 const SeenRequest& request) {
              const Reply reply = handler(request);
              line.Reply(reply.status, reply.body);
          }) {}

    std::string Base() const { return server_.Url(); }
    int port() const { return server_.port(); }
    std::vector<SeenRequest> seen() { return server_.Seen(); }
    int Count(const std::string& pathPart) {
        int n = 0;
        for (const auto& request : seen()) n += request.path.find(pathPart) != std::string::npos;
        return n;
    }

private:
    game::testing::LoopbackServer server_;
};

}  // namespace cloudtest
